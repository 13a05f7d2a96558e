#pragma once

// Streamable classes for the form reader and writer tests and the form fuzzer: a panel with a
// property of every kind a form can hold, a drawn switch, a non-visual component and a form
// with event handlers. They count their live instances and log their loaded step, so that a
// test can see what reading did and what it left behind.

#include "Component.h"
#include "TColor.h"
#include "TCustomPanel.h"
#include "TEvent.h"
#include "TFont.h"
#include "TForm.h"
#include "TGraphicControl.h"
#include "TPicture.h"

#include <QStringList>

namespace fixture {
inline int livePanels = 0;
inline int liveComponents = 0;
inline QStringList loadedLog; // names, in the order Loaded ran
} // namespace fixture

// Its own setters log whether the panel was in the loading state when they ran. Ratio has a
// type forms cannot hold and Fixed cannot be set: forms must refuse both.
class TTestPanel : public TCustomPanel {
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE setTitle)
    Q_PROPERTY(uint Value READ Value WRITE setValue)
    Q_PROPERTY(uchar Count READ Count WRITE setCount)
    Q_PROPERTY(short Small READ Small WRITE setSmall)
    Q_PROPERTY(qlonglong Big READ Big WRITE setBig)
    Q_PROPERTY(QStringList Lines READ Lines WRITE setLines)
    Q_PROPERTY(TPicture* Picture READ Picture WRITE setPicture)
    Q_PROPERTY(TPicture* Glyph READ Glyph CONSTANT)
    Q_PROPERTY(TControl* Buddy READ Buddy WRITE setBuddy)
    Q_PROPERTY(TTestPanel* Partner READ Partner WRITE setPartner)
    Q_PROPERTY(TFont* Font READ Font CONSTANT)
    Q_PROPERTY(TOrientationType Orientation READ Orientation WRITE setOrientation)
    Q_PROPERTY(double Ratio READ Ratio WRITE setRatio)
    Q_PROPERTY(int Fixed READ Fixed)
    Q_CLASSINFO("Published",
                "Tag Title Value Count Small Big Lines Picture Glyph Buddy Partner Orientation "
                "Align Anchors BevelOuter Color Font Constraints Visible TabOrder Ratio Fixed "
                "OnClick OnMouseDown")
    Q_CLASSINFO("NoDefault", "Count")
public:
    enum TOrientationType : quint8 { otUp, otDown, otLeft, otRight };
    Q_ENUM(TOrientationType)

    explicit TTestPanel(QObject* owner = nullptr)
        : TCustomPanel(owner), m_picture(new TPicture(this)), m_glyph(new TPicture(this)),
          m_font(new TFont(this)) {
        ++fixture::livePanels;
    }
    ~TTestPanel() override { --fixture::livePanels; }

    QString Title() const { return m_title; }
    void setTitle(const QString& v) { m_title = v, note(); }
    uint Value() const { return m_value; }
    void setValue(uint v) { m_value = v, note(); }
    uchar Count() const { return m_count; }
    void setCount(uchar v) { m_count = v, note(); }
    short Small() const { return m_small; }
    void setSmall(short v) { m_small = v, note(); }
    qlonglong Big() const { return m_big; }
    void setBig(qlonglong v) { m_big = v, note(); }
    QStringList Lines() const { return m_lines; }
    void setLines(const QStringList& v) { m_lines = v, note(); }
    TPicture* Picture() const { return m_picture; }
    void setPicture(TPicture* v) { m_picture->Assign(v), note(); }
    TPicture* Glyph() const { return m_glyph; }
    TControl* Buddy() const { return m_buddy; }
    void setBuddy(TControl* v) { m_buddy = v, note(); }
    TTestPanel* Partner() const { return m_partner; }
    void setPartner(TTestPanel* v) { m_partner = v, note(); }
    TFont* Font() const { return m_font; }
    TOrientationType Orientation() const { return m_orientation; }
    void setOrientation(TOrientationType v) { m_orientation = v, note(); }
    double Ratio() const { return m_ratio; }
    void setRatio(double v) { m_ratio = v; }
    int Fixed() const { return 7; }

    void Loaded() override {
        ++loadedCount;
        loadingInLoaded = platform::isLoading(this);
        buddyInLoaded = m_buddy;
        fixture::loadedLog.append(objectName());
    }

    int setterCalls = 0;
    int settersOutsideLoading = 0;
    int loadedCount = 0;
    bool loadingInLoaded = true;
    TControl* buddyInLoaded = nullptr;

private:
    void note() {
        ++setterCalls;
        if (!platform::isLoading(this))
            ++settersOutsideLoading;
    }

    QString m_title;
    uint m_value = 0;
    uchar m_count = 0;
    short m_small = 0;
    qlonglong m_big = 0;
    QStringList m_lines;
    TPicture* m_picture;
    TPicture* m_glyph;
    TControl* m_buddy = nullptr;
    TTestPanel* m_partner = nullptr;
    TFont* m_font;
    TOrientationType m_orientation = otUp;
    double m_ratio = 1.0;
};

// A drawn switch: a class-scoped enumeration stored in one byte, a byte and an unsigned
// number with defaults other than zero.
class TTestSwitch : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(TOrientationType Orientation READ Orientation WRITE setOrientation)
    Q_PROPERTY(uchar NumSwitches READ NumSwitches WRITE setNumSwitches)
    Q_PROPERTY(uint Value READ Value WRITE setValue)
    Q_PROPERTY(platform::TColor SwitchColor READ SwitchColor WRITE setSwitchColor)
    Q_CLASSINFO("Published", "SwitchColor Orientation NumSwitches Value Align Anchors Enabled "
                             "Visible OnMouseDown")
public:
    enum TOrientationType : quint8 { otUp, otDown, otLeft, otRight };
    Q_ENUM(TOrientationType)

    explicit TTestSwitch(QObject* owner = nullptr) : TGraphicControl(owner) {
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

// A non-visual component with a reference to any component, a notify event and an event
// whose handler gives a text.
class TTestComponent : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* Target READ Target WRITE setTarget)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(bool Active READ Active WRITE setActive)
    Q_PROPERTY(TEvent OnFire READ OnFire WRITE setOnFire)
    Q_PROPERTY(TEvent OnAsk READ OnAsk WRITE setOnAsk)
    Q_CLASSINFO("Published", "Target Text Active OnFire OnAsk")
    Q_CLASSINFO("OnAsk", "QString(QObject*,int)")
public:
    explicit TTestComponent(QObject* owner = nullptr) {
        platform::setOwner(this, owner);
        ++fixture::liveComponents;
    }
    ~TTestComponent() override { --fixture::liveComponents; }

    QObject* Target() const { return m_target; }
    void setTarget(QObject* v) { m_target = v; }
    QString Text() const { return m_text; }
    void setText(const QString& v) { m_text = v; }
    bool Active() const { return m_active; }
    void setActive(bool v) { m_active = v; }
    TEvent OnFire() const { return m_onFire; }
    void setOnFire(const TEvent& v) { m_onFire = v; }
    TEvent OnAsk() const { return m_onAsk; }
    void setOnAsk(const TEvent& v) { m_onAsk = v; }

    Q_INVOKABLE void Loaded() {
        ++loadedCount;
        fixture::loadedLog.append(objectName());
    }
    int loadedCount = 0;

private:
    QObject* m_target = nullptr;
    QString m_text;
    bool m_active = true;
    TEvent m_onFire;
    TEvent m_onAsk;
};

// The root form: its public slots are the handlers events may name; each notes its call.
class TTestForm : public TForm {
    Q_OBJECT
    Q_CLASSINFO("Published",
                "Caption Color Font Constraints Menu PixelsPerInch WindowState OnActivate OnCreate")
public:
    explicit TTestForm(QObject* owner = nullptr) : TForm(owner) {}
    void Loaded() override {
        ++loadedCount;
        fixture::loadedLog.append(objectName());
    }
    int loadedCount = 0;
    QObject* lastSender = nullptr;
    QByteArray lastHandler;

public slots:
    void FormCreate(QObject* sender) { handled(sender, "FormCreate"); }
    void PanelClick(QObject* sender) { handled(sender, "PanelClick"); }
    void ItemClick(QObject* sender) { handled(sender, "ItemClick"); }
    void PanelMouseDown(QObject* sender, int, int, int, int) { handled(sender, "PanelMouseDown"); }
    QString Answer(QObject* sender, int n) {
        handled(sender, "Answer");
        return QString::number(n);
    }
    void Tell(QObject* sender, int) { handled(sender, "Tell"); } // gives no text
    void Nil(QObject* sender) { handled(sender, "Nil"); }        // a form cannot name it

private:
    void handled(QObject* sender, const QByteArray& name) {
        lastSender = sender;
        lastHandler = name;
    }
};
