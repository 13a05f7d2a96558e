// The program started with a display it cannot use says so in one line and ends with 1,
// before the toolkit could abort; a platform that can start still starts; --help and
// --version need no display; a scale factor outside 0.25 to 8 is ignored with a warning.
#include <QDir>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "programrun.h"

namespace {

using Run = fixture::ProgramRun;

// Runs the program with the given changes to this process's environment: "NAME=value" sets,
// "-NAME" removes.
Run run(const QStringList& changes, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR",
                             "QT_QPA_PLATFORM_PLUGIN_PATH", "QT_PLUGIN_PATH"})
        environment.remove(QString::fromLatin1(name));
    for (const QString& change : changes) {
        if (change.startsWith('-'))
            environment.remove(change.mid(1));
        else
            environment.insert(change.section('=', 0, 0), change.section('=', 1));
    }
    return fixture::runProgram(arguments, environment);
}

const QString advice = QStringLiteral(
    ": start it from a desktop session, or run `xvfb-run tq-serio-x-settings` (package xvfb), "
    "or set QT_QPA_PLATFORM=offscreen.\n");

} // namespace

class TestDisplay : public QObject {
    Q_OBJECT
private slots:
    void unusableDisplayIsOneLine_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message"); // the whole of stderr

        const QString needs = QStringLiteral("Settings needs a graphical display");
        QTest::newRow("no DISPLAY") << QStringList() << QStringList() << needs + advice;
        QTest::newRow("DISPLAY=:999") << QStringList{"DISPLAY=:999"} << QStringList()
                                      << needs + " (the display \":999\" does not open)" + advice;
        QTest::newRow("DISPLAY=garbage")
            << QStringList{"DISPLAY=garbage"} << QStringList()
            << needs + " (the display \"garbage\" does not open)" + advice;
        QTest::newRow("QT_QPA_PLATFORM=xcb, -display :999")
            << QStringList{"QT_QPA_PLATFORM=xcb"} << QStringList{"-display", ":999"}
            << needs + " (the display \":999\" does not open)" + advice;
        // Qt would try Wayland first, which is not there, then X11.
        QTest::newRow("WAYLAND_DISPLAY alone")
            << QStringList{"WAYLAND_DISPLAY=wayland-99"} << QStringList() << needs + advice;

        const QString noPlatform = QStringLiteral("Settings: no display platform \"%1\"; the ones "
                                                  "there are: ");
        QTest::newRow("QT_QPA_PLATFORM=bogus")
            << QStringList{"QT_QPA_PLATFORM=bogus"} << QStringList() << noPlatform.arg("bogus");
        QTest::newRow("QT_QPA_PLATFORM=bogus:option")
            << QStringList{"QT_QPA_PLATFORM=bogus:option"} << QStringList()
            << noPlatform.arg("bogus:option");
        // The command line wins over the environment, as in Qt.
        QTest::newRow("-platform bogus")
            << QStringList{"QT_QPA_PLATFORM=offscreen"} << QStringList{"-platform", "bogus"}
            << noPlatform.arg("bogus");
        QTest::newRow("--platform bogus")
            << QStringList() << QStringList{"--platform", "bogus"} << noPlatform.arg("bogus");
        QTest::newRow("two unknown platforms") << QStringList{"QT_QPA_PLATFORM=bogus;other"}
                                               << QStringList() << noPlatform.arg("bogus;other");
    }

    void unusableDisplayIsOneLine() {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        if (QByteArray(QTest::currentDataTag()) == "WAYLAND_DISPLAY alone" &&
            !QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms")
                 .entryList({"*wayland*"})
                 .isEmpty())
            QSKIP("a Wayland platform is installed: only its presence is checked");
        QTemporaryDir folder;
        const QString shot = folder.filePath(QStringLiteral("shot.png"));
        const Run r = run(environment, arguments + QStringList{"--screenshot", shot});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(!QFile::exists(shot));
        QCOMPARE(r.out, QString());
        if (message.endsWith('\n')) {
            QCOMPARE(r.err, message);
        } else {
            // The platforms there are follow, in one line; this system has these two at least.
            QVERIFY2(r.err.startsWith(message) && r.err.endsWith(".\n") && r.err.count('\n') == 1,
                     qPrintable(r.err));
            for (const char* known : {"offscreen", "xcb"})
                QVERIFY2(r.err.contains(QString::fromLatin1(known)), qPrintable(r.err));
        }
    }

    // Qt goes on to the next platform of a list, and names may carry options.
    void usablePlatformStarts_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("offscreen") << QStringList{"QT_QPA_PLATFORM=offscreen"} << QStringList();
        QTest::newRow("unknown, then offscreen")
            << QStringList{"QT_QPA_PLATFORM=bogus;offscreen"} << QStringList();
        QTest::newRow("offscreen with an option")
            << QStringList{"QT_QPA_PLATFORM=OffScreen:fontengine=freetype"} << QStringList();
        QTest::newRow("-platform offscreen, DISPLAY=:999")
            << QStringList{"DISPLAY=:999", "QT_QPA_PLATFORM=bogus"}
            << QStringList{"-platform", "offscreen"};
        QTest::newRow("X11 does not open, then offscreen")
            << QStringList{"DISPLAY=:999", "QT_QPA_PLATFORM=xcb;offscreen"} << QStringList();
    }

    void usablePlatformStarts() {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, arguments);
        QTemporaryDir folder;
        const QString shot = folder.filePath(QStringLiteral("shot.png"));
        const Run r = run(environment, arguments + QStringList{"--screenshot", shot});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY(!QImage(shot, "PNG").isNull());
    }

    // Asked from a script, a packaging tool or a terminal without a desktop.
    void informationWithoutDisplay_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("printed");
        const QString version = QStringLiteral("Settings " SETTINGS_VERSION "\n");
        QTest::newRow("--version, no DISPLAY") << QStringList() << "--version" << version;
        QTest::newRow("-v, unknown platform")
            << QStringList{"QT_QPA_PLATFORM=bogus"} << "-v" << version;
        QTest::newRow("--help, DISPLAY=:999") << QStringList{"DISPLAY=:999"} << "--help"
                                              << "--card <FILE>";
        QTest::newRow("-h, unknown platform") << QStringList{"QT_QPA_PLATFORM=bogus"} << "-h"
                                              << "--sheet <FILE>";
    }
    void informationWithoutDisplay() {
        QFETCH(QStringList, environment);
        QFETCH(QString, option);
        QFETCH(QString, printed);
        const Run r = run(environment, {option});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains(printed), qPrintable(r.out));
        QCOMPARE(r.err, QString());
    }

    // A real X server: the connection opens and the program starts on it.
    void x11DisplayThatOpens() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            QSKIP("Xvfb is not installed");
        QProcess server;
        // -noreset: a server that resets when its last client leaves may lose the SIGTERM that
        // arrives meanwhile, and linger on its display.
        server.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0",
                            "800x600x24"});
        QVERIFY(server.waitForStarted());
        QVERIFY(server.waitForReadyRead(30000));
        const QByteArray number = server.readLine().trimmed();
        QVERIFY2(!number.isEmpty(), "Xvfb named no display");
        QTemporaryDir folder;
        const QString shot = folder.filePath(QStringLiteral("shot.png"));
        const Run r = run({"DISPLAY=:" + QString::fromLatin1(number)}, {"--screenshot", shot});
        server.terminate();
        server.waitForFinished();
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY(!QImage(shot, "PNG").isNull());
    }

    void unusableScaleFactorIsIgnored_data() {
        QTest::addColumn<QString>("factor");
        QTest::addColumn<bool>("warned");
        QTest::newRow("0") << "0" << true;
        QTest::newRow("-1") << "-1" << true;
        QTest::newRow("-0.5") << "-0.5" << true;
        QTest::newRow("nan") << "nan" << true;
        QTest::newRow("inf") << "inf" << true;
        // So small that no window can be seen, or so large that none can be made.
        QTest::newRow("1e-9") << "1e-9" << true;
        QTest::newRow("0.2") << "0.2" << true;
        QTest::newRow("8.5") << "8.5" << true;
        QTest::newRow("1e308") << "1e308" << true;
        QTest::newRow("1") << "1" << false;
        QTest::newRow("0.25") << "0.25" << false;
        QTest::newRow("8") << "8" << false;
        QTest::newRow("not a number") << "garbage" << false; // Qt itself ignores it
    }

    // The screenshot is taken once start-up is complete: the main and help windows are shown.
    void unusableScaleFactorIsIgnored() {
        QFETCH(QString, factor);
        QFETCH(bool, warned);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("shot.png"));
        const Run r =
            run({"QT_QPA_PLATFORM=offscreen", "QT_SCALE_FACTOR=" + factor}, {"--screenshot", file});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const QString warning = "Settings: QT_SCALE_FACTOR=" + factor +
                                " is ignored: a scale factor is a number from 0.25 to 8\n";
        QCOMPARE(r.err.count(warning), warned ? 1 : 0);
        QVERIFY(!r.err.contains("QT_SCALE_FACTOR") || warned);
        // The screen's size in pixels of the scale factor: the whole screen once it is ignored.
        const QImage shot(file, "PNG");
        QVERIFY(!shot.isNull());
        if (warned)
            QCOMPARE(shot.size(), QSize(800, 800));
    }
};

QTEST_GUILESS_MAIN(TestDisplay)
#include "tst_display.moc"
