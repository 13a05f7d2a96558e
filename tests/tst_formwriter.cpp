/*
 * Builds small object trees in memory, or reads a form file, passes them to TFormWriter::write and
 * compares the text with exact expected output. Several tests send that text back through
 * TFormReader to show that no value is lost on the way; the tests of refusals look at the message
 * of the EFormError instead. The tests share the process-wide class registry, which has to be
 * filled before the first of them runs. Roots are held by smart pointers or on the stack, so that
 * nothing outlives its test and the check after each one can demand that no form or window is
 * left.
 */
#include "ClassRegistry.h"
#include "Component.h"
#include "EFormError.h"
#include "Screen.h"
#include "TCustomPanel.h"
#include "TFont.h"
#include "TForm.h"
#include "TFormReader.h"
#include "TFormWriter.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TPicture.h"
#include "formfixture.h"

#include <QtTest>
#include <memory>

// Neither it nor any of its bases is registered: the writer cannot know its defaults.
class TUnregisteredPanel : public TCustomPanel {
    Q_OBJECT
public:
    using TCustomPanel::TCustomPanel;
};

// Its base class is registered, but it is not: a form could not create it.
class TDerivedPanel : public TTestPanel {
    Q_OBJECT
public:
    using TTestPanel::TTestPanel;
};

// Qt Test runs the private slots in the order of their declaration, and a slot whose name ends in
// _data supplies the rows for the slot of the same name without that ending. The static helpers
// stand outside the slots section, so they are not taken for tests.
class TestFormWriter : public QObject {
    Q_OBJECT

    static QString dataFile(const char* name) {
        // TEST_DATA_DIR has to be a macro holding a string literal, because it is joined to
        // "/forms/" by literal concatenation at compile time.
        return QStringLiteral(TEST_DATA_DIR "/forms/") + QLatin1String(name);
    }

    static QByteArray readFile(const QString& name) {
        QFile file(name);
        // QVERIFY cannot be used in a function that returns a value, so a file that does not open
        // gives an empty array and the caller has to check for it.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

    // Makes a root object without an owner. The unique_ptr is what destroys it, together with the
    // components it owns, at the end of the test.
    template <typename T> static std::unique_ptr<T> make(const char* name) {
        auto object = std::make_unique<T>();
        object->setObjectName(QLatin1String(name));
        return object;
    }

    // Makes a component owned by root, which is separate from the control that contains it: the
    // constructor argument sets the owner, parent the container. The returned pointer is borrowed;
    // the caller must not delete it.
    template <typename T>
    static T* add(QObject* root, const char* name, QWidget* parent = nullptr) {
        auto* component = new T(root);
        component->setObjectName(QLatin1String(name));
        // For types that are not widgets, such as menu items, the parent argument is ignored. A
        // widget given a null parent stays without a parent control, a case that the test of
        // containers uses.
        if constexpr (std::is_base_of_v<QWidget, T>) {
            if (parent)
                component->setParent(parent);
        }
        return component;
    }

    // Turns the outcome of a write into text that can be compared. A write that succeeds gives "no
    // error", which matches none of the expected messages, so a missing refusal fails with a
    // readable result. Exceptions of other types pass through to the test.
    static QString writeError(const QObject* root) {
        try {
            TFormWriter::write(root);
        } catch (const EFormError& e) {
            return QString::fromUtf8(e.what());
        }
        return QStringLiteral("no error");
    }

private slots:
    // Runs once, before the tests. TUnregisteredPanel and TDerivedPanel must stay out of this
    // list: two rows of the refusal test and the test of an unregistered root depend on their
    // absence.
    void initTestCase() {
        platform::registerPlatformClasses();
        platform::registerClass<TTestSwitch>();
        platform::registerClass<TTestPanel>();
        platform::registerClass<TTestComponent>();
        platform::registerClass<TTestForm>();
    }

    // Runs after each test function and after each data row, when the locals of the test are
    // already destroyed. A form or parentless widget still alive here was leaked by the test that
    // has just ended.
    void cleanup() {
        QVERIFY(platform::screen::forms().isEmpty());
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // The fixture is what the writer writes, so reading and writing it gives it back, and a
    // second round changes nothing either.
    void theRichFixtureSurvivesReadingAndWriting() {
        const QString fileName = dataFile("rich.form");
        const QByteArray fixture = readFile(fileName);
        QVERIFY(!fixture.isEmpty());
        std::unique_ptr<QObject> first(TFormReader::read(fixture, fileName, nullptr));
        const QByteArray written = TFormWriter::write(first.get());
        // The comparison is byte for byte, so the fixture has to keep the writer's own order,
        // indentation and line endings; an edit by hand that merely reads the same makes this
        // fail.
        QCOMPARE(written, fixture);
        std::unique_ptr<QObject> second(TFormReader::read(written, fileName, nullptr));
        QCOMPARE(TFormWriter::write(second.get()), fixture);
    }

    void aFreshInstanceWritesOnlyItsHeaderAndNoDefaults() {
        // Nothing is set but the name. Count = 0 is still written while Title and Value are
        // absent, so being unchanged or zero does not by itself keep a property out of the text.
        auto panel = make<TTestPanel>("Panel1");
        // Controls always state their bounds.
        QCOMPARE(TFormWriter::write(panel.get()), QByteArray("object Panel1: TTestPanel\n"
                                                             "  Left = 0\n"
                                                             "  Top = 0\n"
                                                             "  Width = 185\n"
                                                             "  Height = 41\n"
                                                             "  Count = 0\n"
                                                             "end\n"));
    }

    void changedValuesAreWrittenInPublishedOrderAfterTheBounds() {
        // The setters are called in another order than the expected lines: Height is set before
        // Left but written after it, and Value before Title but written after it. The order of the
        // text therefore cannot come from the order of the calls.
        auto panel = make<TTestPanel>("Panel1");
        panel->setValue(7);
        panel->setTitle("T");
        panel->setTag(-1);
        panel->setHeight(30);
        panel->setLeft(5);
        // A property of a nested object is written as a dotted path on its own line, and just the
        // changed ones appear: Font.Height and Font.Name, with no line for the font itself.
        panel->Font()->setHeight(-13);
        panel->Font()->setName("Verdana");
        panel->setBevelOuter(platform::bvNone);
        panel->setLines({"a", "b"});
        panel->setAnchors(platform::akLeft | platform::akBottom); // no parent: not kept
        QCOMPARE(TFormWriter::write(panel.get()), QByteArray("object Panel1: TTestPanel\n"
                                                             "  Left = 5\n"
                                                             "  Top = 0\n"
                                                             "  Width = 185\n"
                                                             "  Height = 30\n"
                                                             "  Tag = -1\n"
                                                             "  Title = 'T'\n"
                                                             "  Value = 7\n"
                                                             "  Count = 0\n"
                                                             "  Lines.Strings = (\n"
                                                             "    'a'\n"
                                                             "    'b')\n"
                                                             "  BevelOuter = bvNone\n"
                                                             "  Font.Height = -13\n"
                                                             "  Font.Name = 'Verdana'\n"
                                                             "end\n"));
    }

    // Each row gives a property of TTestPanel, the value to set and the line expected for it,
    // without the indentation of two spaces that the test adds.
    void valuesTakeTheirWrittenForms_data() {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("line");
        // 4294967295 is 2^32 - 1 and does not fit a signed 32-bit integer; passing through one
        // would turn it into -1.
        QTest::newRow("largest unsigned")
            << QByteArray("Value") << QVariant(4294967295u) << QByteArray("Value = 4294967295");
        // Written as a subtraction because 2147483648 does not fit an int: the negated literal
        // would have a wider type, and so would the QVariant.
        QTest::newRow("negative") << QByteArray("Tag") << QVariant(-2147483647 - 1)
                                  << QByteArray("Tag = -2147483648");
        QTest::newRow("named colour")
            << QByteArray("Color") << QVariant::fromValue(platform::clYellow)
            << QByteArray("Color = clYellow");
        // The hexadecimal form has blue before green before red: red 1, green 2 and blue 3 give
        // $00030201.
        QTest::newRow("colour without a name")
            << QByteArray("Color") << QVariant::fromValue(platform::TColor::fromRgb(1, 2, 3))
            << QByteArray("Color = $00030201");
        // The high byte $80 marks a system colour. One without a name keeps its number, and all
        // eight digits are written.
        QTest::newRow("system colour without a name")
            << QByteArray("Color") << QVariant::fromValue(platform::TColor(0x80000010u))
            << QByteArray("Color = $80000010");
        QTest::newRow("enumeration") << QByteArray("Align") << QVariant::fromValue(platform::alTop)
                                     << QByteArray("Align = alTop");
        QTest::newRow("boolean") << QByteArray("Visible") << QVariant(false)
                                 << QByteArray("Visible = False");
        QTest::newRow("empty string list") << QByteArray("Lines") << QVariant(QStringList{""})
                                           << QByteArray("Lines.Strings = (\n    '')");
    }

    void valuesTakeTheirWrittenForms() {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        QFETCH(QByteArray, line);
        auto panel = make<TTestPanel>("P");
        // setProperty returns false for a name that is not a declared property or a value that
        // cannot be converted, so a mistyped row stops here and does not test an untouched panel.
        QVERIFY(panel->setProperty(property.constData(), value));
        const QByteArray text = TFormWriter::write(panel.get());
        // The line breaks on both sides tie the match to a whole line at the indentation of the
        // root's properties, so a longer value that begins in the same way does not pass.
        QVERIFY2(text.contains("\n  " + line + "\n"), text.constData());
        std::unique_ptr<QObject> back(TFormReader::read(text, "x.form", nullptr));
        QCOMPARE(back->property(property.constData()), panel->property(property.constData()));
    }

    void stringsAreQuotedAndReadBack_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("empty") << QString() << QByteArray("''");
        // Each quote inside the string is doubled and one more pair encloses the whole. The two
        // adjacent quotes in the middle thus become four.
        QTest::newRow("quotes") << QString("'a''b'") << QByteArray("'''a''''b'''");
        // Control characters leave the quotes and are written as # and their decimal code. Quoted
        // pieces and codes follow each other with no separator: 'a', then 13 and 10, then 'b'.
        QTest::newRow("line break") << QString("a\r\nb") << QByteArray("'a'#13#10'b'");
        // A string made of codes alone gets no empty pair of quotes around it.
        QTest::newRow("control characters only") << QString("\t\x01") << QByteArray("#9#1");
        // 0x7F is 127 and 0x85 is 133: the characters from delete to the end of the C1 range are
        // written as codes too, not just those below the space.
        QTest::newRow("delete and C1 controls")
            << QString("x") + QChar(0x7F) + QChar(0x85) << QByteArray("'x'#127#133");
        // The bytes C2 A0 are the no-break space, U+00A0, the first character after the C1 range.
        // It stays inside the quotes as UTF-8.
        QTest::newRow("accents") << QString::fromUtf8("caf\xC3\xA9\xC2\xA0!")
                                 << QByteArray("'caf\xC3\xA9\xC2\xA0!'");
        // In a QString this character is a pair of surrogates. The pair has to be written
        // together, as one UTF-8 sequence of four bytes, and not as two codes.
        QTest::newRow("outside the basic plane")
            << QString::fromUtf8("\xF0\x9F\x98\x80") << QByteArray("'\xF0\x9F\x98\x80'");
        // The expected literal is split before the a because a hexadecimal escape takes in the
        // digits that follow: \xBFa would be read as one escape.
        QTest::newRow("leading byte order mark") << QString(QChar(0xFEFF)) + "a"
                                                 << QByteArray("'\xEF\xBB\xBF"
                                                               "a'");
        QTest::newRow("byte order mark after a code")
            << QString("\t") + QChar(0xFEFF) << QByteArray("#9'\xEF\xBB\xBF'");
        // Half of a surrogate pair has no UTF-8 form, so it is written as a code, 0xD800 being
        // 55296; encoding it as text would lose it.
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "z" << QByteArray("#55296'z'");
    }

    void stringsAreQuotedAndReadBack() {
        QFETCH(QString, value);
        QFETCH(QByteArray, written);
        auto panel = make<TTestPanel>("P");
        panel->setTitle(value);
        panel->setLines({value, value});
        const QByteArray text = TFormWriter::write(panel.get());
        // For the row with an empty value the text is not examined, just the result of reading it
        // back, where the list must still have two entries.
        if (!value.isEmpty()) {
            QVERIFY2(text.contains("  Title = " + written + "\n"), text.constData());
            // List entries stand two spaces deeper than the property, and the closing parenthesis
            // follows the last entry on the same line.
            QVERIFY2(text.contains("    " + written + "\n    " + written + ")\n"),
                     text.constData());
        }
        std::unique_ptr<QObject> back(TFormReader::read(text, "x.form", nullptr));
        auto* read = qobject_cast<TTestPanel*>(back.get());
        QCOMPARE(read->Title(), value);
        QCOMPARE(read->Lines(), QStringList({value, value}));
    }

    // Ownership decides whether a component is written, containment decides where. The form owns
    // the items and panels named in the expected list, yet Exit1 goes inside File1 and Inner
    // inside Outer.
    void componentsAreWrittenInsideTheirContainers() {
        auto form = make<TTestForm>("Form1");
        auto* menu = add<TMainMenu>(form.get(), "Menu1");
        auto* file = add<TMenuItem>(form.get(), "File1");
        auto* help = add<TMenuItem>(form.get(), "Help1");
        auto* exit = add<TMenuItem>(form.get(), "Exit1");
        menu->Items()->Add(help);
        menu->Items()->Insert(0, file); // the menu's order, not the creation order
        file->Add(exit);
        auto* helper = add<TTestComponent>(form.get(), "Helper1");
        // The parent is the form's client control, but the expected text has no object for it:
        // Outer stands directly inside Form1.
        auto* outer = add<TTestPanel>(form.get(), "Outer", form->client());
        auto* inner = add<TTestPanel>(form.get(), "Inner", outer);
        auto* loose = add<TTestPanel>(form.get(), "Loose"); // no parent control
        // Owned by another component, so not written.
        add<TTestPanel>(outer, "NotOurs", outer);
        Q_UNUSED(helper);
        Q_UNUSED(inner);
        Q_UNUSED(loose);

        QStringList lines;
        for (const QByteArray& line : TFormWriter::write(form.get()).split('\n')) {
            // Keeps the lines that open or close an object, with their indentation, so the nesting
            // is compared and the properties are ignored.
            if (line.trimmed().startsWith("object") || line.trimmed() == "end")
                lines.append(QString::fromLatin1(line));
        }
        QCOMPARE(lines,
                 QStringList({"object Form1: TTestForm", "  object Menu1: TMainMenu",
                              "    object File1: TMenuItem", "      object Exit1: TMenuItem",
                              "      end", "    end", "    object Help1: TMenuItem", "    end",
                              "  end", "  object Helper1: TTestComponent", "  end",
                              "  object Outer: TTestPanel", "    object Inner: TTestPanel",
                              "    end", "  end", "  object Loose: TTestPanel", "  end", "end"}));
    }

    void referencesAndEventsNameComponentsAndSlotsOfTheRoot() {
        auto form = make<TTestForm>("Form1");
        auto* panel = add<TTestPanel>(form.get(), "Panel1", form->client());
        auto* helper = add<TTestComponent>(form.get(), "Helper1");
        // A component may refer to itself, and further down another one refers to the root; both
        // are written by name like any other reference.
        panel->setBuddy(panel);
        // The event holds a receiver and a slot name, but the text has room for the name alone.
        // The receiver must therefore be the root.
        panel->setOnClick(TEvent(form.get(), "PanelClick"));
        helper->setTarget(form.get());
        helper->setOnFire(TEvent(form.get(), "ItemClick"));
        helper->setActive(false);
        form->setOnCreate(TEvent(form.get(), "FormCreate"));
        const QByteArray text = TFormWriter::write(form.get());
        QVERIFY2(text.contains("\n  OnCreate = FormCreate\n"), text.constData());
        QVERIFY2(text.contains("\n    Buddy = Panel1\n"), text.constData());
        QVERIFY2(text.contains("\n    OnClick = PanelClick\n"), text.constData());
        // Searching for the three lines at once also checks their order and that nothing stands
        // between them.
        QVERIFY2(
            text.contains("\n    Target = Form1\n    Active = False\n    OnFire = ItemClick\n"),
            text.constData());
    }

    // The number in each row selects the case of the switch in the test, and the two must be kept
    // in step. The message may be a part of the full one, since the test looks for it inside the
    // error.
    void unwritableObjectsAreRefused_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << 0 << "a component of class TTestPanel has no valid name ('')";
        QTest::newRow("name with a space") << 1 << "has no valid name ('Two words')";
        // Names are compared without regard to case, so panel1 collides with the existing Panel1.
        QTest::newRow("duplicate name") << 2 << "duplicate component name 'panel1'";
        QTest::newRow("reference outside the form")
            << 3 << "cannot write Panel1.Buddy: it refers to an object outside the form";
        QTest::newRow("event on another object")
            << 4 << "cannot write Panel1.OnClick: the handler 'PanelClick' is not a public slot";
        // deleteLater is a public slot of QObject, so being a public slot is not enough: those
        // inherited from Qt are refused.
        QTest::newRow("Qt's own slot")
            << 5 << "cannot write Panel1.OnClick: the handler 'deleteLater' is not a public slot";
        QTest::newRow("picture without a name")
            << 6 << "cannot write Panel1.Picture: the picture has no file or resource name";
        QTest::newRow("enumeration value without a name")
            << 7 << "cannot write Switch1.Orientation: 9 has no name in TOrientationType";
        // The value set is 0x13, that is 0x10 + 0x02 + 0x01. The message reports just 0x10, the
        // part that has no name.
        QTest::newRow("set bits without names")
            << 8 << "cannot write Panel1.Anchors: bits 0x10 have no name in TAnchors";
        QTest::newRow("unsupported type that changed")
            << 9 << "cannot write Panel1.Ratio: its type cannot be written in a form";
        QTest::newRow("larger than the reader takes")
            << 11 << "'Form1' makes a form larger than 1 MiB";
        QTest::newRow("unregistered class") << 10
                                            << "cannot write 'Odd1': class TUnregisteredPanel is "
                                               "not registered";
        QTest::newRow("unregistered class with a registered base")
            << 12 << "cannot write 'Odd2': class TDerivedPanel is not registered";
        // The word nil, in whatever case, stands for no reference in a form, so a component or
        // handler of that name could not be told from an empty one. The rows try NIL, nil and Nil.
        QTest::newRow("component named nil") << 13 << "has no valid name ('NIL')";
        QTest::newRow("reference to a component named nil")
            << 14 << "cannot write Panel1.Buddy: it refers to a component without a valid name";
        QTest::newRow("handler named nil")
            << 15 << "cannot write Panel1.OnClick: the handler 'Nil' would read as no handler";
        // The high byte is $12, neither the $00 of a plain colour nor the $80 of a system colour.
        QTest::newRow("neither a colour nor a system colour")
            << 16 << "cannot write Panel1.Color: $12345678 is neither a colour nor a system colour";
        // Here the high byte is that of a system colour, but the index $100, 256, lies past the
        // table. $80000010 in the test of written values is accepted.
        QTest::newRow("system colour beyond the table")
            << 17 << "cannot write Panel1.Color: $80000100 is neither a colour nor a system colour";
        // The same slot is accepted for OnClick in the test of references. OnMouseDown passes four
        // integers after the sender, so here the name is right and the parameters are not.
        QTest::newRow("handler with other parameters")
            << 18
            << "cannot write Panel1.OnMouseDown: the handler 'PanelClick' does not fit the event: "
               "expected a public slot PanelClick(QObject*,int,int,int,int)";
    }

    void unwritableObjectsAreRefused() {
        QFETCH(int, fault);
        QFETCH(QString, message);
        auto form = make<TTestForm>("Form1");
        auto* panel = add<TTestPanel>(form.get(), "Panel1", form->client());
        auto* rswitch = add<TTestSwitch>(form.get(), "Switch1", panel);
        // Belongs neither to the form nor to a control in it, so a reference or an event that
        // leads to it cannot be expressed by a name within the form.
        TTestPanel outsider;
        // There is no default case: a number without a case leaves the form as it was, and the row
        // then fails unless the write reports the expected message anyway.
        switch (fault) {
        case 0:
            panel->setObjectName(QString());
            break;
        case 1:
            panel->setObjectName("Two words");
            break;
        case 2:
            add<TTestPanel>(form.get(), "panel1", form->client());
            break;
        case 3:
            panel->setBuddy(&outsider);
            break;
        case 4:
            panel->setOnClick(TEvent(&outsider, "PanelClick"));
            break;
        case 5:
            panel->setOnClick(TEvent(form.get(), "deleteLater"));
            break;
        case 6:
            panel->Picture()->setGraphic(QImage(2, 2, QImage::Format_RGB32));
            break;
        case 7:
            rswitch->setOrientation(TTestSwitch::TOrientationType(9));
            break;
        case 8:
            panel->setAnchors(platform::TAnchors::fromInt(0x13));
            break;
        case 9:
            panel->setRatio(2.5);
            break;
        case 10:
            add<TUnregisteredPanel>(form.get(), "Odd1", form->client());
            break;
        case 11:
            // The title alone has as many characters as the reader accepts in total, so the header
            // and the quotes around it push the text over the limit.
            panel->setTitle(QString(TFormReader::maxSize, QLatin1Char('x')));
            break;
        case 12:
            add<TDerivedPanel>(form.get(), "Odd2", panel);
            break;
        case 13:
            add<TTestPanel>(form.get(), "NIL", panel);
            break;
        case 14:
            panel->setBuddy(add<TTestPanel>(form.get(), "nil", panel));
            break;
        case 15:
            panel->setOnClick(TEvent(form.get(), "Nil"));
            break;
        case 16:
            panel->setColor(platform::TColor(0x12345678u));
            break;
        case 17:
            panel->setColor(platform::TColor(0x80000100u));
            break;
        case 18:
            panel->setOnMouseDown(TEvent(form.get(), "PanelClick"));
            break;
        }
        const QString error = writeError(form.get());
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    // The root may be of a class that is not registered (a form that reads its own
    // description): it takes the defaults of its nearest registered base class.
    void anUnregisteredRootTakesItsBaseClassDefaults() {
        auto panel = make<TDerivedPanel>("P");
        panel->setTitle("T");
        const QByteArray text = TFormWriter::write(panel.get());
        QVERIFY2(text.startsWith("object P: TDerivedPanel\n"), text.constData());
        QVERIFY2(text.contains("\n  Title = 'T'\n"), text.constData());
        TDerivedPanel back;
        // The reader cannot create an object of an unregistered class, so it fills one that
        // already exists. The header keeps the name of the derived class, not of the base that
        // gave the defaults.
        TFormReader::readInto(&back, text, "x.form");
        QCOMPARE(back.Title(), QString("T"));
    }

    // The counterpart of the refusal of a changed Ratio: a type that cannot be written is an error
    // just when leaving the value out would lose something.
    void anUnchangedValueOfAnUnsupportedTypeIsLeftOut() {
        auto panel = make<TTestPanel>("P");
        QVERIFY(!TFormWriter::write(panel.get()).contains("Ratio"));
    }

    void aFormsConstraintsLimitItsDeclaredSizeBeforeItsControlsArePlaced() {
        const QByteArray text = "object F: TTestForm\n"
                                "  Height = 500\n"
                                "  Constraints.MaxHeight = 100\n"
                                "  object P: TTestPanel\n"
                                "    Align = alClient\n"
                                "  end\n"
                                "end\n";
        std::unique_ptr<QObject> root(TFormReader::read(text, "x.form", nullptr));
        auto* form = qobject_cast<TForm*>(root.get());
        // Height comes before its limit in the text, so 500 has to be cut to 100 once the
        // constraint is known.
        QCOMPARE(form->Height(), 100);
        auto* panel = qobject_cast<TTestPanel*>(platform::findComponent(form, "P"));
        // The panel fills the client area of the form. Had it been placed while the form was still
        // 500 high and not moved again, the two heights would differ.
        QCOMPARE(panel->Height(), form->ClientHeight());
        QVERIFY(TFormWriter::write(form).contains("\n  Height = 100\n"));
    }

    void aFormKeepsItsDeclaredHeightWhenItsMenuArrives() {
        const QByteArray text = "object F: TTestForm\n"
                                "  Width = 400\n"
                                "  Height = 300\n"
                                "  Menu = M\n"
                                "  object M: TMainMenu\n"
                                "    object I: TMenuItem\n"
                                "      Caption = 'Item'\n"
                                "    end\n"
                                "  end\n"
                                "end\n";
        // Menu = M stands before the object M it names, so the reference can be resolved only
        // after the component has been read. The menu bar then arrives after the height was set,
        // and must take its room from the client area and not add to the 300.
        std::unique_ptr<QObject> root(TFormReader::read(text, "x.form", nullptr));
        auto* form = qobject_cast<TForm*>(root.get());
        QVERIFY(form->Menu());
        QCOMPARE(form->Height(), 300);
        const QMargins frame = form->frameMargins();
        // Shows that the menu bar really takes up height. Without this the comparison with 300
        // would also pass for a form whose menu was not counted.
        QVERIFY(form->nonClientSize().height() > frame.top() + frame.bottom()); // the menu bar
        QVERIFY(TFormWriter::write(form).contains("\n  Height = 300\n"));
    }
};

// Supplies main and creates the application object before the tests, which widgets require. The
// moc output is included after it because the classes with Q_OBJECT are defined in a source file
// and not in a header.
QTEST_MAIN(TestFormWriter)
#include "tst_formwriter.moc"
