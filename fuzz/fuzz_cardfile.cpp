// The whole path of a card file, as `--card` takes it. The bytes are written as a card file
// into a folder that holds pictures for it to name, and read by CardFile::open. A card that
// is read is shown off screen: its main window is shown, the event loop runs until the window
// is on screen and the idle work (the supporter's windows) is done, the help window is shown
// as the supporter's first timer tick shows it, and every visible window is drawn as
// `--screenshot` draws it. Then the setup sheet is written as a PDF, as `--sheet` writes it,
// and the window is deleted.
//
// A card refused with EFormError must leave nothing behind. Anything else is a finding: another
// exception, an error box (an exception the event loop caught), a window or idle handler left
// over once the main window is gone, a sheet that cannot be written. A card that blocks or
// takes memory without bound shows as a timeout or out of memory under -timeout and
// -rss_limit_mb.
#include "CardFile.h"
#include "Dialogs.h"
#include "EFormError.h"
#include "Messages.h"
#include "Screen.h"
#include "SetupSheet.h"
#include "TApplication.h"
#include "TBoardImage.h"
#include "TForm.h"
#include "TPicture.h"
#include "TSetupSupporter.h"
#include "template.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <vector>

namespace {

// The folder the card lies in, with the pictures a card may name; removed at exit.
QTemporaryDir& folder() {
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/fuzz_cardfile-XXXXXX"));
    return dir;
}
// A folder beside it, which the card's links lead to.
QTemporaryDir& outsideFolder() {
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/fuzz_cardfile-outside-XXXXXX"));
    return dir;
}
QString cardFile;
QString sheetFile;
// How many inputs were shown and how many refused, said at exit: mutations that still read
// as a card are what reaches the window, the paint and the sheet.
long long shownCards = 0;
long long refusedCards = 0;

[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr, "fuzz_cardfile: %s\n", qPrintable(what));
    std::abort();
}

// Pictures that lie outside the card's folder are of this colour, and only they.
constexpr QRgb outsideColor = 0xffff00ff;

QImage filled(int width, int height, QRgb color) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

void save(const QImage& image, const QString& file) {
    if (!image.save(file))
        fail(QStringLiteral("cannot write %1").arg(file));
}

void link(const QString& target, const QString& link) {
    if (!QFile::link(target, link))
        fail(QStringLiteral("cannot link %1 to %2").arg(link, target));
}

// What a card may name beside itself, and what it must not reach through it:
//   ain816.jpg           the sample card's photograph
//   small.png            a small picture with its double size small@2x.png
//   parts/part.png       a picture in a folder below
//   big.png              3000 x 3000 pixels in a small file: 36 MB each time it is decoded
//   pipe.png             a small picture whose double size pipe@2x.png is a FIFO
//   link.png, up/        links to a picture and to a folder outside
//   twin.png             a small picture whose double size twin@2x.png links outside
void makePictures(const QDir& dir, const QDir& outside) {
    const QString photograph = QStringLiteral(SETTINGS_SOURCE_DIR "/examples/ain816.jpg");
    if (!QFile::copy(photograph, dir.filePath(QStringLiteral("ain816.jpg"))))
        fail(QStringLiteral("cannot copy %1 into %2").arg(photograph, dir.path()));
    QImage small = filled(48, 32, qRgb(0, 128, 0));
    {
        QPainter painter(&small);
        painter.fillRect(8, 8, 16, 8, Qt::yellow);
    }
    if (!dir.mkpath(QStringLiteral("parts")))
        fail(QStringLiteral("cannot make %1/parts").arg(dir.path()));
    save(small, dir.filePath(QStringLiteral("small.png")));
    save(small.scaled(small.size() * 2), dir.filePath(QStringLiteral("small@2x.png")));
    save(small, dir.filePath(QStringLiteral("parts/part.png")));
    save(filled(3000, 3000, qRgb(0, 0, 128)), dir.filePath(QStringLiteral("big.png")));
    save(small, dir.filePath(QStringLiteral("pipe.png")));
    if (mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe@2x.png"))).constData(), 0600) !=
        0)
        fail(QStringLiteral("cannot make the FIFO %1/pipe@2x.png").arg(dir.path()));
    save(filled(40, 30, outsideColor), outside.filePath(QStringLiteral("secret.png")));
    save(filled(96, 64, outsideColor), outside.filePath(QStringLiteral("secret@2x.png")));
    link(outside.filePath(QStringLiteral("secret.png")), dir.filePath(QStringLiteral("link.png")));
    link(outside.path(), dir.filePath(QStringLiteral("up")));
    save(small, dir.filePath(QStringLiteral("twin.png")));
    link(outside.filePath(QStringLiteral("secret@2x.png")),
         dir.filePath(QStringLiteral("twin@2x.png")));
}

// Fails when a picture of the card, or its double size, came from outside the card's folder.
void expectPicturesInside(const TMainForm& form) {
    for (const TBoardImage* board : form.findChildren<TBoardImage*>()) {
        const TPicture* picture = board->Picture();
        if (!picture || !picture->hasGraphic())
            continue;
        const QImage& twice = picture->doubleSize();
        if (picture->graphic().pixel(0, 0) == outsideColor ||
            (!twice.isNull() && twice.pixel(0, 0) == outsideColor))
            fail(QStringLiteral("board image '%1' shows a picture from outside the card's folder "
                                "('%2')")
                     .arg(board->objectName(), picture->source()));
    }
}

// Runs the event loop, letting it wait so that idle moments come, until `done` holds. The
// fuzzer's -timeout ends a run that never gets there; without one, a minute does, and `state`
// says why.
void spinUntil(const std::function<bool()>& done, const std::function<QString()>& state) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || std::chrono::steady_clock::now() > deadline)
            loop.quit();
    });
    poll.start(1);
    if (!done())
        loop.exec();
    if (!done())
        fail(QStringLiteral("start-up did not complete within a minute: %1").arg(state()));
}

// The main window is on screen (a minimized window is not drawn) and the idle work is done.
bool started(const TMainForm& form) {
    if (TApplication::hasOnIdle())
        return false;
    const QWindow* window = form.windowHandle();
    return form.isMinimized() || (window && window->isExposed());
}

QString startState(const TMainForm& form) {
    const QWindow* window = form.windowHandle();
    return QStringLiteral("the main window is %1 x %2, %3, and the idle work %4")
        .arg(form.width())
        .arg(form.height())
        .arg(QLatin1String(window && window->isExposed() ? "on screen" : "not on screen"))
        .arg(QLatin1String(TApplication::hasOnIdle() ? "waits" : "is done"));
}

// Every visible window drawn, the main window first, as `--screenshot` draws them off screen.
void drawWindows() {
    for (TForm* form : platform::screen::forms()) {
        if (form->isVisible())
            (void)form->grab();
    }
}

// Fails unless every window, the idle handler and the main window pointer are gone.
void expectNothingLeft(const char* when) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!platform::screen::forms().isEmpty())
        fail(QStringLiteral("%1: %2 forms are left, the first '%3'")
                 .arg(QLatin1String(when))
                 .arg(platform::screen::forms().size())
                 .arg(platform::screen::forms().first()->objectName()));
    if (!QApplication::topLevelWidgets().isEmpty())
        fail(QStringLiteral("%1: %2 top-level widgets are left, the first a %3")
                 .arg(QLatin1String(when))
                 .arg(QApplication::topLevelWidgets().size())
                 .arg(QLatin1String(
                     QApplication::topLevelWidgets().first()->metaObject()->className())));
    if (TApplication::hasOnIdle())
        fail(QStringLiteral("%1: the idle handler is left").arg(QLatin1String(when)));
    if (platform::screen::mainForm() || MainForm)
        fail(QStringLiteral("%1: a main window is still named").arg(QLatin1String(when)));
}

// The card in `cardFile` through the whole path; false when it is refused.
bool runCard() {
    std::unique_ptr<TMainForm> form;
    try {
        form = CardFile::open(cardFile);
    } catch (const EFormError&) {
        expectNothingLeft("after a refused card");
        ++refusedCards;
        return false;
    }
    expectPicturesInside(*form);
    MainForm = form.get();
    form->Show();
    spinUntil([&form] { return started(*form); }, [&form] { return startState(*form); });
    // The supporter's timer shows the help window 100 ms after its windows are built; one
    // tick now does the same without the wait.
    if (form->SetSup && form->SetSup->isHelpPending()) {
        platform::TMessage tick{platform::WM_TIMER, 0, 0, 0};
        form->SetSup->TimerWndProc(tick);
        QCoreApplication::processEvents();
    }
    drawWindows();

    // As `--sheet` writes it without `--position`: the list's first item.
    QString error;
    if (!SetupSheet(*form, 0).writePdf(sheetFile, &error))
        fail(QStringLiteral("the setup sheet of a shown card cannot be written: %1").arg(error));
    QFile::remove(sheetFile);

    MainForm = nullptr;
    form.reset();
    expectNothingLeft("after the main window was deleted");
    ++shownCards;
    return true;
}

void writeCard(const QByteArray& text) {
    QFile file(cardFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        fail(QStringLiteral("cannot write %1: %2").arg(cardFile, file.errorString()));
}

// Qt's warnings (the offscreen platform's "does not support raise()" at every shown window, a
// double size of the wrong size) are no findings; written at every input they slow the run.
QtMessageHandler qtHandler = nullptr;
void dropWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if ((type == QtCriticalMsg || type == QtFatalMsg) && qtHandler)
        qtHandler(type, context, message);
}

} // namespace

// fontconfig keeps what it allocates for the offscreen platform's fonts until the process
// ends; LeakSanitizer would report it at exit.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qtHandler = qInstallMessageHandler(dropWarnings);
    static int argc = 1;
    static char name[] = "fuzz_cardfile";
    static char* argv[] = {name, nullptr};
    new TApplication(argc, argv);
    TApplication::setApplicationName(QStringLiteral("Settings"));
    // As under `--screenshot`, nothing may wait for a person: a dialog a handler opens is
    // refused, not shown.
    platform::setUnattended(QStringLiteral("--screenshot"));
    // An error box is an exception that the event loop caught; a real one would wait for a
    // person that never comes.
    platform::setMessageBoxHandler([](const platform::MessageBoxRequest& box) -> int {
        fail(QStringLiteral("an error box while the card was shown: %1: %2")
                 .arg(box.caption, box.text));
    });
    if (!folder().isValid() || !outsideFolder().isValid())
        fail(QStringLiteral("no temporary folder: %1")
                 .arg(folder().errorString() + outsideFolder().errorString()));
    const QDir dir(folder().path());
    makePictures(dir, QDir(outsideFolder().path()));
    cardFile = dir.filePath(QStringLiteral("card.form"));
    sheetFile = dir.filePath(QStringLiteral("sheet.pdf"));
    // The built-in card once, so that what Qt sets up at first use (fontconfig, the style,
    // the PDF engine's fonts) does not count against the time limit of the first input.
    writeCard(TMainForm::templateForm());
    if (!runCard())
        fail(QStringLiteral("the built-in card is refused"));
    shownCards = 0;
    std::atexit([] {
        std::fprintf(stderr, "fuzz_cardfile: %lld cards shown, %lld refused\n", shownCards,
                     refusedCards);
    });
    return 0;
}

// Byte mutations of a whole card mostly break the form, and the reader refuses it before any
// window is made. Seven mutations in eight therefore change one property's value only (what
// follows " = " up to the line's end) and keep the rest of the card as it is.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    std::minstd_rand random(seed);
    std::vector<size_t> values; // where each value begins
    for (size_t i = 0; i + 3 <= size; ++i) {
        if (data[i] == ' ' && data[i + 1] == '=' && data[i + 2] == ' ')
            values.push_back(i + 3);
    }
    if (values.empty() || size > maxSize || random() % 8 == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    const size_t start = values[random() % values.size()];
    size_t end = start;
    while (end < size && data[end] != '\n')
        ++end;
    const std::vector<uint8_t> rest(data + end, data + size);
    const size_t room = maxSize - start - rest.size();
    if (room == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    const size_t length = LLVMFuzzerMutate(data + start, end - start, room);
    std::copy(rest.begin(), rest.end(), data + start + length);
    return start + length + rest.size();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writeCard(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    try {
        runCard();
    } catch (const std::exception& error) {
        fail(QStringLiteral("an exception escaped: %1").arg(QString::fromUtf8(error.what())));
    } catch (...) {
        fail(QStringLiteral("an exception of an unknown type escaped"));
    }
    return 0;
}
