/*
 * Checks the board image control through its public surface: size and scaling rules, placement
 * within its parent, repainting, picture loading, and the walk-through message. Most tests switch
 * AutoSize off before setting bounds, so that the picture cannot replace the size under test.
 * Where behaviour belongs to painting, the test shows the parent and waits for a counted paint
 * before reading positions. Boards created with new are handed to a parent on the stack, which
 * deletes them when the test function returns. No state is shared between tests.
 */
#include "Component.h"
#include "Messages.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TForm.h"
#include "TMainMenu.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A uniform fill means that tests using this picture depend only on its size or on one
// recognisable colour.
QImage solidPicture(int w, int h, QColor color = Qt::red) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Records the operations the walk-through start calls on its First control.
class Recorder : public TBoardHighlight {
public:
    // Calls are kept in order, so a test can compare the whole sequence and not just the number of
    // calls.
    QStringList calls;
    QList<std::intptr_t> wParams;
    // None of the three overrides calls the base class, so only the recording takes place.
    void CMMouseEnter(platform::TMessage& m) override {
        calls << "enter";
        wParams << m.wParam;
    }
    void CMMouseLeave(platform::TMessage& m) override {
        calls << "leave";
        wParams << m.wParam;
    }
    void Click() override { calls << "click"; }
};

// Counts how often a picture change reached the board image (through its invalidation).
class CountingBoard : public TBoardImage {
public:
    int paints = 0;

protected:
    // The count goes up before the base class paints, and the base call must stay: recording the
    // design position and centring are observed as results of painting.
    void Paint(QPainter& canvas) override {
        ++paints;
        TBoardImage::Paint(canvas);
    }
};

} // namespace

// Qt Test runs the private slots in turn; destRect_data is not a test itself but supplies the rows
// for destRect, which runs once per row.
class TestBoardImage : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row. Stack widgets are already
    // gone by then, so it catches top-level widgets that would otherwise leak into the next test.
    void cleanup() {
        const auto widgets = QApplication::topLevelWidgets();
        for (QWidget* w : widgets)
            delete w;
    }

    // Later tests lean on these defaults: AutoSize has to be turned off before bounds hold, and
    // CenterOnForm has to be turned off where a paint must not move the board. The ratio is 1.0
    // until a picture has been set.
    void constructorDefaults() {
        TBoardImage board;
        QCOMPARE(board.size(), QSize(105, 105));
        QCOMPARE(board.AutoSize(), true);
        QCOMPARE(board.Scale(), true);
        QCOMPARE(board.CenterOnForm(), true);
        QCOMPARE(board.Stretch(), false);
        QCOMPARE(board.Center(), false);
        QCOMPARE(board.Transparent(), false);
        QCOMPARE(board.AspectRatio(), 1.0);
        QCOMPARE(board.DesignPositionSaved(), false);
        QVERIFY(!board.First());
        QVERIFY(!board.Menu());
    }

    void aspectRatioFollowsLastPictureOfPositiveSize() {
        TBoardImage board;
        TPicture picture;
        picture.setGraphic(solidPicture(600, 561));
        board.setPicture(&picture);
        QCOMPARE(board.AspectRatio(), 561.0 / 600.0);
        // AutoSize takes the picture's size.
        QCOMPARE(board.size(), QSize(600, 561));
        // A null image has no width to divide by, so the ratio stays at 561 / 600 = 0.935 from the
        // picture before.
        picture.setGraphic(QImage());
        board.setPicture(&picture);
        QCOMPARE(board.AspectRatio(), 561.0 / 600.0);
    }

    void destRect_data() {
        QTest::addColumn<bool>("stretch");
        QTest::addColumn<bool>("center");
        QTest::addColumn<QSize>("control");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("natural size") << false << false << QSize(700, 600) << QRect(0, 0, 600, 561);
        // Half the spare room goes to each side with the fraction dropped: (700 - 600) / 2 = 50
        // and (600 - 561) / 2 = 19, not 19.5.
        QTest::newRow("centred") << false << true << QSize(700, 600) << QRect(50, 19, 600, 561);
        // The offset turns negative when the picture is larger: -5 / 2 gives -2 on both axes,
        // where rounding down would give -3.
        QTest::newRow("centred, smaller control")
            << false << true << QSize(595, 556) << QRect(-2, -2, 600, 561);
        QTest::newRow("stretched") << true << false << QSize(700, 600) << QRect(0, 0, 700, 600);
        QTest::newRow("stretch wins over centre")
            << true << true << QSize(700, 600) << QRect(0, 0, 700, 600);
    }

    void destRect() {
        QFETCH(bool, stretch);
        QFETCH(bool, center);
        QFETCH(QSize, control);
        QFETCH(QRect, expected);
        TBoardImage board;
        // With AutoSize on, the control would take the picture's 600 x 561 and the rows could not
        // test other control sizes.
        board.setAutoSize(false);
        TPicture picture;
        picture.setGraphic(solidPicture(600, 561));
        board.setPicture(&picture);
        board.setStretch(stretch);
        board.setCenter(center);
        board.setBounds(0, 0, control.width(), control.height());
        QCOMPARE(board.DestRect(), expected);
    }

    void autoSizeProposals() {
        TBoardImage board;
        // At run time an empty picture proposes 0 x 0.
        board.setAutoSize(false);
        board.setBounds(0, 0, 50, 40);
        board.setAutoSize(true);
        QCOMPARE(board.size(), QSize(0, 0));
        // In design mode an empty picture leaves the size alone.
        TBoardImage designed;
        // The state is set before AutoSize is switched back on, because that switch is what asks
        // for the new size.
        platform::setComponentState(&designed, platform::csDesigning, true);
        designed.setAutoSize(false);
        designed.setBounds(0, 0, 50, 40);
        designed.setAutoSize(true);
        QCOMPARE(designed.size(), QSize(50, 40));
    }

    void firstPaintRecordsDesignPositionAndCentresInOuterSize() {
        TForm form;
        form.setWidth(855);
        form.setHeight(708);
        auto* board = new CountingBoard;
        board->setParent(form.client());
        board->setAutoSize(false);
        board->setBounds(134, 34, 600, 561);
        form.show();
        // Painting happens in the event loop some time after show, so the test waits for it; the
        // design position and the centring are read only afterwards.
        QTRY_VERIFY(board->paints > 0);
        QVERIFY(board->DesignPositionSaved());
        QCOMPARE(board->DesignLeft(), 134);
        QCOMPARE(board->DesignTop(), 34);
        // Centring uses the form's outer size, not its client area. With an outer width of 855 the
        // result is (855 - 600) / 2 = 127.
        QCOMPARE(board->Left(), (form.Width() - 600) / 2);
        QCOMPARE(board->Top(), (form.Height() - 561) / 2);

        // A later paint after the window changed size centres again but keeps the design place.
        form.setClientWidth(form.ClientWidth() - 105);
        // repaint paints at once, so the new position can be read without waiting.
        board->repaint();
        QCOMPARE(board->Left(), (form.Width() - 600) / 2);
        QCOMPARE(board->DesignLeft(), 134);
    }

    void parentSmallerThanBoardTruncatesTowardZero() {
        QWidget parent;
        parent.resize(595, 300);
        auto* board = new CountingBoard;
        board->setParent(&parent);
        board->setAutoSize(false);
        board->setBounds(10, 10, 600, 561);
        parent.show();
        QTRY_VERIFY(board->paints > 0);
        QCOMPARE(board->Left(), -2); // -5 div 2
        // -261 / 2 gives -130, again cut toward zero; C++ integer division matches the expected
        // rule.
        QCOMPARE(board->Top(), (300 - 561) / 2);
    }

    // Height follows width by the picture's ratio: 200 * 561 / 600 = 187 replaces the 50 that was
    // set. The position stays at (7, 9) although CenterOnForm is on by default.
    void designModeScalesHeightAndNeverCentres() {
        QWidget parent;
        parent.resize(800, 800);
        auto* board = new CountingBoard;
        platform::setComponentState(board, platform::csDesigning, true);
        board->setParent(&parent);
        board->setAutoSize(false);
        TPicture picture;
        picture.setGraphic(solidPicture(600, 561));
        board->setPicture(&picture);
        board->setBounds(7, 9, 200, 50);
        parent.show();
        QTRY_VERIFY(board->paints > 0);
        QCOMPARE(board->Height(), 187);
        QCOMPARE(board->pos(), QPoint(7, 9));
    }

    void equalSetterValuesDoNotRepaint() {
        QWidget parent;
        auto* board = new CountingBoard;
        board->setParent(&parent);
        board->setAutoSize(false);
        board->setBounds(0, 0, 40, 40);
        parent.show();
        QTRY_VERIFY(board->paints > 0);
        // Paints still pending from showing and centring are drained first; otherwise they would
        // be counted against the setters below.
        QCoreApplication::processEvents();
        const int before = board->paints;
        board->setStretch(false);
        board->setCenter(false);
        board->setScale(true);
        board->setTransparent(false);
        QCoreApplication::processEvents();
        QCOMPARE(board->paints, before);
        // A real change must still raise the count, which shows that the unchanged count above was
        // not due to a board that had stopped painting.
        board->setStretch(true);
        QTRY_VERIFY(board->paints > before);
    }

    void picturePaintedOneToOne() {
        QWidget parent;
        parent.resize(100, 100);
        auto* board = new TBoardImage;
        // Keeps painting from moving the board, so the test concerns pixels only.
        board->setCenterOnForm(false);
        board->setParent(&parent);
        board->setAutoSize(false);
        QImage picture(4, 3, QImage::Format_RGB32);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                picture.setPixel(x, y, qRgb(x * 60, y * 80, 7));
        TPicture source;
        source.setGraphic(picture);
        board->setPicture(&source);
        // Stretching to a control of exactly 4 x 3 makes the target the same size as the picture,
        // so no pixel may change.
        board->setStretch(true);
        board->setBounds(0, 0, 4, 3);
        const QImage shown = board->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                QCOMPARE(shown.pixel(x, y), picture.pixel(x, y));
    }

    // A screen of one device pixel per logical pixel never needs the double size: it is
    // decoded when first drawn, not when the picture is read (it is four times the photograph).
    void doubleSizeDecodedWhenFirstDrawn() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString name = dir.filePath("card.png");
        const QString doubleName = dir.filePath("card@2x.png");
        QImage photograph(40, 30, QImage::Format_RGB32);
        photograph.fill(Qt::darkGreen);
        QVERIFY(photograph.save(name));
        // The @2x file lies beside the plain one and has twice its width and height, 80 x 60
        // against 40 x 30.
        QVERIFY(photograph.scaled(80, 60).save(doubleName));
        TPicture source;
        QVERIFY(source.LoadFromFile(name));
        TBoardImage board;
        board.setPicture(&source);
        const QImage shown = board.grab().toImage();
        QCOMPARE(shown.devicePixelRatio(), 1.0);
        QCOMPARE(shown.pixel(5, 5), QColor(Qt::darkGreen).rgb());
        // Its pixels are gone now: had they been read already, the double size would stay.
        QFile damaged(doubleName);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a picture");
        damaged.close();
        // The expected warning has to be registered before the call that triggers it; the test
        // also fails if it never arrives, which proves that the file is read only now.
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(doubleName + ": cannot read this picture; the picture "
                                                     "is drawn enlarged instead"));
        QVERIFY(board.Picture()->doubleSize().isNull());
    }

    void walkThroughStart() {
        TBoardImage board;
        // Without First nothing happens.
        QCOMPARE(platform::perform(&board, platform::WM_STARTWALKTHROUGH), std::intptr_t(0));
        Recorder first;
        board.setFirst(&first);
        // The second round shows that the start can be repeated and that each run ends with a
        // leave before the next enter.
        for (int round = 0; round < 2; ++round)
            platform::perform(&board, platform::WM_STARTWALKTHROUGH, 0, 0);
        QCOMPARE(first.calls, QStringList({"enter", "click", "leave", "enter", "click", "leave"}));
        QVERIFY(std::all_of(first.wParams.begin(), first.wParams.end(),
                            [](std::intptr_t w) { return w == 0; }));
    }

    void clickOnBarePictureDoesNothing() {
        QWidget parent;
        auto* board = new TBoardImage;
        board->setParent(&parent);
        board->setAutoSize(false);
        board->setBounds(0, 0, 50, 50);
        Recorder first;
        board->setFirst(&first);
        parent.show();
        // The click lands on the board itself, with no child control there, and must not be passed
        // on to First as the walk-through message is.
        QTest::mouseClick(board, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(first.calls.isEmpty());
    }

    void captureUnderComposesPictureAndLowerSiblings() {
        QWidget parent;
        auto* board = new TBoardImage;
        board->setParent(&parent);
        board->setAutoSize(false);
        board->setCenterOnForm(false);
        TPicture picture;
        picture.setGraphic(solidPicture(60, 60, Qt::green));
        board->setPicture(&picture);
        board->setStretch(true);
        board->setBounds(0, 0, 60, 60);
        // A sibling below that draws blue over its whole area, and the control to capture for.
        struct Blue : TControl {
            void paintSnapshot(QPainter& p) const override { p.fillRect(rect(), Qt::blue); }
        };
        // Created before the target, so it lies lower in the stacking order and belongs in the
        // capture.
        auto* below = new Blue;
        below->setParent(board);
        below->setBounds(0, 0, 20, 20);
        auto* target = new TControl;
        target->setParent(board);
        target->setBounds(10, 10, 20, 20);
        // The result uses the target's own coordinates: its pixel (x, y) is board pixel (x + 10, y
        // + 10). Blue reaches board pixel 19, so the capture holds both colours.
        const QImage captured = board->captureUnder(target);
        QCOMPARE(captured.size(), QSize(20, 20));
        QCOMPARE(QColor(captured.pixel(0, 0)), QColor(Qt::blue));    // (10,10) on the board
        QCOMPARE(QColor(captured.pixel(15, 15)), QColor(Qt::green)); // (25,25): photograph
        // A scale of 2.0 doubles the pixels to 40 x 40 and records the ratio in the image, so its
        // logical size is still 20 x 20.
        const QImage sharp = board->captureUnder(target, 2.0);
        QCOMPARE(sharp.size(), QSize(40, 40));
        QCOMPARE(sharp.devicePixelRatio(), 2.0);
    }
};

// Widgets need a running application object, which this macro's main function creates before
// running the tests.
QTEST_MAIN(TestBoardImage)
#include "tst_boardimage.moc"
