// The switch's measures as each orientation turns them: which way the picture lies, where the
// label band and the levers land in the control. The pictures themselves are compared pixel
// by pixel in tst_dipswitch and tst_setupsheet.
#include "DipSwitchGeometry.h"

#include <QtTest>

class TestDipSwitchGeometry : public QObject {
    Q_OBJECT

private slots:
    void turnsWithTheOrientation_data() {
        QTest::addColumn<TDipSwitch::TOrientationType>("orientation");
        QTest::addColumn<QSize>("control");
        QTest::addColumn<bool>("lying");
        QTest::addColumn<QSize>("upright");
        QTest::addColumn<Qt::Edge>("onEdge");
        QTest::addColumn<QRectF>("label");
        // From each switch's middle to the next one's, in the control.
        QTest::addColumn<QPointF>("step");
        QTest::newRow("up") << TDipSwitch::otUp << QSize(53, 43) << false << QSize(53, 43)
                            << Qt::TopEdge << QRectF(0, 0, 53, 13) << QPointF(16, 0);
        QTest::newRow("down") << TDipSwitch::otDown << QSize(53, 43) << false << QSize(53, 43)
                              << Qt::BottomEdge << QRectF(0, 30, 53, 13) << QPointF(-16, 0);
        QTest::newRow("left") << TDipSwitch::otLeft << QSize(43, 53) << true << QSize(53, 43)
                              << Qt::LeftEdge << QRectF(0, 0, 13, 53) << QPointF(0, -16);
        QTest::newRow("right") << TDipSwitch::otRight << QSize(43, 53) << true << QSize(53, 43)
                               << Qt::RightEdge << QRectF(30, 0, 13, 53) << QPointF(0, 16);
    }
    void turnsWithTheOrientation() {
        QFETCH(TDipSwitch::TOrientationType, orientation);
        QFETCH(QSize, control);
        QFETCH(bool, lying);
        QFETCH(QSize, upright);
        QFETCH(Qt::Edge, onEdge);
        QFETCH(QRectF, label);
        QFETCH(QPointF, step);
        const int count = 3;
        const DipSwitchGeometry geometry(orientation, count, 0b100, control.width(),
                                         control.height());

        QCOMPARE(DipSwitchGeometry::isLying(orientation), lying);
        QCOMPARE(geometry.uprightSize(), upright);
        QCOMPARE(geometry.onEdge(), onEdge);
        const QTransform turn = geometry.turn();
        QCOMPARE(turn.mapRect(QRectF(geometry.body())), QRectF(QPointF(0, 0), QSizeF(control)));
        QCOMPARE(turn.mapRect(QRectF(geometry.labelBand())), label);

        // The switches follow each other evenly across the control, in the order the turn
        // gives them; the sheet numbers them from these middles.
        for (int i = 0; i + 1 < count; ++i) {
            const double y = geometry.uprightSize().height() / 2.0;
            const QPointF here = turn.map(QPointF(geometry.slotCentre(i), y));
            const QPointF next = turn.map(QPointF(geometry.slotCentre(i + 1), y));
            QCOMPARE(next - here, step);
        }
        // The ON lever sits at the ON end, beside the label band; the OFF levers away from it.
        for (int i = 0; i < count; ++i) {
            const QRectF lever = turn.mapRect(QRectF(geometry.lever(i)));
            QVERIFY(!lever.isEmpty());
            const QRectF slot = turn.mapRect(QRectF(geometry.slot(i)));
            QVERIFY(slot.contains(lever));
            QCOMPARE(lever.intersects(label.adjusted(-1, -1, 1, 1)), geometry.isOn(i));
        }
        QVERIFY(geometry.isOn(0));
        QVERIFY(!geometry.isOn(1));
    }
};

QTEST_MAIN(TestDipSwitchGeometry)
#include "tst_dipswitchgeometry.moc"
