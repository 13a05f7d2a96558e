// The program as a user starts it: its few options, a word it does not know, card files it
// refuses, and hostile cards it shows within bounds.
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "programrun.h"

#include <algorithm>
#include <sys/stat.h>

namespace {

const QString SampleCard = QStringLiteral(TEST_DATA_DIR "/../../examples/ain816.form");

QByteArray sampleText() {
    QFile file(SampleCard);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The name of the n-th object that extraObjects makes.
QByteArray extraName(int n) {
    return "Extra" + QByteArray::number(n).rightJustified(4, '0');
}

// `count` objects of `className` named Extra0000, Extra0001, ..., each holding `body`,
// indented by `indent` spaces, to stand before the line `before`.
QByteArray extraObjects(int count, const QByteArray& className, const QByteArray& body, int indent,
                        const QByteArray& before) {
    const QByteArray pad(indent, ' ');
    QByteArray text;
    for (int n = 0; n < count; ++n)
        text += pad + "object " + extraName(n) + ": " + className + "\n" + body + pad + "end\n";
    return text + before;
}

// How many objects of the sample card begin before `line`, the root not counted.
int objectsBefore(const QByteArray& line, const QByteArray& word = "object ") {
    const QByteArray text = sampleText();
    return int(text.left(text.indexOf(line)).count(word)) - (word == "object " ? 1 : 0);
}

const QByteArray FirstRing = "    object J1Highlight";
const QByteArray FirstPanel = "  object BusPanel";
const QByteArray FirstFileEntry = "      object SaveSetupSheet1";
const QByteArray RingBody =
    "      Left = 86\n      Top = 452\n      Width = 250\n      Height = 60\n";

bool makeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

    using Run = fixture::ProgramRun;

    // `runtimeDir`, when given, becomes XDG_RUNTIME_DIR, so that Qt finds one and says
    // nothing about it on stderr.
    static Run run(const QStringList& arguments, const QString& runtimeDir = QString()) {
        if (runtimeDir.isEmpty())
            return fixture::runProgram(arguments);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
        return fixture::runProgram(arguments, environment);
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

        // Files that are no regular files, and links that lead out of the card's folder.
        QTest::newRow("card is a pipe") << "fifo" << QByteArray() << QByteArray() << QByteArray()
                                        << "cannot read the card file: it is not a regular file";
        QTest::newRow("card is a device")
            << "device" << QByteArray() << QByteArray() << QByteArray()
            << "cannot read the card file: it is not a regular file";
        QTest::newRow("photograph is a pipe")
            << "" << QByteArray("'ain816.jpg'") << QByteArray("'pipe.jpg'")
            << QByteArray("'pipe.jpg'")
            << "cannot load picture 'pipe.jpg': expected a regular file";
        QTest::newRow("photograph is a link out of the folder")
            << "" << QByteArray("'ain816.jpg'") << QByteArray("'outside.jpg'")
            << QByteArray("'outside.jpg'") << "leads out of the form's folder through a link";
        QTest::newRow("photograph through a folder link out of the folder")
            << "" << QByteArray("'ain816.jpg'") << QByteArray("'root@OUTSIDE@'")
            << QByteArray("'root@OUTSIDE@'") << "leads out of the form's folder through a link";

        // What a card describes: counts, sizes, pixels, names.
        const int beforeRing = objectsBefore(FirstRing);
        QTest::newRow("more objects than a form may hold")
            << "" << FirstRing << extraObjects(1000, "TDipSwitch", QByteArray(), 4, FirstRing)
            << extraName(999 - beforeRing) << "more than 1000 objects in one form";
        QTest::newRow("more rings than a card may have")
            << "" << FirstRing << extraObjects(65, "TBoardHighlight", RingBody, 6, FirstRing)
            << "object " + extraName(64) << "more than 64 highlight rings in one card";
        QTest::newRow("more pictures than a card may show")
            << "" << FirstPanel
            << extraObjects(17, "TBoardImage", "    Picture = 'ain816.jpg'\n", 2, FirstPanel)
            << "object " + extraName(15) << "more than 16 pictures in one card";
        QTest::newRow("more menu entries than a card may have")
            << "" << FirstFileEntry
            << extraObjects(257, "TMenuItem", QByteArray(), 6, FirstFileEntry)
            << "object " + extraName(256 - objectsBefore(FirstFileEntry, "TMenuItem"))
            << "more than 256 menu entries in one card";
        QByteArray items = "Items.Strings = (\n";
        const int listed = int(sampleText().count("\n        'Position "));
        for (int n = listed; n < 257; ++n)
            items += "        'Position " + QByteArray::number(n) + "'\n";
        QTest::newRow("more list items than a list may have")
            << "" << QByteArray("Items.Strings = (\n") << items << QByteArray("object ComboBox1")
            << "257 items in the list; at most 256";
        QTest::newRow("ring wider than a control may be")
            << "" << QByteArray("      Width = 250\n") << QByteArray("      Width = 20000\n")
            << QByteArray("object J1Highlight") << "'J1Highlight': Width is 20000; at most 16384";
        QTest::newRow("panel 2^31 - 1 wide")
            << "" << QByteArray("    Width = 313\n") << QByteArray("    Width = 2147483647\n")
            << QByteArray("object switchPanel") << "Width is 16777215 or more; at most 16384";
        QTest::newRow("window wider than a window may be")
            << "" << QByteArray("  Width = 855\n") << QByteArray("  Width = 40000\n")
            << QByteArray("@START@") << "'MainForm': Width is 40000; at most 16384";
        QTest::newRow("window with no client area")
            << "" << QByteArray("  Width = 855\n") << QByteArray("  Width = 4\n")
            << QByteArray("@START@") << "'MainForm': the window's client area is 0 x";
        QTest::newRow("ring within the sizes, over the pixels")
            << "" << QByteArray("      Width = 250\n      Height = 60\n")
            << QByteArray("      Width = 16000\n      Height = 16000\n") << QByteArray()
            << "the card's pictures, rings and windows would hold";
        QTest::newRow("window's minimum size over the pixels")
            << "" << QByteArray("  Width = 855\n")
            << QByteArray("  Width = 855\n  Constraints.MinWidth = 16000\n"
                          "  Constraints.MinHeight = 16000\n")
            << QByteArray() << "MiB of pixels; at most 256 MiB";
        QTest::newRow("card name longer than a name may be")
            << "" << QByteArray("CardNameA = 'AIN-816'")
            << "CardNameA = '" + QByteArray(257, 'A') + "'" << QByteArray("object SetSup")
            << "CardNameA is 257 characters long; at most 256";
        QTest::newRow("component under a name the program gives its own")
            << "" << QByteArray("  object SetSup")
            << QByteArray("  object HeaderLabel: TMenuItem\n  end\n  object SetSup")
            << QByteArray("object HeaderLabel")
            << "the program gives this name to a component of its own";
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

        // A pipe, a link to a picture outside the folder, and a link to the root folder.
        QVERIFY(makeFifo(folder.filePath("pipe.jpg")));
        QTemporaryDir elsewhere;
        const QString outside = elsewhere.filePath("ain816.jpg");
        QVERIFY(QFile::copy(QFileInfo(SampleCard).dir().filePath("ain816.jpg"), outside));
        QVERIFY(QFile::link(outside, folder.filePath("outside.jpg")));
        QVERIFY(QFile::link("/", folder.filePath("root")));
        to.replace("@OUTSIDE@", outside.toUtf8());
        badToken.replace("@OUTSIDE@", outside.toUtf8());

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
        } else if (layout == "fifo") {
            QVERIFY(makeFifo(card));
        } else if (layout == "device") {
            card = QStringLiteral("/dev/zero");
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
    // idle moment with its idle work done, the supporter's timer firing, then the help window,
    // each once and in that order.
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
        QCOMPARE(events, QStringList({"main-window-shown", "main-window-idle", "help-timer-fired",
                                      "help-window-idle"}));
        QVERIFY2(std::is_sorted(clocks.begin(), clocks.end()), qPrintable(r.err));
    }

    // Cards at the limits, and cards that would make a batch run wait, start and end in
    // bounded time: a screenshot or a sheet, exit code 0, and what was left out said on stderr.
    void cardsWithinBounds_data() {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<bool>("sheet"); // --sheet instead of --screenshot
        QTest::addColumn<QString>("said");

        // Every ring over the first one: the window paints them on top of one another.
        QTest::newRow("as many rings as a card may have, all in one place")
            << FirstRing << extraObjects(64 - 7, "TBoardHighlight", RingBody, 6, FirstRing) << false
            << QString();
        QTest::newRow("as many objects as a form may hold, switches in one place")
            << FirstRing
            << extraObjects(1000 - int(sampleText().count("object ")), "TDipSwitch",
                            "      Width = 53\n      Height = 43\n", 4, FirstRing)
            << false << QString();
        // The photograph's double size is left out (the row's "from" says what stands there).
        QTest::newRow("double size that is a pipe")
            << QByteArray("pipe") << QByteArray() << false << "ain816@2x.jpg: not a regular file";
        QTest::newRow("double size that links out of the folder")
            << QByteArray("link") << QByteArray() << false
            << "ain816@2x.jpg: not a regular file in the picture's folder";
        QTest::newRow("save dialog at activation, under --screenshot")
            << QByteArray("  OnCreate = FormCreate\n")
            << QByteArray("  OnCreate = FormCreate\n  OnActivate = SaveSetupSheet1Click\n") << false
            << "Save Setup Sheet as PDF is not shown: nobody can answer it under --screenshot";
        QTest::newRow("save dialog at creation, under --sheet")
            << QByteArray("OnCreate = FormCreate") << QByteArray("OnCreate = SaveSetupSheet1Click")
            << true << "Save Setup Sheet as PDF is not shown: nobody can answer it under --sheet";
        QTest::newRow("print dialog at creation, under --sheet")
            << QByteArray("OnCreate = FormCreate") << QByteArray("OnCreate = PrintSetupSheet1Click")
            << true << "Print Setup Sheet is not shown: nobody can answer it under --sheet";
    }

    void cardsWithinBounds() {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(bool, sheet);
        QFETCH(QString, said);
        QTemporaryDir folder;
        QVERIFY(QFile::copy(QFileInfo(SampleCard).dir().filePath("ain816.jpg"),
                            folder.filePath("ain816.jpg")));
        QTemporaryDir elsewhere;
        const QString doubleSize = folder.filePath("ain816@2x.jpg");
        QByteArray text = sampleText();
        if (from == "pipe") {
            QVERIFY(makeFifo(doubleSize));
        } else if (from == "link") {
            const QImage twice = QImage(folder.filePath("ain816.jpg")).scaled(1120, 1048);
            QVERIFY(twice.save(elsewhere.filePath("ain816@2x.jpg")));
            QVERIFY(QFile::link(elsewhere.filePath("ain816@2x.jpg"), doubleSize));
        } else {
            QVERIFY2(text.contains(from), from.constData());
            text.replace(from, to);
        }
        const QString card = folder.filePath("card.form");
        QFile file(card);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();

        const QString output = folder.filePath(sheet ? "sheet.pdf" : "shot.png");
        const Run r =
            run({"--card", card, sheet ? "--sheet" : "--screenshot", output}, folder.path());
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY(QFileInfo(output).size() > 0);
        if (!said.isEmpty())
            QVERIFY2(r.err.contains(said), qPrintable(r.err));
    }

    // The sheet replaces its target by renaming over it: a device, a pipe or a folder there
    // is refused and left as it is.
    void sheetTargetsThatAreNoFiles_data() {
        QTest::addColumn<QString>("target"); // @DIR@ stands for a new folder
        QTest::addColumn<QString>("message");
        QTest::newRow("device") << "/dev/null"
                                << "cannot write /dev/null: it exists and is not a regular file";
        QTest::newRow("pipe") << "@DIR@/pipe.pdf"
                              << "it exists and is not a regular file";
        QTest::newRow("folder") << "@DIR@"
                                << "it is a folder";
    }

    void sheetTargetsThatAreNoFiles() {
        QFETCH(QString, target);
        QFETCH(QString, message);
        QTemporaryDir folder;
        target.replace("@DIR@", folder.path());
        if (target.endsWith("pipe.pdf"))
            QVERIFY(makeFifo(target));
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &before), 0);
        const Run r = run({"--sheet", target});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &after), 0);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_rdev, before.st_rdev);
    }

    void screenshotThatCannotBeWritten() {
        const Run r = run({"--screenshot", "/nonexistent-folder/shot.png"});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("cannot write /nonexistent-folder/shot.png"), qPrintable(r.err));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
