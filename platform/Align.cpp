#include "Align.h"

#include "Component.h"
#include "Geometry.h"

#include <QEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace platform {

namespace {

constexpr const char* alignProperty = "_platformAlign";
constexpr const char* trackerProperty = "_platformAlignTracker";

class AlignTracker : public QObject {
public:
    explicit AlignTracker(QWidget* parent) : QObject(parent), m_parent(parent) {
        parent->installEventFilter(this);
    }

    void realign() {
        // The free area's edges (right and bottom exclusive) in 64 bits: many large docked
        // controls together may reach beyond what an int holds.
        qint64 left = 0;
        qint64 top = 0;
        qint64 right = m_parent->width();
        qint64 bottom = m_parent->height();
        for (QObject* child : m_parent->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!placed(w))
                continue;
            const TAlign a = align(w);
            switch (a) {
            case alTop:
                place(w, left, top, right - left, w->height());
                top += w->height();
                break;
            case alBottom:
                place(w, left, bottom - w->height(), right - left, w->height());
                bottom -= w->height();
                break;
            case alLeft:
                place(w, left, top, w->width(), bottom - top);
                left += w->width();
                break;
            case alRight:
                place(w, right - w->width(), top, w->width(), bottom - top);
                right -= w->width();
                break;
            case alClient:
            case alNone:
                break;
            }
        }
        for (QObject* child : m_parent->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (placed(w) && align(w) == alClient)
                place(w, left, top, right - left, bottom - top);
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
    static void place(QWidget* w, qint64 x, qint64 y, qint64 width, qint64 height) {
        w->setGeometry(clampedPosition(x), clampedPosition(y), clampedSize(width),
                       clampedSize(height));
    }

    // Hidden controls take no room. A control being read from a form keeps the bounds its
    // description gives until reading is over: the client area may still change size.
    static bool placed(const QWidget* w) {
        return w && !w->isWindow() && !w->isHidden() && !isLoading(w);
    }

    QWidget* m_parent;
};

// The parent keeps its tracker in a property, so that finding it does not walk the children.
AlignTracker* trackerOf(QWidget* parent, bool create = true) {
    auto* t = static_cast<AlignTracker*>(parent->property(trackerProperty).value<QObject*>());
    if (!t && create) {
        t = new AlignTracker(parent);
        parent->setProperty(trackerProperty, QVariant::fromValue<QObject*>(t));
    }
    return t;
}

} // namespace

void setAlign(QWidget* control, TAlign a) {
    control->setProperty(alignProperty, int(a));
    QWidget* parent = control->parentWidget();
    if (!parent)
        return;
    AlignTracker* tracker = trackerOf(parent);
    // A control being read is placed once the whole form is read; placing its siblings now,
    // for each one read, would make reading many of them quadratic.
    if (!isLoading(control))
        tracker->realign();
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
