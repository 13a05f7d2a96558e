// The program as a user starts it: its few options, a word it does not know, and card files
// it refuses.
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString SampleCard = QStringLiteral(TEST_DATA_DIR "/../../examples/ain816.form");

QByteArray sampleText() {
    QFile file(SampleCard);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

    struct Run {
        int exitCode = -1;
        QString out;
        QString err;
    };

    // `runtimeDir`, when given, becomes XDG_RUNTIME_DIR, so that Qt finds one and says
    // nothing about it on stderr.
    static Run run(const QStringList& arguments, const QString& runtimeDir = QString()) {
        QProcess process;
        if (!runtimeDir.isEmpty()) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
            process.setProcessEnvironment(environment);
        }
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
        QTest::newRow("help: --card") << "--help"
                                      << "--card <FILE>";
        QTest::newRow("help: --sheet") << "--help"
                                       << "--sheet <FILE>";
        QTest::newRow("help: --position") << "--help"
                                          << "--position <N>";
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
        QTest::newRow("position without a sheet")
            << QStringList{"--position", "1"}
            << "Settings: --position is used with --sheet only (ignored)";
        // Another card, with its own photograph and windows, started the same way.
        QTest::newRow("sample card") << QStringList{"--card", SampleCard} << QString();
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

    // A card file that cannot be used ends the program at once, before any window is built:
    // exit code 2 and one line that names the file, the line and column where there is one,
    // and what was expected there.
    void badCardFiles_data() {
        QTest::addColumn<QString>("layout");      // "" the card in the folder, "sub" in a
                                                  // sub-folder, "none" no card, "folder" the folder
        QTest::addColumn<QByteArray>("from");     // replaced in the sample card; empty: all of it
        QTest::addColumn<QByteArray>("to");       // @DIR@ stands for the folder
        QTest::addColumn<QByteArray>("badToken"); // where the error lies; empty: no place
        QTest::addColumn<QString>("message");

        QTest::newRow("no such file") << "none" << QByteArray() << QByteArray() << QByteArray()
                                      << "cannot read the card file: No such file or directory";
        QTest::newRow("a folder") << "folder" << QByteArray() << QByteArray() << QByteArray()
                                  << "cannot read the card file: it is a folder";
        QTest::newRow("empty") << "" << QByteArray() << QByteArray() << QByteArray("@START@")
                               << "expected 'object'";
        QTest::newRow("larger than a form may be")
            << "" << QByteArray() << QByteArray(1024 * 1024 + 1, ' ') << QByteArray("@START@")
            << "form larger than 1 MiB";
        QTest::newRow("unterminated string")
            << "" << QByteArray("  Caption = 'Setup'\n") << QByteArray("  Caption = 'Setup\n")
            << QByteArray("'Setup") << "unterminated string";
        QTest::newRow("unknown class") << "" << QByteArray("object DipSwitch1: TDipSwitch")
                                       << QByteArray("object DipSwitch1: TDipSwatch")
                                       << QByteArray("TDipSwatch") << "TDipSwatch";
        QTest::newRow("another window's description")
            << "" << QByteArray("object MainForm: TMainForm")
            << QByteArray("object MainForm: TPopupForm") << QByteArray("TPopupForm") << "TMainForm";
        QTest::newRow("handler the program lacks")
            << "" << QByteArray("OnClick = Exit2Click") << QByteArray("OnClick = FormatDisk")
            << QByteArray("FormatDisk") << "FormatDisk";
        QTest::newRow("Qt's own slot")
            << "" << QByteArray("OnClick = Exit2Click") << QByteArray("OnClick = close")
            << QByteArray("close") << "close";
        QTest::newRow("absolute photograph path")
            << "" << QByteArray("'ain816.jpg'") << QByteArray("'@DIR@/ain816.jpg'")
            << QByteArray("'@DIR@/ain816.jpg'") << "file name relative to the form's folder";
        QTest::newRow("photograph above the card's folder")
            << "sub" << QByteArray("'ain816.jpg'") << QByteArray("'../ain816.jpg'")
            << QByteArray("'../ain816.jpg'") << "must not leave the form's folder";
        QTest::newRow("photograph path through ..")
            << "" << QByteArray("'ain816.jpg'") << QByteArray("'photos/../ain816.jpg'")
            << QByteArray("'photos/../ain816.jpg'") << "must not leave the form's folder";
        QTest::newRow("photograph path through .. with backslashes")
            << "sub" << QByteArray("'ain816.jpg'") << QByteArray("'photos\\..\\..\\ain816.jpg'")
            << QByteArray("'photos\\..\\..\\ain816.jpg'") << "must not leave the form's folder";
        QTest::newRow("missing photograph")
            << "" << QByteArray("'ain816.jpg'") << QByteArray("'ain816.png'")
            << QByteArray("'ain816.png'") << "cannot load picture 'ain816.png'";
        QTest::newRow("photograph that is no picture")
            << "" << QByteArray("'ain816.jpg'") << QByteArray("'notes.jpg'")
            << QByteArray("'notes.jpg'") << "cannot load picture 'notes.jpg'";
        QTest::newRow("no photograph")
            << "" << QByteArray("    Picture = 'ain816.jpg'\n") << QByteArray() << QByteArray()
            << "the card shows no photograph: expected a board image (TBoardImage) with a "
               "Picture";
    }

    void badCardFiles() {
        QFETCH(QString, layout);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QByteArray, badToken);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const QByteArray dir = folder.path().toUtf8();
        // The photograph, and a file that only pretends to be one, beside the card.
        QVERIFY(QFile::copy(QFileInfo(SampleCard).dir().filePath("ain816.jpg"),
                            folder.filePath("ain816.jpg")));
        QFile notes(folder.filePath("notes.jpg"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("These are notes, not a photograph.\n");
        notes.close();

        QString card = folder.filePath(layout == "sub" ? "sub/card.form" : "card.form");
        QByteArray text = sampleText();
        QVERIFY(!text.isEmpty());
        if (from.isEmpty()) {
            text = to;
        } else {
            QVERIFY2(text.contains(from), from.constData());
            text.replace(from, to);
        }
        text.replace("@DIR@", dir);
        badToken.replace("@DIR@", dir);
        if (layout == "folder") {
            card = folder.path();
        } else if (layout != "none") {
            QVERIFY(QDir(folder.path()).mkpath(QFileInfo(card).path()));
            QFile file(card);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        }

        QString place;
        if (badToken == "@START@") {
            place = "1:1:";
        } else if (!badToken.isEmpty()) {
            const qsizetype at = text.indexOf(badToken);
            QVERIFY2(at >= 0, badToken.constData());
            const int line = int(text.left(at).count('\n')) + 1;
            const int column = int(at - (text.lastIndexOf('\n', at - 1) + 1)) + 1;
            place = QStringLiteral("%1:%2:").arg(line).arg(column);
        }
        const QString prefix =
            QStringLiteral("Settings: %1:%2 ").arg(card, place.isEmpty() ? QString() : place);

        const QString shot = folder.filePath("shot.png");
        const Run r = run({"--card", card, "--screenshot", shot}, folder.path());
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.startsWith(prefix), qPrintable(r.err + "\nexpected to begin: " + prefix));
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY2(r.err.count(u'\n') == 1 && r.err.endsWith(u'\n'), qPrintable(r.err));
        QVERIFY(!QFile::exists(shot)); // no window was shown
    }

    // The start-up trace that the benchmarks time: the main window on screen, then the first
    // idle moment with its idle work done, then the help window, each once and in that order.
    void startupTrace() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        qputenv("SETTINGS_TRACE_STARTUP", "1");
        const Run r = run({"--screenshot", dir.filePath("shot.png")}, dir.path());
        qunsetenv("SETTINGS_TRACE_STARTUP");
        QCOMPARE(r.exitCode, 0);
        QStringList events;
        QList<qlonglong> clocks;
        for (const QString& line : r.err.split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList words = line.split(u' ');
            if (words.size() != 3 || words[0] != QLatin1String("settings-trace"))
                continue;
            bool number = false;
            clocks << words[2].toLongLong(&number);
            QVERIFY2(number, qPrintable(line));
            events << words[1];
        }
        QCOMPARE(events,
                 QStringList({"main-window-shown", "main-window-idle", "help-window-idle"}));
        QVERIFY2(clocks[0] <= clocks[1] && clocks[1] <= clocks[2], qPrintable(r.err));
    }

    void screenshotThatCannotBeWritten() {
        const Run r = run({"--screenshot", "/nonexistent-folder/shot.png"});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("cannot write /nonexistent-folder/shot.png"), qPrintable(r.err));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
