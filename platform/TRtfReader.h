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

    static Result read(const QByteArray& rtf, QTextDocument* document);

    // Escapes text for insertion into RTF so that it shows as typed: \ { } and non-ASCII.
    static QByteArray escape(const QString& text);
};
