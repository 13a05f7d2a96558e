#include "BoardLayout.h"

#include "BoardPainter.h"

namespace board {

BoardLayout::BoardLayout() {
    const QRectF& pci = BoardPainter::PciConnector;
    pciHousing = QRectF(0, 0, 276, 30);
    pciHousing.moveCenter(pci.center());
    const QRectF& isa = BoardPainter::Pc104Connector;
    const double pitch = 7.4;
    const double j1 = 32 * pitch + 6.4;
    const double j2 = 20 * pitch + 6.4;
    const double gap = 12;
    const double left = isa.center().x() - (j1 + gap + j2) / 2;
    j1Housing = QRectF(left, isa.center().y() - 11, j1, 22);
    j2Housing = QRectF(left + j1 + gap, isa.center().y() - 11, j2, 22);
    header1 = BoardPainter::Header1.center();
    header2 = BoardPainter::Header2.center();
    sw1 = BoardPainter::DipSwitch.center();
}

QPointF BoardLayout::pciPin(int row, int col) const {
    return socketPin(pciHousing, pciRows, pciCols, row, col);
}

QPointF BoardLayout::socketPin(const QRectF& housing, int rows, int cols, int row, int col) {
    const double margin = 3.2;
    return {housing.left() + margin + (col + 0.5) * (housing.width() - 2 * margin) / cols,
            housing.top() + margin + (row + 0.5) * (housing.height() - 2 * margin) / rows};
}

QPointF BoardLayout::headerPin(QPointF header, int row, int col) const {
    return header +
           QPointF((col - 0.5) * headerPitch, (row - (headerRows - 1) / 2.0) * headerPitch);
}

} // namespace board
