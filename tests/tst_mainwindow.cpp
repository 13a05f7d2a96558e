// The real main window, end to end: read from its compiled-in form description, shown
// maximised, and driven through its menus, the mouse and the keyboard, with the setup
// supporter's windows that appear at the first idle moment.
#include "ClassRegistry.h"
#include "Component.h"
#include "Dialogs.h"
#include "EFormError.h"
#include "Screen.h"
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TComboBox.h"
#include "TDipSwitch.h"
#include "TFont.h"
#include "TFormWriter.h"
#include "THelpForm.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"
#include "TSetupSupporter.h"
#include "TTechForm.h"
#include "mainwindowtest.h"
#include "seamguard.h"
#include "template.h"
#include "windowfixture.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QtTest>
#include <optional>

// A component that counts its live instances, so that a test can see that a form which
// failed to read left none of its components behind.
class TProbe : public QObject {
    Q_OBJECT
    Q_CLASSINFO("Published", "")
public:
    // The owner is set through the platform layer, as it is for components read from a
    // description, so a probe declared in a form goes when its form goes. Counting here and in the
    // destructor keeps the tally balanced, because a QObject can't be copied and so has no other
    // way to come into being.
    explicit TProbe(QObject* owner = nullptr) {
        platform::setOwner(this, owner);
        ++alive;
    }
    ~TProbe() override { --alive; }
    // Shared by every probe in the process and never reset, so a test that leaves one behind would
    // upset a later test that expects zero.
    static inline int alive = 0;
};

namespace {

// The designed "&File" menu: the setup sheet's two entries, then "&Exit", last.
const QStringList FileEntries = {"Save Setup Sheet as PDF...", "Print Setup Sheet...", "&Exit"};

// What the window's real menu bar shows.
QStringList barTexts(const QWidget* form) {
    QStringList result;
    // The first QMenuBar found anywhere beneath the form is taken. A form without one gives an
    // empty list instead of a crash, so a missing bar shows up as a failed comparison.
    const auto* bar = form->findChild<QMenuBar*>();
    for (const QAction* action : bar ? bar->actions() : QList<QAction*>())
        result << action->text();
    return result;
}

// Gives the memo's text one block at a time. A Qt text document has at least one block, so an
// empty memo yields a list with one empty string, not an empty list.
QStringList lines(const QPlainTextEdit* memo) {
    QStringList result;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
        result << b.text();
    return result;
}

// Lists the captions of the forms that the platform's screen object knows, with repeats kept.
// Tests count a caption in it to tell a window that was reused from a second one with the same
// title.
QStringList formCaptions() {
    QStringList result;
    for (const TForm* form : platform::screen::forms())
        result << form->Caption();
    return result;
}

} // namespace

using fixture::captions;
using fixture::names;
using fixture::Position0;
using fixture::visiblePopup;

// Drives one TMainForm per test through the fixture's hooks below. Tests use the window without
// creating it, but it starts unshown and unpainted; those that need the added menus or the centred
// board call showAndPaint() first, and those that need the supporter's windows also run the first
// idle moment. The QPointer turns null when its window is deleted, so a test may delete the form
// itself.
class TestMainWindow : public fixture::MainWindowTest {
    Q_OBJECT

    QPointer<TMainForm> form;

    TMainForm* window() const override { return form; }
    void openWindow() override { form = new TMainForm; }
    // Deleting through a QPointer that is already null does nothing, so this also works after a
    // test that destroyed the window on its own.
    void closeWindow() override { delete form; }

    // Looks a component up by its name in the form's own component list, not by its place among
    // the widgets, so it still finds a panel that has moved into a popup. The result is null both
    // for an unknown name and for a component of another class than T.
    template <typename T = QObject> T* component(const QString& name) const {
        return qobject_cast<T*>(platform::findComponent(form, name));
    }
    TBoardHighlight* highlight(const QString& name) const {
        return component<TBoardHighlight>(name);
    }
    // Where the window's own pixels (what the platform shows, not a fresh render) differ from
    // the photograph at points away from every ring; empty when they agree.
    QString photographOnScreenMismatch() const {
        const TBoardImage* board = form->BoardImage1;
        // Reading back from the screen catches areas that were never repainted after a move; a
        // grab of the widget would draw it afresh and hide them. Both images become RGB32 so that
        // pixel values compare directly, whatever format the screen or the photograph uses.
        const QImage shown = form->screen()
                                 ->grabWindow(form->winId())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage photo = board->Picture()->graphic().convertToFormat(QImage::Format_RGB32);
        // The board sits inside the client area, so its offset is mapped to the form, whose window
        // is what was grabbed. Each sample point is then the same point in the photograph, moved
        // by this offset.
        const QPoint origin = board->mapTo(form.data(), QPoint(0, 0));
        for (const QPoint p : {QPoint(10, 10), QPoint(300, 300), QPoint(590, 550), QPoint(200, 450),
                               QPoint(590, 10), QPoint(10, 550)}) {
            const QPoint at = origin + p;
            // The bounds test comes first because reading a pixel outside an image is invalid. A
            // point that falls outside counts as a mismatch and is reported as showing "nothing".
            if (!shown.rect().contains(at) || shown.pixel(at) != photo.pixel(p))
                return QStringLiteral("photograph point (%1, %2) shows %3 at window (%4, %5)")
                    .arg(p.x())
                    .arg(p.y())
                    .arg(shown.rect().contains(at) ? QColor(shown.pixel(at)).name()
                                                   : QStringLiteral("nothing"))
                    .arg(at.x())
                    .arg(at.y());
        }
        return {};
    }
    // The window's description with a probe declared right after the window's own
    // properties, so that components exist by the time a later error is found.
    static QByteArray probedTemplate() {
        QByteArray text = TMainForm::templateForm();
        // The probe goes between the window's properties and its first designed component, because
        // properties come before nested objects in this format. An error further down is then met
        // after the probe has been read. If the searched line were absent the text would come back
        // unchanged, which the malformed-description test checks for.
        text.replace("  OnCreate = FormCreate\n",
                     "  OnCreate = FormCreate\n  object Probe1: TProbe\n  end\n");
        return text;
    }

private slots:
    // The form reader creates components by class name, so TProbe has to be registered before a
    // description that mentions it is read. Qt Test calls this once, before the first test.
    void initTestCase() { platform::registerClass<TProbe>(); }

    // ---- The window, its menu and the board image ----

    void everyDeclaredComponentIsThere() {
        QCOMPARE(form->objectName(), QString("MainForm"));
        QCOMPARE(platform::screen::mainForm(), form.data());
        // Pairs each of the window's public fields with the name the description gives it. Reading
        // fills the fields by name, so a field that is null or holds the wrong object points to a
        // name that differs between the class and the description.
        const QList<std::pair<QObject*, QString>> fields = {
            {form->MainMenu1, "MainMenu1"},
            {form->File1, "File1"},
            {form->Help1, "Help1"},
            {form->Howtousethisprogram1, "Howtousethisprogram1"},
            {form->Exit2, "Exit2"},
            {form->TechnicalSupport1, "TechnicalSupport1"},
            {form->BoardImage1, "BoardImage1"},
            {form->SetSup, "SetSup"},
            {form->PCI104Highlight, "PCI104Highlight"},
            {form->PC104Highlight, "PC104Highlight"},
            {form->header1highlight, "header1highlight"},
            {form->header2highlight, "header2highlight"},
            {form->PCI104Panel, "PCI104Panel"},
            {form->PC104Panel, "PC104Panel"},
            {form->Header1Panel, "Header1Panel"},
            {form->Header2Panel, "Header2Panel"},
            {form->dipSwitchHighlight, "dipSwitchHighlight"},
            {form->switchPanel, "switchPanel"},
            {form->DipSwitch1, "DipSwitch1"},
            {form->ComboBox1, "ComboBox1"},
            {form->SaveSetupSheet1, "SaveSetupSheet1"},
            {form->PrintSetupSheet1, "PrintSetupSheet1"}};
        for (const auto& [field, name] : fields) {
            // The null check must come before the two comparisons, since both use the object. It
            // prints the name, because the loop would otherwise not say which field failed.
            QVERIFY2(field, qPrintable(name));
            QCOMPARE(field->objectName(), name);
            QCOMPARE(platform::owner(field), form.data());
        }
        // The form's OnCreate ran once the description was read: the supporter waits for
        // the first idle moment and has built nothing yet.
        QVERIFY(TApplication::hasOnIdle());
        // These values come from the description alone: the window is neither shown nor idle yet.
        // The missing header label and windows show that reading the supporter's properties builds
        // nothing by itself.
        QVERIFY(!form->SetSup->HeaderLabel());
        QVERIFY(!form->SetSup->HelpForm() && !form->SetSup->TechForm());
        QCOMPARE(form->SetSup->CompanyName(), QString("Kelvane"));
        QCOMPARE(form->SetSup->CardNameA(), QString("TQ-SERIO-X"));
        QCOMPARE(form->SetSup->CardNameB(), QString("TQ-SERIO-X"));
        QCOMPARE(form->SetSup->Channels(), quint8(0));
        QVERIFY(form->SetSup->ChangeButtons() && form->SetSup->bSeries());
        QVERIFY(!form->SetSup->UseCardNameB() && !form->SetSup->MultiPort());
        // An unassigned event is a valid state here. The description connects no handler for the
        // card string or for calibration, and the supporter has to work without them.
        QVERIFY(!form->SetSup->OnGetCardString().assigned());
        QVERIFY(!form->SetSup->OnBeginCalib().assigned());
    }

    void windowOpensMaximisedTitledSetupOnWhite() {
        QCOMPARE(form->Caption(), QString("Setup"));
        QCOMPARE(form->WindowState(), platform::wsMaximized);
        QCOMPARE(form->Color(), platform::clWhite);
        QCOMPARE(form->Align(), platform::alClient);
        QCOMPARE(form->Font()->Name(), QString("MS Sans Serif"));
        QCOMPARE(form->Font()->Height(), -11);
        QCOMPARE(form->Menu(), form->MainMenu1);
        // The maximised state is so far only a property that was read. The window must not appear
        // while it is being read, so the tests decide when it is first shown and painted.
        QVERIFY(!form->isVisible());

        QVERIFY(showAndPaint());
        QCOMPARE(form->windowTitle(), QString("Setup"));
        QVERIFY(form->isMaximized());
        QVERIFY(form->windowState() & Qt::WindowMaximized);
        // The window system applies the maximised geometry in its own time, so the comparison is
        // retried while events are processed.
        QTRY_COMPARE(form->frameGeometry(), form->screen()->availableGeometry());
        // The client area shows white where the board does not cover it.
        const QImage client = form->client()->grab().toImage();
        // The two bottom corners are sampled 2 pixels in from the edges. On the 800 x 800 screen
        // the centred board begins at (100, 119) and is 600 x 561, so it leaves both corners to
        // the form's own colour.
        QCOMPARE(client.pixelColor(2, client.height() - 2), QColor(Qt::white));
        QCOMPARE(client.pixelColor(client.width() - 2, client.height() - 2), QColor(Qt::white));
        QVERIFY(boxes.isEmpty());
    }

    void menuBarGetsItsHeadingsOnceTheBoardHasPainted() {
        const QStringList designed = {"&File", "&Help"};
        // The menu is compared in two forms throughout: the component tree and the texts of the
        // real QMenuBar. They are separate structures, so a heading could be added to one and
        // never reach the other.
        QCOMPARE(captions(form->MainMenu1->Items()), designed);
        QCOMPARE(barTexts(form), designed);
        QCOMPARE(captions(form->File1), FileEntries);
        QCOMPARE(captions(form->Help1),
                 QStringList({"H&ow to use this program", "&Technical Support"}));

        QVERIFY(showAndPaint());
        // The first paint inserts the two headings between the designed ones, so "&Help" stays
        // last. Code that finds a heading by its position gets a different answer before and after
        // that paint.
        const QStringList full = {"&File", "&Settings", "&Options", "&Help"};
        QCOMPARE(captions(form->MainMenu1->Items()), full);
        QCOMPARE(barTexts(form), full);
        QCOMPARE(names(form->MainMenu1->Items()),
                 QStringList({"File1", "Settings1", "Options1", "Help1"}));
        QCOMPARE(captions(form->File1), FileEntries);
        QCOMPARE(names(form->File1), QStringList({"SaveSetupSheet1", "PrintSetupSheet1", "Exit2"}));
        // The designed field still points at the item shown last, so the entries were kept as they
        // were and not rebuilt when the new headings went in.
        QCOMPARE(form->File1->Items(2), form->Exit2);
        QCOMPARE(form->SaveSetupSheet1->OnClick().method, QByteArray("SaveSetupSheet1Click"));
        QCOMPARE(form->PrintSetupSheet1->OnClick().method, QByteArray("PrintSetupSheet1Click"));
        QCOMPARE(captions(form->Help1),
                 QStringList({"H&ow to use this program", "&Technical Support"}));
    }

    void boardIsCentredAfterItsFirstPaint() {
        TBoardImage* board = form->BoardImage1;
        QCOMPARE(board->parentWidget(), form->client());
        QCOMPARE(board->geometry(), QRect(134, 34, 600, 561));
        // The designed place is not recorded until the board first paints. The order matters: it
        // has to be saved before the board is centred, since the popups later need to know how far
        // the board moved from it.
        QVERIFY(!board->DesignPositionSaved());
        QVERIFY(board->Stretch());
        QVERIFY(!board->AutoSize());
        QVERIFY(board->CenterOnForm());
        QCOMPARE(board->Menu(), form->MainMenu1);
        // The picture is exactly as large as the board, so although Stretch is on it is drawn
        // without scaling. The pixel comparisons further down depend on this.
        QCOMPARE(board->Picture()->graphic().size(), QSize(600, 561));

        QVERIFY(showAndPaint());
        // Still the declared (134, 34), although the board itself moves to (100, 119) on the 800 x
        // 800 screen. The difference, (-34, 85), is what the popup places are shifted by.
        QCOMPARE(board->DesignLeft(), 134);
        QCOMPARE(board->DesignTop(), 34);
        // Centred in the window's outer size: frame, caption and menu bar included.
        QTRY_COMPARE(board->pos(), QPoint((form->Width() - 600) / 2, (form->Height() - 561) / 2));
        // Centring may move the board but must not resize it, or the rings would no longer lie
        // over the parts they mark.
        QCOMPARE(board->size(), QSize(600, 561));
        // The photograph is drawn 1:1, here away from every ring.
        const QImage shown = board->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage photo = board->Picture()->graphic().convertToFormat(QImage::Format_RGB32);
        for (const QPoint p :
             {QPoint(10, 10), QPoint(300, 300), QPoint(590, 550), QPoint(200, 450)})
            QCOMPARE(shown.pixel(p), photo.pixel(p));
        // What the window shows holds the whole photograph at that place, not only the part
        // that overlapped where the board stood before it was centred.
        QTRY_VERIFY2(photographOnScreenMismatch().isEmpty(),
                     qPrintable(photographOnScreenMismatch()));
        // Later paints keep the recorded place.
        board->repaint();
        // A repaint after centring must not record (100, 119) as the designed place. The shift
        // would then come out as zero and the popups would open where the panels were declared,
        // without following the board.
        QCOMPARE(board->DesignLeft(), 134);
        QCOMPARE(board->DesignTop(), 34);
    }

    // A paint that finds the board off centre (a window frame that changed without a resize)
    // moves it right after the paint and shows the photograph whole there.
    void boardPaintedOffCentreMovesAfterThePaint() {
        QVERIFY(showAndPaint());
        TBoardImage* board = form->BoardImage1;
        const QPoint centred = board->pos();
        // Moves the board without resizing the window, so the paint is what has to notice that it
        // is off centre.
        board->move(centred + QPoint(70, 40));
        board->repaint();
        // repaint() paints before it returns, and no events have been processed since. This check
        // therefore sees the state straight after the paint; any wait before it would let the
        // later move run and spoil the test.
        QCOMPARE(board->pos(), centred + QPoint(70, 40)); // not moved inside the paint
        QTRY_COMPARE(board->pos(), centred);
        QTRY_VERIFY2(photographOnScreenMismatch().isEmpty(),
                     qPrintable(photographOnScreenMismatch()));
        QCOMPARE(board->DesignLeft(), 134);
        QCOMPARE(board->DesignTop(), 34);
    }

    void boardStaysCentredWhenTheWindowChangesSize_data() {
        QTest::addColumn<QSize>("clientSize");
        QTest::addColumn<int>("left"); // with the frame of 4 pixels a side
        // The frame adds 8 pixels to the client width: 700 + 8 = 708, and (708 - 600) / 2 = 54.
        QTest::newRow("larger than the board") << QSize(700, 640) << 54;
        // 587 + 8 = 595, and (595 - 600) / 2 = -5 / 2, which integer division truncates to -2.
        // Rounding down would give -3, so this row tells the two apart.
        QTest::newRow("narrower than the board") << QSize(587, 540) << -2;
    }
    void boardStaysCentredWhenTheWindowChangesSize() {
        QFETCH(QSize, clientSize);
        QFETCH(int, left);
        QVERIFY(showAndPaint());
        // A maximised window takes its size from the screen, so it has to be restored before a
        // client size can be set.
        form->showNormal();
        form->setClientWidth(clientSize.width());
        form->setClientHeight(clientSize.height());
        // Confirms that the width was really accepted. Without this a window system that refused
        // the size would show up below as a puzzling error in the centring.
        QCOMPARE(form->ClientWidth(), clientSize.width());
        TBoardImage* board = form->BoardImage1;
        // Centred in the outer size, truncating toward zero when the board is the larger.
        const auto centred = [this] {
            return QPoint(int((form->Width() - 600) / 2), int((form->Height() - 561) / 2));
        };
        // The retrying macro evaluates both sides again on each attempt, so the expected place
        // follows the outer size while the window is still settling.
        QTRY_COMPARE(board->pos(), centred());
        // Checked against the row's literal number as well, because the lambda repeats the
        // window's own arithmetic and would agree with a wrong outer width.
        QCOMPARE(board->x(), left);
        QCOMPARE(board->DesignLeft(), 134);
        QCOMPARE(board->DesignTop(), 34);
        // The narrow row is left out because part of the board lies outside the window there: the
        // sample point at x = 590 lands at 590 - 2 = 588, past the client width of 587.
        if (clientSize.width() >= 600)
            QTRY_VERIFY2(photographOnScreenMismatch().isEmpty(),
                         qPrintable(photographOnScreenMismatch()));
    }

    void exitEndsTheProgram_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("&Exit") << true;
        QTest::newRow("close box") << false;
    }
    void exitEndsTheProgram() {
        QFETCH(bool, byMenu);
        QVERIFY(showAndPaint());
        // Counts how often the application announces that it is quitting. Both ways out must lead
        // there exactly once.
        QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
        QPointer<TMainForm> target = form;
        // A zero timer fires once the event loop runs, so the window is closed from inside exec().
        // Closing it before exec() would ask a loop to quit that has not started yet, and the
        // program would then wait for ever.
        QTimer::singleShot(0, form, [target, byMenu] {
            if (byMenu)
                target->Exit2->action()->trigger();
            else
                target->close();
        });
        // Only a stuck program reaches this.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // Exit code 7 sets a stuck program apart from a normal end, which returns 0. The
        // comparison below then fails after ten seconds instead of hanging the whole run.
        connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(7); });
        watchdog.start(10000);
        const int code = QCoreApplication::exec();
        watchdog.stop();
        QCOMPARE(code, 0);
        QCOMPARE(quitting.size(), 1);
        // Closing hides the main window but does not delete it. The QPointer would be null
        // otherwise, and the fixture remains the one that destroys the window.
        QVERIFY(form);
        QVERIFY(!form->isVisible());
        QVERIFY(boxes.isEmpty()); // no confirmation asked
    }

    // The description names each radio panel's bevel although it is the panel's streaming
    // default; a writer leaves those five lines out and is otherwise byte for byte the same.
    void descriptionWritesBackByteForByte() {
        // The window is written without being shown. The first paint adds headings and entries to
        // the menu and moves the board, none of which belongs to the description.
        QByteArray description = TMainForm::templateForm();
        QVERIFY(description.startsWith("object MainForm: TMainForm\n"));
        // Counting first makes sure that the removal below takes out exactly the five panel lines.
        // With a different indent it would remove nothing, and the comparison would fail without
        // saying why.
        QCOMPARE(description.count("    BevelOuter = bvNone\n"), 5);
        QCOMPARE(TFormWriter::write(form), description.replace("    BevelOuter = bvNone\n", ""));
        // Leaving the line out must not lose the value, so each panel is asked for its bevel after
        // reading.
        for (const char* name :
             {"PCI104Panel", "PC104Panel", "Header1Panel", "Header2Panel", "switchPanel"})
            QCOMPARE(component<TRadioPanel>(name)->BevelOuter(), platform::bvNone);
    }

    // Each row breaks a sound description in one place and says where the reader must stop and
    // what the message must mention. The rows are built on the description with the probe, so a
    // component already exists when most of the errors are met.
    void malformedDescriptionIsRefusedAndLeavesNothing_data() {
        QTest::addColumn<QByteArray>("description");
        QTest::addColumn<QByteArray>("badLine");  // the line that holds the error
        QTest::addColumn<QByteArray>("badToken"); // where on that line the reader stops
        QTest::addColumn<QString>("message");

        const QByteArray base = probedTemplate();
        const auto edit = [&base](const QByteArray& from, const QByteArray& to) {
            QByteArray text = base;
            // Changes the first match only. The line "HighlightType = htOptions" occurs for four
            // rings, for example, and the edit touches just the first. The later search for the
            // bad line also takes the first match, so the two agree.
            const qsizetype at = text.indexOf(from);
            text.replace(at, from.size(), to);
            return text;
        };
        QTest::newRow("text for a number")
            << edit("      Width = 473\n", "      Width = 'wide'\n") << QByteArray("Width = 'wide'")
            << QByteArray("'wide'") << "integer";
        QTest::newRow("unknown class")
            << edit("    object DipSwitch1: TDipSwitch\n", "    object DipSwitch1: TDipSwatch\n")
            << QByteArray("object DipSwitch1: TDipSwatch") << QByteArray("TDipSwatch")
            << "TDipSwatch";
        QTest::newRow("unknown highlight type")
            << edit("      HighlightType = htOptions\n", "      HighlightType = htOption\n")
            << QByteArray("HighlightType = htOption") << QByteArray("htOption") << "htOption";
        // The name is well formed but belongs to no component. References can point to objects
        // declared later, so the reader has to remember where the name stood to report that place
        // and not the end of the text.
        QTest::newRow("reference to nothing")
            << edit("    First = dipSwitchHighlight\n", "    First = dipSwitchHighlite\n")
            << QByteArray("First = dipSwitchHighlite") << QByteArray("dipSwitchHighlite")
            << "dipSwitchHighlite";
        // Here the name does exist, but its class does not fit the property. The message has to
        // name both the class found and the class wanted.
        QTest::newRow("first that is no highlight")
            << edit("    First = dipSwitchHighlight\n", "    First = switchPanel\n")
            << QByteArray("First = switchPanel") << QByteArray("switchPanel")
            << "'switchPanel' is a TRadioPanel, but 'First' takes a TBoardHighlight";
        QTest::newRow("handler the window lacks")
            << edit("        OnClick = Exit2Click\n", "        OnClick = Exit3Click\n")
            << QByteArray("OnClick = Exit3Click") << QByteArray("Exit3Click") << "Exit3Click";
        // The bad line is given together with the one after it, because the renamed object now
        // reads exactly like the earlier, valid PCI104Highlight. "Left = 72" picks out the second
        // one. The line number still comes from the start of the match, which is the object line.
        QTest::newRow("duplicate name")
            << edit("    object PC104Highlight: TBoardHighlight\n",
                    "    object PCI104Highlight: TBoardHighlight\n")
            << QByteArray("object PCI104Highlight: TBoardHighlight\n      Left = 72")
            << QByteArray("PCI104Highlight") << "PCI104Highlight";
        // The line break is part of the bad line, so the match proves that the closing quote is
        // gone. The error belongs at the opening quote, not at the end of the line where the
        // string ran out.
        QTest::newRow("unterminated string")
            << edit("  Caption = 'Setup'\n", "  Caption = 'Setup\n")
            << QByteArray("Caption = 'Setup\n") << QByteArray("'Setup") << "unterminated string";
        // Cut short: the window's own 'end' is missing, which the reader finds at the very end.
        QByteArray cut = base;
        // Four characters are "end" and its line break. What remains ends with the last
        // component's own "  end", so only the window is left open; the check on the next line
        // confirms that the text has this ending.
        cut.chop(4);
        QVERIFY(base.endsWith("  end\nend\n"));
        QTest::newRow("cut short") << cut << QByteArray() << QByteArray() << "expected 'end'";
        // The text is valid in itself, but its outermost object is of another class than the
        // window being built. It fails on the first line, before any component is made.
        QTest::newRow("another window's description")
            << edit("object MainForm: TMainForm\n", "object MainForm: TPopupForm\n")
            << QByteArray("object MainForm: TPopupForm") << QByteArray("TPopupForm") << "TMainForm";
        QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray() << "object";
    }
    void malformedDescriptionIsRefusedAndLeavesNothing() {
        QFETCH(QByteArray, description);
        QFETCH(QByteArray, badLine);
        QFETCH(QByteArray, badToken);
        QFETCH(QString, message);
        // The fixture's window goes first, so that any form, component or top-level widget found
        // later must come from the refused one.
        delete form;
        QVERIFY(platform::screen::forms().isEmpty());
        // The first window's OnCreate has set an idle handler. It is cleared so that the check
        // after the failure shows whether the refused window set one.
        TApplication::setOnIdle({});

        // Where the reader must stop: 1-based line and column of the bad token, or the end of
        // the text for a row without one.
        int line = int(description.count('\n')) + 1;
        int column = 1;
        if (!badLine.isEmpty()) {
            const qsizetype lineStart = description.indexOf(badLine);
            // The position of the error is worked out from the text itself, so an edit that missed
            // its target has to be caught here. Otherwise the row would compare against a
            // meaningless place.
            QVERIFY2(lineStart >= 0, "the row's edit was not applied");
            line = int(description.left(lineStart).count('\n')) + 1;
            // Adds the token's offset in the line to the line's indent, then 1 because columns
            // count from 1. For "      Width = 'wide'" that is 8 + 6 + 1 = 15. On the first line
            // no break precedes it, so lastIndexOf gives -1 and the line starts at 0: TPopupForm
            // is then at 17 + 0 + 1 = 18.
            column = int(badLine.indexOf(badToken) + lineStart -
                         (description.lastIndexOf('\n', lineStart) + 1)) +
                     1;
        }

        // If the probe had not been put into the text, a count of zero below would prove nothing.
        QVERIFY(description.isEmpty() || description.contains("object Probe1: TProbe"));
        bool refused = false;
        try {
            // The constructor throws, so there is no window here to delete afterwards. Whatever it
            // had already built must be gone by the time the exception reaches the handler.
            TMainForm broken(description, QStringLiteral("template.form"));
            QFAIL("the malformed description was accepted");
        } catch (const EFormError& error) {
            refused = true;
            QCOMPARE(error.fileName(), QString("template.form"));
            QCOMPARE(error.line(), line);
            QCOMPARE(error.column(), column);
            const QString what = QString::fromUtf8(error.what());
            // The exception's text puts file, line and column in front of the message, in the form
            // "file:line:column: ". That makes the place visible even where only what() is logged.
            QVERIFY2(what.startsWith(QStringLiteral("template.form:%1:%2: ").arg(line).arg(column)),
                     qPrintable(what));
            QVERIFY2(error.message().contains(message), qPrintable(error.message()));
        }
        QVERIFY(refused);
        // Checks the traces a half-built window could leave: its components, its entry among the
        // forms, its claim to be the main form, a top-level widget and an idle handler. The last
        // would otherwise call into a destroyed object.
        QCOMPARE(TProbe::alive, 0);
        QVERIFY(platform::screen::forms().isEmpty());
        QVERIFY(!platform::screen::mainForm());
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
        QVERIFY(!TApplication::hasOnIdle());
        // Without the fault the probe is made and lives with its window.
        {
            // The counterpart to the refusals: the same probed text without the error has to
            // produce a probe. This shows that the zero above comes from cleaning up and not from
            // a probe that is never created.
            TMainForm sound(probedTemplate(), QStringLiteral("template.form"));
            QCOMPARE(TProbe::alive, 1);
            QVERIFY(sound.BoardImage1 && sound.SetSup);
            // This window also set an idle handler when it was created. It is removed before the
            // window goes out of scope, so that nothing is left to run for it.
            TApplication::setOnIdle({});
        }
        QCOMPARE(TProbe::alive, 0);
    }

    // ---- The board content ----

    void highlights_data() {
        // The bounds are relative to the board, not to the window. The type decides the heading:
        // htOptions goes under "&Options" and htSettings under "&Settings". In these rows the
        // entry's name is the title without spaces and slashes, followed by 1, so "Header 1" gives
        // "Header11".
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<THighlightType>("type");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("headingCaption");
        QTest::addColumn<QString>("entryName");
        QTest::newRow("PCI104Highlight")
            << "PCI104Highlight" << QRect(128, 24, 353, 57) << htOptions << "PCI104Panel"
            << "PCI/104 Connector"
            << "&Options"
            << "PCI104Connector1";
        QTest::newRow("PC104Highlight")
            << "PC104Highlight" << QRect(72, 472, 473, 65) << htOptions << "PC104Panel"
            << "PC/104 Connector"
            << "&Options"
            << "PC104Connector1";
        QTest::newRow("header1highlight")
            << "header1highlight" << QRect(504, 104, 97, 305) << htOptions << "Header1Panel"
            << "Header 1"
            << "&Options"
            << "Header11";
        QTest::newRow("header2highlight")
            << "header2highlight" << QRect(8, 120, 81, 289) << htOptions << "Header2Panel"
            << "Header 2"
            << "&Options"
            << "Header21";
        QTest::newRow("dipSwitchHighlight")
            << "dipSwitchHighlight" << QRect(416, 96, 33, 25) << htSettings << "switchPanel"
            << "Dip Switches"
            << "&Settings"
            << "DipSwitches1";
    }
    void highlights() {
        QFETCH(QString, name);
        QFETCH(QRect, bounds);
        QFETCH(THighlightType, type);
        QFETCH(QString, panel);
        QFETCH(QString, title);
        QFETCH(QString, headingCaption);
        QFETCH(QString, entryName);
        TBoardHighlight* h = highlight(name);
        QVERIFY(h);
        QVERIFY(platform::hasClassName(h, "TBoardHighlight"));
        QCOMPARE(h->parentWidget(), form->BoardImage1);
        QCOMPARE(h->geometry(), bounds);
        QCOMPARE(h->HighlightType(), type);
        QCOMPARE(h->RadioPanel(), component<TRadioPanel>(panel));
        // The comparison above would also pass if both sides were null, so the panel is checked to
        // exist.
        QVERIFY(h->RadioPanel());
        QCOMPARE(h->Title(), title);
        QCOMPARE(h->PopupCaption(), title);
        QVERIFY(h->CreatePopup());
        QVERIFY(h->Visible());
        // The description gives the rings no handlers of their own, so hovering and opening popups
        // has to be built into the ring itself.
        QVERIFY(!h->OnClick().assigned() && !h->OnMouseDown().assigned());
        // The popup is not made with the ring; it comes the first time it is needed. Tests rely on
        // this to tell a ring that was never opened from one that was opened and closed.
        QVERIFY(!h->PopupWindow());

        QVERIFY(showAndPaint());
        QCOMPARE(h->geometry(), bounds); // the rings move with the board, not within it
        QCOMPARE(h->BoardMenu(), form->MainMenu1);
        TMenuItem* item = entry(headingCaption, title);
        QVERIFY(item);
        QCOMPARE(item->objectName(), entryName);
        QCOMPARE(platform::owner(item), form.data());
        QVERIFY(!item->Checked());
        // The click goes straight to the ring and not to the form, so the window needs no handler
        // for any of these entries.
        QCOMPARE(item->OnClick().receiver.data(), h);
        QCOMPARE(item->OnClick().method, QByteArray("MenuItemClick"));
    }

    void ringsPaintInDeclaredOrderAndTheWalkStartsAtTheSwitch() {
        QList<QObject*> rings;
        // Qt keeps child widgets in stacking order, lowest first, so this list is also the order
        // in which the rings are drawn. Other children of the board are skipped.
        for (QObject* child : form->BoardImage1->children()) {
            if (platform::hasClassName(child, "TBoardHighlight"))
                rings << child;
        }
        QCOMPARE(rings, QList<QObject*>({form->PCI104Highlight, form->PC104Highlight,
                                         form->header1highlight, form->header2highlight,
                                         form->dipSwitchHighlight}));
        // First is a property of its own and does not follow from the order: the switch is
        // declared last but is where the walk begins.
        QCOMPARE(form->BoardImage1->First(), form->dipSwitchHighlight);
    }

    void menuEntriesInOrder() {
        QVERIFY(showAndPaint());
        QCOMPARE(captions(heading("&Settings")), QStringList{"Dip Switches"});
        QCOMPARE(names(heading("&Settings")), QStringList{"DipSwitches1"});
        // The entries follow the order in which the rings are declared. The Next and Previous
        // buttons go through them in the same order, so moving a ring in the description changes
        // both.
        QCOMPARE(captions(heading("&Options")),
                 QStringList({"PCI/104 Connector", "PC/104 Connector", "Header 1", "Header 2"}));
        QCOMPARE(names(heading("&Options")),
                 QStringList({"PCI104Connector1", "PC104Connector1", "Header11", "Header21"}));
        QCOMPARE(heading("&Settings")->objectName(), QString("Settings1"));
        QCOMPARE(heading("&Options")->objectName(), QString("Options1"));
        // A heading appears only when some ring needs it. The five rings are of the options and
        // settings types, so none brings in this one.
        QVERIFY(!heading("&Calibration"));
    }

    void panels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<int>("tabOrder");
        QTest::addColumn<QString>("text");
        QTest::newRow("PCI104Panel") << "PCI104Panel" << QRect(584, 16, 233, 9) << 1
                                     << "This is the PCI/104 connector for the board";
        QTest::newRow("PC104Panel")
            << "PC104Panel" << QRect(640, 600, 201, 9) << 2
            << "This is the PC/104 pass through connector. Any signal passing through this "
               "connector is ignored by the board.";
        QTest::newRow("Header1Panel")
            << "Header1Panel" << QRect(736, 240, 201, 9) << 3
            << "This is the connector for Ports A through D on the board. For more information "
               "please see the manual.";
        QTest::newRow("Header2Panel")
            << "Header2Panel" << QRect(0, 120, 233, 9) << 4
            << "This is the connector for Ports E through H on the board. For more information "
               "please see the manual.";
        QTest::newRow("switchPanel")
            << "switchPanel" << QRect(24, 304, 313, 97) << 5
            << "The DIP switch MUST be set to reflect the board's position relative to the "
               "processor board. For more information please see the manual.";
    }
    void panels() {
        QFETCH(QString, name);
        QFETCH(QRect, bounds);
        QFETCH(int, tabOrder);
        QFETCH(QString, text);
        // The window has to be shown before the panels are found invisible, because a widget
        // inside an unshown window is never visible and the check would pass for nothing.
        QVERIFY(showAndPaint());
        auto* panel = component<TRadioPanel>(name);
        QVERIFY(panel);
        QVERIFY(platform::hasClassName(panel, "TRadioPanel"));
        QCOMPARE(panel->parentWidget(), form->client());
        // Visible() is the property from the description, and isVisible() is what Qt really shows.
        // Both are checked because a panel could be marked hidden and still be on view.
        QVERIFY(!panel->Visible());
        QVERIFY(!panel->isVisible());
        // A panel's declared place is never seen in the window itself, but it is not idle data:
        // the popup opens there, moved along with the board.
        QCOMPARE(panel->geometry(), bounds);
        QCOMPARE(panel->TabOrder(), tabOrder);
        QCOMPARE(panel->Lines(), QStringList{text});
        QCOMPARE(panel->MemoHeight(), 58);
        QCOMPARE(panel->FinalAnchors(), platform::TAnchors(platform::akLeft | platform::akTop));
        QCOMPARE(panel->BevelOuter(), platform::bvNone);
        QVERIFY(!panel->IsInPopup());
        // Just the direct children count, since a combo box may contain widgets of its own. The
        // switch panel is the one panel that holds controls; the others carry nothing but their
        // text.
        QList<QWidget*> inside = panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        if (panel == form->switchPanel)
            QCOMPARE(inside, QList<QWidget*>({form->DipSwitch1, form->ComboBox1}));
        else
            QVERIFY(inside.isEmpty());
    }

    void switchAndPositionListAsDeclared() {
        TDipSwitch* dip = form->DipSwitch1;
        TComboBox* combo = form->ComboBox1;
        QCOMPARE(dip->parentWidget(), form->switchPanel);
        QCOMPARE(dip->geometry(), QRect(24, 24, 41, 41));
        QCOMPARE(dip->Orientation(), TDipSwitch::otLeft);
        QCOMPARE(dip->NumSwitches(), quint8(2));
        QCOMPARE(dip->Value(), quint32(0));
        QCOMPARE(dip->BinaryValueStr(), QString("00"));
        // Unlike the rings, the switch and the list report to the form. The form's two handlers
        // keep them in step, each one updating the other.
        QCOMPARE(dip->OnMouseDown().receiver.data(), form.data());
        QCOMPARE(dip->OnMouseDown().method, QByteArray("DipSwitch1MouseDown"));

        QCOMPARE(combo->parentWidget(), form->switchPanel);
        QCOMPARE(combo->geometry(), QRect(72, 32, 225, 21));
        QCOMPARE(combo->ItemHeight(), 13);
        QCOMPARE(combo->TabOrder(), 0);
        QCOMPARE(combo->Style(), platform::csDropDown);
        QVERIFY(combo->isEditable());
        // An item's index equals the switch value, but its number has the two bits swapped: index
        // 1 is binary 01 and reads "Position 2", while index 2 is binary 10 and reads "Position
        // 1". Sorting this list would set the switch wrongly.
        QCOMPARE(combo->Items(),
                 QStringList({Position0, "Position 2", "Position 1", "Position 3"}));
        QCOMPARE(combo->Text(), Position0);
        QCOMPARE(combo->ItemIndex(), 0);
        QCOMPARE(combo->OnChange().receiver.data(), form.data());
        QCOMPARE(combo->OnChange().method, QByteArray("ComboBox1Change"));
    }

    // ---- The rings and their popups ----

    void hoveringARingOpensItsPopup_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("panelName");
        QTest::addColumn<bool>("holdsSwitch");
        // Where on the ring the mouse rests: its centre, or for the right-hand header, whose
        // popup opens over the ring's middle, near its top end.
        QTest::addColumn<QPoint>("hoverAt");
        QTest::newRow("PCI/104 Connector") << "PCI104Highlight"
                                           << "PCI104Panel" << false << QPoint(176, 28);
        QTest::newRow("PC/104 Connector") << "PC104Highlight"
                                          << "PC104Panel" << false << QPoint(236, 32);
        // The centre would be (48, 152). The panel's declared place (736, 240) moves with the
        // board by (-34, 85) to (702, 325), and keeping the popup on the 800 pixel wide screen
        // pushes it left over the ring.
        QTest::newRow("Header 1") << "header1highlight"
                                  << "Header1Panel" << false << QPoint(48, 24);
        QTest::newRow("Header 2") << "header2highlight"
                                  << "Header2Panel" << false << QPoint(40, 144);
        QTest::newRow("Dip Switches") << "dipSwitchHighlight"
                                      << "switchPanel" << true << QPoint(16, 12);
    }
    void hoveringARingOpensItsPopup() {
        QFETCH(QString, name);
        QFETCH(QString, panelName);
        QFETCH(bool, holdsSwitch);
        QFETCH(QPoint, hoverAt);
        QVERIFY(showAndPaint());
        TBoardHighlight* h = highlight(name);
        auto* panel = component<TRadioPanel>(panelName);
        // The text and the place are read before the hover, because the panel is moved into the
        // popup when that opens and its position then becomes (0, 0).
        const QString text = panel->Lines().value(0);
        const QPoint panelPlace = panel->pos();
        const QPoint boardMoved = form->BoardImage1->pos() - QPoint(form->BoardImage1->DesignLeft(),
                                                                    form->BoardImage1->DesignTop());

        // Moves the real cursor, so the ring learns of it through the window system like any
        // user's mouse. That takes a moment, hence the waiting checks that follow.
        QCursor::setPos(h->mapToGlobal(hoverAt));
        QTRY_VERIFY(visiblePopup(h));
        QVERIFY(h->IsLit());
        QTRY_VERIFY(h->IsActive());
        TPopupForm* popup = h->PopupWindow();
        // A popup opening under the mouse is another case: the ring is then left for the popup.
        QVERIFY2(!popup->frameGeometry().contains(QCursor::pos()),
                 "the popup opened under the mouse");
        // A popup opened by hovering is not pinned and closes when the mouse leaves. Opening it
        // from the menu pins it, which other tests use to keep it in place.
        QVERIFY(!h->IsPinned());
        QCOMPARE(popup->Caption(), h->Title());
        QCOMPARE(popup->Tag(), int(h->HighlightType()));
        QCOMPARE(popup->Highlight(), h);

        // Its corner goes where the panel was declared, moved as far as the board moved,
        // and the window stays on the screen.
        const QSize screen = platform::screen::size();
        const QPoint place = panelPlace + boardMoved;
        // With a shift of (-34, 85), Header2Panel at (0, 120) would go to (-34, 205), and the
        // lower bound brings it to the left edge at 0. PCI104Panel at (584, 16) goes to (550,
        // 101), or further left if its popup would pass the right edge.
        QCOMPARE(popup->Left(), qBound(0, place.x(), screen.width() - popup->Width()));
        QCOMPARE(popup->Top(), qBound(0, place.y(), screen.height() - popup->Height()));

        // The panel's one line of text in the memo, the panel on top.
        auto* memo = popup->findChild<QPlainTextEdit*>("StatusMemo");
        QVERIFY(memo);
        QCOMPARE(lines(memo), QStringList{text});
        // The panel itself is moved into the popup and not copied, so the controls on it are the
        // same objects as before and keep their state.
        QCOMPARE(panel->parentWidget(), popup->client());
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->pos(), QPoint(0, 0));
        QList<QWidget*> own = popup->client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QStringList ownNames;
        for (const QWidget* w : own)
            ownNames << w->objectName();
        // Both lists are sorted because the set of children matters here, not the order in which
        // they were made.
        ownNames.sort();
        QStringList expected = {"DoneButton",     "NextButton", "PopupStatus",
                                "PreviousButton", "StatusMemo", panelName};
        expected.sort();
        QCOMPARE(ownNames, expected);
        const QList<QWidget*> inside = panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        if (holdsSwitch) {
            // The switch and the list travel with their panel and must stay its direct children.
            // They were hidden with it in the main window and become visible only here.
            QCOMPARE(inside, QList<QWidget*>({form->DipSwitch1, form->ComboBox1}));
            QVERIFY(form->DipSwitch1->isVisible());
            QVERIFY(form->ComboBox1->isVisible());
            QCOMPARE(form->ComboBox1->currentText(), Position0);
        } else {
            QVERIFY(inside.isEmpty());
        }

        // Leaving the ring for anywhere but the popup closes it again.
        QCursor::setPos(fixture::MainWindowRestingCursor);
        QTRY_VERIFY(!popup->isVisible());
        QVERIFY(!h->IsLit());
        QCOMPARE(h->PopupWindow(), popup); // hidden, kept for the next time
        QVERIFY(boxes.isEmpty());
    }

    void switchPressesStepThroughThePositions_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }
    void switchPressesStepThroughThePositions() {
        QFETCH(Qt::MouseButton, button);
        QVERIFY(showAndPaint());
        // Opening from the menu pins the popup, so the test does not depend on where the mouse is.
        entry("&Settings", "Dip Switches")->action()->trigger();
        TBoardHighlight* h = form->dipSwitchHighlight;
        QVERIFY(visiblePopup(h));
        QVERIFY(h->IsPinned());
        TDipSwitch* dip = form->DipSwitch1;
        QVERIFY(dip->isVisible());
        // The value counts up by one and returns to 0 after 3, since two switches have four
        // states. The texts follow the list's order, which is why "Position 2" comes before
        // "Position 1".
        const QList<std::pair<quint32, QString>> steps = {
            {1, "Position 2"}, {2, "Position 1"}, {3, "Position 3"}, {0, Position0}};
        for (const auto& [value, text] : steps) {
            QTest::mouseClick(dip, button, {}, QPoint(20, 20));
            QCOMPARE(dip->Value(), value);
            QCOMPARE(form->ComboBox1->currentText(), text);
            QCOMPARE(form->ComboBox1->ItemIndex(), int(value));
        }
        QVERIFY(visiblePopup(h));
        QVERIFY(boxes.isEmpty());
        // A double-click is two presses, also where its second press comes as the
        // double-click alone (X11).
        QTest::mouseClick(dip, button, {}, QPoint(20, 20));
        QTest::mouseDClick(dip, button, {}, QPoint(20, 20));
        QTest::mouseRelease(dip, button, {}, QPoint(20, 20));
        QCOMPARE(dip->Value(), 2u);
        QCOMPARE(form->ComboBox1->currentText(), "Position 1");
    }

    void choosingAPositionSetsTheSwitch_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QString>("bits");
        QTest::newRow("Position 0") << 0 << Position0 << 0u << "00";
        QTest::newRow("Position 2") << 1 << "Position 2" << 1u << "01";
        QTest::newRow("Position 1") << 2 << "Position 1" << 2u << "10";
        QTest::newRow("Position 3") << 3 << "Position 3" << 3u << "11";
    }
    void choosingAPositionSetsTheSwitch() {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(quint32, value);
        QFETCH(QString, bits);
        QVERIFY(showAndPaint());
        entry("&Settings", "Dip Switches")->action()->trigger();
        TComboBox* combo = form->ComboBox1;
        QVERIFY(combo->isVisible());
        // The arrow keys choose like the list does, one item at a time: down to the last
        // position, then back up to the row's.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(form->DipSwitch1->Value(), 3u);
        for (int i = 3; i > index; --i)
            QTest::keyClick(combo, Qt::Key_Up);
        QCOMPARE(combo->currentText(), text);
        QCOMPARE(combo->ItemIndex(), index);
        QCOMPARE(form->DipSwitch1->Value(), value);
        // The bits are written with the highest first and padded to the number of switches, so 1
        // reads "01" and not "1".
        QCOMPARE(form->DipSwitch1->BinaryValueStr(), bits);
    }

    void typedText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<quint32>("value");
        // Text that matches no item gives the value 3, the same as "Position 3". An empty field
        // counts as no match too, and letter case matters, so "position 2" is not an item.
        QTest::newRow("no item") << "Position 9" << 3u;
        QTest::newRow("lower case") << "position 2" << 3u;
        QTest::newRow("emptied") << "" << 3u;
        QTest::newRow("an item") << "Position 2" << 1u;
    }
    void typedText() {
        QFETCH(QString, typed);
        QFETCH(quint32, value);
        QVERIFY(showAndPaint());
        entry("&Settings", "Dip Switches")->action()->trigger();
        TComboBox* combo = form->ComboBox1;
        // Start from "Position 1", so that every row changes the switch.
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(form->DipSwitch1->Value(), 2u);
        // Selecting everything makes the first key replace the old text. An empty row needs a real
        // Backspace, because typing an empty string sends no key and would leave the text as it
        // was.
        combo->lineEdit()->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
        else
            QTest::keyClicks(combo->lineEdit(), typed);
        QCOMPARE(form->DipSwitch1->Value(), value);
        // A value of 3 reached by unmatched text leaves no item selected, so the index is -1.
        // Index and value agree only for text that matches an item, as for "Position 2", where
        // both are 1.
        QCOMPARE(combo->ItemIndex(), value == 3u ? -1 : int(value));
    }

    void entryOpensPinsAndDoneCloses_data() {
        QTest::addColumn<QString>("headingCaption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("Dip Switches") << "&Settings"
                                      << "Dip Switches"
                                      << "dipSwitchHighlight";
        QTest::newRow("PCI/104 Connector") << "&Options"
                                           << "PCI/104 Connector"
                                           << "PCI104Highlight";
        QTest::newRow("PC/104 Connector") << "&Options"
                                          << "PC/104 Connector"
                                          << "PC104Highlight";
        QTest::newRow("Header 1") << "&Options"
                                  << "Header 1"
                                  << "header1highlight";
        QTest::newRow("Header 2") << "&Options"
                                  << "Header 2"
                                  << "header2highlight";
    }
    void entryOpensPinsAndDoneCloses() {
        QFETCH(QString, headingCaption);
        QFETCH(QString, title);
        QFETCH(QString, name);
        QVERIFY(showAndPaint());
        TMenuItem* item = entry(headingCaption, title);
        TBoardHighlight* h = highlight(name);
        item->action()->trigger();
        // Not a waiting check: the popup has to be open as soon as the entry's action returns.
        // Whether it is the active window is up to the window system, so that check waits further
        // down.
        QVERIFY(visiblePopup(h));
        QVERIFY(h->IsPinned());
        QVERIFY(h->IsLit());
        QVERIFY(item->Checked());
        QVERIFY(item->action()->isChecked());
        QTRY_VERIFY(h->IsActive());

        QTest::mouseClick(button(h, "DoneButton"), Qt::LeftButton);
        // Done must undo each sign of the open state, or the menu would keep a tick for a closed
        // popup. The popup object itself stays, which is why it can still be asked here.
        QVERIFY(!h->PopupWindow()->isVisible());
        QVERIFY(!item->Checked());
        QVERIFY(!item->action()->isChecked());
        QVERIFY(!h->IsLit());
        // The entry opens it again.
        item->action()->trigger();
        QVERIFY(visiblePopup(h));
        QVERIFY(item->Checked());
    }

    // Both rows begin at the first option and take four steps, so each visits the four rings and
    // ends where it began. This covers the wrap at either end: forward from the last ring to the
    // first, and backward from the first to the last.
    void walkThroughTheOptions_data() {
        QTest::addColumn<QByteArray>("buttonName");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("Next") << QByteArray("NextButton")
                              << QStringList({"PCI104Highlight", "PC104Highlight",
                                              "header1highlight", "header2highlight",
                                              "PCI104Highlight"});
        QTest::newRow("Previous") << QByteArray("PreviousButton")
                                  << QStringList({"PCI104Highlight", "header2highlight",
                                                  "header1highlight", "PC104Highlight",
                                                  "PCI104Highlight"});
    }
    void walkThroughTheOptions() {
        QFETCH(QByteArray, buttonName);
        QFETCH(QStringList, order);
        QVERIFY(showAndPaint());
        const QList<TBoardHighlight*> options = {form->PCI104Highlight, form->PC104Highlight,
                                                 form->header1highlight, form->header2highlight};
        entry("&Options", "PCI/104 Connector")->action()->trigger();
        for (int step = 0; step < order.size(); ++step) {
            TBoardHighlight* current = highlight(order[step]);
            // All four options are looked at after each step, so a popup that stays open behind
            // the new one, or a tick or light left on, is found at once.
            for (TBoardHighlight* h : options) {
                const bool open = h == current;
                TMenuItem* item = entry("&Options", h->Title());
                QVERIFY2(visiblePopup(h) == open, qPrintable(h->Title()));
                QVERIFY2(item->Checked() == open, qPrintable(h->Title()));
                QVERIFY2(h->IsLit() == open, qPrintable(h->Title()));
            }
            QVERIFY(current->IsPinned());
            // The walk stays among the Options entries.
            QVERIFY(!form->dipSwitchHighlight->PopupWindow());
            QVERIFY(!entry("&Settings", "Dip Switches")->Checked());
            // The last stop is only checked; pressing again would go past the listed order.
            if (step + 1 < order.size())
                QTest::mouseClick(button(current, buttonName.constData()), Qt::LeftButton);
        }
        QVERIFY(boxes.isEmpty());
    }

    // ---- The setup supporter's part ----

    void firstIdleMomentBuildsTheHeaderAndNoCardList() {
        QVERIFY(showAndPaint());
        // Showing and painting alone must not set the supporter off. The header comes from the
        // idle handler, which the fixture runs on the next line.
        QVERIFY(!form->SetSup->HeaderLabel());
        QVERIFY(runFirstIdle());
        QLabel* header = form->SetSup->HeaderLabel();
        QVERIFY(header);
        QCOMPARE(header->text(), QString("TQ-SERIO-X Series Settings Program"));
        QCOMPARE(header->parentWidget(), form->client());
        // The label is created in code, but the form owns it like a declared component, so it is
        // destroyed with the window.
        QCOMPARE(platform::owner(header), form.data());
        QTRY_COMPARE(header->pos(), QPoint(0, 0));
        QCOMPARE(header->width(), form->ClientWidth());
        // Beneath the board, which covers it on a screen too low for both.
        const QObjectList stack = form->client()->children();
        // Qt draws earlier children first, so a smaller index means further down. Both are direct
        // children of the client area, which makes the two indexes comparable.
        QVERIFY(stack.indexOf(header) < stack.indexOf(form->BoardImage1));
        // No card list: no window, no "Display ... Cards Installed" item.
        QVERIFY(!form->SetSup->PCIForm());
        QCOMPARE(captions(form->File1), FileEntries);
        // The item could belong to the form or to the File menu, so both are searched.
        QVERIFY(!platform::findComponent(form, "DisplayPCI"));
        QVERIFY(!platform::findComponent(form->File1, "DisplayPCI"));
        for (const TForm* f : platform::screen::forms())
            QVERIFY2(!platform::hasClassName(f, "TPCIForm"), qPrintable(f->Caption()));
        QVERIFY(!formCaptions().contains("TQ-SERIO-X Cards installed"));
        QCOMPARE(captions(form->MainMenu1->Items()),
                 QStringList({"&File", "&Settings", "&Options", "&Help"}));
        QVERIFY(boxes.isEmpty());
    }

    void helpOpensByItselfAndStartOpensTheSwitch() {
        QVERIFY(showAndPaint());
        QVERIFY(runFirstIdle());
        THelpForm* help = form->SetSup->HelpForm();
        QVERIFY(help);
        // The help window exists right after the idle moment but is shown a little later, so its
        // visibility is waited for.
        QTRY_VERIFY(help->isVisible());
        QCOMPARE(help->Caption(), QString("Instructions for Settings utility"));
        // Centred over the main window, which fills the 800 x 800 screen: the outer size,
        // 305 x 138 inside borders of 4 and a caption of 19, gives (800 - 313) / 2 and
        // (800 - 165) / 2. Centring the client size instead would give (247, 331).
        QCOMPARE(form->frameGeometry(), QRect(0, 0, 800, 800));
        QCOMPARE(QSize(help->Width(), help->Height()), QSize(313, 165));
        QCOMPARE(help->pos(), QPoint(243, 317));

        // Start hides the help and opens the ring that the board's First property names. It does
        // so as the menu entry would, pinned and with the entry ticked.
        QTest::mouseClick(help->StartButton, Qt::LeftButton);
        QVERIFY(!help->isVisible());
        TBoardHighlight* dip = form->dipSwitchHighlight;
        QVERIFY(visiblePopup(dip));
        QVERIFY(dip->IsPinned());
        QVERIFY(dip->IsLit());
        QVERIFY(entry("&Settings", "Dip Switches")->Checked());
        QTRY_VERIFY(dip->IsActive());
        QVERIFY(form->DipSwitch1->isVisible());
        // Nothing else opened.
        for (TBoardHighlight* h : {form->PCI104Highlight, form->PC104Highlight,
                                   form->header1highlight, form->header2highlight})
            QVERIFY(!h->PopupWindow());
        QVERIFY(boxes.isEmpty());
    }

    void howToUseShowsTheHelpAgain_data() {
        QTest::addColumn<bool>("byStart");
        QTest::newRow("after Start") << true;
        QTest::newRow("after its close box") << false;
    }
    void howToUseShowsTheHelpAgain() {
        QFETCH(bool, byStart);
        QVERIFY(startUp());
        THelpForm* help = form->SetSup->HelpForm();
        TBoardHighlight* dip = form->dipSwitchHighlight;
        // The two rows leave the help window in different ways: Start also opens the switch's
        // popup, which has to be closed before the walk can begin anew, while the close box opens
        // nothing.
        if (byStart) {
            QTest::mouseClick(help->StartButton, Qt::LeftButton);
            QVERIFY(visiblePopup(dip));
            QTest::mouseClick(button(dip, "DoneButton"), Qt::LeftButton);
            QVERIFY(!visiblePopup(dip));
        } else {
            help->close();
        }
        QVERIFY(!help->isVisible());
        form->Howtousethisprogram1->action()->trigger();
        QVERIFY(help->isVisible());
        QCOMPARE(form->SetSup->HelpForm(), help); // the same window, not a new one
        // Guards against a second help window being made beside the hidden one. The count of "Dip
        // Switches" at the end does the same for the popup, which is opened twice in the row after
        // Start.
        QCOMPARE(formCaptions().count("Instructions for Settings utility"), 1);
        // Its Start begins the walk-through again.
        QTest::mouseClick(help->StartButton, Qt::LeftButton);
        QVERIFY(!help->isVisible());
        QVERIFY(visiblePopup(dip));
        QVERIFY(dip->IsPinned());
        QVERIFY(entry("&Settings", "Dip Switches")->Checked());
        QCOMPARE(formCaptions().count("Dip Switches"), 1);
    }

    void technicalSupportWindow() {
        QVERIFY(startUp());
        TTechForm* tech = form->SetSup->TechForm();
        QVERIFY(tech);
        // Built together with the help window at the first idle moment, but kept hidden until its
        // menu item is picked.
        QVERIFY(!tech->isVisible());
        form->TechnicalSupport1->action()->trigger();
        QVERIFY(tech->isVisible());
        QCOMPARE(tech->Caption(), QString("Technical Support"));
        const QString text = tech->TechMemo->toPlainText();
        QCOMPARE(text.count("Kelvane"), 2);
        const QString callHow = form->SetSup->CallHow();
        // An empty phrase would still let the sentence below be found, with a gap in it, so the
        // phrase has to be checked by itself.
        QVERIFY(!callHow.isEmpty());
        QVERIFY2(
            text.contains("You can call us " + callHow + " for any of your product questions."),
            qPrintable(text));
        // Close hides it; the menu shows it again.
        QTest::mouseClick(tech->CloseButton, Qt::LeftButton);
        QVERIFY(!tech->isVisible());
        form->TechnicalSupport1->action()->trigger();
        QVERIFY(tech->isVisible());
    }

    void pickingAnOpenWindowsItemLeavesItWhereItIs_data() {
        QTest::addColumn<bool>("pickHelp");
        QTest::newRow("H&ow to use this program") << true;
        QTest::newRow("&Technical Support") << false;
    }
    void pickingAnOpenWindowsItemLeavesItWhereItIs() {
        QFETCH(bool, pickHelp);
        QVERIFY(startUp());
        THelpForm* help = form->SetSup->HelpForm();
        TTechForm* tech = form->SetSup->TechForm();
        // The two window classes are unrelated pointers to the compiler, so one side is cast to
        // their common base to give the expression a type.
        TForm* picked = pickHelp ? static_cast<TForm*>(help) : tech;
        TForm* other = pickHelp ? static_cast<TForm*>(tech) : help;
        QAction* action =
            (pickHelp ? form->Howtousethisprogram1 : form->TechnicalSupport1)->action();
        // Both open, the picked one moved by the user, the other one active.
        form->TechnicalSupport1->action()->trigger();
        QVERIFY(help->isVisible() && tech->isVisible());
        // Moved away from its centred place, so that a menu action which centred the window again
        // would be noticed.
        picked->move(40, 50);
        other->activateWindow();
        // The other window has to be active before the action is triggered. If the picked one were
        // active already, an unwanted activation would cause no change and go unseen.
        QTRY_COMPARE(QApplication::activeWindow(), other);
        const QRect place = picked->geometry();

        // Activations arrive through the event queue, in the order they were asked for. Asking
        // for the main window's after the action and waiting for it lets through any
        // activation the action asked for; the main window's must be the only one.
        QList<QWindow*> activated;
        const QMetaObject::Connection watch =
            connect(qApp, &QGuiApplication::focusWindowChanged,
                    [&activated](QWindow* window) { activated.append(window); });
        action->trigger();
        QVERIFY(picked->isVisible());
        QCOMPARE(picked->geometry(), place);
        QVERIFY(other->isVisible());
        form->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), form.data());
        // Stops recording while the list the lambda refers to still exists, and before anything
        // later can add to it.
        disconnect(watch);
        QCOMPARE(activated, QList<QWindow*>{form->windowHandle()});
        QCOMPARE(picked->geometry(), place);
    }

    void helpItemsDoNothingBeforeTheFirstIdleMoment() {
        QVERIFY(showAndPaint());
        QVERIFY(TApplication::hasOnIdle());
        form->Howtousethisprogram1->action()->trigger();
        form->TechnicalSupport1->action()->trigger();
        QVERIFY(!form->SetSup->HelpForm());
        QVERIFY(!form->SetSup->TechForm());
        // Comparing the whole list shows that the early clicks created no window of any kind, not
        // just that these two are missing.
        QCOMPARE(platform::screen::forms(), QList<TForm*>{form.data()});
        QVERIFY(boxes.isEmpty());
        // The windows come at the first idle moment; the early click showed none of them.
        QVERIFY(runFirstIdle());
        QVERIFY(form->SetSup->TechForm());
        QVERIFY(!form->SetSup->TechForm()->isVisible());
        QTRY_VERIFY(form->SetSup->HelpForm()->isVisible());
        // Checked again after waiting for the help window, so that an early click that was
        // remembered and carried out late would be seen.
        QVERIFY(!form->SetSup->TechForm()->isVisible());
    }
};

// Written out because the tests need a TApplication and not the plain QApplication that Qt Test's
// own macro would create. It has to exist before any widget does and to outlive the test object,
// which the order of the declarations ensures.
int main(int argc, char** argv) {
    TApplication app(argc, argv);
    TestMainWindow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
