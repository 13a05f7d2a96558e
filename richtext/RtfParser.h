#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

#include <array>
#include <optional>

class QTextDocument;

// The parser behind TRtfReader: it reads RTF byte by byte into a QTextDocument through one
// cursor, keeping a stack of group states, and stops at the first fault.
namespace richtext {

// Font size in half points where the text gives none (12 points).
constexpr int defaultHalfPoints = 24;

enum class Destination { Text, FontTable, ColorTable, Skipped };

// What a group carries and restores when it ends.
struct GroupState {
    Destination destination = Destination::Text;
    int font = 0;
    int halfPoints = defaultHalfPoints;
    int color = -1; // -1: the default text colour
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int unicodeSkip = 1;
    qsizetype openedAt = 0;
};

struct ParseError {
    qsizetype position;
    QString expected;
};

// Line and column (both from 1) of a byte offset, as "line L, column C"; a line ends at LF,
// CR LF or a lone CR.
QString positionText(const QByteArray& data, qsizetype position);

class RtfParser {
public:
    RtfParser(const QByteArray& rtf, QTextDocument* document)
        : data(rtf), cursor(document), size(rtf.size()) {
        // Outside an edit block every insertion lays out its whole paragraph again to place
        // the cursor, which makes reading quadratic in the paragraph's length.
        cursor.beginEditBlock();
    }
    ~RtfParser() { cursor.endEditBlock(); }
    RtfParser(const RtfParser&) = delete;
    RtfParser& operator=(const RtfParser&) = delete;

    std::optional<ParseError> run();
    void finish();

private:
    std::optional<ParseError> header();
    std::optional<ParseError> openGroup();
    std::optional<ParseError> closeGroup();
    std::optional<ParseError> control();
    std::optional<ParseError> controlWord(qsizetype start);
    std::optional<ParseError> word(const QByteArray& name, bool hasNumber, int number,
                                   qsizetype start);
    std::optional<ParseError> trailer();

    void character(char16_t c);
    void textCharacter(char16_t c);
    void paragraph();
    void resetCharacterFormat();
    void formatChanged() { formatDirty = true; }
    void flush();
    QTextCharFormat currentFormat() const;
    // One unit of text or one control word: true when it is a \uN fallback to drop.
    bool skipsFallback();

    GroupState& state() { return groups.last(); }

    const QByteArray& data;
    QTextCursor cursor;
    qsizetype size;
    qsizetype pos = 0;
    QList<GroupState> groups;
    bool finished = false;
    int pendingFallback = 0;
    char16_t pendingHighSurrogate = 0;

    int defaultFont = 0;
    QHash<int, QString> fonts;
    int fontEntry = 0;
    QString fontName;
    QList<QColor> colors;
    std::array<int, 3> colorEntry = {0, 0, 0};
    bool colorEntryGiven = false;

    QString pending;
    QTextCharFormat pendingFormat;
    bool formatDirty = true;
};

} // namespace richtext
