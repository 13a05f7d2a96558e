/*
 * Feeds RTF byte strings to TRtfReader::read and compares what ends up in a QTextDocument: the
 * text, the character formats and, for malformed input, the error message and the text that is
 * kept. It also checks that what TRtfReader::escape writes reads back as the same text. The
 * helpers in the unnamed namespace build input or pick a format out of the document. A function
 * ending in _data fills a table, and Qt Test runs the function of the same name once per row.
 * Tests make their own document and share no state, so their order does not matter.
 */
#include "TRtfReader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {

// A plain line end is dropped by the reader, so ending a piece with this one adds no paragraph;
// the \par words before it do that.
const QByteArray crlf = "\r\n";

// The help window's text, put together as the supporter does.
QByteArray helpText(const QByteArray& company, const QByteArray& card, bool series, bool multiPort,
                    bool cardList) {
    QByteArray rtf;
    // The colour table starts with \red64 and not with an empty entry, so \cf0 is the dark grey
    // (64, 64, 64) and not the default colour; \cf1 to \cf3 are yellow, blue and red. \fs counts
    // half points, so \fs32 is 16 points.
    rtf +=
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
        "Verdana;}}{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64"
        "\\blue255;\\red255\\green64\\blue64;}\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0" +
        crlf + "{\\b ";
    rtf += company;
    rtf += " ";
    rtf += card;
    if (series)
        rtf += " Series";
    // The brace ends the bold, but \fs32 was set outside that group, so it takes \fs24 to go down
    // to 12 points. Both \par words come before it and are still read at 16 points.
    rtf += " Settings Program}\\par\\par\\fs24" + crlf;
    rtf += "This program will help you configure the option jumpers and settings associated with "
           "this product. You should have the product in-hand when first using this "
           "program.\\par\\par" +
           crlf;
    rtf += "{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and "
           "switches.\\par\\par" +
           crlf;
    rtf += "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on "
           "standard and optional features of the product family.\\par\\par" +
           crlf;
    // This piece ends in a space, with neither \par nor a line end, because the next one goes on
    // in the same paragraph.
    rtf += "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that "
           "require actually controlling the hardware device. Run this settings program again "
           "once the card is installed. ";
    rtf += "Repeat the {\\cf1 setup circles} (using the same settings) to configure this program, "
           "then perform the {\\cf3 calibration circles}.\\par\\par" +
           crlf;
    rtf += "Mouse over the highlight circles to see configuration or information popups for {\\cf1 "
           "setup}, {\\cf2 features}, and {\\cf3 calibration}. Click a highlight circle to make "
           "its popup remain on-screen. ";
    rtf += "You can have all or as many of these popups onscreen at the same time as you "
           "desire.\\par\\par" +
           crlf;
    // Of the two spaces after \emdash the first ends the control word and is swallowed; the second
    // is text, so the dash has a space on both sides.
    if (multiPort)
        rtf += "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the "
               "configuration options for each port are handled identically; "
               "this program only shows the setup once, but you need to perform this setup for "
               "each group of options on your device.\\par\\par" +
               crlf;
    if (cardList)
        rtf += "To see a list of " + card + " cards installed, click \"Display " + card +
               " Cards Installed\" under the File menu.\\par\\par" + crlf;
    rtf += "}";
    return rtf;
}

// The format of the first character of the first place where the text shows.
QTextCharFormat formatOf(QTextDocument& document, const QString& text) {
    // find() ignores case unless told otherwise, and could then stop at an earlier place that
    // differs in case.
    const QTextCursor found = document.find(text, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull())
        return {};
    QTextCursor cursor(&document);
    // A cursor reports the format of the character before it. A match at 0 therefore needs
    // position 1 to give the format of its own first character.
    cursor.setPosition(found.selectionStart() + 1);
    return cursor.charFormat();
}

// An empty string means that the format names no family; the font table test relies on that for an
// unknown font number.
QString familyOf(const QTextCharFormat& format) {
    return format.fontFamilies().toStringList().value(0);
}

// Without a foreground this gives the colour of a default brush, which is black. Tests for "no
// colour" therefore ask hasProperty.
QColor colorOf(const QTextCharFormat& format) {
    return format.foreground().color();
}

// The text with paragraph ends as "\n" and every other character as it is.
QString rawText(const QTextDocument& document) {
    // toPlainText() would turn a no-break space into a space and U+2028 into a line feed, hiding
    // what the rows on special characters check.
    QString text = document.toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

// The {\rtf1 group counts as the first level, hence depth - 1 further braces: nested(3) gives
// {\rtf1 {{x}}}. The depth must be at least 1.
QByteArray nested(int depth) {
    return "{\\rtf1 " + QByteArray(depth - 1, '{') + "x" + QByteArray(depth - 1, '}') + "}";
}

} // namespace

class TestRtfReader : public QObject {
    Q_OBJECT
private slots:
    void helpTextReadsAsPlainText_data() {
        QTest::addColumn<bool>("series");
        QTest::addColumn<bool>("multiPort");
        QTest::addColumn<bool>("cardList");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("ending");
        const QString repeat = "You can have all or as many of these popups onscreen at the same "
                               "time as you desire.\n\n";
        const QString note =
            "Note: Make sure to set the jumpers for each option group \u2014 the configuration "
            "options for each port are handled identically; this program only shows the setup "
            "once, but you need to perform this setup for each group of options on your "
            "device.\n\n";
        const QString list = "To see a list of TQ-SERIO-X cards installed, click \"Display "
                             "TQ-SERIO-X Cards Installed\" under the File menu.\n\n";
        QTest::newRow("main window")
            << true << false << false << "Kelvane TQ-SERIO-X Series Settings Program" << repeat;
        QTest::newRow("no series")
            << false << false << false << "Kelvane TQ-SERIO-X Settings Program" << repeat;
        QTest::newRow("every piece")
            << true << true << true << "Kelvane TQ-SERIO-X Series Settings Program"
            << repeat + note + list;
    }

    void helpTextReadsAsPlainText() {
        QFETCH(bool, series);
        QFETCH(bool, multiPort);
        QFETCH(bool, cardList);
        QFETCH(QString, heading);
        QFETCH(QString, ending);
        QTextDocument document;
        const TRtfReader::Result result = TRtfReader::read(
            helpText("Kelvane", "TQ-SERIO-X", series, multiPort, cardList), &document);
        QVERIFY2(result.ok, qPrintable(result.error));
        // Two \par words give "\n\n": the first ends the paragraph, the second an empty one. The
        // text ends that way too, since the last \par leaves an empty paragraph behind it.
        const QString expected =
            heading + "\n\n" +
            "This program will help you configure the option jumpers and settings associated "
            "with this product. You should have the product in-hand when first using this "
            "program.\n\n"
            "Yellow circles provide information on configuring jumpers and switches.\n\n"
            "Blue circles are informational only. They provide information on standard and "
            "optional features of the product family.\n\n"
            "Red circles handle calibration and types of configuration that require actually "
            "controlling the hardware device. Run this settings program again once the card is "
            "installed. Repeat the setup circles (using the same settings) to configure this "
            "program, then perform the calibration circles.\n\n"
            "Mouse over the highlight circles to see configuration or information popups for "
            "setup, features, and calibration. Click a highlight circle to make its popup remain "
            "on-screen. " +
            ending;
        QCOMPARE(document.toPlainText(), expected);
    }

    // Sizes are half the \fs number: 32 gives 16.0 and 24 gives 12.0. The rows look inside the
    // coloured groups and right after one, so a format that leaks out of its group shows.
    void helpTextCarriesItsFormats_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<double>("points");
        QTest::addColumn<QColor>("color");
        const QColor grey(64, 64, 64);
        QTest::newRow("heading") << "Kelvane TQ-SERIO-X" << true << 16.0 << grey;
        QTest::newRow("heading end") << "Program" << true << 16.0 << grey;
        QTest::newRow("paragraph") << "This program" << false << 12.0 << grey;
        QTest::newRow("yellow") << "Yellow circles" << true << 12.0 << QColor(255, 255, 64);
        QTest::newRow("after yellow") << " provide information" << false << 12.0 << grey;
        QTest::newRow("blue") << "Blue circles" << true << 12.0 << QColor(64, 64, 255);
        QTest::newRow("red") << "Red circles" << true << 12.0 << QColor(255, 64, 64);
        QTest::newRow("setup circles") << "setup circles" << false << 12.0 << QColor(255, 255, 64);
        QTest::newRow("note") << "Note:" << true << 16.0 << grey;
        QTest::newRow("em dash") << "\u2014" << false << 12.0 << grey;
    }

    void helpTextCarriesItsFormats() {
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QFETCH(double, points);
        QFETCH(QColor, color);
        QTextDocument document;
        QVERIFY(
            TRtfReader::read(helpText("Kelvane", "TQ-SERIO-X", true, true, false), &document).ok);
        // A text that is not there would give formatOf's empty format, and the comparisons below
        // would fail without saying why.
        QVERIFY2(!document.find(text).isNull(), qPrintable(text));
        const QTextCharFormat format = formatOf(document, text);
        QCOMPARE(format.fontWeight() == QFont::Bold, bold);
        QCOMPARE(format.fontPointSize(), points);
        QCOMPARE(colorOf(format), color);
        QCOMPARE(familyOf(format), QString("Verdana"));
    }

    // Empty paragraphs keep the size of the text around them, so the spacing follows it.
    void paragraphsTakeTheCurrentFormat() {
        QTextDocument document;
        // \fs20 follows the second \par, so the empty paragraph between a and b still has 40 half
        // points, which is 20 points, while b has 10.
        QVERIFY(TRtfReader::read("{\\rtf1\\fs40 a\\par\\par\\fs20 b}", &document).ok);
        QCOMPARE(document.blockCount(), 3);
        QCOMPARE(document.findBlockByNumber(1).charFormat().fontPointSize(), 20.0);
        QCOMPARE(formatOf(document, "b").fontPointSize(), 10.0);
    }

    void textIsReadAsTyped_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        QTest::newRow("escapes") << QByteArray("{\\rtf1 \\\\ \\{ \\}}") << "\\ { }";
        // Bytes 0x80 and 0x93 tell code page 1252 from Latin-1, where they are control characters;
        // here they give U+20AC and U+201C. The hex digits may be in either case.
        QTest::newRow("code page 1252")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1252 \\'e9\\'80\\'93\\'E9}")
            << "\u00e9\u20ac\u201c\u00e9";
        QTest::newRow("raw bytes in code page 1252")
            << QByteArray("{\\rtf1 caf\xe9 \x80}") << "caf\u00e9 \u20ac";
        QTest::newRow("unicode") << QByteArray("{\\rtf1\\uc1 \\u233?t\\u-10179?\\u-8704?!}")
                                 << "\u00e9t\U0001F600!";
        QTest::newRow("two fallbacks")
            << QByteArray("{\\rtf1\\uc2 \\u8212\\'97\\'97x}") << "\u2014x";
        // A whole control word counts as one fallback character, and the space that ends it goes
        // with it.
        QTest::newRow("fallback word")
            << QByteArray("{\\rtf1\\uc1 \\u8212\\emdash x}") << "\u2014x";
        QTest::newRow("skip count per group")
            << QByteArray("{\\rtf1\\uc1{\\uc0 \\u233}\\u233?}") << "\u00e9\u00e9";
        // Three characters are to be skipped, but the group closes first. The count ends there;
        // otherwise x would be lost.
        QTest::newRow("fallback ends with its group")
            << QByteArray("{\\rtf1\\uc3{\\u233}x}") << "\u00e9x";
        QTest::newRow("lone surrogate") << QByteArray("{\\rtf1\\uc0 \\u-10179 a}")
                                        << "\ufffd"
                                           "a";
        QTest::newRow("high surrogate at the end") << QByteArray("{\\rtf1 \\u55357?}") << "\ufffd";
        QTest::newRow("high surrogate at the end of a group")
            << QByteArray("{\\rtf1 a{\\b \\u-10179?}}") << "a\ufffd";
        QTest::newRow("punctuation")
            << QByteArray("{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}")
            << "\u2014\u2013\u2022\u2018\u2019\u201c\u201d";
        QTest::newRow("em dash spacing") << QByteArray("{\\rtf1 a \\emdash  b}") << "a \u2014 b";
        QTest::newRow("tab and line") << QByteArray("{\\rtf1 a\\tab b\\line c}") << "a\tb\u2028c";
        QTest::newRow("line breaks ignored") << QByteArray("{\\rtf1 a\r\nb\rc\nd}") << "abcd";
        QTest::newRow("escaped line break is a paragraph")
            << QByteArray("{\\rtf1 a\\\nb}") << "a\nb";
        // The first number ends at x and the second at the full stop, and both characters stay
        // text; a space in their place would be swallowed.
        QTest::newRow("word ends at a non-letter") << QByteArray("{\\rtf1\\b1x\\b0.y}") << "x.y";
        QTest::newRow("unknown words")
            << QByteArray("{\\rtf1 a\\foo b\\bar-12 c\\baz\\qux9d}") << "abcd";
        QTest::newRow("ignorable destination")
            << QByteArray("{\\rtf1 a{\\*\\unknown x{y\\par}z}b}") << "ab";
        QTest::newRow("known destinations")
            << QByteArray("{\\rtf1 a{\\info{\\title T}{\\author A}}{\\stylesheet{\\s0 Normal;}}"
                          "{\\pict\\pngblip 89504e47}b}")
            << "ab";
        // \bin4 takes the four bytes after its space, }{\\, as data. Read as RTF they would upset
        // the groups; the brace after them closes the \* group.
        QTest::newRow("binary data")
            << QByteArray("{\\rtf1 a{\\*\\blipuid \\bin4 }{\\\\}b}") << "ab";
        QTest::newRow("binary data in the text") << QByteArray("{\\rtf1 a\\bin3 {}\\b}") << "ab";
        QTest::newRow("special symbols")
            << QByteArray("{\\rtf1 a\\~b\\-c\\_d\\|e}") << "a\u00a0b\u00adc\u2011de";
        // 65532 is U+FFFC, which QTextDocument uses for embedded objects, and -560 + 65536 is
        // U+FDD0, which it uses as a frame mark. Text must not bring them in, so they become
        // U+FFFD; the control character \'01 is dropped.
        QTest::newRow("document characters replaced")
            << QByteArray("{\\rtf1\\uc0 a\\u65532 b\\u-560 c\\'01d}")
            << "a\ufffd"
               "b\ufffd"
               "cd";
        QTest::newRow("deepest nesting") << nested(TRtfReader::maxGroupDepth) << "x";
        // The size is given because the constructor would otherwise stop at the zero byte: 9 bytes
        // of RTF, 2 of line end and the zero make 12.
        QTest::newRow("trailing line break and zero") << QByteArray("{\\rtf1 a}\r\n\0", 12) << "a";
        QTest::newRow("leading white space") << QByteArray(" \r\n{\\rtf1 a}") << "a";
    }

    void textIsReadAsTyped() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QTextDocument document;
        const TRtfReader::Result result = TRtfReader::read(rtf, &document);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(rawText(document), text);
    }

    void fontsAndColoursComeFromTheTables() {
        QTextDocument document;
        // \deff1 makes Tahoma the default font. The font table has entries ended by a semicolon
        // and one in a group of its own, whose \panose group must not get into the name. In the
        // colour table the lone semicolon is entry 0, without a colour, and (1, 2, 3) is entry 1.
        const QByteArray rtf =
            "{\\rtf1\\deff1{\\fonttbl\\f0\\froman Times New Roman;\\f1 Tahoma;"
            "{\\f2\\fnil{\\*\\panose 0}Courier New}}{\\colortbl;\\red1\\green2\\blue3;}"
            "a{\\f2\\cf1\\i\\ul b}{\\f0\\cf9 c}{\\f7\\cf0 d}{\\plain\\f0\\b e\\plain f}"
            "\\i0 g}";
        const TRtfReader::Result result = TRtfReader::read(rtf, &document);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(document.toPlainText(), QString("abcdefg"));
        QCOMPARE(familyOf(formatOf(document, "a")), QString("Tahoma"));
        const QTextCharFormat b = formatOf(document, "b");
        QCOMPARE(familyOf(b), QString("Courier New"));
        QCOMPARE(colorOf(b), QColor(1, 2, 3));
        QVERIFY(b.fontItalic());
        QVERIFY(b.fontUnderline());
        // A colour index beyond the table and the table's empty first entry: the default colour.
        QCOMPARE(familyOf(formatOf(document, "c")), QString("Times New Roman"));
        QVERIFY(!formatOf(document, "c").hasProperty(QTextFormat::ForegroundBrush));
        QVERIFY(!formatOf(document, "d").hasProperty(QTextFormat::ForegroundBrush));
        QCOMPARE(familyOf(formatOf(document, "d")), QString());
        QVERIFY(formatOf(document, "e").fontWeight() == QFont::Bold);
        const QTextCharFormat f = formatOf(document, "f");
        // \plain drops what \f0 and \b set for e: the font goes back to the one named by \deff1,
        // the size to 12 points.
        QCOMPARE(familyOf(f), QString("Tahoma"));
        QVERIFY(f.fontWeight() == QFont::Normal);
        QCOMPARE(f.fontPointSize(), 12.0);
        QVERIFY(!formatOf(document, "g").fontItalic());
    }

    void readingReplacesTheDocument() {
        QTextDocument document;
        document.setPlainText("old text");
        QVERIFY(TRtfReader::read("{\\rtf1 new}", &document).ok);
        QCOMPARE(document.toPlainText(), QString("new"));
    }

    // "error" is a piece of the message, and "kept" is the text the document holds afterwards:
    // what was read before the fault stays. Lines and columns count from 1, and where a control
    // word is at fault the column is that of its backslash.
    void malformedTextIsRefused_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("kept");
        QTest::newRow("empty") << QByteArray()
                               << "line 1, column 1: expected \"{\\rtf\" at the start"
                               << "";
        QTest::newRow("plain text")
            << QByteArray("\r\n  hello") << "line 2, column 3: expected \"{\\rtf\" at the start"
            << "";
        QTest::newRow("other header")
            << QByteArray("{\\rtfx1 a}") << "line 1, column 1: expected \"{\\rtf\" at the start"
            << "";
        QTest::newRow("group not closed")
            << QByteArray("{\\rtf1 abc\\par\r\n{\\b def")
            << "line 2, column 8: expected \"}\" to close the group opened at line 2, column 1"
            << "abc\ndef";
        QTest::newRow("brace too many") << QByteArray("{\\rtf1 abc}}")
                                        << "line 1, column 12: expected nothing after the "
                                           "closing \"}\""
                                        << "abc";
        QTest::newRow("text after the end")
            << QByteArray("{\\rtf1 abc} x") << "line 1, column 13: expected nothing after"
            << "abc";
        // The header takes 7 bytes and the hundred braces after it reach column 107. That last
        // brace opens level 101.
        QTest::newRow("too deep") << nested(TRtfReader::maxGroupDepth + 1)
                                  << "line 1, column 107: expected at most 100 nested groups"
                                  << "";
        QTest::newRow("backslash at the end") << QByteArray("{\\rtf1 a\\")
                                              << "line 1, column 9: expected a control word or "
                                                 "symbol after \"\\\""
                                              << "a";
        QTest::newRow("bad hex") << QByteArray("{\\rtf1 a\\'4g}")
                                 << "line 1, column 9: expected two hexadecimal digits"
                                 << "a";
        QTest::newRow("short hex")
            << QByteArray("{\\rtf1 a\\'4") << "expected two hexadecimal digits"
            << "a";
        QTest::newRow("long word") << QByteArray("{\\rtf1 a\\" + QByteArray(33, 'x') + "}")
                                   << "line 1, column 9: expected a control word of at most 32 "
                                      "letters"
                                   << "a";
        QTest::newRow("long number") << QByteArray("{\\rtf1 \\fs12345678901 a}")
                                     << "expected a number of at most 10 digits after \"\\fs\""
                                     << "";
        // Ten digits pass the limit on length, so this one has to be caught by its value: the
        // smallest 32-bit number is -2147483648.
        QTest::newRow("number beyond 32 bits") << QByteArray("{\\rtf1 \\fs-9999999999 a}")
                                               << "expected a number within 32 bits after \"\\fs\""
                                               << "";
        QTest::newRow("unicode beyond 16 bits") << QByteArray("{\\rtf1 \\u70000?}")
                                                << "expected a character number from -32768 to "
                                                   "65535"
                                                << "";
        QTest::newRow("colour beyond a byte")
            << QByteArray("{\\rtf1{\\colortbl\\red300;}}")
            << "line 1, column 17: expected a colour component from 0 to 255"
            << "";
        QTest::newRow("other code page") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 a}")
                                         << "line 1, column 12: expected code page 1252"
                                         << "";
        QTest::newRow("other character set")
            << QByteArray("{\\rtf1\\mac a}") << "expected the ANSI character set"
            << "";
        QTest::newRow("binary beyond the end")
            << QByteArray("{\\rtf1 a\\bin50 xyz}") << "expected 50 bytes of binary data"
            << "a";
        QTest::newRow("binary without count")
            << QByteArray("{\\rtf1 a\\bin xyz}") << "expected a byte count after \"\\bin\""
            << "a";
        // The run of letters alone has the largest size allowed; header and closing brace bring
        // the input 8 bytes over it.
        QByteArray huge = "{\\rtf1 " + QByteArray(TRtfReader::maxInputSize, 'a') + "}";
        QTest::newRow("too large") << huge
                                   << "line 1, column 1: expected at most 1048576 bytes of "
                                      "rich text"
                                   << "";
    }

    void malformedTextIsRefused() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, error);
        QFETCH(QString, kept);
        QTextDocument document;
        // There to show that a failed read replaces the old text as well: it must not remain even
        // where "kept" is empty.
        document.setPlainText("old text");
        const TRtfReader::Result result = TRtfReader::read(rtf, &document);
        QVERIFY(!result.ok);
        QVERIFY2(result.error.startsWith("line "), qPrintable(result.error));
        // Looks for a part of the message, because some rows leave out its position or its end.
        QVERIFY2(result.error.contains(error), qPrintable(result.error));
        QCOMPARE(document.toPlainText(), kept);
    }

    void escapedTextReadsBackAsTyped_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("braces and backslash") << "Kel{vane} C:\\cards\\ caf\u00e9";
        QTest::newRow("rtf look-alike") << "{\\rtf1 \\b x}";
        QTest::newRow("outside 16 bits") << QString("\U0001F600 \u20ac") + QChar(0xFFFF) + "-7";
        QTest::newRow("tab") << "a\tb";
    }

    void escapedTextReadsBackAsTyped() {
        QFETCH(QString, text);
        const QByteArray escaped = TRtfReader::escape(text);
        QTextDocument document;
        // The help text's own header: \uc1, code page 1252.
        const TRtfReader::Result result =
            TRtfReader::read("{\\rtf1\\ansi\\ansicpg1252\\uc1{\\b " + escaped + "}}", &document);
        QVERIFY2(result.ok, qPrintable(result.error));
        QString expected = text;
        expected.replace(QChar(0xFFFF), QChar(0xFFFD)); // not a character of a document
        QCOMPARE(rawText(document), expected);
        // Position 1 looks at the first character, which must still have the bold of the group
        // around the text.
        QTextCursor first(&document);
        first.setPosition(1);
        QVERIFY(first.charFormat().fontWeight() == QFont::Bold);
    }

    void escapeWritesSignedUnicode() {
        QCOMPARE(TRtfReader::escape(QString("a{b}\\\u00e9")), QByteArray("a\\{b\\}\\\\\\u233?"));
        QCOMPARE(TRtfReader::escape(QString("\ufffd")), QByteArray("\\u-3?"));
        QCOMPARE(TRtfReader::escape(QString("1\r\n2\n3")), QByteArray("1\\par 2\\par 3"));
    }
};

// The class is declared in a .cpp file, so its moc output has to be included after it, at the end.
QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
