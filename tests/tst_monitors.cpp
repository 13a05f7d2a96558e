// The program's windows with two monitors: the offscreen platform given two screens side by
// side, the second one lower and larger, before the application starts. The forms give
// places as on one monitor at (0, 0); they come up on the monitor that holds the main window,
// which opens on the monitor under the pointer, and on the first monitor nothing moves.
#include "Screen.h"
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "THelpForm.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"
#include "TSetupSupporter.h"
#include "TTechForm.h"
#include "seamguard.h"
#include "template.h"
#include "windowfixture.h"

#include <QScreen>
#include <QTemporaryFile>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

const QList<QRect> Monitors = {QRect(0, 0, 1024, 768), QRect(1024, 100, 1280, 1024)};

// The offscreen platform's configuration with Monitors as its screens.
QByteArray monitorsConfiguration() {
    QByteArray screens;
    for (qsizetype i = 0; i < Monitors.size(); ++i) {
        const QRect& m = Monitors[i];
        screens += QStringLiteral(R"(%1{"name": "monitor%2", "x": %3, "y": %4, "width": %5, )"
                                  R"("height": %6, "logicalDpi": 96, "logicalBaseDpi": 96, )"
                                  R"("dpr": 1})")
                       .arg(i ? QStringLiteral(", ") : QString())
                       .arg(i)
                       .arg(m.x())
                       .arg(m.y())
                       .arg(m.width())
                       .arg(m.height())
                       .toUtf8();
    }
    return "{\"screens\": [" + screens + "]}";
}

// Where a window of `size` at `place` is held within `area`, as a popup is when built.
QPoint heldWithin(QPoint place, QSize size, const QRect& area) {
    place.setX(std::clamp(place.x(), area.x(), area.x() + area.width() - size.width()));
    place.setY(std::clamp(place.y(), area.y(), area.y() + area.height() - size.height()));
    return place;
}

} // namespace

class TestMonitors : public QObject {
    Q_OBJECT

    std::optional<fixture::SeamGuard> seams;
    std::unique_ptr<TMainForm> form;
    QRect designed; // the main window's outer bounds as its form gives them

    // The main window, started with the pointer in the middle of `monitor` (and at
    // `designedPlace` instead of its form's, where that is not null) and shown until the board
    // and every ring have painted once.
    bool start(int monitor, QPoint designedPlace = {}) {
        const QPoint pointer = Monitors[monitor].center();
        platform::screen::setCursorOverride([pointer] { return pointer; });
        form = std::make_unique<TMainForm>();
        TApplication::setOnIdle({});
        if (!designedPlace.isNull()) {
            form->setLeft(designedPlace.x());
            form->setTop(designedPlace.y());
        }
        designed = QRect(form->Left(), form->Top(), form->Width(), form->Height());
        form->Show();
        return QTest::qWaitFor([this] {
            const auto rings = form->BoardImage1->findChildren<TBoardHighlight*>();
            return form->isMaximized() && form->BoardImage1->DesignPositionSaved() &&
                   std::all_of(rings.begin(), rings.end(),
                               [](const TBoardHighlight* h) { return h->IsPrepared(); });
        });
    }

private slots:
    void init() { seams.emplace(); }
    void cleanup() {
        form.reset();
        fixture::deleteAllForms();
        seams.reset();
        QVERIFY2(QApplication::topLevelWidgets().isEmpty(), "a window of the test is left over");
    }

    void theMonitorsAreThere() {
        const QList<QScreen*> screens = QGuiApplication::screens();
        QCOMPARE(screens.size(), Monitors.size());
        for (qsizetype i = 0; i < screens.size(); ++i)
            QCOMPARE(screens[i]->geometry(), Monitors[i]);
    }

    // Maximised on the monitor under the pointer; restored, at its designed size and place on
    // that monitor with the whole frame on it.
    void mainWindowOpensUnderThePointer_data() {
        QTest::addColumn<int>("monitor");
        QTest::addColumn<QPoint>("designedPlace"); // null: the form's own
        QTest::newRow("first monitor") << 0 << QPoint();
        QTest::newRow("second monitor") << 1 << QPoint();
        QTest::newRow("first monitor, designed past its edge") << 0 << QPoint(900, -40);
        QTest::newRow("second monitor, designed past its edge") << 1 << QPoint(-300, 2000);
    }
    void mainWindowOpensUnderThePointer() {
        QFETCH(int, monitor);
        QFETCH(QPoint, designedPlace);
        const QRect on = Monitors[monitor];
        QVERIFY(start(monitor, designedPlace));
        QCOMPARE(form->screen()->geometry(), on);
        QVERIFY2(on.contains(form->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                               .arg(form->x())
                                                               .arg(form->y())
                                                               .arg(form->width())
                                                               .arg(form->height())));
        QCOMPARE(platform::screen::monitor(), on);

        // Restored: the designed outer size at the designed place on this monitor, held so
        // that the whole frame is on it.
        const QSize outer = designed.size();
        const QPoint place = on.topLeft() + designed.topLeft();
        const QMargins frame = form->frameMargins();
        const QRect normal = form->normalGeometry().marginsAdded(frame);
        QCOMPARE(normal.size(), outer);
        QVERIFY(on.contains(normal));
        // Where it fits, at the designed place itself; elsewhere moved onto the monitor.
        if (on.contains(QRect(place, outer)))
            QCOMPARE(normal.topLeft(), place);
    }

    // Each popup opens at its panel's place, moved with the board, on the main window's
    // monitor; on the first monitor that is the place as the forms give it.
    void popupsOpenOnTheMainWindowsMonitor_data() {
        QTest::addColumn<int>("monitor");
        QTest::newRow("first monitor") << 0;
        QTest::newRow("second monitor") << 1;
    }
    void popupsOpenOnTheMainWindowsMonitor() {
        QFETCH(int, monitor);
        const QRect on = Monitors[monitor];
        QVERIFY(start(monitor));
        const TBoardImage* board = form->BoardImage1;
        const QPoint moved(board->x() - board->DesignLeft(), board->y() - board->DesignTop());
        int opened = 0;
        for (TBoardHighlight* ring : board->findChildren<TBoardHighlight*>()) {
            TRadioPanel* panel = ring->RadioPanel();
            QVERIFY(panel);
            const QPoint panelPlace(panel->Left(), panel->Top());
            ring->MenuItemClick(ring);
            TPopupForm* popup = ring->PopupWindow();
            QVERIFY2(popup && popup->isVisible(), qPrintable(ring->objectName()));
            const QPoint expected = heldWithin(on.topLeft() + panelPlace + moved,
                                               QSize(popup->Width(), popup->Height()), on);
            QCOMPARE(QPoint(popup->Left(), popup->Top()), expected);
            if (monitor == 0) // as the forms give it: the panel's place, moved with the board
                QCOMPARE(QPoint(popup->Left(), popup->Top()),
                         heldWithin(panelPlace + moved, QSize(popup->Width(), popup->Height()),
                                    QRect(QPoint(0, 0), on.size())));
            popup->Close();
            ++opened;
        }
        QCOMPARE(opened, 5);
    }

    // The technical-support window, whose place the platform chooses, comes up on the main
    // window's monitor.
    void techWindowOpensOnTheMainWindowsMonitor_data() {
        QTest::addColumn<int>("monitor");
        QTest::newRow("first monitor") << 0;
        QTest::newRow("second monitor") << 1;
    }
    void techWindowOpensOnTheMainWindowsMonitor() {
        QFETCH(int, monitor);
        QVERIFY(start(monitor));
        bool done = false;
        form->SetSup->AppIdle(form.get(), done); // builds the windows at once
        TForm* tech = form->SetSup->TechForm();
        QVERIFY(tech);
        form->TechnicalSupport1Click(form.get());
        QTRY_VERIFY(tech->isVisible());
        QTRY_VERIFY2(Monitors[monitor].contains(tech->frameGeometry()),
                     qPrintable(QStringLiteral("at %1,%2")
                                    .arg(tech->frameGeometry().x())
                                    .arg(tech->frameGeometry().y())));
    }

    // The help window is centred over the main window and scaled for the main window's
    // monitor, whichever it is.
    void helpWindowFollowsTheMainWindow_data() {
        QTest::addColumn<int>("monitor");
        QTest::addColumn<QSize>("client");
        // 305 x 138 scaled by 1.28 on the first monitor, by 1.6 on the second.
        QTest::newRow("first monitor") << 0 << QSize(390, 177);
        QTest::newRow("second monitor") << 1 << QSize(488, 221);
    }
    void helpWindowFollowsTheMainWindow() {
        QFETCH(int, monitor);
        QFETCH(QSize, client);
        QVERIFY(start(monitor));
        bool done = false;
        form->SetSup->AppIdle(form.get(), done); // builds the windows at once
        THelpForm* help = form->SetSup->HelpForm();
        QVERIFY(help);
        QCOMPARE(QSize(help->ClientWidth(), help->ClientHeight()), client);
        help->Show();
        QTRY_VERIFY(help->isVisible());
        // Centred by its outer size as its border style gives it.
        const QRect main = form->frameGeometry();
        const QPoint centred(main.x() + (main.width() - help->Width()) / 2,
                             main.y() + (main.height() - help->Height()) / 2);
        QCOMPARE(help->pos(), centred);
        QVERIFY(Monitors[monitor].contains(help->frameGeometry()));
    }
};

int main(int argc, char** argv) {
    QTemporaryFile configuration;
    if (!configuration.open() || configuration.write(monitorsConfiguration()) < 0 ||
        !configuration.flush())
        return 2;
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" + QFile::encodeName(configuration.fileName()));
    TApplication app(argc, argv);
    TestMonitors test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_monitors.moc"
