// The supporter's windows: the help with its text, layout, scaling and Start button; the
// technical-support window; the card list with its menu item.
#include "Anchors.h"
#include "Component.h"
#include "Dialogs.h"
#include "Messages.h"
#include "Screen.h"
#include "TApplication.h"
#include "TControl.h"
#include "THelpForm.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TPCIForm.h"
#include "TRtfReader.h"
#include "TSetupSupporter.h"
#include "TTechForm.h"
#include "supporterfixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

namespace {

// Stand-in for the board image, recognised by its class name only.
class TBoardImage : public TControl {
    Q_OBJECT
public:
    using TControl::TControl;
    // Messages are kept in order of arrival, so a test can check that there was exactly one and
    // that its parameters were zero.
    QList<platform::TMessage> received;
    void WndProc(platform::TMessage& message) override {
        if (message.msg == platform::WM_STARTWALKTHROUGH)
            received.append(message);
        TControl::WndProc(message);
    }
};

// Q_OBJECT gives this class a class name of its own in its meta-object. A search that compared
// just the object's own class name with "TBoardImage" would miss it, while one that follows the
// inheritance finds it.
class DerivedBoard : public TBoardImage {
    Q_OBJECT
public:
    using TBoardImage::TBoardImage;
};

// The help text's pieces, in order.
const QByteArray crlf = "\r\n";
// Besides the document's own brace this piece leaves a second group open, the bold one. The names
// are put in right after it, and the first brace of pieceProgram closes it. The colour table has
// no empty first entry, so \cf0 is the dark grey, \cf1 yellow, \cf2 blue and \cf3 red. RTF counts
// font sizes in half points, so \fs32 is 16 points.
const QByteArray pieceHead =
    R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fprq2\fcharset0 Verdana;}})"
    R"({\colortbl\red64\green64\blue64;\red255\green255\blue64;\red64\green64\blue255;\red255\green64\blue64;})"
    R"(\viewkind4\uc1\pard\f0\fs32\cf0)"
    "\r\n"
    R"({\b )";
// The leading blank separates this piece from whatever precedes it, the card name or " Series".
// The brace ends the bold heading, and \fs24 after it sets the body to 12 points.
const QByteArray pieceProgram = R"( Settings Program}\par\par\fs24)"
                                "\r\n";
// Each coloured phrase sits in a group of its own, so colour and bold end at its closing brace and
// the rest of the sentence goes back to \cf0.
const QByteArray pieceBody =
    R"(This program will help you configure the option jumpers and settings associated with this product. You should have the product in-hand when first using this program.\par\par)"
    "\r\n"
    R"({\cf1\fs24\b Yellow circles} provide information on configuring jumpers and switches.\par\par)"
    "\r\n"
    R"({\cf2\fs24\b Blue circles} are informational only. They provide information on standard and optional features of the product family.\par\par)"
    "\r\n"
    R"({\cf3\fs24\b Red circles} handle calibration and types of configuration that require actually controlling the hardware device. Run this settings program again once the card is installed. )"
    R"(Repeat the {\cf1 setup circles} (using the same settings) to configure this program, then perform the {\cf3 calibration circles}.\par\par)"
    "\r\n"
    R"(Mouse over the highlight circles to see configuration or information popups for {\cf1 setup}, {\cf2 features}, and {\cf3 calibration}. Click a highlight circle to make its popup remain on-screen. )"
    R"(You can have all or as many of these popups onscreen at the same time as you desire.\par\par)"
    "\r\n";
// Two blanks follow \emdash on purpose: the first only ends the control word, the second is the
// one that shows.
const QByteArray pieceNote =
    R"({\fs32\b Note:} Make sure to set the jumpers for each option group \emdash  the configuration options for each port are handled identically; )"
    R"(this program only shows the setup once, but you need to perform this setup for each group of options on your device.\par\par)"
    "\r\n";

// The name goes in twice and exactly as given, so a name with braces or backslashes would have to
// be escaped by the caller first.
QByteArray pieceCardList(const QByteArray& card) {
    return "To see a list of " + card + " cards installed, click \"Display " + card +
           " Cards Installed\" under the File menu.\\par\\par" + crlf;
}

// Gives one string per paragraph. An empty paragraph stays visible as an empty entry, which lets a
// test tell a blank line from a missing one.
QStringList blocks(const QTextDocument* document) {
    QStringList result;
    // The block after the last one is invalid, which ends the loop. Qt keeps at least one block
    // even in an empty document, so such a document gives one empty string and not an empty list.
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        result.append(b.text());
    return result;
}

} // namespace

using fixture::CardHost;

// Each test starts with the main window made by init(). It then makes the supporter, sets names,
// events and the card count, and calls build(), in that order, since the checks afterwards expect
// the finished windows to reflect those settings. QObject has to stay the first base class, as moc
// requires.
class TestSupporterWindows : public QObject, private fixture::SupporterWindow {
    Q_OBJECT
private:
    // Sets the source on the class and not on one supporter. The result here holds a number in
    // every case; a test that needs "no count at all" sets its own source instead.
    void useCards(int count) {
        // The count is captured by value because the function is called later, during build(),
        // when this parameter is long gone.
        TSetupSupporter::setCardCountSource([count] { return std::optional<int>(count); });
    }

private slots:
    void init() {
        setUp();
        // Reports the pointer outside the screen, so the place of the real mouse on the test
        // machine has no part in the results.
        platform::screen::setCursorOverride([] { return QPoint(-100, -100); });
        // Many checks compare a window's owner with main, which only means something if main is
        // the form the screen takes for the main one.
        QCOMPARE(platform::screen::mainForm(), main);
    }

    // Qt Test runs this after failed tests as well. The checks must follow tearDown(), because
    // until then the test's windows still exist by right.
    void cleanup() {
        tearDown();
        QVERIFY(boxes.isEmpty());
        // A window that outlived its test could take the focus or the activation from the next
        // one, so it is reported here, where it arose.
        QVERIFY2(QApplication::topLevelWidgets().isEmpty(), "a window of the test is left over");
    }

    // ---- help text

    void helpText_data() {
        QTest::addColumn<bool>("multiPort");
        QTest::addColumn<bool>("cardList");
        QTest::addColumn<bool>("series");
        QTest::addColumn<QByteArray>("expected");
        // Stops right behind the card name, because " Series" is the first part that differs
        // between the rows. In the rows with both extras the note comes before the card list, and
        // the last brace closes the one that opened the document.
        const QByteArray head = pieceHead + "Kelvane TQ-SERIO-X";
        const QByteArray rest = pieceProgram + pieceBody;
        QTest::newRow("main window's settings")
            << false << false << true << head + " Series" + rest + "}";
        QTest::newRow("multi-port")
            << true << false << true << head + " Series" + rest + pieceNote + "}";
        QTest::newRow("card list")
            << false << true << true << head + " Series" + rest + pieceCardList("TQ-SERIO-X") + "}";
        QTest::newRow("both") << true << true << true
                              << head + " Series" + rest + pieceNote + pieceCardList("TQ-SERIO-X") +
                                     "}";
        // Without " Series" the card name meets pieceProgram directly, and that piece's own blank
        // gives "TQ-SERIO-X Settings Program" with a single space.
        QTest::newRow("no series")
            << true << true << false << head + rest + pieceNote + pieceCardList("TQ-SERIO-X") + "}";
    }

    // Checks the text twice: first the RTF source byte by byte, then what is left of it once the
    // help window has read and shown it.
    void helpText() {
        QFETCH(bool, multiPort);
        QFETCH(bool, cardList);
        QFETCH(bool, series);
        QFETCH(QByteArray, expected);
        makeSupporter();
        sup->setMultiPort(multiPort);
        sup->setbSeries(series);
        CardHost host;
        // The paragraph about the card list depends on the handler being set, not on cards being
        // found: with the count of 0 used below it is still expected.
        if (cardList)
            sup->setOnGetCardString(TEvent(&host, "cardString"));
        // Asked before build(), so the source text has to come from the properties alone, without
        // a window.
        QCOMPARE(sup->helpRtf(), expected);

        // With no cards the handler is not called during build(), so the host needs no texts.
        useCards(0);
        build();
        const QString shown = sup->HelpForm()->HelpRich->toPlainText();
        QVERIFY2(shown.startsWith(series ? "Kelvane TQ-SERIO-X Series Settings Program"
                                         : "Kelvane TQ-SERIO-X Settings Program"),
                 qPrintable(shown));
        QCOMPARE(shown.contains("Note:"), multiPort);
        QCOMPARE(shown.contains("To see a list of TQ-SERIO-X cards installed, click \"Display "
                                "TQ-SERIO-X Cards Installed\" under the File menu."),
                 cardList);
        QVERIFY(shown.contains("Yellow circles provide information"));
        // None of these names contains a backslash, so one in the shown text would be a control
        // word that the reader had let through.
        QVERIFY(!shown.contains("\\"));
    }

    // The blank between company and card name stays when the company is empty. In the source two
    // blanks then follow \b: the first ends the control word, the second is shown.
    void helpTextWithEmptyCompanyStartsWithASpace() {
        makeSupporter();
        sup->setCompanyName(QString());
        QVERIFY(sup->helpRtf().startsWith(pieceHead + " TQ-SERIO-X Series Settings"));
    }

    // The card name occurs in the heading and twice in the card list paragraph. The last check
    // makes sure that the first name is left in none of them.
    void helpTextTakesCardNameB() {
        makeSupporter();
        sup->setUseCardNameB(true);
        CardHost host;
        sup->setOnGetCardString(TEvent(&host, "cardString"));
        const QByteArray rtf = sup->helpRtf();
        QVERIFY(rtf.startsWith(pieceHead + "Kelvane TQ-OTHER Series Settings Program"));
        QVERIFY(rtf.endsWith(pieceCardList("TQ-OTHER") + "}"));
        QVERIFY(!rtf.contains("TQ-SERIO-X"));
    }

    // Names with RTF's special characters show as typed instead of changing the text.
    void namesAreEscapedInTheHelpText() {
        // Unescaped, the card name's brace would close the bold group and its \par would start a
        // new paragraph, and the company's "\vane" would be read as a control word.
        makeSupporter();
        sup->setCompanyName("K{e}l\\vane");
        sup->setCardNameA("TQ}\\par{X");
        const QByteArray rtf = sup->helpRtf();
        QVERIFY(rtf.startsWith(pieceHead + TRtfReader::escape("K{e}l\\vane") + " " +
                               TRtfReader::escape("TQ}\\par{X") + " Series Settings Program"));
        build();
        const QString shown = sup->HelpForm()->HelpRich->toPlainText();
        QVERIFY2(shown.startsWith("K{e}l\\vane TQ}\\par{X Series Settings Program"),
                 qPrintable(shown));
        // This sentence stands well behind the names, so finding it shows that their braces did
        // not end the text early.
        QVERIFY(shown.contains("Red circles handle calibration"));
    }

    // ---- help window

    void helpWindowIsBuiltHidden() {
        makeSupporter();
        build();
        THelpForm* help = sup->HelpForm();
        QCOMPARE(help->objectName(), QString("HelpForm"));
        QCOMPARE(help->Caption(), QString("Instructions for Settings utility"));
        QCOMPARE(help->FormStyle(), platform::fsStayOnTop);
        QVERIFY(help->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(help->Position(), platform::poMainFormCenter);
        QCOMPARE(platform::owner(help), main);
        // Holds only straight after build(): once the event loop runs, a timer shows the window,
        // as helpIsHiddenByItsCloseBoxAndShownAgain() relies on.
        QVERIFY(!help->isVisible());
        // The pointer is null in the help window, which is left by Start or by the close box.
        QVERIFY(!help->CloseButton);

        QCOMPARE(help->HelpLabel->objectName(), QString("HelpLabel"));
        QCOMPARE(help->HelpLabel->text(), QString("How to use this program"));
        QCOMPARE(help->HelpLabel->font().family(), QString("Verdana"));
        QCOMPARE(help->HelpLabel->font().pixelSize(), 16);
        QVERIFY(help->HelpLabel->font().bold());
        // A label's alignment also carries a vertical flag, so only the horizontal part is
        // compared.
        QCOMPARE(help->HelpLabel->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

        QCOMPARE(help->HelpRich->objectName(), QString("HelpRich"));
        QVERIFY(help->HelpRich->isReadOnly());
        // Its scroll bar comes and goes with the need, as a rich-text box's does.
        QCOMPARE(help->HelpRich->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(help->HelpRich->lineWrapMode(), QTextEdit::WidgetWidth);
        QCOMPARE(help->HelpRich->palette().color(QPalette::Base), QColor(221, 221, 221));

        QCOMPARE(help->StartButton->objectName(), QString("StartButton"));
        QCOMPARE(help->StartButton->text(), QString("Start"));
        QVERIFY(help->StartButton->isDefault());
        for (QObject* c :
             {static_cast<QObject*>(help->HelpLabel), static_cast<QObject*>(help->HelpRich),
              static_cast<QObject*>(help->StartButton)}) {
            // Two relations are checked: the form owns the control as a component, while the
            // widget's parent is the form's client area, which its geometry refers to.
            QCOMPARE(platform::owner(c), help);
            QCOMPARE(static_cast<QWidget*>(c)->parentWidget(), help->client());
        }
    }

    void helpLayout_data() {
        // The expected sizes are 305 by 138 times the screen width divided by 800, rounded to the
        // nearest pixel and not shrunk on smaller screens. For 1024 the factor is 1.28: 390.4
        // becomes 390 and 176.64 becomes 177. The 1280x1024 row shows that the width decides: 1.6
        // gives 488 by 221, whereas the height would give a factor of about 1.7.
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("client");
        QTest::newRow("640x480") << QSize(640, 480) << QSize(305, 138);
        QTest::newRow("800x600") << QSize(800, 600) << QSize(305, 138);
        QTest::newRow("1024x768") << QSize(1024, 768) << QSize(390, 177);
        QTest::newRow("1280x1024") << QSize(1280, 1024) << QSize(488, 221);
        QTest::newRow("1920x1080") << QSize(1920, 1080) << QSize(732, 331);
    }

    void helpLayout() {
        QFETCH(QSize, screen);
        QFETCH(QSize, client);
        // Has to come before build(), since the window already has its scaled size when build()
        // returns.
        platform::screen::setSizeOverride(screen);
        makeSupporter();
        build();
        THelpForm* help = sup->HelpForm();
        QCOMPARE(QSize(help->ClientWidth(), help->ClientHeight()), client);
        QCOMPARE(platform::anchors(help->HelpRich),
                 platform::akLeft | platform::akTop | platform::akRight | platform::akBottom);
        // Anchored at the bottom alone, the button is tied to neither side, which is why it moves
        // by half of any extra width.
        QCOMPARE(platform::anchors(help->StartButton), platform::TAnchors(platform::akBottom));

        help->Show();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        // The growth goes to the text box in full and to the button's position. At 1920x1080 dw is
        // 427 and dh 193, so the text box is 732 by 266 and the button stands at 279, 298; the odd
        // pixel of dw / 2 is dropped.
        const int dw = client.width() - 305;
        const int dh = client.height() - 138;
        QCOMPARE(help->HelpLabel->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(help->HelpLabel->width(), client.width());
        // The label's height depends on the font's measures, so it is only limited: it must end
        // where the text box begins, at 24.
        QVERIFY(help->HelpLabel->height() <= 24);
        QCOMPARE(help->HelpRich->geometry(), QRect(0, 24, 305 + dw, 73 + dh));
        QCOMPARE(help->StartButton->geometry(), QRect(66 + dw / 2, 105 + dh, 173, 25));
    }

    void helpGrowsTextAndKeepsStartCentred() {
        makeSupporter();
        build();
        THelpForm* help = sup->HelpForm();
        help->Show();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        // Against the basic 305 by 138 this is 100 more each way: the text box gets 73 + 100 = 173
        // in height, and the button moves to 66 + 50 = 116 and 105 + 100 = 205.
        help->setClientWidth(405);
        help->setClientHeight(238);
        QCOMPARE(help->HelpRich->geometry(), QRect(0, 24, 405, 173));
        QCOMPARE(help->StartButton->geometry(), QRect(116, 205, 173, 25));
    }

    void startHidesTheHelpAndStartsTheWalkThrough() {
        makeSupporter();
        build();
        // A plain widget is the first child of the client area, so the search has to pass over it
        // before it reaches the board image.
        auto* other = new QWidget(main->client());
        auto* board = new TBoardImage(main);
        // Moved into the client area because only its direct children are looked at; the order of
        // these calls also makes this one come before the second.
        board->setParent(main->client());
        auto* second = new TBoardImage(main);
        second->setParent(main->client());
        THelpForm* help = sup->HelpForm();
        help->Show();
        QVERIFY(help->isVisible());
        QTest::mouseClick(help->StartButton, Qt::LeftButton);
        QVERIFY(!help->isVisible());
        QCOMPARE(board->received.size(), 1);
        QCOMPARE(board->received[0].wParam, 0);
        QCOMPARE(board->received[0].lParam, 0);
        // Only the first board image gets the message, so two of them cannot both start a
        // walk-through.
        QVERIFY(second->received.isEmpty());
        Q_UNUSED(other);
    }

    // The derived image comes first and a plain one second. The derived one must win, which shows
    // that the search takes it as a full match and does not prefer the exact class further on.
    void startReachesADerivedBoardImage() {
        makeSupporter();
        build();
        auto* derived = new DerivedBoard(main);
        derived->setParent(main->client());
        auto* board = new TBoardImage(main);
        board->setParent(main->client());
        // The handler is called directly on a window that was not shown, so the message does not
        // depend on the help being visible.
        sup->HelpForm()->StartButtonClick(sup->HelpForm()->StartButton);
        QCOMPARE(derived->received.size(), 1);
        QVERIFY(board->received.isEmpty());
    }

    void startWithoutABoardImageOnlyHides() {
        makeSupporter();
        build();
        // A board image that is not a direct child of the client does not count.
        auto* holder = new QWidget(main->client());
        // The holder stands between the client area and this image, one level too deep for the
        // search.
        auto* nested = new TBoardImage(main);
        nested->setParent(holder);
        THelpForm* help = sup->HelpForm();
        help->Show();
        help->StartButtonClick(help->StartButton);
        QVERIFY(!help->isVisible());
        QVERIFY(nested->received.isEmpty());
    }

    void helpIsHiddenByItsCloseBoxAndShownAgain() {
        makeSupporter();
        build();
        THelpForm* help = sup->HelpForm();
        QTRY_VERIFY(help->isVisible()); // by the timer
        const QString text = help->HelpRich->toPlainText();
        // close() must be accepted and yet only hide the window: the pointer is used again below,
        // so a window that deleted itself on closing would break the test and the menu entry
        // alike.
        QVERIFY(help->close());
        QVERIFY(!help->isVisible());
        // What "H&ow to use this program" does: the same window comes back with its text.
        help->setVisible(true);
        QVERIFY(help->isVisible());
        QCOMPARE(sup->HelpForm(), help);
        QCOMPARE(help->HelpRich->toPlainText(), text);
        // Showing the help again must not leave a second copy among the main form's components.
        QCOMPARE(platform::components(main).count(help), 1);
    }

    void helpKeys_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }

    // Start answers to both keys, so Esc on the button starts the walk-through just as Enter does.
    // The window must be active before the focus is checked, since a widget in an inactive window
    // does not get it.
    void helpKeys() {
        QFETCH(int, key);
        makeSupporter();
        build();
        auto* board = new TBoardImage(main);
        board->setParent(main->client());
        THelpForm* help = sup->HelpForm();
        help->Show();
        QVERIFY(QTest::qWaitForWindowActive(help));
        QTRY_COMPARE(QApplication::focusWidget(), help->StartButton);
        // In the text box the key stays there.
        help->HelpRich->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), help->HelpRich);
        QTest::keyClick(help->HelpRich, Qt::Key(key));
        QVERIFY(help->isVisible());
        QVERIFY(board->received.isEmpty());
        // On the button it presses Start.
        help->StartButton->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), help->StartButton);
        QTest::keyClick(help->StartButton, Qt::Key(key));
        QVERIFY(!help->isVisible());
        // One message over the whole test: the key pressed in the text box added none.
        QCOMPARE(board->received.size(), 1);
    }

    // ---- technical support

    void techWindow() {
        makeSupporter();
        build();
        TTechForm* tech = sup->TechForm();
        QCOMPARE(tech->objectName(), QString("TechForm"));
        QCOMPARE(tech->Caption(), QString("Technical Support"));
        QCOMPARE(tech->FormStyle(), platform::fsStayOnTop);
        QCOMPARE(tech->Position(), platform::poDefaultPosOnly);
        QCOMPARE(platform::owner(tech), main);
        QVERIFY(!tech->isVisible());
        QCOMPARE(tech->TechMemo->objectName(), QString("TechMemo"));
        QVERIFY(tech->TechMemo->isReadOnly());
        QCOMPARE(tech->TechMemo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(tech->TechMemo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        // Compared paragraph by paragraph, with the empty one in the middle. The company name
        // stands in the first and the last paragraph, the calling hours and number in the first.
        QCOMPARE(blocks(tech->TechMemo->document()),
                 QStringList({"There are several ways to get technical support. First and "
                              "fastest is to skim the relevant sections of the manual. However, "
                              "some questions require personal assistance, and Kelvane stands "
                              "ready to provide that help. You can call us from 8 AM to 5 PM "
                              "Pacific Time at 555-0100 for any of your product questions.",
                              "",
                              "In order to provide the best and fastest support possible, we ask "
                              "that you be at your computer when you call, and have the Kelvane "
                              "product manual and Software Master CD at hand."}));
        QCOMPARE(tech->CloseButton->objectName(), QString("CloseButton"));
        QCOMPARE(tech->CloseButton->text(), QString("Close"));
        QCOMPARE(platform::owner(tech->CloseButton), tech);

        QCOMPARE(QSize(tech->ClientWidth(), tech->ClientHeight()), QSize(305, 122));
        QCOMPARE(tech->TechMemo->geometry(), QRect(0, 0, 305, 89));
        // Centred: (305 - 73) / 2 is 116. The memo ends at 89, eight pixels above the button, and
        // the button ends exactly at the lower edge, 97 + 25 = 122.
        QCOMPARE(tech->CloseButton->geometry(), QRect(116, 97, 73, 25));
        QCOMPARE(platform::anchors(tech->TechMemo),
                 platform::akLeft | platform::akTop | platform::akRight | platform::akBottom);
        QCOMPARE(platform::anchors(tech->CloseButton), platform::TAnchors(platform::akBottom));

        // Neither scaled nor given extra height on a large screen.
        tech->setVisible(true);
        QVERIFY(QTest::qWaitForWindowExposed(tech));
        QCOMPARE(tech->TechMemo->geometry(), QRect(0, 0, 305, 89));
        QCOMPARE(tech->CloseButton->geometry(), QRect(116, 97, 73, 25));
    }

    // Empty names are simply left out and the blanks on both sides of them remain, hence the
    // double spaces expected here.
    void techTextWithEmptyNames() {
        makeSupporter();
        sup->setCompanyName(QString());
        sup->setCallHow(QString());
        build();
        const QString text = sup->TechForm()->TechMemo->toPlainText();
        QVERIFY(text.contains("assistance, and  stands ready"));
        QVERIFY(text.contains("You can call us  for any of your product questions."));
        QVERIFY(text.contains("have the  product manual"));
    }

    void techWindowIsScaledNeverButCloses() {
        // On this screen the help window grows to 732 by 331, so the unchanged 305 by 122 below
        // shows that this window is left out of the scaling.
        platform::screen::setSizeOverride(QSize(1920, 1080));
        makeSupporter();
        build();
        TTechForm* tech = sup->TechForm();
        QCOMPARE(QSize(tech->ClientWidth(), tech->ClientHeight()), QSize(305, 122));
        tech->setVisible(true);
        QVERIFY(QTest::qWaitForWindowActive(tech));
        QTRY_COMPARE(QApplication::focusWidget(), tech->CloseButton);
        // Esc in the text stays there; on the button it closes.
        tech->TechMemo->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), tech->TechMemo);
        QTest::keyClick(tech->TechMemo, Qt::Key_Escape);
        QVERIFY(tech->isVisible());
        tech->CloseButton->setFocus();
        QTest::keyClick(tech->CloseButton, Qt::Key_Escape);
        QVERIFY(!tech->isVisible());
        // The window is shown anew before each further way of closing it: Esc, a click and the
        // close box must all hide it without destroying it.
        tech->setVisible(true);
        QTest::mouseClick(tech->CloseButton, Qt::LeftButton);
        QVERIFY(!tech->isVisible());
        tech->setVisible(true);
        QVERIFY(tech->close()); // the close box hides it
        QVERIFY(!tech->isVisible());
        QCOMPARE(sup->TechForm(), tech);
    }

    // ---- card list

    void cardListWithTwoCards() {
        makeSupporter();
        CardHost host;
        host.texts = {"Card 0 at 0x300", "Card 1 at 0x320"};
        sup->setOnGetCardString(TEvent(&host, "cardString"));
        useCards(2);
        build();
        TPCIForm* list = sup->PCIForm();
        QVERIFY(list);
        // The cards are asked for by index from 0 to count - 1, once each and in order, with the
        // supporter as the sender.
        QCOMPARE(host.asked, QList<int>({0, 1}));
        QCOMPARE(host.senders, QList<QObject*>({sup, sup}));
        QCOMPARE(blocks(list->PCIMemo->document()), host.texts);
        QCOMPARE(sup->HeaderLabel()->text(), QString("TQ-SERIO-X Series Settings Program"));

        QCOMPARE(list->objectName(), QString("PCIForm"));
        QCOMPARE(list->Caption(), QString("TQ-SERIO-X Cards installed"));
        QCOMPARE(list->FormStyle(), platform::fsStayOnTop);
        QCOMPARE(list->Position(), platform::poDefaultPosOnly);
        QCOMPARE(platform::owner(list), main);
        QVERIFY(list->isVisible());
        QCOMPARE(list->PCIMemo->objectName(), QString("PCIMemo"));
        QCOMPARE(list->PCIMemo->font().family(), QString("Tahoma"));
        QCOMPARE(list->PCIMemo->font().pixelSize(), 13);
        QVERIFY(list->PCIMemo->font().bold());
        QVERIFY(list->PCIMemo->isReadOnly());
        QCOMPARE(list->PCIMemo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(list->CloseButton->text(), QString("Close"));
        QCOMPARE(QSize(list->ClientWidth(), list->ClientHeight()), QSize(305, 122));
        QCOMPARE(list->PCIMemo->geometry(), QRect(0, 0, 305, 89));
        // This button stands at 115, one pixel left of the one in the support window, so the two
        // layouts cannot share the value.
        QCOMPARE(list->CloseButton->geometry(), QRect(115, 97, 73, 25));
        QCOMPARE(platform::anchors(list->PCIMemo),
                 platform::akLeft | platform::akTop | platform::akRight | platform::akBottom);
        QCOMPARE(platform::anchors(list->CloseButton), platform::TAnchors(platform::akBottom));

        // The menu item comes first under "&File" and shows the list again.
        TMenuItem* file = fileMenu();
        QCOMPARE(file->Count(), 2);
        TMenuItem* item = file->Items(0);
        QCOMPARE(item->objectName(), QString("DisplayPCI"));
        QCOMPARE(item->Caption(), QString("Display TQ-SERIO-X Cards Installed"));
        // The heading owns the item, so it can be looked up by name from there, as
        // cardListWithoutAFileMenu() does.
        QCOMPARE(platform::owner(item), file);
        QCOMPARE(file->Items(1)->Caption(), QString("&Exit"));
        QTest::mouseClick(list->CloseButton, Qt::LeftButton);
        QVERIFY(!list->isVisible());
        item->action()->trigger();
        QVERIFY(list->isVisible());
        QCOMPARE(sup->PCIForm(), list);
        QCOMPARE(host.asked.size(), 2); // asked only once, at build time
    }

    // Four ways to have no card. A missing value means that the count could not be asked for,
    // unlike a count of 0. Where nothing may be asked, the text "x" is there to show up in the
    // list if a card were asked for all the same.
    void cardListWithoutCards_data() {
        QTest::addColumn<std::optional<int>>("count");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("asked");
        QTest::newRow("every text empty")
            << std::optional<int>(2) << QStringList{"", ""} << QList<int>{0, 1};
        QTest::newRow("count 0") << std::optional<int>(0) << QStringList{"x"} << QList<int>{};
        QTest::newRow("negative count")
            << std::optional<int>(-5) << QStringList{"x"} << QList<int>{};
        QTest::newRow("no GetNumCards") << std::optional<int>() << QStringList{"x"} << QList<int>{};
    }

    void cardListWithoutCards() {
        QFETCH(std::optional<int>, count);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, asked);
        makeSupporter();
        CardHost host;
        host.texts = texts;
        sup->setOnGetCardString(TEvent(&host, "cardString"));
        // useCards() cannot give a missing value, so the source is set here directly, with a copy
        // of the optional.
        TSetupSupporter::setCardCountSource([count] { return count; });
        build();
        QCOMPARE(host.asked, asked);
        QCOMPARE(sup->PCIForm()->PCIMemo->toPlainText(), QString("No Card Found"));
        QCOMPARE(sup->HeaderLabel()->text(), QString("No TQ-SERIO-X Series Card Found"));
    }

    void emptyCardTextsAreSkipped() {
        makeSupporter();
        CardHost host;
        // The texts of cards 0 and 2 are empty. They must leave no blank lines, and the two others
        // must keep their order.
        host.texts = {"", "second", "", "fourth"};
        sup->setOnGetCardString(TEvent(&host, "cardString"));
        useCards(4);
        build();
        QCOMPARE(blocks(sup->PCIForm()->PCIMemo->document()), QStringList({"second", "fourth"}));
    }

    // Without the driver library no card count can be asked: nothing is found.
    void cardListWithoutTheDriverLibrary() {
        makeSupporter();
        CardHost host;
        host.texts = {"x"};
        sup->setOnGetCardString(TEvent(&host, "cardString"));
        build();
        QVERIFY(host.asked.isEmpty());
        QCOMPARE(sup->PCIForm()->PCIMemo->toPlainText(), QString("No Card Found"));
        QCOMPARE(sup->HeaderLabel()->text(), QString("No TQ-SERIO-X Series Card Found"));
    }

    void cardListWithoutAFileMenu() {
        // The main form from init() has to go first, and the supporter is made only afterwards, so
        // that it meets the new form.
        delete main;
        makeMain(false);
        makeSupporter();
        CardHost host;
        host.texts = {"only"};
        sup->setOnGetCardString(TEvent(&host, "cardString"));
        useCards(1);
        build();
        QVERIFY(sup->PCIForm()->isVisible());
        QCOMPARE(sup->PCIForm()->PCIMemo->toPlainText(), QString("only"));
        // The list still opens, but neither of the two headings gains an entry.
        QCOMPARE(fileMenu()->Count(), 1);
        QCOMPARE(main->Menu()->Items()->Items(1)->Count(), 0);
        QVERIFY(!platform::findComponent(fileMenu(), "DisplayPCI"));
    }

    void cardListWithoutAMainMenu() {
        delete main;
        // A bare form has no menu at all, so adding the entry must be skipped without harm to the
        // list or the header.
        main = new TForm;
        makeSupporter();
        CardHost host;
        host.texts = {"only"};
        sup->setOnGetCardString(TEvent(&host, "cardString"));
        useCards(1);
        build();
        QVERIFY(sup->PCIForm()->isVisible());
        QCOMPARE(sup->HeaderLabel()->text(), QString("TQ-SERIO-X Series Settings Program"));
    }

    // The second name has to reach all three places: the window's caption, the menu entry and the
    // header. A count of 0 is enough, as the window and the entry are made without cards too.
    void cardListTakesCardNameB() {
        makeSupporter();
        sup->setUseCardNameB(true);
        CardHost host;
        sup->setOnGetCardString(TEvent(&host, "cardString"));
        useCards(0);
        build();
        QCOMPARE(sup->PCIForm()->Caption(), QString("TQ-OTHER Cards installed"));
        QCOMPARE(fileMenu()->Items(0)->Caption(), QString("Display TQ-OTHER Cards Installed"));
        QCOMPARE(sup->HeaderLabel()->text(), QString("No TQ-OTHER Series Card Found"));
    }

    void uncallableCardHandlerIsReported() {
        makeSupporter();
        CardHost host;
        sup->setOnGetCardString(TEvent(&host, "noSuchHandler"));
        useCards(1);
        bool done = true;
        // Has to be announced before the call that causes it. Qt Test also fails the test if the
        // warning does not come, so this checks the report as well.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No such method"));
        // Called directly instead of through build(), so that the exception arrives here, in the
        // test. AppIdle() needs a variable for its second argument, whose value is not looked at.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, sup->AppIdle(qApp, done));
        // The failed attempt must not leave the help marked as still to come.
        QVERIFY(!sup->isHelpPending());
    }

    void cardListClosesWithEsc() {
        makeSupporter();
        CardHost host;
        host.texts = {"a"};
        sup->setOnGetCardString(TEvent(&host, "cardString"));
        useCards(1);
        build();
        TPCIForm* list = sup->PCIForm();
        QVERIFY(QTest::qWaitForWindowActive(list));
        QTRY_COMPARE(QApplication::focusWidget(), list->CloseButton);
        QTest::keyClick(list->CloseButton, Qt::Key_Escape);
        QVERIFY(!list->isVisible());
        // Called without a sender, so showing the list must not depend on who asked for it.
        sup->ShowCardList(nullptr);
        QVERIFY(list->isVisible());
        QVERIFY(list->close());
        QVERIFY(!list->isVisible());
    }
};

// Written out instead of using QTEST_MAIN, because the test needs a TApplication. It must exist
// before any window is made and outlive the test object, which the order of the two declarations
// ensures.
int main(int argc, char** argv) {
    TApplication app(argc, argv);
    TestSupporterWindows test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_supporterwindows.moc"
