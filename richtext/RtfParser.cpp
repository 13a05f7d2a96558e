/*
 * Parses RTF bytes in one pass and writes the text with its character formats through a document
 * cursor. run() checks the header, then handles one brace, escape or character at a time;
 * controlWord() reads a word and its number, and word() acts on it. A stack of groups holds format
 * and destination, and character() sends each character where the innermost group's destination
 * says. Text gathers in `pending` under one format until flush() inserts it. The first fault ends
 * run(); finish() inserts the text still held by then.
 */
#include "RtfParser.h"

#include "AsciiClass.h"
#include "TRtfReader.h"

#include <QFont>
#include <QTextDocument>

#include <algorithm>
#include <limits>
#include <string_view>

namespace richtext {

namespace {

constexpr int maxWordLength = 32;
// Ten digits cannot overflow the 64-bit number that controlWord() builds; the 32-bit range is
// checked after that.
constexpr int maxNumberDigits = 10;
// In half points, as \fs counts: at most 1638 points.
constexpr int maxHalfPoints = 3276;
constexpr char16_t ReplacementCharacter = 0xFFFD;

// Code page 1252 from 0x80 to 0x9F; the rest of the page is Latin-1.
constexpr std::array<char16_t, 32> cp1252High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// 0x80 gives entry 0, the euro sign U+20AC; 0xE9 lies outside the table and stays U+00E9.
char16_t fromCp1252(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? cp1252High[byte - 0x80] : char16_t(byte);
}

using ascii::hexValue;
using ascii::isDigit;
using ascii::isLetter;

// Characters that stand for themselves in the text.
const QHash<QByteArray, char16_t>& characterWords() {
    static const QHash<QByteArray, char16_t> words = {
        {"emdash", 0x2014}, {"endash", 0x2013},    {"bullet", 0x2022},    {"lquote", 0x2018},
        {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"tab", u'\t'},
        {"line", 0x2028},   {"emspace", 0x2003},   {"enspace", 0x2002},   {"qmspace", 0x2005},
        {"zwj", 0x200D},    {"zwnj", 0x200C},      {"ltrmark", 0x200E},   {"rtlmark", 0x200F},
    };
    return words;
}

// Destinations whose content is not text of the document.
bool isIgnoredDestination(const QByteArray& word) {
    static const QList<QByteArray> words = {
        "info",         "stylesheet",        "pict",    "header",    "headerl",
        "headerr",      "headerf",           "footer",  "footerl",   "footerr",
        "footerf",      "footnote",          "object",  "fldinst",   "themedata",
        "listtable",    "listoverridetable", "rsidtbl", "generator", "xmlnstbl",
        "latentstyles", "datastore",         "revtbl",  "filetbl",   "colorschememapping",
        "nonshppict",   "bkmkstart",         "bkmkend", "txe",       "xe",
        "tc",           "template",          "private",
    };
    return words.contains(word);
}

} // namespace

QString positionText(const QByteArray& data, qsizetype position) {
    int line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < position && i < data.size(); ++i) {
        // In a CR LF pair only the LF counts, so that the pair is one line break; a CR on its own
        // counts too.
        if (data[i] == '\n' || (data[i] == '\r' && (i + 1 >= data.size() || data[i + 1] != '\n'))) {
            ++line;
            lineStart = i + 1;
        }
    }
    return QStringLiteral("line %1, column %2").arg(line).arg(position - lineStart + 1);
}

std::optional<ParseError> RtfParser::run() {
    if (auto error = header())
        return error;
    while (!finished) {
        // A group is open whenever this is reached: header() made sure of the first brace, and
        // closing the last group ends the loop.
        if (pos >= size) {
            return ParseError{pos, QStringLiteral("\"}\" to close the group opened at ") +
                                       positionText(data, groups.last().openedAt)};
        }
        const char c = data[pos];
        std::optional<ParseError> error;
        switch (c) {
        case '{':
            error = openGroup();
            break;
        case '}':
            error = closeGroup();
            break;
        case '\\':
            error = control();
            break;
        case '\r':
        case '\n':
            // A raw line break only wraps the source. It is no text, and it does not use up a
            // fallback character either.
            ++pos;
            break;
        default:
            ++pos;
            // skipsFallback() comes first because it counts: a control byte that would be dropped
            // anyway still uses up one fallback character.
            if (!skipsFallback() && (static_cast<unsigned char>(c) >= 0x20 || c == '\t'))
                character(fromCp1252(static_cast<unsigned char>(c)));
            break;
        }
        if (error)
            return error;
    }
    return trailer();
}

std::optional<ParseError> RtfParser::header() {
    while (pos < size &&
           (data[pos] == ' ' || data[pos] == '\t' || data[pos] == '\r' || data[pos] == '\n'))
        ++pos;
    // Index of the byte after "{\rtf". A letter there means another, longer word; a digit, as in
    // "{\rtf1", is the version number. The position stays at the brace, so that run() opens the
    // first group in the usual way.
    const qsizetype afterHeader = pos + 5;
    if (!data.sliced(pos).startsWith("{\\rtf") ||
        (afterHeader < size && isLetter(data[afterHeader])))
        return ParseError{pos, QStringLiteral("\"{\\rtf\" at the start")};
    return std::nullopt;
}

std::optional<ParseError> RtfParser::openGroup() {
    if (groups.size() >= TRtfReader::maxGroupDepth)
        return ParseError{
            pos, QStringLiteral("at most %1 nested groups").arg(TRtfReader::maxGroupDepth)};
    // The inner group starts as a copy, so it inherits format and destination: groups nested in a
    // skipped one are skipped too. Changes made inside vanish with the copy when the group closes.
    GroupState inner = groups.isEmpty() ? GroupState() : groups.last();
    inner.openedAt = pos;
    groups.append(inner);
    ++pos;
    pendingFallback = 0;
    return std::nullopt;
}

std::optional<ParseError> RtfParser::closeGroup() {
    GroupState& ending = state();
    // Entries may have groups of their own, as in {\fonttbl{\f0 Arial;}{\f1 Courier}}; the
    // inherited destination lets the inner brace store "Courier". After a semicolon fontName is
    // empty, so "Arial" is not stored twice.
    if (ending.destination == Destination::FontTable && !fontName.trimmed().isEmpty()) {
        // The last entry of a table may lack its semicolon.
        fonts.insert(fontEntry, fontName.trimmed());
    }
    if (ending.destination == Destination::FontTable ||
        ending.destination == Destination::ColorTable) {
        fontName.clear();
        // Only an entry with components and no closing semicolon is left over here. After
        // "\red255\green0\blue0;" nothing is, and no extra colour shifts the numbering.
        if (ending.destination == Destination::ColorTable && colorEntryGiven) {
            colors.append(QColor(colorEntry[0], colorEntry[1], colorEntry[2]));
            colorEntryGiven = false;
            colorEntry = {0, 0, 0};
        }
    }
    // `ending` refers into this list and must not be used from here on.
    groups.removeLast();
    ++pos;
    pendingFallback = 0;
    // The outer group's format applies again to the text that follows.
    formatChanged();
    if (groups.isEmpty())
        finished = true;
    return std::nullopt;
}

std::optional<ParseError> RtfParser::control() {
    // Errors point at the backslash, not at the byte where reading stopped.
    const qsizetype start = pos;
    ++pos;
    if (pos >= size)
        return ParseError{start, QStringLiteral("a control word or symbol after \"\\\"")};
    const char c = data[pos];
    if (isLetter(c))
        return controlWord(start);
    if (c == '\'') {
        ++pos;
        // -1 stands for a missing or wrong digit, so input that ends inside the escape is refused
        // as well. \'e9 gives 14 * 16 + 9 = 233, "é".
        const int high = pos < size ? hexValue(data[pos]) : -1;
        const int low = pos + 1 < size ? hexValue(data[pos + 1]) : -1;
        if (high < 0 || low < 0)
            return ParseError{start, QStringLiteral("two hexadecimal digits after \"\\'\"")};
        pos += 2;
        if (!skipsFallback())
            character(fromCp1252(static_cast<unsigned char>(high * 16 + low)));
        return std::nullopt;
    }
    ++pos;
    // An escaped symbol counts as one fallback character, whichever it is.
    if (skipsFallback())
        return std::nullopt;
    switch (c) {
    case '\\':
    case '{':
    case '}':
        character(char16_t(c));
        break;
    case '~':
        character(0x00A0);
        break;
    case '-':
        character(0x00AD);
        break;
    case '_':
        character(0x2011);
        break;
    case '*':
        // An ignorable destination: a reader that does not know it skips the whole group.
        state().destination = Destination::Skipped;
        break;
    case '\r':
    case '\n':
        // An escaped line break works like \par. Of an escaped CR LF the CR makes the paragraph
        // and run() passes over the LF, so there is only one.
        if (state().destination == Destination::Text)
            paragraph();
        break;
    default:
        // Other control symbols (\| \: and the like) carry nothing shown here.
        break;
    }
    return std::nullopt;
}

std::optional<ParseError> RtfParser::controlWord(qsizetype start) {
    const qsizetype nameStart = pos;
    while (pos < size && isLetter(data[pos]))
        ++pos;
    if (pos - nameStart > maxWordLength)
        return ParseError{
            start, QStringLiteral("a control word of at most %1 letters").arg(maxWordLength)};
    const QByteArray name = data.sliced(nameStart, pos - nameStart);

    bool hasNumber = false;
    qint64 number = 0;
    // A minus is a sign only when a digit follows; otherwise it ends the word and is read as text.
    const bool negative = pos + 1 < size && data[pos] == '-' && isDigit(data[pos + 1]);
    if (negative)
        ++pos;
    const qsizetype digitsStart = pos;
    while (pos < size && isDigit(data[pos])) {
        if (pos - digitsStart >= maxNumberDigits)
            return ParseError{start, QStringLiteral("a number of at most %1 digits after \"\\%2\"")
                                         .arg(maxNumberDigits)
                                         .arg(QString::fromLatin1(name))};
        number = number * 10 + (data[pos] - '0');
        hasNumber = true;
        ++pos;
    }
    if (negative)
        number = -number;
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return ParseError{start, QStringLiteral("a number within 32 bits after \"\\%1\"")
                                     .arg(QString::fromLatin1(name))};
    // A space ends the word and belongs to it; any other delimiter is read on its own.
    if (pos < size && data[pos] == ' ')
        ++pos;
    // Asked once, ahead of the name, since the call uses up a count. \bin must pass over its bytes
    // even as fallback: a brace or backslash among them would otherwise be read as RTF.
    const bool fallback = skipsFallback();
    if (name == "bin") {
        // Raw bytes follow, in any destination; they belong to pictures and objects.
        if (!hasNumber || number < 0)
            return ParseError{start, QStringLiteral("a byte count after \"\\bin\"")};
        // Compared with what is left rather than added to the position first, so the position
        // never passes the end.
        if (number > size - pos)
            return ParseError{
                start, QStringLiteral("%1 bytes of binary data after \"\\bin\"").arg(number)};
        pos += number;
        return std::nullopt;
    }
    if (fallback)
        return std::nullopt;
    return word(name, hasNumber, int(number), start);
}

std::optional<ParseError> RtfParser::word(const QByteArray& name, bool hasNumber, int number,
                                          qsizetype start) {
    GroupState& s = state();
    // A switch word alone or with a number other than 0 turns on, with 0 off: \b and \b1 are bold,
    // \b0 is not.
    const auto on = [&] { return !hasNumber || number != 0; };

    if (isIgnoredDestination(name)) {
        s.destination = Destination::Skipped;
        return std::nullopt;
    }
    if (s.destination == Destination::Skipped)
        return std::nullopt;

    // Bytes are decoded as code page 1252 throughout, so a text that declares another character
    // set would show wrong characters.
    if (name == "mac" || name == "pc" || name == "pca") {
        return ParseError{start, QStringLiteral("the ANSI character set (\"\\ansi\")")};
    } else if (name == "ansicpg") {
        if (number != 1252)
            return ParseError{start, QStringLiteral("code page 1252 (\"\\ansicpg1252\")")};
    } else if (name == "deff") {
        // The font table may come later: only the number is kept, and the family is looked up when
        // flush() builds a format.
        defaultFont = number;
        s.font = number;
        formatChanged();
    } else if (name == "fonttbl") {
        s.destination = Destination::FontTable;
        fontName.clear();
    } else if (name == "colortbl") {
        s.destination = Destination::ColorTable;
    } else if (name == "f") {
        // Inside the table \f begins an entry and the characters that follow are its name;
        // elsewhere it selects a font.
        if (s.destination == Destination::FontTable) {
            fontEntry = number;
            fontName.clear();
        } else {
            s.font = number;
            formatChanged();
        }
    } else if (name == "red" || name == "green" || name == "blue") {
        if (s.destination == Destination::ColorTable) {
            if (number < 0 || number > 255)
                return ParseError{start, QStringLiteral("a colour component from 0 to 255")};
            colorEntry[name == "red" ? 0 : name == "green" ? 1 : 2] = number;
            colorEntryGiven = true;
        }
    } else if (name == "u") {
        if (number < -32768 || number > 65535)
            return ParseError{start, QStringLiteral("a character number from -32768 to 65535")};
        character(char16_t(number < 0 ? number + 65536 : number));
        pendingFallback = s.unicodeSkip;
    } else if (name == "uc") {
        // Kept in the group's state, so the former count returns when the group closes.
        s.unicodeSkip = hasNumber ? std::max(number, 0) : 1;
    } else if (name == "par") {
        if (s.destination == Destination::Text)
            paragraph();
    } else if (name == "plain") {
        resetCharacterFormat();
    } else if (name == "fs") {
        // \fs24 is 12 points. A missing, zero or negative size gives the default.
        s.halfPoints =
            hasNumber && number > 0 ? std::min(number, maxHalfPoints) : defaultHalfPoints;
        formatChanged();
    } else if (name == "cf") {
        s.color = hasNumber ? number : 0;
        formatChanged();
    } else if (name == "b") {
        s.bold = on();
        formatChanged();
    } else if (name == "i") {
        s.italic = on();
        formatChanged();
    } else if (name == "ul") {
        s.underline = on();
        formatChanged();
    } else if (name == "ulnone") {
        s.underline = false;
        formatChanged();
    } else if (name == "strike") {
        s.strikeOut = on();
        formatChanged();
    } else if (const auto found = characterWords().constFind(name);
               found != characterWords().constEnd()) {
        character(found.value());
    }
    // Every other word (\rtf1, \ansi, \deflang, \viewkind, \pard, \fswiss, ...) changes
    // nothing that this document shows.
    return std::nullopt;
}

std::optional<ParseError> RtfParser::trailer() {
    // Writers often end the text with a line break or a terminating zero.
    while (pos < size && (data[pos] == '\r' || data[pos] == '\n' || data[pos] == ' ' ||
                          data[pos] == '\t' || data[pos] == '\0'))
        ++pos;
    if (pos < size)
        return ParseError{pos, QStringLiteral("nothing after the closing \"}\"")};
    return std::nullopt;
}

// Uses up one count whenever it returns true, so it must be called exactly once for each
// character, escape or control word.
bool RtfParser::skipsFallback() {
    if (pendingFallback <= 0)
        return false;
    --pendingFallback;
    return true;
}

void RtfParser::character(char16_t c) {
    switch (state().destination) {
    case Destination::Text:
        textCharacter(c);
        break;
    case Destination::FontTable:
        if (c == u';') {
            if (!fontName.trimmed().isEmpty())
                fonts.insert(fontEntry, fontName.trimmed());
            fontName.clear();
        } else {
            fontName.append(QChar(c));
        }
        break;
    case Destination::ColorTable:
        // Colours are numbered by their place in the table: in "{\colortbl;\red255;}" the empty
        // entry is \cf0 and the red one \cf1, so an empty entry has to be stored too.
        if (c == u';') {
            // An entry without components stands for the default text colour.
            colors.append(colorEntryGiven ? QColor(colorEntry[0], colorEntry[1], colorEntry[2])
                                          : QColor());
            colorEntry = {0, 0, 0};
            colorEntryGiven = false;
        }
        break;
    case Destination::Skipped:
        break;
    }
}

void RtfParser::textCharacter(char16_t c) {
    // Characters that QTextDocument reserves for its own structure never enter it.
    if (c == 0xFDD0 || c == 0xFDD1 || c == 0xFFFC || c == 0xFFFE || c == 0xFFFF)
        c = ReplacementCharacter;
    else if (c < 0x20 && c != u'\t')
        return;

    if (QChar::isLowSurrogate(c) && pendingHighSurrogate != 0) {
        const char16_t high = pendingHighSurrogate;
        pendingHighSurrogate = 0;
        if (formatDirty)
            flush();
        pending.append(QChar(high));
        pending.append(QChar(c));
        return;
    }
    if (pendingHighSurrogate != 0) {
        // Cleared before the call, which would otherwise find the same half waiting and recurse
        // without end.
        pendingHighSurrogate = 0;
        textCharacter(ReplacementCharacter);
    }
    if (QChar::isHighSurrogate(c)) {
        pendingHighSurrogate = c;
        return;
    }
    if (QChar::isLowSurrogate(c))
        c = ReplacementCharacter;
    // The text gathered so far goes in under its own format before this character starts a run in
    // the new one.
    if (formatDirty)
        flush();
    pending.append(QChar(c));
}

void RtfParser::paragraph() {
    if (pendingHighSurrogate != 0) {
        pendingHighSurrogate = 0;
        textCharacter(ReplacementCharacter);
    }
    // The text belongs to the paragraph that ends here, so it goes in first; this also brings
    // pendingFormat up to date for the new block.
    flush();
    cursor.insertBlock(QTextBlockFormat(), pendingFormat);
}

void RtfParser::resetCharacterFormat() {
    GroupState& s = state();
    s.font = defaultFont;
    s.halfPoints = defaultHalfPoints;
    // -1 means no colour chosen, so currentFormat() leaves the foreground unset.
    s.color = -1;
    s.bold = s.italic = s.underline = s.strikeOut = false;
    formatChanged();
}

void RtfParser::flush() {
    if (!pending.isEmpty()) {
        // Inserted before pendingFormat is replaced, since this text was gathered under the old
        // format.
        cursor.insertText(pending, pendingFormat);
        pending.clear();
    }
    // currentFormat() reads the innermost group, and after the final brace there is none. The
    // format is built only here, so several format words in a row cost one rebuild.
    if (formatDirty && !groups.isEmpty()) {
        pendingFormat = currentFormat();
        formatDirty = false;
    }
}

void RtfParser::finish() {
    // A high surrogate still waiting for its pair, also after the final "}", is a lone one.
    if (pendingHighSurrogate != 0) {
        pendingHighSurrogate = 0;
        textCharacter(ReplacementCharacter);
    }
    // The final brace may have marked the format as changed, but the remaining text keeps the
    // format it was gathered under.
    formatDirty = false;
    if (!pending.isEmpty())
        cursor.insertText(pending, pendingFormat);
    pending.clear();
}

QTextCharFormat RtfParser::currentFormat() const {
    const GroupState& s = groups.last();
    QTextCharFormat format;
    // A number without an entry in the table sets no family, which leaves the document's default
    // font.
    if (const auto font = fonts.constFind(s.font); font != fonts.constEnd())
        format.setFontFamilies(QStringList{font.value()});
    // Divided as a floating-point number, so that \fs25 gives 12.5 points.
    format.setFontPointSize(s.halfPoints / 2.0);
    if (s.color >= 0 && s.color < colors.size() && colors[s.color].isValid())
        format.setForeground(colors[s.color]);
    format.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(s.italic);
    format.setFontUnderline(s.underline);
    format.setFontStrikeOut(s.strikeOut);
    return format;
}

} // namespace richtext
