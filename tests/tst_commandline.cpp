// The program as a user starts it: its few options, and a word it does not know.
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestCommandLine : public QObject {
    Q_OBJECT

    struct Run {
        int exitCode = -1;
        QString out;
        QString err;
    };

    static Run run(const QStringList& arguments) {
        QProcess process;
        process.start(QStringLiteral(SETTINGS_BINARY), arguments);
        Run result;
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            result.err = QStringLiteral("did not end");
            return result;
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
        result.err = QString::fromLocal8Bit(process.readAllStandardError());
        return result;
    }

private slots:
    void initTestCase() {
        // The program under test draws off screen, as the suite does.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    void informationOptions_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("printed");
        QTest::newRow("version") << "--version"
                                 << "Settings " SETTINGS_VERSION;
        QTest::newRow("help") << "--help"
                              << "--screenshot <FILE>";
    }

    void informationOptions() {
        QFETCH(QString, option);
        QFETCH(QString, printed);
        const Run r = run({option});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains(printed), qPrintable(r.out));
    }

    // A screenshot shows the started program; an unknown word changes nothing but a line on
    // the error output.
    void screenshots_data() {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QString>("warning");
        QTest::newRow("plain") << QStringList() << QString();
        QTest::newRow("unknown option")
            << QStringList{"--bogus"} << "Settings: Unknown option 'bogus'. (ignored)";
    }

    void screenshots() {
        QFETCH(QStringList, extra);
        QFETCH(QString, warning);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("shot.png"));
        const Run r = run(extra + QStringList{"--screenshot", file});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        if (!warning.isEmpty())
            QVERIFY2(r.err.contains(warning), qPrintable(r.err));
        const QImage shot(file, "PNG");
        QVERIFY(!shot.isNull());
        // The maximised main window fills the screen: its white client area shows at the
        // bottom left, below the board.
        QCOMPARE(shot.size(), QSize(800, 800));
        QCOMPARE(shot.pixelColor(10, 790), QColor(Qt::white));
        // The help window lies centred over it: just inside the top edge of its text box, in
        // the middle column of the screen, the box's grey shows.
        QCOMPARE(shot.pixelColor(400, 346), QColor(221, 221, 221));
    }

    void screenshotThatCannotBeWritten() {
        const Run r = run({"--screenshot", "/nonexistent-folder/shot.png"});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("cannot write /nonexistent-folder/shot.png"), qPrintable(r.err));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
