#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Reads rich text in RTF into a QTextDocument: groups, the font and colour tables, \par, \b,
// \i, \fs, \cf, \emdash and the like, escapes and \'hh characters; unknown control words and
// destinations are skipped safely. Malformed input (unbalanced braces, a missing header, a
// nesting or size beyond the reader's bounds) is refused with a message naming the line and
// column and what was expected; the document then holds what was read before the fault.
class TRtfReader {
public:
    struct Result {
        bool ok = true;
        QString error; // "line L, column C: expected ..." when !ok
    };

    // Bounds that keep hostile input from exhausting the stack, the memory or the time.
    static constexpr qsizetype maxInputSize = 1024 * 1024;
    static constexpr int maxGroupDepth = 100;

    // Replaces the document's content with what the text holds. \'hh characters are read in
    // code page 1252, the only one accepted.
    static Result read(const QByteArray& rtf, QTextDocument* document);

    // Escapes text for insertion into RTF so that it shows as typed: \ { } and non-ASCII.
    // Characters above 127 become \uN? with one fallback character, as under \uc1; line
    // breaks become \par and tabs \tab.
    static QByteArray escape(const QString& text);
};
