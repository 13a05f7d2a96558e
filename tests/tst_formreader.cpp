/*
 * Turns form text into live components and checks the result: TFormReader::read builds a new root,
 * readInto fills an existing one, and a malformed text ends in an EFormError that names file, line
 * and column. A typical test composes a small text, reads it through the read() helper, looks
 * components up with find() and compares their properties; several also write the form with
 * TFormWriter and read that text again. The classes a form names must be registered before the
 * first read. The fixture's live counters and its log of Loaded calls are shared between tests, so
 * the log is cleared before each one and the counters are checked after it.
 */
#include "ClassRegistry.h"
#include "Component.h"
#include "EFormError.h"
#include "FormTexts.h"
#include "Screen.h"
#include "TFont.h"
#include "TForm.h"
#include "TFormReader.h"
#include "TFormWriter.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TPicture.h"
#include "TSizeConstraints.h"
#include "formfixture.h"

#include <QTranslator>
#include <QtTest>
#include <memory>

using fixture::liveComponents;
using fixture::livePanels;
using fixture::loadedLog;

// Translates the texts of one context by a table, as a loaded translation file does.
class TableTranslator : public QTranslator {
public:
    TableTranslator(QByteArray context, QHash<QString, QString> table)
        : m_context(std::move(context)), m_table(std::move(table)) {}
    // A QTranslator that has loaded no file counts as empty, and installTranslator() returns false
    // for an empty one. The table never comes from a file, so this must say otherwise.
    bool isEmpty() const override { return false; }
    // A foreign context or a text missing from the table gives a null string, which Qt takes as
    // "not found" before it asks the next installed translator. The disambiguation and the plural
    // count are ignored.
    QString translate(const char* context, const char* source, const char*, int) const override {
        return m_context == context ? m_table.value(QString::fromUtf8(source)) : QString();
    }

private:
    // Compared byte for byte with the context asked for, so case matters here, unlike in the names
    // of a form.
    QByteArray m_context;
    QHash<QString, QString> m_table;
};

// Qt Test runs each private slot as a test; where a slot with the same name and _data exists, the
// test runs once for each row of it. The static helpers stand outside the slots section so that
// they are not taken for tests.
class TestFormReader : public QObject {
    Q_OBJECT

    static QString dataFile(const char* name) {
        // The form files named here need not exist, as the reader gets its text separately. The
        // name opens the error messages, and its folder is where relative picture names such as
        // 'pixels.png' are looked for.
        return QStringLiteral(TEST_DATA_DIR "/forms/") + QLatin1String(name);
    }

    // Gives the caller ownership of the root. If the root is of another class than T, it is
    // deleted here and the result is null, which is why the tests check the pointer before they
    // use it. An EFormError passes through to the caller.
    template <typename T> static std::unique_ptr<T> read(const QByteArray& text) {
        QObject* root = TFormReader::read(text, dataFile("test.form"), nullptr);
        auto* typed = qobject_cast<T*>(root);
        if (!typed)
            delete root;
        return std::unique_ptr<T>(typed);
    }

    // Null when no component has the name or when it is not a T. The name may differ in case from
    // the form's: readsEveryValueKind finds P by "p".
    template <typename T> static T* find(QObject* root, const char* name) {
        return qobject_cast<T*>(platform::findComponent(root, QLatin1String(name)));
    }

private slots:
    // Runs once before all tests. The reader knows classes only by their registered names; a form
    // naming another one fails with "unknown class", as the TNoSuchThing row shows.
    void initTestCase() {
        platform::registerPlatformClasses();
        platform::registerClass<TTestPanel>();
        platform::registerClass<TTestComponent>();
        platform::registerClass<TTestForm>();
    }

    // Runs before each test and each data row, since the log is global and would otherwise still
    // hold the names from the test before.
    void init() { loadedLog.clear(); }

    // Runs after the test function has returned, when its forms and smart pointers are already
    // destroyed. Whatever still counts as alive, is listed as a form or stands as a top-level
    // widget has therefore leaked.
    void cleanup() {
        QCOMPARE(livePanels, 0);
        QCOMPARE(liveComponents, 0);
        QVERIFY(platform::screen::forms().isEmpty());
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void readsEveryValueKind() {
        // Names are written in mixed case on purpose (FONT.height, FSITALIC), because properties
        // and values are matched without regard to it. Raw strings take no escapes, so the two
        // UTF-8 bytes of the accented letter stand in an ordinary literal between two raw ones.
        const QByteArray text = R"(object F: TTestForm
  caption = 'It''s '#13#10'done' +
    ' here'#$263A
  Color = $00102030
  Font.Name = 'Tahoma'
  FONT.height = -13
  Font.Style = [fsBold, FSITALIC]
  Constraints.MinWidth = 200
  WindowState = WSMAXIMIZED
  object P: TTestPanel
    Title = 'caf)"
                                "\xC3\xA9"
                                R"('
    Value = 4294967295
    Count = $FF
    Small = -32768
    Big = -9223372036854775808
    Lines.Strings = (
      'one'
      ''
      'three' + '!')
    Picture = 'pixels.png'
    Glyph = 'pixels.png'
    Align = alClient
    Anchors = []
    BevelOuter = bvLowered
    Color = clRed
    Visible = False
    Tag = -$10
  end
end
)";
        auto form = read<TTestForm>(text);
        QVERIFY(form);
        QCOMPARE(form->objectName(), QString("F"));
        // A doubled quote stands for one, #13#10 adds CR and LF without a plus sign, '+' carries
        // the string on to the next line, and #$263A gives a character by its hex code.
        QCOMPARE(form->Caption(), QString("It's \r\ndone here") + QChar(0x263A));
        // The number holds blue, green and red from high to low: $00102030 is blue 0x10, green
        // 0x20 and red 0x30, so the arguments here come in the opposite order.
        QCOMPARE(form->Color(), platform::TColor::fromRgb(0x30, 0x20, 0x10));
        QCOMPARE(form->Font()->Name(), QString("Tahoma"));
        QCOMPARE(form->Font()->Height(), -13);
        QCOMPARE(form->Font()->Style(),
                 platform::TFontStyles(platform::fsBold | platform::fsItalic));
        QCOMPARE(form->Constraints()->MinWidth(), 200);
        QCOMPARE(form->WindowState(), platform::wsMaximized);

        auto* panel = find<TTestPanel>(form.get(), "p");
        QVERIFY(panel);
        QCOMPARE(panel->Title(), QString::fromUtf8("caf\xC3\xA9"));
        // The four numbers sit on the edges of their types: the largest uint, the largest uchar
        // written in hex, the lowest short and the lowest 64-bit integer.
        QCOMPARE(panel->Value(), 4294967295u);
        QCOMPARE(panel->Count(), uchar(255));
        QCOMPARE(panel->Small(), short(-32768));
        // The digits alone, 9223372036854775808, are one more than the largest positive value, so
        // the minus sign has to be taken into account before the range is judged.
        QCOMPARE(panel->Big(), std::numeric_limits<qlonglong>::min());
        // Entries are separated by blanks or line ends alone, and '+' joins two pieces into one
        // entry. So five lines of text give three entries, and the empty one in the middle is
        // kept.
        QCOMPARE(panel->Lines(), QStringList({"one", "", "three!"}));
        QCOMPARE(panel->Picture()->Width(), 3);
        QCOMPARE(panel->Picture()->Height(), 2);
        // The last column and last row of the 3 by 2 picture, so a swapped width and height or a
        // wrong channel order shows up.
        QCOMPARE(panel->Picture()->graphic().pixelColor(2, 1), QColor(128, 64, 32));
        // The source stays as the form wrote it, not as the full path it was loaded from.
        QCOMPARE(panel->Picture()->source(), QString("pixels.png"));
        QCOMPARE(panel->Glyph()->Width(), 3); // held by the panel, loaded in place
        QCOMPARE(panel->Align(), platform::alClient);
        // An empty set is a value of its own and takes away all anchors; it does not mean "leave
        // the default".
        QCOMPARE(panel->Anchors(), platform::TAnchors());
        QCOMPARE(panel->BevelOuter(), platform::bvLowered);
        QCOMPARE(panel->Color(), platform::clRed);
        QCOMPARE(panel->Visible(), false);
        // The minus sign goes with hex as well: -$10 is -16.
        QCOMPARE(panel->Tag(), -16);
    }

    void placesComponentsInTheirContainers() {
        // Menu names MainMenu1 before that object appears, so the reference can only be filled in
        // later. Outer holds both a control and a component that is not a control, which end up
        // with different parents.
        const QByteArray text = R"(object F: TTestForm
  Menu = MainMenu1
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object Exit1: TMenuItem
        Caption = '&Exit'
      end
    end
    object Help1: TMenuItem
      Caption = '&Help'
    end
  end
  object Outer: TTestPanel
    object Inner: TTestPanel
      Left = 3
    end
    object Helper: TTestComponent
    end
  end
  object Second: TTestPanel
  end
end
)";
        auto form = read<TTestForm>(text);
        QVERIFY(form);
        QStringList names;
        // The root owns all the components however deep they are nested, and lists them in the
        // order their object lines appear: File1, then Exit1 inside it, then Help1.
        for (QObject* c : platform::components(form.get())) {
            names.append(c->objectName());
            QCOMPARE(platform::owner(c), form.get());
        }
        QCOMPARE(names, QStringList({"MainMenu1", "File1", "Exit1", "Help1", "Outer", "Inner",
                                     "Helper", "Second"}));

        auto* menu = find<TMainMenu>(form.get(), "MainMenu1");
        QCOMPARE(form->Menu(), menu);
        // Only File1 and Help1 are top items; Exit1 belongs to File1's own list, though all three
        // have the same owner.
        QCOMPARE(menu->Items()->Count(), 2);
        QCOMPARE(menu->Items()->Items(0), find<TMenuItem>(form.get(), "File1"));
        QCOMPARE(menu->Items()->Items(1), find<TMenuItem>(form.get(), "Help1"));
        QCOMPARE(menu->Items()->Items(0)->Items(0)->Caption(), QString("&Exit"));

        auto* outer = find<TTestPanel>(form.get(), "Outer");
        // A control directly inside the form is a child of the form's client widget, not of the
        // form itself; a control inside a panel is a child of that panel.
        QCOMPARE(outer->parentWidget(), form->client());
        QCOMPARE(find<TTestPanel>(form.get(), "Second")->parentWidget(), form->client());
        QCOMPARE(find<TTestPanel>(form.get(), "Inner")->parentWidget(), outer);
        // A component that is not a control gets no QObject parent, although the text nests it in
        // Outer. Its tie to the form is the owner, checked in the loop above.
        QCOMPARE(find<TTestComponent>(form.get(), "Helper")->parent(), nullptr);
    }

    // Aligned controls are placed in the client area that is left once the menu bar is
    // there; a hidden one takes no place and keeps its bounds, in every round.
    void alignedControlsArePlacedOnceTheFormIsRead_data() {
        QTest::addColumn<QByteArray>("align");
        QTest::addColumn<bool>("visible");
        QTest::newRow("client") << QByteArray("alClient") << true;
        QTest::newRow("bottom") << QByteArray("alBottom") << true;
        QTest::newRow("hidden client") << QByteArray("alClient") << false;
    }

    void alignedControlsArePlacedOnceTheFormIsRead() {
        QFETCH(QByteArray, align);
        QFETCH(bool, visible);
        // The panel is given bounds that fit none of the aligned results, so the test can tell a
        // placed control from one left alone.
        const QByteArray text = "object F: TTestForm\n  Width = 400\n  Height = 300\n"
                                "  Menu = M\n  object M: TMainMenu\n  end\n"
                                "  object P: TTestPanel\n    Left = 30\n    Top = 150\n"
                                "    Width = 100\n    Height = 40\n    Align = " +
                                align + "\n    Visible = " + (visible ? "True" : "False") +
                                "\n  end\nend\n";
        auto form = read<TTestForm>(text);
        QVERIFY(form);
        auto* panel = find<TTestPanel>(form.get(), "P");
        // Measured from the finished form, because the height of the menu bar depends on style and
        // font. The expected places are worked out from this size rather than from 300.
        const QSize client = form->client()->size();
        QCOMPARE(client.height(), form->ClientHeight());
        QRect expected(30, 150, 100, 40);
        // alClient fills the whole area. alBottom keeps its height of 40, takes the full width and
        // starts 40 above the lower edge. Hidden, the panel keeps 30, 150, 100, 40.
        if (visible && align == "alClient")
            expected = QRect(QPoint(0, 0), client);
        else if (visible)
            expected = QRect(0, client.height() - 40, client.width(), 40);
        QCOMPARE(panel->geometry(), expected);
        const QByteArray written = TFormWriter::write(form.get());
        // The second writing must equal the first, or bounds would drift a little with each round.
        // The form read here is a temporary that lives until the whole comparison is done.
        QCOMPARE(TFormWriter::write(read<TTestForm>(written).get()), written);
    }

    // Siblings aligned to the same edge stack in their order; the rest fills what is left.
    void alignedSiblingsStackOnceTheFormIsRead() {
        // A and B give only a height and C gives no size at all; the missing measures come from
        // the alignment.
        const QByteArray text = "object F: TTestForm\n  Width = 400\n  Height = 300\n"
                                "  object A: TTestPanel\n    Height = 10\n    Align = alTop\n"
                                "  end\n"
                                "  object B: TTestPanel\n    Height = 20\n    Align = alTop\n"
                                "  end\n"
                                "  object C: TTestPanel\n    Align = alClient\n  end\nend\n";
        auto form = read<TTestForm>(text);
        QVERIFY(form);
        const QSize client = form->client()->size();
        // A takes rows 0 to 9, B starts at 10 and is 20 high, so C begins at 30 and loses 30 from
        // the client height.
        QCOMPARE(find<TTestPanel>(form.get(), "A")->geometry(), QRect(0, 0, client.width(), 10));
        QCOMPARE(find<TTestPanel>(form.get(), "B")->geometry(), QRect(0, 10, client.width(), 20));
        QCOMPARE(find<TTestPanel>(form.get(), "C")->geometry(),
                 QRect(0, 30, client.width(), client.height() - 30));
    }

    // Tall aligned controls together reach beyond what an int holds: none wraps back above
    // the one before; they stop at the widget limit.
    void manyTallAlignedControlsStayInOrder() {
        // Each height is QWIDGETSIZE_MAX, 16777215. Added up without a bound, 128 panels reach
        // 2147483520, still an int, but the last one, number 129, would start at 2164260735,
        // beyond 2147483647.
        QByteArray text = "object F: TTestForm\n";
        const int count = 130; // 128 of them fill an int
        for (int i = 0; i < count; ++i)
            text += "  object P" + QByteArray::number(i) +
                    ": TTestPanel\n    Height = 16777215\n    Align = alTop\n  end\n";
        text += "end\n";
        auto form = read<TTestForm>(text);
        QVERIFY(form);
        // One below the first possible place, so that the first panel at 0 passes the same check
        // as the rest.
        int top = -1;
        for (int i = 0; i < count; ++i) {
            auto* panel = find<TTestPanel>(form.get(), ("P" + QByteArray::number(i)).constData());
            // Equal tops are allowed: once the limit is reached, the panels that follow all start
            // there. The index is printed because a bare failure would not say which of the 130 it
            // was.
            QVERIFY2(panel->Top() >= top, qPrintable(QString::number(i)));
            QCOMPARE(panel->Height(), QWIDGETSIZE_MAX);
            top = panel->Top();
        }
        // The last panel stands exactly at the limit, which shows that places are held there and
        // not merely kept in order.
        QCOMPARE(top, QWIDGETSIZE_MAX);
    }

    // Places beyond the widget limit are held at it, as sizes are, so that no edge overflows.
    void boundsAreHeldWithinTheWidgetLimit_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("component");
        QTest::addColumn<QList<int>>("bounds"); // Left, Top, Width, Height as read
        const int limit = QWIDGETSIZE_MAX;
        // Left, Top and Height are cut to 16777215 while the Width of 10 stays. The right edge is
        // then 16777225, which fits an int easily; 2147483647 plus 10 would not.
        QTest::newRow("control far out")
            << QByteArray("object F: TTestForm\n  object P: TTestPanel\n    Left = 2147483647\n"
                          "    Top = 2147483647\n    Width = 10\n    Height = 2147483647\n"
                          "  end\nend\n")
            << QByteArray("P") << QList<int>{limit, limit, 10, limit};
        // The lower bound mirrors the upper one: the lowest int becomes -16777215.
        QTest::newRow("control far back")
            << QByteArray("object F: TTestForm\n  object P: TTestPanel\n    Left = -2147483648\n"
                          "    Top = -2147483648\n    Width = 2147483647\n    Height = 12\n"
                          "  end\nend\n")
            << QByteArray("P") << QList<int>{-limit, -limit, limit, 12};
        // The same rule for the root, whose bounds are those of a window and not of a control
        // inside one.
        QTest::newRow("form far out")
            << QByteArray("object F: TTestForm\n  Left = 2147483647\n  Top = -2147483648\n"
                          "  Width = 300\n  Height = 200\nend\n")
            << QByteArray("F") << QList<int>{limit, -limit, 300, 200};
    }

    void boundsAreHeldWithinTheWidgetLimit() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, component);
        QFETCH(QList<int>, bounds);
        auto form = read<TTestForm>(text);
        QVERIFY(form);
        // The branches have different pointer types, and QObject* is the one both convert to. That
        // is enough, as the bounds are read below by property name.
        QObject* object = component == "F" ? form.get() : find<QObject>(form.get(), "P");
        QList<int> actual;
        for (const char* name : {"Left", "Top", "Width", "Height"})
            actual.append(object->property(name).toInt());
        QCOMPARE(actual, bounds);
        const QByteArray written = TFormWriter::write(form.get());
        // The text now holds the cut values, so reading it again must change nothing more.
        QCOMPARE(TFormWriter::write(read<TTestForm>(written).get()), written);
    }

    // The menu bar arrives with the references, after the controls: it takes its height from
    // the client area, and a control anchored to the bottom or to nothing must stay where its
    // description puts it, in every round of reading and writing.
    void anchoredControlsStayWhereTheFormPutsThem_data() {
        QTest::addColumn<QByteArray>("anchors");
        QTest::addColumn<QRect>("grown"); // after the client area grew by 20 pixels each way
        // Without anchors a control moves by half of the growth: 20 more each way shifts it by 10,
        // from 30, 150 to 40, 160.
        QTest::newRow("none") << QByteArray("[]") << QRect(40, 160, 100, 40);
        // Anchored to one side of a direction, a control keeps its distance from that side and
        // moves the full 20 if it is the bottom or the right: 150 becomes 170 here, and 30 becomes
        // 50 in the next row.
        QTest::newRow("bottom") << QByteArray("[akLeft, akBottom]") << QRect(30, 170, 100, 40);
        QTest::newRow("right") << QByteArray("[akTop, akRight]") << QRect(50, 150, 100, 40);
        // Anchored to both sides of a direction, it stretches instead of moving: 100 by 40 becomes
        // 120 by 60.
        QTest::newRow("all four") << QByteArray("[akLeft, akTop, akRight, akBottom]")
                                  << QRect(30, 150, 120, 60);
    }

    void anchoredControlsStayWhereTheFormPutsThem() {
        QFETCH(QByteArray, anchors);
        QFETCH(QRect, grown);
        const QByteArray text = "object F: TTestForm\n  Width = 400\n  Height = 300\n"
                                "  Menu = M\n  object M: TMainMenu\n  end\n"
                                "  object P: TTestPanel\n    Left = 30\n    Top = 150\n"
                                "    Width = 100\n    Height = 40\n    Anchors = " +
                                anchors + "\n  end\nend\n";
        auto form = read<TTestForm>(text);
        QVERIFY(form);
        // Without a menu the client area would not shrink while loading, and the check of the
        // bounds below would prove nothing.
        QVERIFY(form->Menu());
        auto* panel = find<TTestPanel>(form.get(), "P");
        // The menu bar has taken its height from the client area by now, yet a bottom anchor must
        // not have moved the panel up, nor must missing anchors have shifted it by half.
        QCOMPARE(panel->geometry(), QRect(30, 150, 100, 40));
        const QByteArray written = TFormWriter::write(form.get());
        QCOMPARE(TFormWriter::write(read<TTestForm>(written).get()), written);

        // Once read, the anchors work.
        form->setWidth(420);
        // With the width set just before, the form goes from 400 by 300 to 420 by 320, which gives
        // the 20 pixels each way that the rows count on.
        form->setHeight(320);
        QCOMPARE(panel->geometry(), grown);
    }

    void referencesAndEventsResolveAfterTheWholeForm() {
        // The text covers a reference to a later object (Last), one written in another case
        // (last), one to the object itself and one to the root (F). The event handlers are written
        // partly in lower case as well.
        const QByteArray text = R"(object F: TTestForm
  OnCreate = formcreate
  object First: TTestPanel
    Buddy = Last
    Partner = last
    OnClick = PanelClick
    OnMouseDown = panelmousedown
  end
  object Helper: TTestComponent
    Target = F
    OnFire = ItemClick
    OnAsk = Answer
  end
  object Last: TTestPanel
    Partner = Last
  end
end
)";
        auto form = read<TTestForm>(text);
        QVERIFY(form);
        auto* first = find<TTestPanel>(form.get(), "First");
        auto* last = find<TTestPanel>(form.get(), "Last");
        QCOMPARE(first->Buddy(), last);
        QCOMPARE(first->Partner(), last);
        QCOMPARE(last->Partner(), last);
        auto* helper = find<TTestComponent>(form.get(), "Helper");
        QCOMPARE(helper->Target(), form.get());

        // Handlers bind to the root by their exact slot names.
        QCOMPARE(form->OnCreate().method, QByteArray("FormCreate"));
        // The handler slots take their sender as QObject*, so it is passed as exactly that type.
        QVERIFY(first->OnClick().fire(static_cast<QObject*>(first)));
        QCOMPARE(form->lastHandler, QByteArray("PanelClick"));
        QCOMPARE(form->lastSender, first);
        QVERIFY(helper->OnFire().fire(static_cast<QObject*>(helper)));
        QCOMPARE(form->lastHandler, QByteArray("ItemClick"));
        // Each with the arguments its event passes.
        QVERIFY(first->OnMouseDown().fire(static_cast<QObject*>(first), 0, 0, 1, 2));
        QCOMPARE(form->lastHandler, QByteArray("PanelMouseDown"));
        QString answer;
        // An event with a result is invoked through call(), which writes the answer to its first
        // argument. The 7 goes to the handler and comes back as text.
        QVERIFY(helper->OnAsk().call(&answer, static_cast<QObject*>(helper), 7));
        QCOMPARE(answer, QString("7"));
    }

    void propertiesAreSetWhileLoadingAndLoadedRunsOnceAfter() {
        // Buddy points to a child that is created only after it, so its setter has to wait, yet it
        // must still run while Outer counts as loading.
        const QByteArray text = R"(object F: TTestForm
  object Outer: TTestPanel
    Title = 'x'
    Value = 1
    Buddy = Inner
    object Inner: TTestPanel
      Count = 2
      Lines.Strings = (
        'a')
    end
  end
  object Helper: TTestComponent
  end
end
)";
        auto form = read<TTestForm>(text);
        QVERIFY(form);
        auto* outer = find<TTestPanel>(form.get(), "Outer");
        auto* inner = find<TTestPanel>(form.get(), "Inner");
        // Title, Value and Buddy make three calls for Outer; Count and Lines make two for Inner. A
        // reference that was set twice, or a list set entry by entry, would change these numbers.
        QCOMPARE(outer->setterCalls, 3);
        QCOMPARE(inner->setterCalls, 2);
        QCOMPARE(outer->settersOutsideLoading, 0);
        QCOMPARE(inner->settersOutsideLoading, 0);
        for (TTestPanel* p : {outer, inner}) {
            // Each component has left the loading state by the time its Loaded runs, so code there
            // may act as on a finished component.
            QCOMPARE(p->loadedCount, 1);
            QVERIFY(!p->loadingInLoaded);
            QVERIFY(!platform::isLoading(p));
        }
        // References are in place before Loaded runs: Outer already sees Inner through Buddy.
        QCOMPARE(outer->buddyInLoaded, inner);
        QCOMPARE(form->loadedCount, 1);
        QCOMPARE(find<TTestComponent>(form.get(), "Helper")->loadedCount, 1);
        QVERIFY(!platform::isLoading(form.get()));
        // Children before their parents, the root last.
        QCOMPARE(loadedLog, QStringList({"Inner", "Outer", "Helper", "F"}));
    }

    void readIntoAppliesTheFormToAnExistingRoot() {
        // The root lives on the stack here, so readInto must not take ownership of it.
        TTestForm form;
        form.setObjectName("Before");
        TFormReader::readInto(&form, R"(object MainForm: ttestform
  Caption = 'Setup'
  object P: TTestPanel
  end
end
)",
                              dataFile("test.form"));
        // The name in the text replaces the one the root had. The class name is matched without
        // regard to case, as ttestform shows.
        QCOMPARE(form.objectName(), QString("MainForm"));
        QCOMPARE(form.Caption(), QString("Setup"));
        QCOMPARE(form.loadedCount, 1);
        QCOMPARE(platform::components(&form).size(), 1);
    }

    // The texts a person reads are translated in the root class's context as they are read,
    // and handed to the recorder the extractor collects them with; other strings stay.
    void formTextsAreTranslated() {
        // "Title" and the font name have translations here although neither may be used; the
        // checks below would notice if the reader translated every string it meets.
        TableTranslator translator("TTestForm", {{"Setup", "Einrichtung"},
                                                 {"&File", "&Datei"},
                                                 {"Title", "Titel"},
                                                 {"MS Sans Serif", "Translated font"}});
        // The context of an item's own class. Texts are looked up under the class of the root,
        // TTestForm, so this table must have no effect.
        TableTranslator elsewhere("TMenuItem", {{"Kept", "Not in this context"}});
        QVERIFY(QCoreApplication::installTranslator(&translator));
        QVERIFY(QCoreApplication::installTranslator(&elsewhere));
        // The recorder writes into this local list by reference, so it has to be taken out again
        // before the function ends.
        QList<FormTexts::Text> recorded;
        FormTexts::setRecorder([&recorded](const FormTexts::Text& text) { recorded << text; });
        const auto form = read<TTestForm>(R"(object F: TTestForm
  Caption = 'Setup'
  Font.Name = 'MS Sans Serif'
  object M: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
    end
    object Other: TMenuItem
      Caption = 'Kept' + #55296
    end
  end
  object P: TTestPanel
    Title = 'Title'
  end
end
)");
        // The recorder and the translators act on the whole program. They are removed before the
        // first check that could fail, because a failing QVERIFY leaves the function at once.
        FormTexts::setRecorder({});
        QCoreApplication::removeTranslator(&elsewhere);
        QCoreApplication::removeTranslator(&translator);
        QVERIFY(form);
        QCOMPARE(form->Caption(), QString("Einrichtung"));
        QCOMPARE(form->Font()->Name(), QString("MS Sans Serif"));
        // The caption belongs to an item inside a menu, yet its translation was found under the
        // root's class.
        QCOMPARE(find<TMenuItem>(form.get(), "File1")->Caption(), QString("&Datei"));
        // Untranslated, a text keeps even a character that UTF-8 cannot carry.
        QCOMPARE(find<TMenuItem>(form.get(), "Other")->Caption(),
                 QString("Kept") + QChar(char16_t(0xD800)));
        // A class that lists no texts keeps its strings as the form gives them.
        QCOMPARE(find<TTestPanel>(form.get(), "P")->Title(), QString("Title"));
        // Setup, &File and the odd caption; the font name and the panel's Title are not recorded.
        QCOMPARE(recorded.size(), 3);
        // The recorder gets the text as the form has it, not its translation. #55296 is 0xD800,
        // half of a surrogate pair, which has no valid form in UTF-8.
        const QStringList sources{"Setup", "&File", QString("Kept") + QChar(char16_t(0xD800))};
        const QList<int> lines{2, 6, 9};
        for (qsizetype i = 0; i < recorded.size(); ++i) {
            QCOMPARE(recorded[i].context, QByteArray("TTestForm"));
            QCOMPARE(recorded[i].source, sources[i]);
            QCOMPARE(recorded[i].line, lines[i]);
            QCOMPARE(recorded[i].fileName, dataFile("test.form"));
        }
    }

    void readIntoRefusesAnotherClass() {
        TTestForm form;
        form.setObjectName("Before");
        try {
            TFormReader::readInto(&form, "object MainForm: TForm\nend\n", "x.form");
            QFAIL("no error");
        } catch (const EFormError& e) {
            // Column 18 is where TForm begins, so the error points at the class name and not at
            // the start of the line.
            QCOMPARE(QString(e.what()), QString("x.form:1:18: expected class TTestForm, found "
                                                "'TForm'"));
        }
        // The class is checked before the root is touched: it keeps its name and is not left in
        // the loading state.
        QCOMPARE(form.objectName(), QString("Before"));
        QVERIFY(!platform::isLoading(&form));
    }

    void readCreatesTheRootOwnedByTheOwner() {
        QObject owner;
        QObject* root =
            TFormReader::read("object Helper: TTestComponent\n  Text = 'a'\nend", "x.form", &owner);
        // The owner given to read() becomes the owner of the root. The text also shows that the
        // last 'end' needs no line end after it.
        QCOMPARE(platform::owner(root), &owner);
        QCOMPARE(root->property("Text").toString(), QString("a"));
        delete root;
    }

    void pictureFromAResource() {
        const QString resource =
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-ok-16.png");
        // The path is internal to Qt's widget styles, so a Qt built without these pictures skips
        // the test instead of failing it.
        if (!QFile::exists(resource))
            QSKIP("Qt's own button pictures are not built in");
        // A name that starts with ":/" is taken from the resources and not from the form's folder.
        // The root is a panel: a registered control can be read without a form around it.
        auto panel = read<TTestPanel>("object P: TTestPanel\n  Picture = '" + resource.toLatin1() +
                                      "'\nend\n");
        QVERIFY(panel);
        QCOMPARE(panel->Picture()->Width(), 16);
        QCOMPARE(panel->Picture()->source(), resource);
    }

    // Each message starts with line and column, both counted from 1. It has to match only the
    // start of the real message, so a row may stop before a long list or explanation.
    void malformedFormsAreRefused_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        const QByteArray form = "object F: TTestForm\n";
        const QByteArray panel = "object F: TTestForm\n  object P: TTestPanel\n";
        // Begins with a line end, so a row adds its property without one; it closes the panel and
        // the form.
        const QByteArray close = "\n  end\nend\n";

        QTest::newRow("empty") << QByteArray() << "1:1: expected 'object'";
        QTest::newRow("not an object")
            << QByteArray("thing F: TTestForm\nend\n") << "1:1: expected 'object'";
        // The position is that of the token found where the colon was due, the T of TTestForm.
        QTest::newRow("no colon") << QByteArray("object F TTestForm\nend\n")
                                  << "1:10: expected ':' after the component name";
        QTest::newRow("no class") << QByteArray("object F: 12\nend\n")
                                  << "1:11: expected a class name after ':'";
        QTest::newRow("missing '='") << form + "  Caption 'x'\nend\n"
                                     << "2:11: expected '=' after property name";
        // The text stops after '=' in column 11, so the error lies just past its last character.
        QTest::newRow("missing value") << form + "  Caption ="
                                       << "2:12: expected a value after '='";
        QTest::newRow("unknown class") << form + "  object P: TNoSuchThing\n  end\nend\n"
                                       << "2:13: unknown class 'TNoSuchThing'";
        QTest::newRow("unknown property") << form + "  Colour = clRed\nend\n"
                                          << "2:3: unknown property 'Colour' of class TTestForm";
        // The message names the class of the sub-object, TFont, but points to the start of the
        // whole dotted name.
        QTest::newRow("unknown sub-property") << form + "  Font.Nmae = 'x'\nend\n"
                                              << "2:3: unknown property 'Font.Nmae' of class TFont";
        // objectName exists on every QObject, yet a form cannot set it as a property; the name
        // comes from the object line.
        QTest::newRow("unpublished property") << form + "  objectName = 'x'\nend\n"
                                              << "2:3: unknown property 'objectName'";
        QTest::newRow("sub-object as a value") << form + "  Font = 'x'\nend\n"
                                               << "2:3: 'Font' is an object";
        QTest::newRow("sub-property of a number")
            << panel + "    Left.X = 1" + close << "3:5: property 'Left' has no sub-properties";
        // Column 8 is the blank right after the dot: the rest of the name must follow without a
        // gap.
        QTest::newRow("name ending in a dot") << form + "  Font. = 1\nend\n"
                                              << "2:8: expected a name after '.'";
        QTest::newRow("read-only property")
            << panel + "    Fixed = 1" + close << "3:5: property 'Fixed' is read-only";
        QTest::newRow("unsupported type") << panel + "    Ratio = 1" + close
                                          << "3:5: property 'Ratio' has a type that forms cannot";
        QTest::newRow("string for a number")
            << panel + "    Left = 'ten'" + close << "3:12: expected an integer for 'Left'";
        QTest::newRow("number for a string") << form + "  Caption = 12\nend\n"
                                             << "2:13: expected a string for 'Caption'";
        QTest::newRow("int too large")
            << panel + "    Left = 2147483648" + close << "3:12: number out of range for 'Left'";
        QTest::newRow("int too small")
            << panel + "    Left = -2147483649" + close << "3:12: number out of range for 'Left'";
        QTest::newRow("uint negative")
            << panel + "    Value = -1" + close << "3:13: number out of range for 'Value'";
        // $100000000 is 4294967296, one more than the value that readsEveryValueKind accepts for
        // the same property.
        QTest::newRow("uint too large")
            << panel + "    Value = $100000000" + close << "3:13: number out of range for 'Value'";
        QTest::newRow("uchar too large") << panel + "    Count = 256" + close
                                         << "3:13: number out of range for 'Count' (0 to 255)";
        QTest::newRow("short too small")
            << panel + "    Small = -32769" + close << "3:13: number out of range for 'Small'";
        // Even digits that no 64-bit integer can hold are reported as out of range and not as an
        // invalid number.
        QTest::newRow("beyond 64 bits") << panel + "    Big = 99999999999999999999" + close
                                        << "3:11: number out of range for 'Big'";
        // The whole run of letters and digits is quoted, rather than 12 being read and abc left
        // over.
        QTest::newRow("letters in a number")
            << panel + "    Left = 12abc" + close << "3:12: invalid number '12abc'";
        QTest::newRow("fraction") << panel + "    Left = 1.5" + close
                                  << "3:12: invalid number '1.5'";
        QTest::newRow("bare dollar")
            << panel + "    Left = $" + close << "3:12: expected hex digits after '$'";
        // The digits must touch the minus sign.
        QTest::newRow("bare minus")
            << panel + "    Left = - 1" + close << "3:12: expected a number after '-'";
        QTest::newRow("not a boolean")
            << panel + "    Visible = Yes" + close << "3:15: expected True or False for 'Visible'";
        QTest::newRow("unknown enumeration value")
            << panel + "    Align = alMiddle" + close
            << "3:13: expected one of alNone, alTop, alBottom, alLeft, alRight, alClient";
        QTest::newRow("number for an enumeration")
            << panel + "    Align = 1" + close << "3:13: expected one of alNone";
        // In a set the position is that of the wrong element, here column 24, and not that of the
        // opening bracket in column 15.
        QTest::newRow("unknown set element") << panel + "    Anchors = [akLeft, akSideways]" + close
                                             << "3:24: expected one of akLeft";
        // Elements are compared without regard to case, so AKLEFT repeats akLeft.
        QTest::newRow("set element twice") << panel + "    Anchors = [akLeft, AKLEFT]" + close
                                           << "3:24: 'AKLEFT' appears twice in the set";
        QTest::newRow("set without comma") << panel + "    Anchors = [akLeft akTop]" + close
                                           << "3:23: expected ',' or ']' in the set";
        QTest::newRow("name for a set")
            << panel + "    Anchors = akLeft" + close << "3:15: expected a set such as [akLeft]";
        QTest::newRow("unknown colour")
            << panel + "    Color = clPurpleHaze" + close << "3:13: unknown colour 'clPurpleHaze'";
        QTest::newRow("colour out of range")
            << panel + "    Color = $01000000" + close << "3:13: colour out of range for 'Color'";
        // One more than $800000FF, which systemColoursAreRead accepts, so the two cases together
        // fix the upper end of the range.
        QTest::newRow("system colour out of range")
            << panel + "    Color = $80000100" + close << "3:13: colour out of range for 'Color'";
        QTest::newRow("unterminated string") << form + "  Caption = 'abc\nend\n"
                                             << "2:13: unterminated string";
        QTest::newRow("string at the end") << form + "  Caption = 'abc"
                                           << "2:13: unterminated string";
        // A control character is reported at its own column, 15, while an unterminated string is
        // reported at its opening quote.
        QTest::newRow("tab in a string") << form + "  Caption = 'a\tb'\nend\n"
                                         << "2:15: control character in a string";
        QTest::newRow("invalid UTF-8") << form + "  Caption = 'a\xff'\nend\n"
                                       << "2:13: invalid UTF-8 in string";
        // 1114112 is 0x110000, one past the last Unicode code point.
        QTest::newRow("character code too large") << form + "  Caption = #1114112\nend\n"
                                                  << "2:13: character code out of range";
        QTest::newRow("empty character code") << form + "  Caption = 'a'#\nend\n"
                                              << "2:16: expected a character code after '#'";
        QTest::newRow("number after '+'") << form + "  Caption = 'a' + 5\nend\n"
                                          << "2:19: expected a string after '+'";
        QTest::newRow("stray character") << form + "  Caption = @\nend\n"
                                         << "2:13: unexpected '@'";
        QTest::newRow("stray byte") << form + "  \x01\nend\n"
                                    << "2:3: unexpected byte 0x01";
        QTest::newRow("string list without .Strings")
            << panel + "    Lines = ('a')" + close << "3:5: expected 'Lines.Strings'";
        QTest::newRow("string for a string list")
            << panel + "    Lines.Strings = 'a'" + close
            << "3:21: expected a list of strings in parentheses for 'Lines.Strings'";
        QTest::newRow("name in a string list") << panel + "    Lines.Strings = ('a' b)" + close
                                               << "3:26: expected a string or ')' in the list";
        // An open list is reported at its parenthesis. An open object, in the rows that follow, is
        // reported where the text ends and is named instead.
        QTest::newRow("unterminated string list") << panel + "    Lines.Strings = (\n      'a'\n"
                                                  << "3:21: unterminated list: expected ')'";
        QTest::newRow("unterminated object") << form + "  Caption = 'x'\n"
                                             << "3:1: unterminated object 'F': expected 'end'";
        QTest::newRow("unterminated outer object") << panel + "  end\n"
                                                   << "4:1: unterminated object 'F'";
        QTest::newRow("value where a property belongs") << form + "  'x'\nend\n"
                                                        << "2:3: expected a property, 'object' "
                                                           "or 'end'";
        QTest::newRow("property after an object")
            << form + "  object P: TTestPanel\n  end\n  Caption = 'x'\nend\n"
            << "4:3: expected 'object' or 'end': properties come before the objects inside";
        QTest::newRow("trailing garbage") << form + "end\nend\n"
                                          << "3:1: expected the end of the form after 'end'";
        QTest::newRow("second root") << form + "end\nobject G: TTestForm\nend\n"
                                     << "3:1: expected the end of the form after 'end'";
        // Names that differ only in case count as the same, since references are matched without
        // regard to it. The root's name is part of the same set, as the next row shows.
        QTest::newRow("duplicate name")
            << form + "  object P: TTestPanel\n  end\n  object p: TTestPanel\n  end\nend\n"
            << "4:10: duplicate component name 'p'";
        QTest::newRow("component named like the root")
            << form + "  object f: TTestPanel" + close << "2:10: duplicate component name 'f'";
        QTest::newRow("control inside a menu")
            << form + "  object M: TMainMenu\n    object P: TTestPanel\n    end" + close
            << "3:12: control 'P' must be inside a form or a control, not inside 'M'";
        // References are resolved only after the whole form is read, but the error still points to
        // the place where the name was written.
        QTest::newRow("unknown component")
            << panel + "    Buddy = Nobody" + close << "3:13: unknown component 'Nobody'";
        QTest::newRow("reference of the wrong class")
            << form + "  object M: TMainMenu\n  end\n  object P: TTestPanel\n    Partner = M" +
                   close
            << "5:15: 'M' is a TMainMenu, but 'Partner' takes a TTestPanel";
        QTest::newRow("string for a reference")
            << panel + "    Buddy = 'P'" + close << "3:13: expected a component name for 'Buddy'";
        QTest::newRow("unknown event handler")
            << panel + "    OnClick = NoSuchHandler" + close
            << "3:15: unknown event handler 'NoSuchHandler': TTestForm has no public slot";
        // The slot exists on every QObject, but a form may not bind an event to it.
        QTest::newRow("Qt's own slot") << panel + "    OnClick = deleteLater" + close
                                       << "3:15: unknown event handler 'deleteLater'";
        QTest::newRow("handler with other parameters")
            << panel + "    OnClick = PanelMouseDown" + close
            << "3:15: event handler 'PanelMouseDown' does not fit 'OnClick': expected a public "
               "slot PanelMouseDown(QObject*)";
        // The message quotes the name as the form wrote it, and then the slot with its declared
        // spelling and the parameters the event needs.
        QTest::newRow("notify handler for a mouse event")
            << panel + "    OnMouseDown = panelclick" + close
            << "3:19: event handler 'panelclick' does not fit 'OnMouseDown': expected a public "
               "slot PanelClick(QObject*,int,int,int,int)";
        // The result type has to fit as well, not only the parameters.
        QTest::newRow("handler without the result")
            << form + "  object H: TTestComponent\n    OnAsk = Tell" + close
            << "3:13: event handler 'Tell' does not fit 'OnAsk': expected a public slot QString "
               "Tell(QObject*,int)";
        // Refused in any case, for a component as well as for the root.
        QTest::newRow("component named nil") << form + "  object NIL: TTestPanel" + close
                                             << "2:10: 'NIL' cannot be a component name";
        QTest::newRow("root named nil") << QByteArray("object nil: TTestForm\nend\n")
                                        << "1:8: 'nil' cannot be a component name";
        QTest::newRow("CR line ends")
            << QByteArray("object F: TTestForm\r  Caption = @\rend\r") << "2:13: unexpected '@'";
        QTest::newRow("CR LF line ends")
            << QByteArray("object F: TTestForm\r\n\r\n  Caption = @\r\nend\r\n")
            << "3:13: unexpected '@'";
        QTest::newRow("LF CR is two line ends")
            << QByteArray("object F: TTestForm\n\r  Caption = @\nend\n") << "3:13: unexpected '@'";
        QTest::newRow("string for an event")
            << panel + "    OnClick = 'PanelClick'" + close
            << "3:15: expected the name of an event handler for 'OnClick'";
        QTest::newRow("absolute picture") << panel + "    Picture = '/etc/passwd'" + close
                                          << "3:15: picture '/etc/passwd' must be a resource";
        // The path has no leading slash, so it could pass for a relative one; the drive letter
        // alone rules it out.
        QTest::newRow("picture with a drive") << panel + "    Picture = 'C:pixels.png'" + close
                                              << "3:15: picture 'C:pixels.png' must be a resource";
        // This path and the next would both lead back to the same pixels.png, so it is the '..'
        // itself that is refused, wherever the path ends.
        QTest::newRow("picture through '..'")
            << panel + "    Glyph = 'sub/../pixels.png'" + close
            << "3:13: picture 'sub/../pixels.png' must not leave the form's folder";
        QTest::newRow("picture outside the folder")
            << panel + "    Picture = 'sub/../../forms/pixels.png'" + close
            << "3:15: picture 'sub/../../forms/pixels.png' must not leave the form's folder";
        QTest::newRow("missing picture") << panel + "    Picture = 'nothere.png'" + close
                                         << "3:15: cannot load picture 'nothere.png'";
        QTest::newRow("picture that is a folder")
            << panel + "    Picture = '.'" + close << "3:15: cannot load picture '.'";
        QTest::newRow("not a picture") << panel + "    Picture = 'notapicture.png'" + close
                                       << "3:15: cannot load picture 'notapicture.png'";
        // Its header is sound, so the form reads on while its pixels are decoded; the error
        // still names the picture's place.
        QTest::newRow("picture with damaged pixels")
            << panel + "    Picture = 'damaged.png'\n    Title = 'read on'" + close
            << "3:15: cannot load picture 'damaged.png'";
        QTest::newRow("missing resource") << panel + "    Picture = ':/no/such.png'" + close
                                          << "3:15: cannot load picture ':/no/such.png'";
        QTest::newRow("empty picture name")
            << panel + "    Picture = ''" + close << "3:15: empty picture name";
    }

    // Each text is tried both ways, through read() and through readInto(), and both must report
    // the same error.
    void malformedFormsAreRefused() {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        const QString fileName = dataFile("bad.form");
        const QString expected = fileName + QLatin1Char(':') + message;
        try {
            // Deleted in case the text is accepted after all, so that the failure reported is the
            // missing error and not also a leak.
            delete TFormReader::read(text, fileName, nullptr);
            QFAIL("no error");
        } catch (const EFormError& e) {
            QVERIFY2(QString(e.what()).startsWith(expected), e.what());
        }
        // The panels that were built before the error are already gone by the time it is caught.
        QCOMPARE(livePanels, 0);

        // Read into an existing root: the root stays as it was, without new components.
        TTestForm form;
        form.setObjectName("Kept");
        try {
            TFormReader::readInto(&form, text, fileName);
            QFAIL("no error");
        } catch (const EFormError& e) {
            QVERIFY2(QString(e.what()).startsWith(expected), e.what());
        }
        // From here on the root must look as if nothing had been read: the same name, no
        // components, not loading, no menu and no call of Loaded.
        QCOMPARE(form.objectName(), QString("Kept"));
        QVERIFY(platform::components(&form).isEmpty());
        QVERIFY(!platform::isLoading(&form));
        QCOMPARE(form.Menu(), nullptr);
        QCOMPARE(livePanels, 0);
        QCOMPARE(form.loadedCount, 0);
    }

    // The file name is reported as it is, even with what looks like a place holder in it.
    void errorsNameTheFileAsItIs() {
        // Were the name put into a pattern by one QString::arg() and more text by the next, its %1
        // or %2 would be taken for a place to fill.
        const QString fileName = QStringLiteral("forms%2/x%1.form");
        try {
            delete TFormReader::read("object F: TTestForm\n  Caption = @\nend\n", fileName,
                                     nullptr);
            QFAIL("no error");
        } catch (const EFormError& e) {
            QCOMPARE(QString(e.what()), QString("forms%2/x%1.form:2:13: unexpected '@'"));
            // The parts of the position can also be had one by one, without taking the message
            // apart.
            QCOMPARE(e.fileName(), fileName);
            QCOMPARE(e.line(), 2);
            QCOMPARE(e.column(), 13);
        }
    }

    // A byte order mark opening the file is skipped; one that opens a string is kept.
    void byteOrderMarks() {
        // The literal is broken before the "a" because that letter is a hex digit and would become
        // part of the \xBF escape.
        auto form = read<TTestForm>("\xEF\xBB\xBFobject F: TTestForm\n"
                                    "  Caption = '\xEF\xBB\xBF"
                                    "a'#9'\xEF\xBB\xBF'\nend\n");
        QVERIFY(form);
        // Both quoted pieces open with the mark and both keep it. QString::fromUtf8() drops a
        // leading mark, so decoding each piece with it alone would lose them.
        QCOMPARE(form->Caption(), QString(QChar(0xFEFF)) + "a\t" + QChar(0xFEFF));
    }

    void systemColoursAreRead() {
        auto panel = read<TTestPanel>("object P: TTestPanel\n  Color = $800000FF\nend\n");
        QVERIFY(panel);
        QCOMPARE(panel->Color(), platform::TColor(0x800000FFu));
    }

    void aFailureAfterTheMenuWasFoundLeavesTheRootWithoutIt() {
        TTestForm form;
        // Menu can be resolved, while the handler named further down does not exist, so the error
        // comes when M is already known.
        const QByteArray text = R"(object F: TTestForm
  Menu = M
  object M: TMainMenu
  end
  object P: TTestPanel
    OnClick = Missing
  end
end
)";
        QVERIFY_THROWS_EXCEPTION(EFormError, TFormReader::readInto(&form, text, "x.form"));
        // M is destroyed with the other new components, so a menu still set here would be a
        // dangling pointer.
        QCOMPARE(form.Menu(), nullptr);
        QVERIFY(platform::components(&form).isEmpty());
    }

    void nestingIsBoundedAt64Objects_data() {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("64") << 64 << true;
        QTest::newRow("65") << 65 << false;
    }

    void nestingIsBoundedAt64Objects() {
        QFETCH(int, depth);
        QFETCH(bool, accepted);
        QByteArray text;
        // One object to a line without indentation, so object number n stands at line n, column 1.
        // The root P1 counts as the first level.
        for (int i = 1; i <= depth; ++i)
            text += "object P" + QByteArray::number(i) + ": TTestPanel\n";
        for (int i = 1; i <= depth; ++i)
            text += "end\n";
        try {
            auto root = read<TTestPanel>(text);
            QVERIFY(accepted);
            // Only the row with 64 gets this far, hence the fixed numbers here and below.
            QCOMPARE(livePanels, 64);
            auto* deepest = find<TTestPanel>(root.get(), "P64");
            QVERIFY(deepest);
            QCOMPARE(deepest->parentWidget()->objectName(), QString("P63"));
        } catch (const EFormError& e) {
            QVERIFY2(!accepted, e.what());
            QVERIFY2(QString(e.what()).endsWith(":65:1: objects nested deeper than 64 levels"),
                     e.what());
        }
    }

    void sizeIsBoundedAtOneMebibyte_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("1 MiB") << 1024 * 1024 << true;
        QTest::newRow("1 MiB and a byte") << 1024 * 1024 + 1 << false;
    }

    void sizeIsBoundedAtOneMebibyte() {
        QFETCH(int, size);
        QFETCH(bool, accepted);
        QByteArray text = "object P: TTestPanel\nend\n";
        // The object takes 25 bytes, and blanks after the last 'end' fill the rest. They are
        // allowed there, so only the size decides.
        text += QByteArray(size - text.size(), ' ');
        try {
            auto root = read<TTestPanel>(text);
            QVERIFY(accepted);
            QVERIFY(root);
        } catch (const EFormError& e) {
            QVERIFY2(!accepted, e.what());
            // The error concerns the text as a whole and is therefore placed at its start.
            QVERIFY2(QString(e.what()).endsWith("test.form:1:1: form larger than 1 MiB"), e.what());
        }
    }

    // Every 32-bit font height is accepted and gives a font Qt can use at its size.
    void extremeFontHeightsGiveUsableFonts_data() {
        QTest::addColumn<QByteArray>("height");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("points");
        // Size is the height with its sign turned, times 72/96: 2147483648 x 3/4 = 1610612736.
        // Neither the turned sign nor the product with 72 fits an int, so the sum needs a wider
        // type. The pixel size is held at the widget limit.
        QTest::newRow("lowest") << QByteArray("-2147483648") << QWIDGETSIZE_MAX << 1610612736;
        // 2147483647 x 3/4 is 1610612735.25 and loses its fraction; a positive height gives a
        // negative size.
        QTest::newRow("highest") << QByteArray("2147483647") << QWIDGETSIZE_MAX << -1610612735;
        // QFont refuses a pixel size of zero, so the font gets 1 while Size still reports 0.
        QTest::newRow("zero") << QByteArray("0") << 1 << 0;
    }
    void extremeFontHeightsGiveUsableFonts() {
        QFETCH(QByteArray, height);
        QFETCH(int, pixelSize);
        QFETCH(int, points);
        auto form = read<TTestForm>("object F: TTestForm\n  Font.Height = " + height + "\nend\n");
        QVERIFY(form);
        QCOMPARE(form->Font()->toQFont().pixelSize(), pixelSize);
        QCOMPARE(form->Font()->Size(), points);
    }
};

// Creates the QApplication that widgets need before the tests run. The moc file is included below
// because a class with Q_OBJECT defined in a .cpp file has no header through which its generated
// code could be built.
QTEST_MAIN(TestFormReader)
#include "tst_formreader.moc"
