/*
 * Works out where each connector, header and switch sits. The chips get their places from the
 * member initialisers in the header, and the constructor then centres the rest on rectangles
 * borrowed from BoardPainter, so a moved rectangle takes its part along.
 */
#include "BoardLayout.h"

#include "BoardPainter.h"
#include "BoardStyle.h"

namespace board {

namespace {

cardphoto::StackSocket socket(const QRectF& housing, int rows, int cols) {
    return {housing, rows, cols, QPointF(5, 6.5), 16, 3.2, 0.62, QColor(8, 8, 9)};
}

cardphoto::PinHeader header(QPointF centre) {
    return {centre, 20, 11.5, style().lift(2.6), 14, 0.32};
}

} // namespace

BoardLayout::BoardLayout() {
    const QRectF& pciRing = BoardPainter::PciConnector;
    QRectF pciHousing(0, 0, 276, 30);
    pciHousing.moveCenter(pciRing.center());
    pci = socket(pciHousing, 4, 30);
    const QRectF& isa = BoardPainter::Pc104Connector;
    const double pitch = 7.4;
    const double j1Width = 32 * pitch + 6.4;
    const double j2Width = 20 * pitch + 6.4;
    const double gap = 12;
    // The two sockets are centred as one group: 243.2 + 12 + 154.4 = 409.6 wide, so j1 starts
    // 204.8 left of the rectangle's centre and j2 starts 255.2 after j1's left edge.
    const double left = isa.center().x() - (j1Width + gap + j2Width) / 2;
    j1 = socket(QRectF(left, isa.center().y() - 11, j1Width, 22), 2, 32);
    j2 = socket(QRectF(left + j1Width + gap, isa.center().y() - 11, j2Width, 22), 2, 20);
    header1 = header(BoardPainter::Header1.center());
    header2 = header(BoardPainter::Header2.center());
    sw1 = {BoardPainter::DipSwitch.center(),
           2,
           11,
           QRectF(-11.5, -8, 23, 16),
           style().lift(1.8),
           QRectF(-2, -11.5, 4, 4.5),
           QRectF(-2, 7, 4, 4.5),
           QRectF(-1.4, -10.5, 2.8, 3),
           QRectF(-1.4, 7.5, 2.8, 3),
           QRectF(-3.2, -2.2, 6.4, 8.6),
           QSizeF(5.2, 3.8),
           QColor(255, 255, 252),
           QColor(196, 196, 190),
           QPointF(-9.9, -4.9),
           4.8};
}

QuadFlatPack::Fit BoardLayout::quadFlatPackFit() {
    return {1.2, 1.6, 0.4, 0.2, 0.11, 0.045, 0.095, 0.04, style().lift(1.6)};
}

} // namespace board
