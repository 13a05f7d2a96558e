#include "Align.h"

#include "Component.h"

#include <QEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace platform {

namespace {

constexpr const char* alignProperty = "_platformAlign";

class AlignTracker : public QObject {
public:
    explicit AlignTracker(QWidget* parent) : QObject(parent), m_parent(parent) {
        parent->installEventFilter(this);
    }

    void realign() {
        QRect free = m_parent->rect();
        for (QObject* child : m_parent->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!placed(w))
                continue;
            const TAlign a = align(w);
            switch (a) {
            case alTop:
                w->setGeometry(free.left(), free.top(), free.width(), w->height());
                free.setTop(free.top() + w->height());
                break;
            case alBottom:
                w->setGeometry(free.left(), free.bottom() + 1 - w->height(), free.width(),
                               w->height());
                free.setBottom(free.bottom() - w->height());
                break;
            case alLeft:
                w->setGeometry(free.left(), free.top(), w->width(), free.height());
                free.setLeft(free.left() + w->width());
                break;
            case alRight:
                w->setGeometry(free.right() + 1 - w->width(), free.top(), w->width(),
                               free.height());
                free.setRight(free.right() - w->width());
                break;
            case alClient:
            case alNone:
                break;
            }
        }
        for (QObject* child : m_parent->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (placed(w) && align(w) == alClient)
                w->setGeometry(free);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_parent &&
            (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
            realign();
        return false;
    }

private:
    // Hidden controls take no room. A control being read from a form keeps the bounds its
    // description gives until reading is over: the client area may still change size.
    static bool placed(const QWidget* w) {
        return w && !w->isWindow() && !w->isHidden() && !isLoading(w);
    }

    QWidget* m_parent;
};

AlignTracker* trackerOf(QWidget* parent, bool create = true) {
    for (QObject* child : parent->children()) {
        if (auto* t = dynamic_cast<AlignTracker*>(child))
            return t;
    }
    return create ? new AlignTracker(parent) : nullptr;
}

} // namespace

void setAlign(QWidget* control, TAlign a) {
    control->setProperty(alignProperty, int(a));
    if (QWidget* parent = control->parentWidget())
        trackerOf(parent)->realign();
}

void applyAlign(QWidget* parent) {
    if (AlignTracker* t = trackerOf(parent, false))
        t->realign();
}

TAlign align(const QWidget* control) {
    const QVariant v = control->property(alignProperty);
    return v.isValid() ? TAlign(v.toInt()) : alNone;
}

} // namespace platform
