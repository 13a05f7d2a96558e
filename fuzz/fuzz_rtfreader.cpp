// Feeds arbitrary bytes to the rich-text reader: it must never crash, hang or accept silently,
// and text escaped for it must read back as typed.
#include "TRtfReader.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what, const QString& detail) {
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(detail));
    std::abort();
}

// What a document shows of text that went through escape(): line breaks become paragraph
// ends, other control characters and the document's own structure characters do not pass.
QString shownText(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            shown.append(QChar::ParagraphSeparator);
        } else if (c == 0xFDD0 || c == 0xFDD1 || c == 0xFFFC || c == 0xFFFE || c == 0xFFFF) {
            shown.append(QChar(0xFFFD));
        } else if (c >= 0x20 || c == u'\t') {
            shown.append(QChar(c));
        }
    }
    return shown;
}

void checkEscapeRoundTrip(const QString& text) {
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\uc1 " + TRtfReader::escape(text) + "}";
    if (rtf.size() > TRtfReader::maxInputSize)
        return;
    QTextDocument document;
    const TRtfReader::Result result = TRtfReader::read(rtf, &document);
    if (!result.ok)
        fail("escaped text refused", result.error);
    const QString expected = shownText(text);
    if (document.toRawText() != expected)
        fail("escaped text reads back otherwise", document.toRawText() + " <> " + expected);
}

} // namespace

// fontconfig keeps what it allocates for the offscreen platform's fonts until the process
// ends; LeakSanitizer would report it at exit.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    (void)argc;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts and text layout need a GUI application; it lives for the whole run.
    static int appArgc = 1;
    static char* appArgv[] = {(*argv)[0], nullptr};
    static QGuiApplication* application = new QGuiApplication(appArgc, appArgv);
    (void)application;
    // Fontconfig reads its configuration and the font list once, at the first font used: done
    // here, so that it does not count against the time limit of whichever input comes first.
    (void)QFontMetrics(QFont()).height();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray rtf =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument document;
    const TRtfReader::Result result = TRtfReader::read(rtf, &document);
    if (!result.ok && !(result.error.startsWith("line ") && result.error.contains(": expected ")))
        fail("error without a place", result.error);
    if (result.ok && !result.error.isEmpty())
        fail("error text on success", result.error);
    // Laying the document out is what a text box does with it next.
    document.setTextWidth(300);
    (void)document.size();

    checkEscapeRoundTrip(QString::fromUtf8(rtf));
    return 0;
}
