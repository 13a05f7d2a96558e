#include "Align.h"
#include "Anchors.h"
#include "Component.h"
#include "Dialogs.h"
#include "Screen.h"
#include "TApplication.h"
#include "TComboBox.h"
#include "TControl.h"
#include "TFont.h"
#include "TForm.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "seamguard.h"
#include "windowfixture.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAction>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

// The ink of `text` drawn in `font` on white, as the font engine draws it (a face emboldened
// by the engine included): the sum of the darkening, in pixels. Ratios of it compare weights;
// no single glyph's pixels count.
double ink(const QFont& font, const QString& text) {
    const QSize size(QFontMetrics(font).horizontalAdvance(text) + 40,
                     QFontMetrics(font).height() + 20);
    QImage image(size, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(20, 10 + QFontMetrics(font).ascent(), text);
    }
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            sum += (255 - line[x]) / 255.0;
    }
    return sum;
}

// Receives events fired by controls, for the tests below.
class Receiver : public QObject {
    Q_OBJECT
public:
    QList<QObject*> senders;
    int itemIndexSeen = -2;
public slots:
    void changed(QObject* sender) {
        senders << sender;
        if (auto* box = qobject_cast<TComboBox*>(sender))
            itemIndexSeen = box->ItemIndex();
    }
};

// Writes down the mouse events of a control in the order they come.
class MouseLog : public QObject {
    Q_OBJECT
public:
    QStringList events;
public slots:
    void Click(QObject*) { events << "click"; }
    void DblClick(QObject*) { events << "double"; }
    void Down(QObject*, int, int, int, int) { events << "down"; }
    void Up(QObject*, int, int, int, int) { events << "up"; }
};

// The captions of a menu bar's headings, in order.
QStringList barHeadings(const QMenuBar* bar) {
    QStringList captions;
    for (QAction* a : bar->actions())
        captions << a->text();
    return captions;
}

// Adds a heading to a menu at its first paint, as the board's rings do.
class HeadingAtFirstPaint : public TControl {
public:
    using TControl::TControl;
    TMainMenu* menu = nullptr;
    TMenuItem* heading = nullptr;

protected:
    void Paint(QPainter&) override {
        if (heading)
            menu->Items()->Insert(1, std::exchange(heading, nullptr));
    }
};

// Counts the paints a widget gets.
class PaintCount : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

class TestPlatform : public QObject {
    Q_OBJECT
    // The seams a test may have set; an idle handler may hold references to its locals.
    std::optional<fixture::SeamGuard> seams;

private slots:
    void init() { seams.emplace(); }
    void cleanup() {
        const auto widgets = QApplication::topLevelWidgets();
        for (QWidget* w : widgets)
            delete w;
        seams.reset();
    }

    void numberedNamesSkipTakenOnesIgnoringCase() {
        QObject owner;
        auto* a = new QObject;
        a->setObjectName("options1");
        platform::setOwner(a, &owner);
        QCOMPARE(platform::uniqueName(&owner, "Options"), QString("Options2"));
        QCOMPARE(platform::findComponent(&owner, "OPTIONS1"), a);
        delete a;
        QCOMPARE(platform::uniqueName(&owner, "Options"), QString("Options1"));
    }

    void ownerDestroysWhatItOwnsUnlessItWentFirst() {
        auto* owner = new QObject;
        QPointer<QObject> kept = new QObject;
        QPointer<QObject> early = new QObject;
        platform::setOwner(kept, owner);
        platform::setOwner(early, owner);
        delete early.data();
        QCOMPARE(platform::components(owner), QList<QObject*>{kept.data()});
        delete owner;
        QVERIFY(kept.isNull());
    }

    void classNamesMatchExactlyIgnoringCase() {
        TForm form;
        QVERIFY(platform::hasClassName(&form, "tform"));
        QVERIFY(!platform::hasClassName(&form, "QWidget"));
        QVERIFY(!platform::hasClassName(nullptr, "TForm"));
    }

    void anchors_data() {
        QTest::addColumn<int>("anchors");
        QTest::addColumn<QRect>("expected");
        // Control at (10, 20, 30, 40) in a 100 x 100 parent that grows to 140 x 120.
        QTest::newRow("left top") << int(platform::akLeft | platform::akTop)
                                  << QRect(10, 20, 30, 40);
        QTest::newRow("all four") << int(platform::akLeft | platform::akTop | platform::akRight |
                                         platform::akBottom)
                                  << QRect(10, 20, 70, 60);
        QTest::newRow("right bottom")
            << int(platform::akRight | platform::akBottom) << QRect(50, 40, 30, 40);
        QTest::newRow("bottom only, centred across")
            << int(platform::akBottom) << QRect(30, 40, 30, 40);
    }

    void anchors() {
        QFETCH(int, anchors);
        QFETCH(QRect, expected);
        QWidget parent;
        parent.resize(100, 100);
        auto* child = new QWidget(&parent);
        child->setGeometry(10, 20, 30, 40);
        platform::setAnchors(child, platform::TAnchors(anchors));
        QCOMPARE(int(platform::anchors(child)), anchors);
        parent.resize(140, 120);
        platform::applyAnchors(&parent); // the parent is hidden: no resize event yet
        QCOMPARE(child->geometry(), expected);
        // Showing it delivers the resize; the result stays the same.
        parent.show();
        QCOMPARE(child->geometry(), expected);
        // Code moves the control: later changes start from where it stands.
        child->move(0, 0);
        parent.resize(150, 120);
        const int shift = anchors & platform::akLeft ? 0 : anchors & platform::akRight ? 10 : 5;
        QCOMPARE(child->geometry().topLeft(), QPoint(shift, 0));
    }

    void controlsKeepTheirVisibleFlagWhenMovedToAnotherParent() {
        QWidget first, second;
        auto* control = new TControl;
        control->setParent(&first);
        auto* box = new TComboBox;
        box->setParent(&first);
        first.show();
        second.show();
        QVERIFY(control->isVisible());
        control->setParent(&second);
        box->setParent(&second);
        QVERIFY(control->Visible());
        QVERIFY(control->isVisible());
        QVERIFY(box->Visible());
        QVERIFY(box->isVisible());
        control->setVisibleValue(false);
        control->setParent(&first);
        QVERIFY(!control->Visible());
        QVERIFY(control->isHidden());
    }

    void alignTopSpansTheParent() {
        QWidget parent;
        parent.resize(300, 200);
        auto* label = new QWidget(&parent);
        label->resize(50, 30);
        platform::setAlign(label, platform::alTop);
        QCOMPARE(label->geometry(), QRect(0, 0, 300, 30));
        parent.resize(400, 200);
        platform::applyAlign(&parent);
        QCOMPARE(label->geometry(), QRect(0, 0, 400, 30));
    }

    void alignmentWinsOverAnchors() {
        QWidget parent;
        parent.resize(300, 100);
        auto* panel = new QWidget(&parent);
        panel->resize(8, 35);
        platform::setAlign(panel, platform::alRight);
        platform::setAnchors(panel, platform::akLeft | platform::akTop | platform::akBottom);
        parent.resize(300, 140);
        platform::applyAlign(&parent);
        platform::applyAnchors(&parent);
        QCOMPARE(panel->geometry(), QRect(292, 0, 8, 140));
    }

    void formSizesOuterAndClient() {
        TForm form;
        QCOMPARE(QSize(form.Width(), form.Height()), QSize(320, 240));
        form.setClientWidth(201);
        form.setClientHeight(118);
        QCOMPARE(form.ClientWidth(), 201);
        QCOMPARE(form.ClientHeight(), 118);
        // A sizeable frame is 4 pixels on each side, with a 19-pixel caption at the top.
        QCOMPARE(QSize(form.Width(), form.Height()), QSize(209, 145));
        // Sizes from any 32-bit value stay within what a window can take.
        form.setWidth(std::numeric_limits<int>::min());
        form.setHeight(std::numeric_limits<int>::max());
        QCOMPARE(form.ClientWidth(), 0);
        QCOMPARE(form.ClientHeight(), QWIDGETSIZE_MAX);
        form.setClientWidth(201);
        form.setClientHeight(118);
        // A menu bar belongs to the outer size, not to the client area.
        auto* menu = new TMainMenu(&form);
        auto* file = new TMenuItem(&form);
        file->setCaption("&File");
        menu->Items()->Add(file);
        form.setMenu(menu);
        QCOMPARE(form.ClientHeight(), 118);
        const QMenuBar* bar = form.findChild<QMenuBar*>();
        QVERIFY(bar);
        QVERIFY(bar->height() >= bar->fontMetrics().height());
        QCOMPARE(form.client()->geometry(), QRect(0, bar->height(), 201, 118));
        QCOMPARE(QSize(form.Width(), form.Height()), QSize(209, 145 + bar->height()));
    }

    // What the window manager is asked to offer on each border: tool windows and dialogs
    // only close, so that nobody maximises a popup away from its ring.
    void borderStylesOfferTheirButtons_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("tool");
        QTest::addColumn<bool>("maximises");
        QTest::newRow("sizeable") << int(platform::bsSizeable) << false << true;
        QTest::newRow("single") << int(platform::bsSingle) << false << true;
        QTest::newRow("dialog") << int(platform::bsDialog) << false << false;
        QTest::newRow("tool window") << int(platform::bsToolWindow) << true << false;
        QTest::newRow("sizeable tool window") << int(platform::bsSizeToolWin) << true << false;
    }

    void borderStylesOfferTheirButtons() {
        QFETCH(int, style);
        QFETCH(bool, tool);
        QFETCH(bool, maximises);
        TForm form;
        form.setFormStyle(platform::fsStayOnTop);
        form.setBorderStyle(platform::TBorderStyle(style));
        const Qt::WindowFlags flags = form.windowFlags();
        QCOMPARE(flags.testFlag(Qt::Tool), tool);
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        // Without the customise hint Qt offers every button of a normal window.
        QCOMPARE(!flags.testFlag(Qt::CustomizeWindowHint), maximises);
        if (!maximises) {
            QVERIFY(flags.testFlag(Qt::WindowTitleHint));
            QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
            QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
            QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        }
    }

    void formsAreListedInCreationOrderAndCloseHides() {
        auto* first = new TForm;
        auto* second = new TForm;
        const QList<TForm*> forms = platform::screen::forms();
        QVERIFY(forms.indexOf(first) < forms.indexOf(second));
        second->Show();
        QVERIFY(second->isVisible());
        second->Close();
        QVERIFY(!second->isVisible());
        QVERIFY(platform::screen::forms().contains(second));
        delete second;
        QVERIFY(!platform::screen::forms().contains(second));
        delete first;
    }

    // A menu deleted before its form is no longer the form's menu, and the form's end does
    // not reach it.
    void menuDeletedBeforeItsForm() {
        auto form = std::make_unique<TForm>();
        auto* menu = new TMainMenu;
        form->setMenu(menu);
        QCOMPARE(form->Menu(), menu);
        delete menu;
        QVERIFY(!form->Menu());
        form.reset();
    }

    void menuBarFollowsInsertedItemsAndChecksOnlyByCode() {
        TForm form;
        auto* menu = new TMainMenu(&form);
        form.setMenu(menu);
        auto* file = new TMenuItem(&form);
        file->setCaption("&File");
        auto* help = new TMenuItem(&form);
        help->setCaption("&Help");
        menu->Items()->Add(file);
        menu->Items()->Add(help);
        auto* options = new TMenuItem(&form);
        options->setCaption("&Options");
        menu->Items()->Insert(1, options);
        QVERIFY(form.findChild<QMenuBar*>());
        const auto headings = [&form] { return barHeadings(form.findChild<QMenuBar*>()); };
        QCOMPARE(headings(), QStringList({"&File", "&Options", "&Help"}));
        // The bar follows while it is shown: removed, moved, inserted again, deleted.
        form.show();
        menu->Items()->Remove(file);
        QCOMPARE(headings(), QStringList({"&Options", "&Help"}));
        menu->Items()->Insert(2, file);
        QCOMPARE(headings(), QStringList({"&Options", "&Help", "&File"}));
        menu->Items()->Insert(0, help);
        QCOMPARE(headings(), QStringList({"&Help", "&Options", "&File"}));
        auto* gone = new TMenuItem(&form);
        gone->setCaption("&Gone");
        menu->Items()->Insert(1, gone);
        QCOMPARE(headings(), QStringList({"&Help", "&Gone", "&Options", "&File"}));
        delete gone;
        QCOMPARE(headings(), QStringList({"&Help", "&Options", "&File"}));
        // Another menu takes the bar whole; the first one no longer reaches it.
        auto* other = new TMainMenu(&form);
        auto* only = new TMenuItem(&form);
        only->setCaption("&Only");
        other->Items()->Add(only);
        form.setMenu(other);
        QCOMPARE(headings(), QStringList({"&Only"}));
        menu->Items()->Remove(file);
        QCOMPARE(headings(), QStringList({"&Only"}));
        form.setMenu(menu);
        QCOMPARE(headings(), QStringList({"&Help", "&Options"}));

        auto* entry = new TMenuItem(&form);
        entry->setCaption("Header 1");
        options->Add(entry);
        Receiver receiver;
        entry->setOnClick(TEvent(&receiver, "changed"));
        entry->setChecked(true);
        entry->action()->trigger();
        QCOMPARE(receiver.senders, QList<QObject*>{entry});
        QVERIFY(entry->Checked());
        QVERIFY(entry->action()->isChecked());
    }

    // A heading added while a control paints shows in the bar from the end of that paint on:
    // painted with it when the bar is painted in the same pass (the window's first paint),
    // with no second paint of the bar asked for; painted right after it otherwise.
    void menuBarShowsHeadingsAddedWhileAControlPaints_data() {
        QTest::addColumn<bool>("atFirstPaint");
        QTest::newRow("the window's first paint") << true;
        QTest::newRow("the control alone painted again") << false;
    }
    void menuBarShowsHeadingsAddedWhileAControlPaints() {
        QFETCH(bool, atFirstPaint);
        TForm form;
        form.resize(300, 200);
        auto* menu = new TMainMenu(&form);
        form.setMenu(menu);
        for (const char* caption : {"&File", "&Help"}) {
            auto* item = new TMenuItem(&form);
            item->setCaption(caption);
            menu->Items()->Add(item);
        }
        auto* control = new HeadingAtFirstPaint(&form);
        control->setParent(form.client());
        control->setGeometry(10, 10, 40, 20);
        control->menu = menu;
        auto* heading = new TMenuItem(&form);
        heading->setCaption("&Settings");
        auto* bar = form.findChild<QMenuBar*>();
        PaintCount count;
        bar->installEventFilter(&count);
        if (atFirstPaint)
            control->heading = heading;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE(count.paints, 1);
        if (!atFirstPaint) {
            count.paints = 0;
            control->heading = heading;
            control->update();
            QTRY_COMPARE(count.paints, 1);
        }
        QVERIFY(!control->heading);
        // A second paint of the bar, had one been asked for, comes with the posted events.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(count.paints, 1);
        QCOMPARE(barHeadings(bar), QStringList({"&File", "&Settings", "&Help"}));
        // Changes made outside a paint reach the bar at once.
        menu->Items()->Remove(heading);
        QCOMPARE(bar->actions().size(), 2);
    }

    void comboBoxChangeFiresForUserOnly() {
        QWidget parent;
        auto* box = new TComboBox;
        box->setParent(&parent);
        box->setItems({"zero", "one", "two"});
        Receiver receiver;
        box->setOnChange(TEvent(&receiver, "changed"));
        box->setItemIndex(2);
        QCOMPARE(box->ItemIndex(), 2);
        QCOMPARE(box->Text(), QString("two"));
        QVERIFY(receiver.senders.isEmpty());
        emit box->activated(1);
        QCOMPARE(receiver.itemIndexSeen, 1);
        // Typed text that is no item leaves no selection.
        box->lineEdit()->setText("x");
        emit box->lineEdit()->textEdited("x");
        QCOMPARE(receiver.itemIndexSeen, -1);
        QCOMPARE(receiver.senders.size(), 2);
    }

    // A box makes its edit field when first shown. What code sets before then is what the
    // field shows, as in a box whose field was there from the start.
    void comboBoxFieldMadeLateShowsWhatWasSet_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("itemIndex");
        const QString items = QStringLiteral("items:zero|one|two");
        QTest::newRow("nothing set") << QStringList{} << "" << -1;
        QTest::newRow("items") << QStringList{items} << "" << -1;
        QTest::newRow("an item's text") << QStringList{items, "text:one"} << "one" << 1;
        QTest::newRow("text that is no item") << QStringList{items, "text:x"} << "x" << -1;
        QTest::newRow("text, then items holding it")
            << QStringList{"text:two", items} << "two" << 2;
        QTest::newRow("index") << QStringList{items, "index:1"} << "one" << 1;
        QTest::newRow("index, then none") << QStringList{items, "index:1", "index:-1"} << "" << -1;
        QTest::newRow("index out of range") << QStringList{items, "index:7"} << "" << -1;
        QTest::newRow("index, then items without it")
            << QStringList{items, "index:2", "items:a|b"} << "two" << -1;
        QTest::newRow("the chosen item renamed")
            << QStringList{items, "index:1", "rename:1|uno"} << "uno" << 1;
        QTest::newRow("another item renamed")
            << QStringList{items, "index:1", "rename:2|dos"} << "one" << 1;
        QTest::newRow("list style and back")
            << QStringList{items, "index:2", "style:list", "style:typed"} << "two" << 2;
    }
    void comboBoxFieldMadeLateShowsWhatWasSet() {
        QFETCH(QStringList, steps);
        QFETCH(QString, text);
        QFETCH(int, itemIndex);
        const auto run = [&](TComboBox* box) {
            for (const QString& step : steps) {
                const QString value = step.section(u':', 1);
                if (step.startsWith("items:"))
                    box->setItems(value.split(u'|'));
                else if (step.startsWith("text:"))
                    box->setText(value);
                else if (step.startsWith("index:"))
                    box->setItemIndex(value.toInt());
                else if (step.startsWith("rename:")) // as calibration shows its readings
                    box->setItemText(value.section(u'|', 0, 0).toInt(), value.section(u'|', 1));
                else
                    box->setStyle(value == "list" ? platform::csDropDownList
                                                  : platform::csDropDown);
            }
        };
        QWidget parent;
        auto* early = new TComboBox;
        early->setParent(&parent);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        run(early);
        auto* late = new TComboBox;
        late->setAccessibleName(QStringLiteral("Stack position"));
        late->setVisible(false);
        late->setParent(&parent);
        run(late);
        QCOMPARE(late->Text(), text);
        QCOMPARE(late->ItemIndex(), itemIndex);
        late->setVisible(true);
        QVERIFY(late->isVisible());
        for (const TComboBox* box : {early, late}) {
            QCOMPARE(box->Text(), text);
            QCOMPARE(box->ItemIndex(), itemIndex);
            QVERIFY(box->lineEdit()->isVisible());
            QCOMPARE(box->lineEdit()->text(), text);
        }
        QCOMPARE(late->lineEdit()->cursorPosition(), 0); // the start of a long text shows
        // A screen reader announces the field for the box: it has the box's name.
        QCOMPARE(late->lineEdit()->accessibleName(), QStringLiteral("Stack position"));
    }

    void comboBoxShowsWhatTheUserTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("itemIndex");
        QTest::newRow("start of an item") << "t" << -1;
        QTest::newRow("longer start") << "tw" << -1;
        QTest::newRow("whole item") << "two" << 2;
        QTest::newRow("no item") << "x" << -1;
    }
    void comboBoxShowsWhatTheUserTyped() {
        QFETCH(QString, typed);
        QFETCH(int, itemIndex);
        QWidget parent;
        auto* box = new TComboBox;
        box->setParent(&parent);
        box->setItems({"zero", "one", "two"});
        box->setItemIndex(0);
        parent.show();
        QVERIFY(QTest::qWaitForWindowActive(&parent));
        box->setFocus();
        QTRY_VERIFY(box->lineEdit()->hasFocus());
        Receiver receiver;
        box->setOnChange(TEvent(&receiver, "changed"));
        QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(box->lineEdit(), typed);
        QCOMPARE(receiver.senders.size(), typed.size() + 1);
        QCOMPARE(receiver.itemIndexSeen, itemIndex);
        QCOMPARE(box->ItemIndex(), itemIndex);
        // The field is not completed to an item behind the program's back.
        QCOMPARE(box->Text(), typed);
    }

    // The families the forms name resolve to themselves or to a stand-in of nearly their
    // widths, never to whatever the system falls back to; a family the system has stays.
    void namedFamiliesResolveToCloseStandIns_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QStringList>("accepted");
        QTest::newRow("MS Sans Serif")
            << "MS Sans Serif" << QStringList{"MS Sans Serif", "Tahoma", "Liberation Sans"};
        QTest::newRow("Tahoma") << "Tahoma" << QStringList{"Tahoma", "Liberation Sans"};
        QTest::newRow("Verdana") << "Verdana" << QStringList{"Verdana", "DejaVu Sans"};
        QTest::newRow("an installed family") << "DejaVu Sans" << QStringList{"DejaVu Sans"};
    }
    void namedFamiliesResolveToCloseStandIns() {
        QFETCH(QString, family);
        QFETCH(QStringList, accepted);
        TForm form; // forms register the stand-ins before their first font
        QFont font(family);
        font.setPixelSize(11);
        const QString resolved = QFontInfo(font).family();
        QVERIFY2(accepted.contains(resolved), qPrintable(family + " resolved to " + resolved));
    }

    // Every family the program names, at every weight it asks for, is drawn at that weight:
    // bold text has clearly more ink than the regular text of its family, as the font engine
    // draws them (Wine's tahomabd.ttf, which has Tahoma Bold's widths with the regular strokes,
    // would not pass).
    void namedFamiliesDrawEveryWeightTheyAsk_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::newRow("MS Sans Serif, the forms' font") << "MS Sans Serif" << 11;
        QTest::newRow("Tahoma 18 points, the header") << "Tahoma" << 24;
        QTest::newRow("Tahoma 10 points, the card list") << "Tahoma" << 13;
        QTest::newRow("Verdana 12 points, the help window") << "Verdana" << 16;
    }
    void namedFamiliesDrawEveryWeightTheyAsk() {
        QFETCH(QString, family);
        QFETCH(int, pixels);
        TForm form; // forms register the stand-ins before their first font
        QFont regular(family);
        regular.setPixelSize(pixels);
        QFont bold = regular;
        bold.setBold(true);
        const QString sample = QStringLiteral("HIlTEFL");
        const double heavier = ink(bold, sample) / ink(regular, sample);
        QVERIFY2(heavier > 1.25,
                 qPrintable(QStringLiteral("%1 bold, drawn in %2 %3, has %4 times the ink of "
                                           "the regular")
                                .arg(family, QFontInfo(bold).family(), QFontInfo(bold).styleName())
                                .arg(heavier)));
    }

    // The form's font fits the position list's longest item into the box the form gives it
    // (225 pixels); a wider stand-in cut it.
    void formFontFitsTheLongestPositionIntoItsBox() {
        TForm form;
        form.Font()->setName(QStringLiteral("MS Sans Serif"));
        form.Font()->setHeight(-11);
        auto* box = new TComboBox;
        box->setParent(form.client());
        const QString longest = QStringLiteral("Position 0 (directly on processor board)");
        box->setItems({longest, "Position 2"});
        box->setItemIndex(0);
        box->setGeometry(8, 8, 225, 21);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QLineEdit* field = box->lineEdit();
        const int needed = field->fontMetrics().horizontalAdvance(longest);
        const int room = field->contentsRect().width() - 4; // the field's own text margins
        QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1 px of text in %2 px (%3)")
                                                .arg(needed)
                                                .arg(room)
                                                .arg(QFontInfo(field->font()).family())));
    }

    // A box narrower than its items drops down a list that shows every item whole.
    void comboBoxListIsAsWideAsItsLongestItem() {
        QWidget parent;
        parent.resize(400, 300);
        auto* box = new TComboBox;
        box->setParent(&parent);
        const QString longest = QStringLiteral("Position 0 (directly on processor board)");
        box->setItems({"Position 2", longest, "Position 1"});
        box->setWidth(60);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        box->showPopup();
        QAbstractItemView* list = box->view();
        QTRY_VERIFY(list->isVisible());
        const QRect item = list->visualRect(box->model()->index(1, 0));
        const int textWidth = list->fontMetrics().horizontalAdvance(longest);
        QVERIFY2(list->viewport()->width() >= textWidth,
                 qPrintable(QStringLiteral("list %1 px wide for a text of %2 px")
                                .arg(list->viewport()->width())
                                .arg(textWidth)));
        QVERIFY(item.width() >= textWidth);
        box->hidePopup();
    }

    // The list drops down in the form's font, whether the box took that font while its form
    // was read or once the form stood, and after the form's font changed again.
    void comboBoxListDropsDownInTheFormFont_data() {
        QTest::addColumn<bool>("whileLoading");
        QTest::newRow("put in place while its form is read") << true;
        QTest::newRow("put in place by code") << false;
    }

    void comboBoxListDropsDownInTheFormFont() {
        QFETCH(bool, whileLoading);
        TForm form;
        form.Font()->setName(QStringLiteral("Verdana"));
        form.Font()->setHeight(-19);
        auto* box = new TComboBox;
        platform::setComponentState(box, platform::csLoading, whileLoading);
        box->setParent(form.client());
        platform::setComponentState(box, platform::csLoading, false);
        box->setItems({"Position 0 (directly on processor board)", "Position 2"});
        box->setGeometry(8, 8, 225, 21);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(box->font(), form.font());
        QVERIFY(box->font() != QApplication::font());
        for (const int height : {-19, -11}) {
            form.Font()->setHeight(height);
            box->showPopup();
            QAbstractItemView* list = box->view();
            QTRY_VERIFY(list->isVisible());
            QCOMPARE(list->font(), form.font());
            box->hidePopup();
            QTRY_VERIFY(!list->isVisible());
        }
    }

    // A click fires before the release; a double-click is two presses, one click and one
    // double-click, whether the window system reports its second press as a press followed by
    // a double-click (offscreen) or as the double-click alone (X11).
    void clicksAndDoubleClicks_data() {
        QTest::addColumn<bool>("secondPressAsPress");
        QTest::newRow("press, then double-click") << true;
        QTest::newRow("double-click alone") << false;
    }
    void clicksAndDoubleClicks() {
        QFETCH(bool, secondPressAsPress);
        QWidget window;
        window.resize(100, 100);
        auto& control = *new TControl;
        control.setParent(&window);
        control.setBounds(0, 0, 40, 40);
        MouseLog log;
        control.setOnClick(TEvent(&log, "Click"));
        control.setOnDblClick(TEvent(&log, "DblClick"));
        control.setOnMouseDown(TEvent(&log, "Down"));
        control.setOnMouseUp(TEvent(&log, "Up"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(log.events, QStringList({"down", "click", "up"}));
        log.events.clear();
        const QPoint at(5, 5);
        QTest::mousePress(&control, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&control, Qt::LeftButton, {}, at);
        if (secondPressAsPress)
            QTest::mousePress(&control, Qt::LeftButton, {}, at);
        QTest::mouseDClick(&control, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&control, Qt::LeftButton, {}, at);
        QCOMPARE(log.events, QStringList({"down", "click", "up", "down", "double", "up"}));
        log.events.clear();
        // A right-button double-click: both presses count, neither clicks.
        QTest::mousePress(&control, Qt::RightButton, {}, at);
        QTest::mouseRelease(&control, Qt::RightButton, {}, at);
        if (secondPressAsPress)
            QTest::mousePress(&control, Qt::RightButton, {}, at);
        QTest::mouseDClick(&control, Qt::RightButton, {}, at);
        QTest::mouseRelease(&control, Qt::RightButton, {}, at);
        QCOMPARE(log.events, QStringList({"down", "up", "down", "up"}));
        log.events.clear();
        // Released outside the control: no click.
        QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(50, 5));
        QCOMPARE(log.events, QStringList({"down", "up"}));
    }

    void idleHandlerRunsWhenTheLoopWaits() {
        int runs = 0;
        TApplication::setOnIdle([&runs](QObject* sender, bool&) {
            QCOMPARE(sender, QCoreApplication::instance());
            ++runs;
            TApplication::setOnIdle({});
        });
        // The handler runs when a real event loop is about to wait.
        QVERIFY(fixture::spinUntil([&runs] { return runs > 0; }));
        QCOMPARE(runs, 1);
        QVERIFY(!TApplication::hasOnIdle());
    }

    // Paint comes before idle time: while the shown main window is not yet on screen, the loop
    // waiting does not count as the first idle moment.
    void idleWaitsForTheMainWindowOnScreen() {
        TForm form;
        int runs = 0;
        TApplication::setOnIdle([&runs](QObject*, bool&) {
            ++runs;
            TApplication::setOnIdle({});
        });
        form.Show();
        QVERIFY(!form.windowHandle()->isExposed());
        emit QAbstractEventDispatcher::instance()->aboutToBlock();
        QCOMPARE(runs, 0);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        emit QAbstractEventDispatcher::instance()->aboutToBlock();
        QCOMPARE(runs, 1);
    }

    void exceptionsBecomeMessageBoxes() {
        QList<platform::MessageBoxRequest> shown;
        platform::setMessageBoxHandler([&shown](const platform::MessageBoxRequest& r) {
            shown << r;
            return int(platform::IDOK);
        });
        TApplication::handleException(nullptr, std::runtime_error("Not enough timers available"));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QString("Not enough timers available"));
        QVERIFY(shown[0].flags & platform::MB_ICONERROR);
    }

    // A form shown again maximised is first put back where it last stood in no window state,
    // so that the window manager restores it there. A place with the frame off the desktop
    // (the title bar above the screen) is one a window manager passes through while it maps or
    // maximises a window: the form goes back to the place before it.
    void maximisedFormShownAgainGoesBackToItsLastPlaceOnTheDesktop_data() {
        QTest::addColumn<QPoint>("frameAt");     // from the work area's top-left corner
        QTest::addColumn<bool>("fromFarCorner"); // from its bottom-right corner instead
        QTest::addColumn<bool>("kept");
        QTest::newRow("within the work area") << QPoint(60, 40) << false << true;
        QTest::newRow("at its top-left corner") << QPoint(0, 0) << false << true;
        QTest::newRow("at its bottom-right corner") << QPoint(0, 0) << true << true;
        QTest::newRow("title bar above it") << QPoint(1, -20) << false << false;
        QTest::newRow("left of it") << QPoint(-3, 50) << false << false;
        QTest::newRow("beyond its right edge") << QPoint(5, -60) << true << false;
        QTest::newRow("below it") << QPoint(-60, 4) << true << false;
    }

    void maximisedFormShownAgainGoesBackToItsLastPlaceOnTheDesktop() {
        QFETCH(QPoint, frameAt);
        QFETCH(bool, fromFarCorner);
        QFETCH(bool, kept);
        TForm form;
        form.setClientWidth(201);
        form.setClientHeight(118);
        form.show();
        const QRect work = form.screen()->availableGeometry();
        form.move(work.topLeft() + QPoint(150, 120));
        QCoreApplication::processEvents();
        const QRect before = form.geometry();
        const QSize outer = form.frameGeometry().size();
        form.move(fromFarCorner ? work.bottomRight() + QPoint(1, 1) -
                                      QPoint(outer.width(), outer.height()) + frameAt
                                : work.topLeft() + frameAt);
        QCoreApplication::processEvents();
        const QRect passing = form.geometry();
        QVERIFY(passing != before);
        // The row's place, as the screen has it.
        QCOMPARE(work.contains(form.frameGeometry()), kept);
        form.showMaximized();
        QCoreApplication::processEvents();
        QVERIFY(form.isMaximized());
        form.hide();
        form.show();
        QCOMPARE(form.geometry(), kept ? passing : before);
    }

    void screenSeams() {
        platform::screen::setSizeOverride(QSize(1024, 768));
        QCOMPARE(platform::screen::size(), QSize(1024, 768));
        platform::screen::setSizeOverride({});
        QVERIFY(!platform::screen::size().isEmpty());
        platform::screen::setCursorOverride([] { return QPoint(5, 6); });
        QCOMPARE(platform::screen::cursorPos(), QPoint(5, 6));
        platform::screen::setCursorOverride({});
    }
};

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
