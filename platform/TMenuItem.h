#pragma once

#include "TEvent.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;

// One item of a menu: a command, or a heading that holds items. Caption keeps its "&"
// (the next letter is the accelerator). A click fires OnClick with the item as Sender;
// Checked shows a check mark and changes only when code sets it.
class TMenuItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool Checked READ Checked WRITE setChecked)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(int Tag READ Tag WRITE setTag)
    Q_PROPERTY(bool Visible READ Visible WRITE setVisible)
    Q_PROPERTY(TEvent OnClick READ OnClick WRITE setOnClick)
    Q_CLASSINFO("Published", "Caption Checked Enabled Tag Visible OnClick")
    Q_CLASSINFO("Translated", "Caption")
public:
    explicit TMenuItem(QObject* owner = nullptr);
    ~TMenuItem() override;

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    bool Checked() const { return m_checked; }
    void setChecked(bool checked);
    bool Enabled() const;
    void setEnabled(bool enabled);
    int Tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    bool Visible() const;
    void setVisible(bool visible);
    TEvent OnClick() const { return m_onClick; }
    void setOnClick(const TEvent& e) { m_onClick = e; }

    int Count() const { return int(m_items.size()); }
    TMenuItem* Items(int index) const { return m_items.value(index); }
    int IndexOf(const TMenuItem* item) const;
    TMenuItem* Parent() const { return m_parent; }
    void Add(TMenuItem* item) { Insert(Count(), item); }
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);

    // What a click on the item does: fires OnClick with the item as Sender.
    void Click();

    // The Qt action that shows this item in a menu bar or menu.
    QAction* action() const { return m_action; }
    // The Qt menu that lists the items, made when first needed.
    QMenu* menu();

private:
    QString m_caption;
    bool m_checked = false;
    int m_tag = 0;
    TEvent m_onClick;
    QAction* m_action;
    QMenu* m_menu = nullptr;
    QList<TMenuItem*> m_items;
    QPointer<TMenuItem> m_parent;
};
