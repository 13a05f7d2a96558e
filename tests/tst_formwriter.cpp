#include "ClassRegistry.h"
#include "Component.h"
#include "EFormError.h"
#include "Screen.h"
#include "TCustomPanel.h"
#include "TFont.h"
#include "TForm.h"
#include "TFormReader.h"
#include "TFormWriter.h"
#include "TGraphicControl.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TPicture.h"

#include <QtTest>
#include <memory>

// A drawn switch: a class-scoped enumeration stored in one byte, a byte and an unsigned
// number with defaults other than zero.
class TRichSwitch : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(TOrientationType Orientation READ Orientation WRITE setOrientation)
    Q_PROPERTY(uchar NumSwitches READ NumSwitches WRITE setNumSwitches)
    Q_PROPERTY(uint Value READ Value WRITE setValue)
    Q_PROPERTY(platform::TColor SwitchColor READ SwitchColor WRITE setSwitchColor)
    Q_CLASSINFO("Published", "SwitchColor Orientation NumSwitches Value Visible OnMouseDown")
public:
    enum TOrientationType : quint8 { otUp, otDown, otLeft, otRight };
    Q_ENUM(TOrientationType)

    explicit TRichSwitch(QObject* owner = nullptr) : TGraphicControl(owner) {
        setBounds(0, 0, 50, 50);
    }
    TOrientationType Orientation() const { return m_orientation; }
    void setOrientation(TOrientationType v) { m_orientation = v; }
    uchar NumSwitches() const { return m_numSwitches; }
    void setNumSwitches(uchar v) { m_numSwitches = v; }
    uint Value() const { return m_value; }
    void setValue(uint v) { m_value = v; }
    platform::TColor SwitchColor() const { return m_switchColor; }
    void setSwitchColor(platform::TColor v) { m_switchColor = v; }

private:
    TOrientationType m_orientation = otUp;
    uchar m_numSwitches = 3;
    uint m_value = 0;
    platform::TColor m_switchColor = platform::clWhite;
};

class TRichPanel : public TCustomPanel {
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE setTitle)
    Q_PROPERTY(uint Value READ Value WRITE setValue)
    Q_PROPERTY(int Count READ Count WRITE setCount)
    Q_PROPERTY(QStringList Lines READ Lines WRITE setLines)
    Q_PROPERTY(TPicture* Picture READ Picture WRITE setPicture)
    Q_PROPERTY(TPicture* Glyph READ Glyph CONSTANT)
    Q_PROPERTY(TControl* Buddy READ Buddy WRITE setBuddy)
    Q_PROPERTY(TRichPanel* Partner READ Partner WRITE setPartner)
    Q_PROPERTY(TFont* Font READ Font CONSTANT)
    Q_PROPERTY(double Ratio READ Ratio WRITE setRatio)
    Q_CLASSINFO(
        "Published",
        "Tag Title Value Count Lines Picture Glyph Buddy Partner Align Anchors BevelOuter Color "
        "Font Constraints Visible TabOrder Ratio OnClick OnMouseDown")
    Q_CLASSINFO("NoDefault", "Count")
public:
    explicit TRichPanel(QObject* owner = nullptr)
        : TCustomPanel(owner), m_picture(new TPicture(this)), m_glyph(new TPicture(this)),
          m_font(new TFont(this)) {}

    QString Title() const { return m_title; }
    void setTitle(const QString& v) { m_title = v; }
    uint Value() const { return m_value; }
    void setValue(uint v) { m_value = v; }
    int Count() const { return m_count; }
    void setCount(int v) { m_count = v; }
    QStringList Lines() const { return m_lines; }
    void setLines(const QStringList& v) { m_lines = v; }
    TPicture* Picture() const { return m_picture; }
    void setPicture(TPicture* v) { m_picture->Assign(v); }
    TPicture* Glyph() const { return m_glyph; }
    TControl* Buddy() const { return m_buddy; }
    void setBuddy(TControl* v) { m_buddy = v; }
    TRichPanel* Partner() const { return m_partner; }
    void setPartner(TRichPanel* v) { m_partner = v; }
    TFont* Font() const { return m_font; }
    double Ratio() const { return m_ratio; }
    void setRatio(double v) { m_ratio = v; }

private:
    QString m_title;
    uint m_value = 0;
    int m_count = 0;
    QStringList m_lines;
    TPicture* m_picture;
    TPicture* m_glyph;
    TControl* m_buddy = nullptr;
    TRichPanel* m_partner = nullptr;
    TFont* m_font;
    double m_ratio = 1.0;
};

class TRichComponent : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* Target READ Target WRITE setTarget)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(bool Active READ Active WRITE setActive)
    Q_PROPERTY(TEvent OnFire READ OnFire WRITE setOnFire)
    Q_CLASSINFO("Published", "Target Text Active OnFire")
public:
    explicit TRichComponent(QObject* owner = nullptr) { platform::setOwner(this, owner); }
    QObject* Target() const { return m_target; }
    void setTarget(QObject* v) { m_target = v; }
    QString Text() const { return m_text; }
    void setText(const QString& v) { m_text = v; }
    bool Active() const { return m_active; }
    void setActive(bool v) { m_active = v; }
    TEvent OnFire() const { return m_onFire; }
    void setOnFire(const TEvent& v) { m_onFire = v; }

private:
    QObject* m_target = nullptr;
    QString m_text;
    bool m_active = true;
    TEvent m_onFire;
};

class TRichForm : public TForm {
    Q_OBJECT
    Q_CLASSINFO("Published",
                "Caption Color Font Constraints Menu PixelsPerInch WindowState OnActivate OnCreate")
public:
    explicit TRichForm(QObject* owner = nullptr) : TForm(owner) {}

public slots:
    void FormCreate(QObject*) {}
    void ItemClick(QObject*) {}
    void PanelClick(QObject*) {}
    void PanelMouseDown(QObject*, int, int, int, int) {}
};

// Neither it nor any of its bases is registered: the writer cannot know its defaults.
class TUnregisteredPanel : public TCustomPanel {
    Q_OBJECT
public:
    using TCustomPanel::TCustomPanel;
};

class TestFormWriter : public QObject {
    Q_OBJECT

    static QString dataFile(const char* name) {
        return QStringLiteral(TEST_DATA_DIR "/forms/") + QLatin1String(name);
    }

    static QByteArray readFile(const QString& name) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

    template <typename T> static std::unique_ptr<T> make(const char* name) {
        auto object = std::make_unique<T>();
        object->setObjectName(QLatin1String(name));
        return object;
    }

    template <typename T>
    static T* add(QObject* root, const char* name, QWidget* parent = nullptr) {
        auto* component = new T(root);
        component->setObjectName(QLatin1String(name));
        if constexpr (std::is_base_of_v<QWidget, T>) {
            if (parent)
                component->setParent(parent);
        }
        return component;
    }

    static QString writeError(const QObject* root) {
        try {
            TFormWriter::write(root);
        } catch (const EFormError& e) {
            return QString::fromUtf8(e.what());
        }
        return QStringLiteral("no error");
    }

private slots:
    void initTestCase() {
        platform::registerPlatformClasses();
        platform::registerClass<TRichSwitch>();
        platform::registerClass<TRichPanel>();
        platform::registerClass<TRichComponent>();
        platform::registerClass<TRichForm>();
    }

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
        QCOMPARE(written, fixture);
        std::unique_ptr<QObject> second(TFormReader::read(written, fileName, nullptr));
        QCOMPARE(TFormWriter::write(second.get()), fixture);
    }

    void aFreshInstanceWritesOnlyItsHeaderAndNoDefaults() {
        auto panel = make<TRichPanel>("Panel1");
        // Controls always state their bounds.
        QCOMPARE(TFormWriter::write(panel.get()), QByteArray("object Panel1: TRichPanel\n"
                                                             "  Left = 0\n"
                                                             "  Top = 0\n"
                                                             "  Width = 185\n"
                                                             "  Height = 41\n"
                                                             "  Count = 0\n"
                                                             "end\n"));
    }

    void changedValuesAreWrittenInPublishedOrderAfterTheBounds() {
        auto panel = make<TRichPanel>("Panel1");
        panel->setValue(7);
        panel->setTitle("T");
        panel->setTag(-1);
        panel->setHeight(30);
        panel->setLeft(5);
        panel->Font()->setHeight(-13);
        panel->Font()->setName("Verdana");
        panel->setBevelOuter(platform::bvNone);
        panel->setLines({"a", "b"});
        panel->setAnchors(platform::akLeft | platform::akBottom); // no parent: not kept
        QCOMPARE(TFormWriter::write(panel.get()), QByteArray("object Panel1: TRichPanel\n"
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

    void valuesTakeTheirWrittenForms_data() {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("largest unsigned")
            << QByteArray("Value") << QVariant(4294967295u) << QByteArray("Value = 4294967295");
        QTest::newRow("negative") << QByteArray("Count") << QVariant(-2147483647 - 1)
                                  << QByteArray("Count = -2147483648");
        QTest::newRow("named colour")
            << QByteArray("Color") << QVariant::fromValue(platform::clYellow)
            << QByteArray("Color = clYellow");
        QTest::newRow("colour without a name")
            << QByteArray("Color") << QVariant::fromValue(platform::TColor::fromRgb(1, 2, 3))
            << QByteArray("Color = $00030201");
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
        auto panel = make<TRichPanel>("P");
        QVERIFY(panel->setProperty(property.constData(), value));
        const QByteArray text = TFormWriter::write(panel.get());
        QVERIFY2(text.contains("\n  " + line + "\n"), text.constData());
        std::unique_ptr<QObject> back(TFormReader::read(text, "x.form", nullptr));
        QCOMPARE(back->property(property.constData()), panel->property(property.constData()));
    }

    void stringsAreQuotedAndReadBack_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("empty") << QString() << QByteArray("''");
        QTest::newRow("quotes") << QString("'a''b'") << QByteArray("'''a''''b'''");
        QTest::newRow("line break") << QString("a\r\nb") << QByteArray("'a'#13#10'b'");
        QTest::newRow("control characters only") << QString("\t\x01") << QByteArray("#9#1");
        QTest::newRow("delete and C1 controls")
            << QString("x") + QChar(0x7F) + QChar(0x85) << QByteArray("'x'#127#133");
        QTest::newRow("accents") << QString::fromUtf8("caf\xC3\xA9\xC2\xA0!")
                                 << QByteArray("'caf\xC3\xA9\xC2\xA0!'");
        QTest::newRow("outside the basic plane")
            << QString::fromUtf8("\xF0\x9F\x98\x80") << QByteArray("'\xF0\x9F\x98\x80'");
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "z" << QByteArray("#55296'z'");
    }

    void stringsAreQuotedAndReadBack() {
        QFETCH(QString, value);
        QFETCH(QByteArray, written);
        auto panel = make<TRichPanel>("P");
        panel->setTitle(value);
        panel->setLines({value, value});
        const QByteArray text = TFormWriter::write(panel.get());
        if (!value.isEmpty()) {
            QVERIFY2(text.contains("  Title = " + written + "\n"), text.constData());
            QVERIFY2(text.contains("    " + written + "\n    " + written + ")\n"),
                     text.constData());
        }
        std::unique_ptr<QObject> back(TFormReader::read(text, "x.form", nullptr));
        auto* read = qobject_cast<TRichPanel*>(back.get());
        QCOMPARE(read->Title(), value);
        QCOMPARE(read->Lines(), QStringList({value, value}));
    }

    void componentsAreWrittenInsideTheirContainers() {
        auto form = make<TRichForm>("Form1");
        auto* menu = add<TMainMenu>(form.get(), "Menu1");
        auto* file = add<TMenuItem>(form.get(), "File1");
        auto* help = add<TMenuItem>(form.get(), "Help1");
        auto* exit = add<TMenuItem>(form.get(), "Exit1");
        menu->Items()->Add(help);
        menu->Items()->Insert(0, file); // the menu's order, not the creation order
        file->Add(exit);
        auto* helper = add<TRichComponent>(form.get(), "Helper1");
        auto* outer = add<TRichPanel>(form.get(), "Outer", form->client());
        auto* inner = add<TRichPanel>(form.get(), "Inner", outer);
        auto* loose = add<TRichPanel>(form.get(), "Loose"); // no parent control
        // Owned by another component, so not written.
        add<TRichPanel>(outer, "NotOurs", outer);
        Q_UNUSED(helper);
        Q_UNUSED(inner);
        Q_UNUSED(loose);

        QStringList lines;
        for (const QByteArray& line : TFormWriter::write(form.get()).split('\n')) {
            if (line.trimmed().startsWith("object") || line.trimmed() == "end")
                lines.append(QString::fromLatin1(line));
        }
        QCOMPARE(lines,
                 QStringList({"object Form1: TRichForm", "  object Menu1: TMainMenu",
                              "    object File1: TMenuItem", "      object Exit1: TMenuItem",
                              "      end", "    end", "    object Help1: TMenuItem", "    end",
                              "  end", "  object Helper1: TRichComponent", "  end",
                              "  object Outer: TRichPanel", "    object Inner: TRichPanel",
                              "    end", "  end", "  object Loose: TRichPanel", "  end", "end"}));
    }

    void referencesAndEventsNameComponentsAndSlotsOfTheRoot() {
        auto form = make<TRichForm>("Form1");
        auto* panel = add<TRichPanel>(form.get(), "Panel1", form->client());
        auto* helper = add<TRichComponent>(form.get(), "Helper1");
        panel->setBuddy(panel);
        panel->setOnClick(TEvent(form.get(), "PanelClick"));
        helper->setTarget(form.get());
        helper->setOnFire(TEvent(form.get(), "ItemClick"));
        helper->setActive(false);
        form->setOnCreate(TEvent(form.get(), "FormCreate"));
        const QByteArray text = TFormWriter::write(form.get());
        QVERIFY2(text.contains("\n  OnCreate = FormCreate\n"), text.constData());
        QVERIFY2(text.contains("\n    Buddy = Panel1\n"), text.constData());
        QVERIFY2(text.contains("\n    OnClick = PanelClick\n"), text.constData());
        QVERIFY2(
            text.contains("\n    Target = Form1\n    Active = False\n    OnFire = ItemClick\n"),
            text.constData());
    }

    void unwritableObjectsAreRefused_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << 0 << "a component of class TRichPanel has no valid name ('')";
        QTest::newRow("name with a space") << 1 << "has no valid name ('Two words')";
        QTest::newRow("duplicate name") << 2 << "duplicate component name 'panel1'";
        QTest::newRow("reference outside the form")
            << 3 << "cannot write Panel1.Buddy: it refers to an object outside the form";
        QTest::newRow("event on another object")
            << 4 << "cannot write Panel1.OnClick: the handler 'PanelClick' is not a public slot";
        QTest::newRow("Qt's own slot")
            << 5 << "cannot write Panel1.OnClick: the handler 'deleteLater' is not a public slot";
        QTest::newRow("picture without a name")
            << 6 << "cannot write Panel1.Picture: the picture has no file or resource name";
        QTest::newRow("enumeration value without a name")
            << 7 << "cannot write Switch1.Orientation: 9 has no name in TOrientationType";
        QTest::newRow("set bits without names")
            << 8 << "cannot write Panel1.Anchors: bits 0x10 have no name in TAnchors";
        QTest::newRow("unsupported type that changed")
            << 9 << "cannot write Panel1.Ratio: its type cannot be written in a form";
        QTest::newRow("larger than the reader takes")
            << 11 << "'Form1' makes a form larger than 1 MiB";
        QTest::newRow("unregistered class") << 10
                                            << "cannot write 'Odd1': class TUnregisteredPanel is "
                                               "not registered";
    }

    void unwritableObjectsAreRefused() {
        QFETCH(int, fault);
        QFETCH(QString, message);
        auto form = make<TRichForm>("Form1");
        auto* panel = add<TRichPanel>(form.get(), "Panel1", form->client());
        auto* rswitch = add<TRichSwitch>(form.get(), "Switch1", panel);
        TRichPanel outsider;
        switch (fault) {
        case 0:
            panel->setObjectName(QString());
            break;
        case 1:
            panel->setObjectName("Two words");
            break;
        case 2:
            add<TRichPanel>(form.get(), "panel1", form->client());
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
            rswitch->setOrientation(TRichSwitch::TOrientationType(9));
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
            panel->setTitle(QString(TFormReader::maxSize, QLatin1Char('x')));
            break;
        }
        const QString error = writeError(form.get());
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    void anUnchangedValueOfAnUnsupportedTypeIsLeftOut() {
        auto panel = make<TRichPanel>("P");
        QVERIFY(!TFormWriter::write(panel.get()).contains("Ratio"));
    }

    void aFormsConstraintsLimitItsDeclaredSizeBeforeItsControlsArePlaced() {
        const QByteArray text = "object F: TRichForm\n"
                                "  Height = 500\n"
                                "  Constraints.MaxHeight = 100\n"
                                "  object P: TRichPanel\n"
                                "    Align = alClient\n"
                                "  end\n"
                                "end\n";
        std::unique_ptr<QObject> root(TFormReader::read(text, "x.form", nullptr));
        auto* form = qobject_cast<TForm*>(root.get());
        QCOMPARE(form->Height(), 100);
        auto* panel = qobject_cast<TRichPanel*>(platform::findComponent(form, "P"));
        QCOMPARE(panel->Height(), form->ClientHeight());
        QVERIFY(TFormWriter::write(form).contains("\n  Height = 100\n"));
    }

    void aFormKeepsItsDeclaredHeightWhenItsMenuArrives() {
        const QByteArray text = "object F: TRichForm\n"
                                "  Width = 400\n"
                                "  Height = 300\n"
                                "  Menu = M\n"
                                "  object M: TMainMenu\n"
                                "    object I: TMenuItem\n"
                                "      Caption = 'Item'\n"
                                "    end\n"
                                "  end\n"
                                "end\n";
        std::unique_ptr<QObject> root(TFormReader::read(text, "x.form", nullptr));
        auto* form = qobject_cast<TForm*>(root.get());
        QVERIFY(form->Menu());
        QCOMPARE(form->Height(), 300);
        const QMargins frame = form->frameMargins();
        QVERIFY(form->nonClientSize().height() > frame.top() + frame.bottom()); // the menu bar
        QVERIFY(TFormWriter::write(form).contains("\n  Height = 300\n"));
    }
};

QTEST_MAIN(TestFormWriter)
#include "tst_formwriter.moc"
