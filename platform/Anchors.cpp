#include "Anchors.h"

#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace {

struct Anchored {
    TAnchors anchors;
    QRect base;       // the control's geometry when the distances were taken
    QSize parentBase; // the parent's size at that moment
};

// Watches one parent and the anchored controls inside it.
class AnchorTracker : public QObject {
public:
    explicit AnchorTracker(QWidget* parent) : QObject(parent), m_parent(parent) {
        parent->installEventFilter(this);
    }

    void set(QWidget* control, TAnchors a) {
        if (!m_controls.contains(control)) {
            control->installEventFilter(this);
            connect(control, &QObject::destroyed, this, &AnchorTracker::forget);
        }
        m_controls[control] = Anchored{a, control->geometry(), m_parent->size()};
    }

    TAnchors get(const QWidget* control) const {
        auto it = m_controls.constFind(const_cast<QWidget*>(control));
        return it == m_controls.constEnd() ? TAnchors(akLeft | akTop) : it->anchors;
    }

    void remove(QWidget* control) {
        m_controls.remove(control);
        control->removeEventFilter(this);
        disconnect(control, nullptr, this, nullptr);
    }

    void forget(QObject* control) { m_controls.remove(static_cast<QWidget*>(control)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_parent && event->type() == QEvent::Resize) {
            applyAll();
        } else if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
            // Code moved or sized the control itself: its distances start again from here.
            auto* control = static_cast<QWidget*>(watched);
            auto it = m_controls.find(control);
            if (!m_applying && it != m_controls.end()) {
                if (control->parentWidget() != m_parent) {
                    remove(control);
                } else {
                    it->base = control->geometry();
                    it->parentBase = m_parent->size();
                }
            }
        } else if (event->type() == QEvent::ParentChange) {
            auto* control = static_cast<QWidget*>(watched);
            if (control->parentWidget() != m_parent && m_controls.contains(control)) {
                const TAnchors a = m_controls.value(control).anchors;
                remove(control);
                if (control->parentWidget())
                    setAnchors(control, a);
            }
        }
        return false;
    }

private:
    static void axis(bool low, bool high, int base, int extent, int delta, int* pos, int* size) {
        *pos = base;
        *size = extent;
        if (low && high)
            *size = extent + delta;
        else if (high)
            *pos = base + delta;
        else if (!low)
            *pos = base + delta / 2;
    }

    void applyAll() {
        m_applying = true;
        for (auto it = m_controls.begin(); it != m_controls.end(); ++it) {
            if (!it.key())
                continue;
            const Anchored& a = it.value();
            const int dw = m_parent->width() - a.parentBase.width();
            const int dh = m_parent->height() - a.parentBase.height();
            int x, y, w, h;
            axis(a.anchors & akLeft, a.anchors & akRight, a.base.x(), a.base.width(), dw, &x, &w);
            axis(a.anchors & akTop, a.anchors & akBottom, a.base.y(), a.base.height(), dh, &y, &h);
            it.key()->setGeometry(x, y, qMax(0, w), qMax(0, h));
        }
        m_applying = false;
    }

    QWidget* m_parent;
    QHash<QWidget*, Anchored> m_controls;
    bool m_applying = false;
};

AnchorTracker* trackerOf(QWidget* parent, bool create) {
    for (QObject* child : parent->children()) {
        if (auto* t = dynamic_cast<AnchorTracker*>(child))
            return t;
    }
    return create ? new AnchorTracker(parent) : nullptr;
}

} // namespace

void setAnchors(QWidget* control, TAnchors a) {
    QWidget* parent = control->parentWidget();
    if (!parent)
        return;
    trackerOf(parent, true)->set(control, a);
}

TAnchors anchors(const QWidget* control) {
    QWidget* parent = control->parentWidget();
    AnchorTracker* t = parent ? trackerOf(parent, false) : nullptr;
    return t ? t->get(control) : TAnchors(akLeft | akTop);
}

} // namespace platform
