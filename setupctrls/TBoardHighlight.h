#pragma once

#include "TColor.h"
#include "TGraphicControl.h"
#include "TMainMenu.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"

#include <QImage>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class TBoardImage;
class TMenuItem;

// A soft coloured ring over the board photograph that marks one part of the card. The mouse
// lights it and opens its popup window (built on first need); leaving closes the popup unless
// it is pinned; a click pins it. Highlights of one board image with equal Title and equal
// HighlightType are linked: they light, pin and unlight together and share one popup and one
// menu entry. The three pictures (rest, lit, glow) are made once from what is shown under the
// highlight at its first paint: the resting one then, the lit and glowing ones when first
// needed (the first time the ring lights or is active); every later paint draws one of them.
class TBoardHighlight : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(bool CreatePopup READ CreatePopup WRITE setCreatePopup)
    Q_PROPERTY(THighlightType HighlightType READ HighlightType WRITE setHighlightType)
    Q_PROPERTY(TRadioPanel* RadioPanel READ RadioPanel WRITE setRadioPanel)
    Q_PROPERTY(QString Title READ Title WRITE setTitle)
    Q_CLASSINFO("Published",
                "Tag Left Top Width Height Cursor Hint HelpContext CreatePopup HighlightType "
                "RadioPanel Title Align Anchors Enabled Constraints ParentShowHint ShowHint "
                "Visible OnClick OnMouseDown OnMouseMove OnMouseUp")
    Q_CLASSINFO("Translated", "Title")
public:
    // The kind of part: information (blue), a setting (yellow), calibration (red).
    enum THighlightType { htOptions, htSettings, htCalibration };
    Q_ENUM(THighlightType)

    // What a highlight type gives: its ring's colour and strengths and its menu heading.
    struct TypeRow {
        platform::TColor color;
        float restIntensity;
        float litIntensity;
        float glowIntensity;
        const char* headingCaption; // the heading's caption untranslated, "&Options"
        QString headingStem;        // the heading's name without its number, "Options"
        // A new heading goes before the first top-level item with one of these captions
        // (untranslated).
        QList<const char*> headingGoesBefore;
    };
    // The row of `type`; a value outside the enumeration gets the row of htSettings.
    static const TypeRow& typeRow(THighlightType type);

    explicit TBoardHighlight(QObject* owner = nullptr);
    ~TBoardHighlight() override;

    bool CreatePopup() const { return m_createPopup; }
    void setCreatePopup(bool v) {
        if (v == m_createPopup)
            return;
        m_createPopup = v;
        Invalidate();
    }
    THighlightType HighlightType() const { return m_highlightType; }
    // Stores the colour and strengths of the type and repaints; pictures already made stay.
    void setHighlightType(THighlightType v);
    TRadioPanel* RadioPanel() const { return m_radioPanel; }
    // Refused (the old panel stays) when an unlinked sibling holds the panel; in the form
    // designer the refusal is reported and linked siblings may be brought in step.
    void setRadioPanel(TRadioPanel* panel);
    // Stores the panel without any check or question.
    void AssignRadioPanel(TRadioPanel* panel);
    QString Title() const { return m_title; }
    // Also derives PopupCaption and TitleIdentifier; existing menu entries and popups stay.
    void setTitle(const QString& v);

    QString PopupCaption() const { return m_popupCaption; }
    QString TitleIdentifier() const { return m_titleIdentifier; }
    TPopupForm* PopupWindow() const { return m_popupWindow; }
    TMainMenu* BoardMenu() const { return m_boardMenu; }
    bool IsLit() const { return m_isLit; }
    bool IsActive() const { return m_isActive; }
    bool IsPinned() const { return m_isPinned; }
    bool IsPrepared() const { return m_isPrepared; }
    platform::TColor HighlightColor() const { return m_highlightColor; }
    float RestIntensity() const { return m_restIntensity; }
    float LitIntensity() const { return m_litIntensity; }
    float GlowIntensity() const { return m_glowIntensity; }
    const QImage& RestBitmap() const { return m_restBitmap; }
    const QImage& LitBitmap() const;
    const QImage& GlowBitmap() const;
    // The picture for the present state: glow when lit and active, lit when one of them,
    // rest otherwise.
    const QImage& currentPicture() const;

    // True for a highlight of exactly this class with the same Title and HighlightType.
    bool isLinkedWith(const QObject* other) const;
    // `other` as a highlight when it is linked with this one, else null.
    TBoardHighlight* linkedHighlight(QObject* other) const;

    void Click() override;
    void CMMouseEnter(platform::TMessage& message) override;
    void CMMouseLeave(platform::TMessage& message) override;
    void paintSnapshot(QPainter& painter) const override;

    void Pin();
    void PinAndFocus();
    void SetActive(bool value);
    void UpdateActive(bool value, bool propagate);
    void Unlight();
    // Shows the popup, building it the first time unless a linked highlight has one.
    void ShowPopup();
    // The popup's close handler: unchecks the entry and unlights this and the linked ones.
    void PopupClose(QObject* sender, platform::TCloseAction& action);
    void AddMenuEntries();
    void CheckMenuEntry(bool checked);
    // Where this highlight's menu entry stands among all entries of the board menu, counted
    // across the top-level items in menu order; -1 without an entry.
    int walkThroughIndex() const;

    // The keyboard's click on a focused ring: lights it and opens, pins and focuses its popup,
    // as the walk-through's start does.
    void pressByKeyboard();
    // Makes this ring its window's focus widget without activating the window, so that the
    // focus comes back to it when the window is active again; `byKeyboard` also shows the
    // focus mark from then on.
    void takeFocus(bool byKeyboard);
    // Whether the focus mark is drawn: the ring has the focus and the keyboard has been used
    // to move the focus on its window.
    bool focusMarkShown() const;

    static QString StripAmpersands(const QString& text);
    static QString MakeIdentifier(const QString& text);
    static QString headingCaption(THighlightType type);

public slots:
    void MenuItemClick(QObject* Sender);
    void PreviousClick(QObject* Sender);
    void NextClick(QObject* Sender);
    void DoneClick(QObject* Sender);

protected:
    void Paint(QPainter& canvas) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setLit(bool lit);
    void setPinned(bool pinned);
    void announceChange(bool lit, bool pinned);
    // Before a paint draws: at run time the first paint prepares the highlight (Prepare: its
    // pictures, the board menu, the menu entries); in the designer every paint rebuilds the
    // pictures and makes no entries.
    void ensurePrepared();
    void Prepare();
    void BuildBitmaps();
    // Shades the lit and glowing pictures from the capture they wait for, if any.
    void makeLitPictures() const;
    QImage captureBelow(qreal devicePixelRatio) const;
    // Whether the parent's class is the board image's, by name.
    bool parentIsBoard() const;
    // The parent as a board image when parentIsBoard holds; else null.
    TBoardImage* boardParent() const;
    // The entry of this highlight in the board menu, its position and its heading's count.
    TMenuItem* findEntry(int* index, int* count) const;
    void openNeighbour(int step);
    // Whether the focus mark may show on this ring's window; see focusMarkShown.
    bool focusCuesShown() const;
    void showFocusCues();
    void paintFocusMark(QPainter& canvas) const;

    enum class LinkedWalk {
        All,         // every linked highlight, this one included
        OthersRaised // the others; each visit raises the one visited to the end of the list
    };
    // Calls `visit` on the linked highlights among the parent's child controls, in the
    // parent's order, when the parent is a board image.
    void forEachLinked(LinkedWalk walk, const std::function<void(TBoardHighlight*)>& visit);

    QImage m_restBitmap;
    // Made on first need from the pending capture (see makeLitPictures).
    mutable QImage m_glowBitmap;
    mutable QImage m_litBitmap;
    // What the lit and glowing pictures are shaded from: the capture of the first paint with
    // the colour and strengths of that moment. Held until they are made.
    struct PendingShading {
        QImage capture;
        platform::TColor color;
        float litIntensity = 0.0f;
        float glowIntensity = 0.0f;
    };
    mutable std::optional<PendingShading> m_pendingShading;
    float m_restIntensity = 0.0f;
    float m_glowIntensity = 0.0f;
    float m_litIntensity = 0.0f;
    platform::TColor m_highlightColor;
    THighlightType m_highlightType = htOptions;
    bool m_isLit = false;
    QPointer<TPopupForm> m_popupWindow;
    QString m_title;
    QString m_popupCaption;
    QString m_titleIdentifier;
    QPointer<TMainMenu> m_boardMenu;
    bool m_isPrepared = false;
    bool m_createPopup = true;
    bool m_isPinned = false;
    QPointer<TRadioPanel> m_radioPanel;
    bool m_isActive = false;
    bool m_hasPictures = false;
    // The focus cues of a ring that is not on a board image; a board keeps them for all rings.
    bool m_focusCues = false;
};

using THighlightType = TBoardHighlight::THighlightType;
inline constexpr THighlightType htOptions = TBoardHighlight::htOptions;
inline constexpr THighlightType htSettings = TBoardHighlight::htSettings;
inline constexpr THighlightType htCalibration = TBoardHighlight::htCalibration;
