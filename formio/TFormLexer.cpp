/*
 * Cuts a form's text into tokens, always holding one token read ahead in m_current. The
 * constructor scans the first, and next hands out the held token after scanning the one behind it,
 * so a malformed token throws EFormError while its predecessor is being fetched. scan skips blanks
 * and line ends, then picks a scanner by the first character. The scanners share m_pos and leave
 * it just past what they took, while m_line and m_lineStart keep the place for error messages.
 */
#include "TFormLexer.h"

#include "AsciiClass.h"
#include "EFormError.h"

#include <QStringDecoder>

namespace {

using ascii::hexValue;
using ascii::isDigit;
using ascii::isLetter;

bool isNameStart(char c) {
    return isLetter(c) || c == '_';
}
bool isNamePart(char c) {
    return isNameStart(c) || isDigit(c);
}

QString describe(char c) {
    // As a signed char, a byte from 0x80 up would be negative; unsigned, 0xC3 is shown as "byte
    // 0xc3".
    const auto u = static_cast<unsigned char>(c);
    if (u > 0x20 && u < 0x7F)
        return QStringLiteral("'%1'").arg(QLatin1Char(c));
    return QCoreApplication::translate("TFormReader", "byte 0x%1").arg(u, 2, 16, QLatin1Char('0'));
}

} // namespace

// Only names match, so the quoted string 'end' is never taken for the word end.
bool TFormLexer::Token::isWord(const char* word) const {
    return kind == Name && qstricmp(text.constData(), word) == 0;
}

TFormLexer::TFormLexer(const QByteArray& text, const QString& fileName)
    : m_text(text), m_fileName(fileName) {
    // The line start moves along with the position, so the byte order mark does not shift the
    // columns of the first line.
    if (m_text.startsWith("\xEF\xBB\xBF"))
        m_pos = m_lineStart = 3;
    m_current = scan();
}

TFormLexer::Token TFormLexer::next() {
    Token token = m_current;
    // The end token stays current, so next may be called again at the end and gives it each time.
    if (token.kind != Token::End)
        m_current = scan();
    return token;
}

void TFormLexer::fail(const Token& at, const QString& message) const {
    fail(at.line, at.column, message);
}

void TFormLexer::fail(int line, int column, const QString& message) const {
    throw EFormError(m_fileName, line, column, message);
}

TFormLexer::Token TFormLexer::scan() {
    for (;;) {
        const char c = at();
        // Asked separately from the character, so a NUL byte within the text is not taken for its
        // end but fails below as unexpected.
        if (atEnd())
            break;
        if (c == '\n' || c == '\r') {
            // CR, LF and CR LF each end one line.
            m_pos += c == '\r' && at(1) == '\n' ? 2 : 1;
            ++m_line;
            m_lineStart = m_pos;
        } else if (c == ' ' || c == '\t') {
            ++m_pos;
        } else {
            break;
        }
    }
    Token token;
    token.line = m_line;
    token.column = column();
    if (atEnd())
        return token;
    const char c = at();
    if (isNameStart(c)) {
        scanName(token);
    } else if (isDigit(c) || c == '$' || c == '-') {
        scanNumber(token);
    } else if (c == '\'' || c == '#') {
        scanString(token);
    } else if (QByteArrayView(":=[](),+").contains(c)) {
        token.kind = Token::Symbol;
        token.text = QByteArray(1, c);
        ++m_pos;
    } else {
        fail(token, tr("unexpected %1").arg(describe(c)));
    }
    return token;
}

// A dotted name such as Font.Name is a single token, and each dot must have a name right after it.
void TFormLexer::scanName(Token& token) {
    const qsizetype start = m_pos;
    for (;;) {
        while (isNamePart(at()))
            ++m_pos;
        if (at() != '.')
            break;
        if (!isNameStart(at(1)))
            fail(m_line, column() + 1, tr("expected a name after '.'"));
        ++m_pos;
    }
    token.kind = Token::Name;
    token.text = m_text.mid(start, m_pos - start);
}

void TFormLexer::scanNumber(Token& token) {
    const qsizetype start = m_pos;
    token.kind = Token::Integer;
    if (at() == '-') {
        token.negative = true;
        ++m_pos;
    }
    // The sign comes before the '$': "-$1F" is negative with magnitude 31.
    const bool hex = at() == '$';
    if (hex)
        ++m_pos;
    const qsizetype digitsStart = m_pos;
    // Takes letters and dots too, so "12ab" or "1.5" fails as one bad number instead of splitting
    // into two tokens.
    while (isNamePart(at()) || at() == '.')
        ++m_pos;
    token.text = m_text.mid(start, m_pos - start);
    const QByteArray digits = m_text.mid(digitsStart, m_pos - digitsStart);
    if (digits.isEmpty())
        fail(token, token.negative && !hex ? tr("expected a number after '-'")
                                           : tr("expected hex digits after '$'"));
    const quint64 base = hex ? 16 : 10;
    for (char d : digits) {
        const int v = hex ? hexValue(d) : (isDigit(d) ? d - '0' : -1);
        if (v < 0)
            fail(token, tr("invalid number '%1'").arg(QString::fromLatin1(token.text)));
        // Tests before multiplying, as the product could wrap around: 18446744073709551615 still
        // fits, while a last digit of 6 sets the flag. Overflow is no failure here, but magnitude
        // means nothing once it is set. Later digits are still checked.
        if (token.magnitude > (~quint64(0) - quint64(v)) / base)
            token.overflow = true;
        else
            token.magnitude = token.magnitude * base + quint64(v);
    }
}

// Quoted parts and character codes that touch form one token: 'It''s'#13#10'ok' is It's, a line
// break and ok. A blank or line end between parts ends the string.
void TFormLexer::scanString(Token& token) {
    token.kind = Token::String;
    for (;;) {
        if (at() == '\'') {
            // Kept because an unterminated string or bad UTF-8 is reported at the opening quote,
            // not where the scan stopped.
            const int line = m_line;
            const int col = column();
            ++m_pos;
            QByteArray raw;
            for (;;) {
                if (atEnd() || at() == '\n' || at() == '\r')
                    fail(line, col, tr("unterminated string"));
                const char c = at();
                if (c == '\'') {
                    if (at(1) != '\'') {
                        ++m_pos;
                        break;
                    }
                    raw.append('\'');
                    m_pos += 2;
                    continue;
                }
                const auto u = static_cast<unsigned char>(c);
                // This includes the tab, which has to be written as #9.
                if (u < 0x20 || u == 0x7F)
                    fail(m_line, column(),
                         tr("control character in a string; write it as #%1").arg(u));
                // Bytes are gathered first and decoded together, since a character may take
                // several.
                raw.append(c);
                ++m_pos;
            }
            // Each quoted part decodes on its own: a U+FEFF that opens one is text, not a
            // byte order mark to drop.
            QStringDecoder decoder(QStringDecoder::Utf8,
                                   QStringDecoder::Flag::Stateless |
                                       QStringDecoder::Flag::ConvertInitialBom);
            const QString decoded = decoder(raw);
            if (decoder.hasError())
                fail(line, col, tr("invalid UTF-8 in string"));
            token.string += decoded;
        } else if (at() == '#') {
            const int col = column();
            ++m_pos;
            const bool hex = at() == '$';
            if (hex)
                ++m_pos;
            quint64 code = 0;
            qsizetype count = 0;
            for (;; ++count, ++m_pos) {
                const int v = hex ? hexValue(at()) : (isDigit(at()) ? at() - '0' : -1);
                if (v < 0)
                    break;
                // Capped one above the last code point, so a long row of digits cannot overflow
                // and still fails the range check below.
                code = qMin<quint64>(code * (hex ? 16 : 10) + quint64(v), 0x110000);
            }
            if (count == 0)
                fail(m_line, col, tr("expected a character code after '#'"));
            if (code > 0x10FFFF)
                fail(m_line, col, tr("character code out of range"));
            const auto ucs = char32_t(code);
            // Codes above 0xFFFF take two UTF-16 units: #128512 becomes 0xD83D and 0xDE00. Those
            // halves written as two codes, #$D83D#$DE00, pass through the other branch and give
            // the same text.
            if (QChar::requiresSurrogates(ucs)) {
                token.string += QChar(QChar::highSurrogate(ucs));
                token.string += QChar(QChar::lowSurrogate(ucs));
            } else {
                token.string += QChar(char16_t(ucs));
            }
        } else {
            break;
        }
    }
}
