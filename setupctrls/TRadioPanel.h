#pragma once

#include "TCustomPanel.h"

#include <QStringList>

// The container that carries the content of one highlight's popup: its text (Lines, shown in
// the popup's memo MemoHeight pixels high) and any controls placed inside it. On the main
// window it is a hidden child; when its highlight's popup is built it moves into the popup for
// good, and takes FinalAnchors there.
class TRadioPanel : public TCustomPanel {
    Q_OBJECT
    Q_PROPERTY(bool RadioEnabled READ RadioEnabled WRITE setRadioEnabled)
    Q_PROPERTY(QStringList Lines READ Lines WRITE setLines)
    Q_PROPERTY(int MemoHeight READ MemoHeight WRITE setMemoHeight)
    Q_PROPERTY(platform::TAnchors FinalAnchors READ FinalAnchors WRITE setFinalAnchors)
    Q_PROPERTY(TEvent OnRadioChange READ OnRadioChange WRITE setOnRadioChange)
    Q_PROPERTY(TEvent OnActivate READ OnActivate WRITE setOnActivate)
    Q_PROPERTY(TEvent OnDeactivate READ OnDeactivate WRITE setOnDeactivate)
    Q_CLASSINFO("Published",
                "Tag Left Top Width Height Cursor Hint HelpContext RadioEnabled Lines MemoHeight "
                "Align FinalAnchors BevelInner BevelOuter BevelWidth BiDiMode BorderWidth "
                "BorderStyle Color Constraints Ctl3D Enabled FullRepaint ParentBiDiMode "
                "ParentColor ParentCtl3D ParentFont ParentShowHint PopupMenu ShowHint TabOrder "
                "TabStop Visible OnRadioChange OnActivate OnDeactivate OnCanResize OnClick "
                "OnConstrainedResize OnDblClick OnEnter OnExit OnMouseDown OnMouseMove OnMouseUp "
                "OnResize")
    Q_CLASSINFO("Translated", "Lines")
public:
    explicit TRadioPanel(QObject* owner = nullptr);
    ~TRadioPanel() override;

    // Like every setter here, an equal value changes nothing; a new one is stored and the
    // panel repainted.
    bool RadioEnabled() const { return m_radioEnabled; }
    void setRadioEnabled(bool v) { store(m_radioEnabled, v); }
    // A copy of the text; setting it copies the given lines, so the caller's list stays its own.
    QStringList Lines() const { return m_lines; }
    void setLines(const QStringList& lines) { store(m_lines, lines); }
    int MemoHeight() const { return m_memoHeight; }
    void setMemoHeight(int v) { store(m_memoHeight, v); }
    platform::TAnchors FinalAnchors() const { return m_finalAnchors; }
    // Takes effect at once once the panel sits in its popup; before that it is only stored.
    void setFinalAnchors(platform::TAnchors v);

    TEvent OnRadioChange() const { return m_onRadioChange; }
    void setOnRadioChange(const TEvent& e) { m_onRadioChange = e; }
    TEvent OnActivate() const { return m_onActivate; }
    void setOnActivate(const TEvent& e) { m_onActivate = e; }
    TEvent OnDeactivate() const { return m_onDeactivate; }
    void setOnDeactivate(const TEvent& e) { m_onDeactivate = e; }

    bool IsInPopup() const { return m_isInPopup; }
    // Set by the popup once the panel is in place with its final anchors; never reset.
    void setIsInPopup(bool v) { m_isInPopup = v; }
    bool IsDesignHidden() const { return m_isDesignHidden; }

protected:
    void Paint(QPainter& canvas) override;

private:
    // The first paint in the designer clears Visible, so that the stored form records the
    // panel as hidden; the designer goes on showing it.
    void hideOnFirstDesignPaint();
    template <typename T> void store(T& field, const T& value) {
        if (field == value)
            return;
        field = value;
        update();
    }
    bool m_isInPopup = false;
    bool m_radioEnabled = false;
    platform::TAnchors m_finalAnchors = platform::akLeft | platform::akTop;
    QStringList m_lines;
    int m_memoHeight = 58;
    bool m_isDesignHidden = false;
    TEvent m_onRadioChange, m_onActivate, m_onDeactivate;
};
