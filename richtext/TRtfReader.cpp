/*
 * Reading empties the document, lets one parser fill it and turns a fault's byte offset into a
 * message; escaping is an independent pass over UTF-16 units.
 */
#include "TRtfReader.h"

#include "RtfParser.h"

#include <QTextDocument>

TRtfReader::Result TRtfReader::read(const QByteArray& rtf, QTextDocument* document) {
    if (document == nullptr)
        return {false, QStringLiteral("line 1, column 1: expected a document to read into")};
    // Comes before the size check, so oversized input leaves an empty document, not the old
    // content.
    document->clear();
    if (rtf.size() > maxInputSize)
        return {false, QStringLiteral("line 1, column 1: expected at most %1 bytes of rich text, "
                                      "got %2")
                           .arg(maxInputSize)
                           .arg(rtf.size())};

    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    Result result;
    {
        // The inner scope destroys the parser, whose destructor ends the cursor's edit block,
        // before undo is switched back on.
        richtext::RtfParser parser(rtf, document);
        const std::optional<richtext::ParseError> error = parser.run();
        parser.finish();
        if (error) {
            result.ok = false;
            result.error = richtext::positionText(rtf, error->position) +
                           QStringLiteral(": expected ") + error->expected;
        }
    }
    document->setUndoRedoEnabled(undo);
    return result;
}

QByteArray TRtfReader::escape(const QString& text) {
    QByteArray rtf;
    rtf.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            rtf.append('\\');
            rtf.append(char(c));
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            // The space ends the control word; without it a following "a" would read as \para.
            rtf.append("\\par ");
        } else if (c == u'\t') {
            rtf.append("\\tab ");
        } else if (c >= 0x20 && c < 0x80) {
            rtf.append(char(c));
        } else {
            // \u takes a signed 16-bit number; the "?" is the fallback that \uc1 skips.
            rtf.append("\\u");
            rtf.append(QByteArray::number(c < 0x8000 ? int(c) : int(c) - 65536));
            rtf.append('?');
        }
    }
    return rtf;
}
