#pragma once

#include <QObject>
#include <QPointer>

class QMenuBar;
class TMenuItem;

// The menu bar of a form: its top-level items, shown in the form's QMenuBar once the form's
// Menu names it. Items() is the hidden root item that holds the top-level items.
class TMainMenu : public QObject {
    Q_OBJECT
    Q_CLASSINFO("Published", "")
public:
    explicit TMainMenu(QObject* owner = nullptr);
    ~TMainMenu() override;

    TMenuItem* Items() const { return m_root; }

    // Called by TForm when the menu is shown in, or taken out of, a menu bar.
    void attach(QMenuBar* bar);
    void detach();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes the bar's headings those of the root item, in its order.
    void followRoot();
    // The same, once, for changes left for later while a control painted.
    void catchUp();

    TMenuItem* m_root;
    QPointer<QMenuBar> m_bar;
    bool m_barBehind = false; // changed while a control painted: the bar follows at its paint
};
