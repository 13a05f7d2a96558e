#pragma once

#include "Geometry.h"
#include "TEvent.h"
#include "Types.h"

#include <QComboBox>

// A drop-down list with an edit field. ItemIndex is the chosen item, or -1 once the user
// has typed a text that is no item. OnChange fires for the user's choices and typing only,
// never when code sets ItemIndex or Text.
class TComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE setLeft)
    Q_PROPERTY(int Top READ Top WRITE setTop)
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    Q_PROPERTY(int Height READ Height WRITE setHeight)
    Q_PROPERTY(platform::TComboBoxStyle Style READ Style WRITE setStyle)
    Q_PROPERTY(platform::TAnchors Anchors READ Anchors WRITE setAnchors)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledValue)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE setItemHeight)
    Q_PROPERTY(int TabOrder READ TabOrder WRITE setTabOrder)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(bool Visible READ Visible WRITE setVisibleValue)
    Q_PROPERTY(TEvent OnChange READ OnChange WRITE setOnChange)
    Q_PROPERTY(QStringList Items READ Items WRITE setItems)
    Q_CLASSINFO("Published", "Left Top Width Height Style Anchors Enabled ItemHeight TabOrder Text "
                             "Visible OnChange Items")
    Q_CLASSINFO("NoDefault", "Left Top Width Height ItemHeight")
    Q_CLASSINFO("Translated", "Text Items")
public:
    explicit TComboBox(QObject* owner = nullptr);

    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void setLeft(int v) { move(platform::clampedPosition(v), y()); }
    void setTop(int v) { move(x(), platform::clampedPosition(v)); }
    void setWidth(int v) { resize(platform::clampedSize(v), height()); }
    void setHeight(int v) { resize(width(), platform::clampedSize(v)); }
    platform::TComboBoxStyle Style() const { return m_style; }
    void setStyle(platform::TComboBoxStyle v);
    platform::TAnchors Anchors() const;
    void setAnchors(platform::TAnchors v);
    bool Enabled() const { return isEnabled(); }
    void setEnabledValue(bool v) { setEnabled(v); }
    int ItemHeight() const { return m_itemHeight; }
    void setItemHeight(int v) { m_itemHeight = v; }
    int TabOrder() const { return m_tabOrder; }
    void setTabOrder(int v) { m_tabOrder = v; }
    QString Text() const;
    void setText(const QString& text);
    bool Visible() const { return m_visible; }
    void setVisibleValue(bool v) { setVisible(v); }
    void setVisible(bool visible) override;
    // As for TControl: Visible() is the control's own flag, not Qt's isVisible(); setParent
    // keeps it, and hides (does not override) QWidget::setParent.
    void setParent(QWidget* parent);
    TEvent OnChange() const { return m_onChange; }
    void setOnChange(const TEvent& e) { m_onChange = e; }
    QStringList Items() const;
    void setItems(const QStringList& items);

    // Whether the user can type in the box (Style csDropDown or csSimple), and its edit field,
    // made when the box is first shown or when asked for here. These hide QComboBox's own,
    // which know only a field already made.
    bool isEditable() const;
    QLineEdit* lineEdit() const;

    int ItemIndex() const { return m_itemIndex; }
    // Selects an item (or none with -1) without firing OnChange.
    void setItemIndex(int index);
    // The list drops down at least as wide as its longest item, however narrow the box is:
    // a form sized for another system's fonts may leave the box narrower than its items.
    void showPopup() override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool editFieldPending() const;
    void makeEditField();
    void noInlineCompletion();
    void userChose(int index);
    void userTyped(const QString& text);

    platform::TComboBoxStyle m_style = platform::csDropDown;
    int m_itemHeight = 13;
    int m_tabOrder = -1;
    int m_itemIndex = -1;
    QString m_editText; // what the edit field shows once made
    bool m_visible = true;
    TEvent m_onChange;
};
