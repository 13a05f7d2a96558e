#include "Anchors.h"

#include "Align.h"
#include "Component.h"

#include <QEvent>
#include <QHash>
#include <QWidget>

namespace platform {

namespace {

struct Anchored {
    TAnchors anchors;
    QRect base;       // the control's geometry when its distances were taken
    QSize parentBase; // the parent's size at that moment
    QRect applied;    // the geometry last given by the anchors
};

// Watches one parent and the anchored controls inside it. A control whose geometry differs
// from the one the anchors last gave it was moved by code: its distances are taken anew from
// where it stands, against the parent's size before the present change.
class AnchorTracker : public QObject {
public:
    explicit AnchorTracker(QWidget* parent)
        : QObject(parent), m_parent(parent), m_parentSize(parent->size()) {
        parent->installEventFilter(this);
    }

    void set(QWidget* control, TAnchors a) {
        if (!m_controls.contains(control))
            connect(control, &QObject::destroyed, this, &AnchorTracker::forget);
        m_parentSize = m_parent->size();
        m_controls[control] = Anchored{a, control->geometry(), m_parentSize, control->geometry()};
    }

    TAnchors get(const QWidget* control) const {
        auto it = m_controls.constFind(const_cast<QWidget*>(control));
        return it == m_controls.constEnd() ? TAnchors(akLeft | akTop) : it->anchors;
    }

    void apply() {
        const QSize now = m_parent->size();
        for (auto it = m_controls.begin(); it != m_controls.end();) {
            QWidget* control = it.key();
            if (control->parentWidget() != m_parent) {
                it = m_controls.erase(it);
                continue;
            }
            Anchored& a = it.value();
            // An aligned control is placed by its alignment alone.
            if (align(control) != alNone) {
                a.applied = control->geometry();
                ++it;
                continue;
            }
            // A control being read from a form stands where its description puts it, for the
            // parent's final size: the client area may still change (a menu bar arrives with
            // the references), and its distances are taken once reading is over.
            if (isLoading(control)) {
                a.base = a.applied = control->geometry();
                a.parentBase = now;
                ++it;
                continue;
            }
            if (control->geometry() != a.applied) {
                a.base = control->geometry();
                a.parentBase = m_parentSize;
            }
            const int dw = now.width() - a.parentBase.width();
            const int dh = now.height() - a.parentBase.height();
            int x, y, w, h;
            axis(a.anchors & akLeft, a.anchors & akRight, a.base.x(), a.base.width(), dw, &x, &w);
            axis(a.anchors & akTop, a.anchors & akBottom, a.base.y(), a.base.height(), dh, &y, &h);
            a.applied = QRect(x, y, qMax(0, w), qMax(0, h));
            control->setGeometry(a.applied);
            ++it;
        }
        m_parentSize = now;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_parent && event->type() == QEvent::Resize)
            apply();
        return false;
    }

private:
    void forget(QObject* control) { m_controls.remove(static_cast<QWidget*>(control)); }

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

    QWidget* m_parent;
    QSize m_parentSize;
    QHash<QWidget*, Anchored> m_controls;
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
    if (QWidget* parent = control->parentWidget())
        trackerOf(parent, true)->set(control, a);
}

TAnchors anchors(const QWidget* control) {
    QWidget* parent = control->parentWidget();
    AnchorTracker* t = parent ? trackerOf(parent, false) : nullptr;
    return t ? t->get(control) : TAnchors(akLeft | akTop);
}

void applyAnchors(QWidget* parent) {
    if (AnchorTracker* t = trackerOf(parent, false))
        t->apply();
}

} // namespace platform
