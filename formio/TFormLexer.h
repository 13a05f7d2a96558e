#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

// Splits a form description into tokens: names (dotted ones such as "Font.Name" are one
// token), integers (decimal or $hex, with an optional '-'), strings (quoted parts and #nnn
// character codes written next to each other) and the symbols : = [ ] ( ) , +.
// Lines and columns count from 1; CR, LF and CR LF each end a line; columns count bytes.
// Every error throws EFormError.
class TFormLexer {
    Q_DECLARE_TR_FUNCTIONS(TFormReader)
public:
    struct Token {
        enum Kind { End, Name, Integer, String, Symbol };
        Kind kind = End;
        int line = 1;
        int column = 1;
        QByteArray text; // a name, the symbol, or the integer as written
        QString string;  // the decoded string
        bool negative = false;
        quint64 magnitude = 0; // the integer's absolute value
        bool overflow = false; // the magnitude does not fit 64 bits

        bool is(char symbol) const {
            return kind == Symbol && text.size() == 1 && text[0] == symbol;
        }
        // A name compared without regard to case ("object", "end", "True").
        bool isWord(const char* word) const;
    };

    TFormLexer(const QByteArray& text, const QString& fileName);

    const Token& peek() const { return m_current; }
    Token next();

    [[noreturn]] void fail(const Token& at, const QString& message) const;
    [[noreturn]] void fail(int line, int column, const QString& message) const;
    QString fileName() const { return m_fileName; }

private:
    Token scan();
    void scanName(Token& token);
    void scanNumber(Token& token);
    void scanString(Token& token);
    char at(qsizetype offset = 0) const {
        return m_pos + offset < m_text.size() ? m_text[m_pos + offset] : '\0';
    }
    bool atEnd(qsizetype offset = 0) const { return m_pos + offset >= m_text.size(); }
    int column() const { return int(m_pos - m_lineStart) + 1; }

    QByteArray m_text;
    QString m_fileName;
    qsizetype m_pos = 0;
    qsizetype m_lineStart = 0;
    int m_line = 1;
    Token m_current;
};
