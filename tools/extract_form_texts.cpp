// Collects the texts of form files that a person reads, for the translators: reads each form as
// the program does and writes every text the reader translates as a QT_TRANSLATE_NOOP line of a
// C++ file, which lupdate reads beside the program's sources. Never compiled; each text is
// preceded by a comment naming its form and line.
//
//   extract_form_texts OUTPUT.cpp FORM...

#include "FormTexts.h"
#include "template.h"

#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <cstdio>
#include <exception>

namespace {

// A C++ string literal of `text` in UTF-8.
QByteArray literal(const QString& text) {
    QByteArray out = "\"";
    for (const char c : text.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u == 0x7F) {
            out += "\\" + QByteArray::number(u, 8).rightJustified(3, '0');
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

int main(int argc, char** argv) {
    // The forms are read as the program reads them, with their windows, which nobody sees.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 3) {
        std::fputs("usage: extract_form_texts OUTPUT.cpp FORM...\n", stderr);
        return 2;
    }
    QByteArray out = "// Written by tools/extract_form_texts from the forms' texts for lupdate; "
                     "never compiled.\n"
                     "static const char* const formTexts[] = {\n";
    QSet<QPair<QByteArray, QString>> seen;
    FormTexts::setRecorder([&out, &seen](const FormTexts::Text& text) {
        if (seen.contains({text.context, text.source}))
            return;
        seen.insert({text.context, text.source});
        out += "    //: " + text.fileName.toUtf8() + ", line " + QByteArray::number(text.line) +
               "\n    QT_TRANSLATE_NOOP(" + literal(QString::fromLatin1(text.context)) + ", " +
               literal(text.source) + "),\n";
    });
    for (const QString& path : arguments.mid(2)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "extract_form_texts: cannot read %s: %s\n", qPrintable(path),
                         qPrintable(file.errorString()));
            return 1;
        }
        try {
            TMainForm form(file.readAll(), path);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "extract_form_texts: %s\n", error.what());
            return 1;
        }
    }
    out += "};\n";
    QSaveFile output(arguments[1]);
    if (!output.open(QIODevice::WriteOnly) || output.write(out) != out.size() || !output.commit()) {
        std::fprintf(stderr, "extract_form_texts: cannot write %s\n", qPrintable(arguments[1]));
        return 1;
    }
    return 0;
}
