/*
 * Stores four size limits as Qt properties and emits changed() when one takes a new value. The
 * signal carries no argument, so a slot has to read the limits back through the getters.
 */
#pragma once

#include <QObject>

// Size limits of a control or form ("Constraints.MinWidth"); 0 means no limit. The owner
// applies them whenever one changes.
class TSizeConstraints : public QObject {
    Q_OBJECT
    Q_PROPERTY(int MaxHeight READ MaxHeight WRITE setMaxHeight)
    Q_PROPERTY(int MaxWidth READ MaxWidth WRITE setMaxWidth)
    Q_PROPERTY(int MinHeight READ MinHeight WRITE setMinHeight)
    Q_PROPERTY(int MinWidth READ MinWidth WRITE setMinWidth)
    Q_CLASSINFO("Published", "MaxHeight MaxWidth MinHeight MinWidth")
public:
    explicit TSizeConstraints(QObject* parent = nullptr) : QObject(parent) {}

    int MaxHeight() const { return m_maxHeight; }
    int MaxWidth() const { return m_maxWidth; }
    int MinHeight() const { return m_minHeight; }
    int MinWidth() const { return m_minWidth; }
    void setMaxHeight(int v) { update(m_maxHeight, v); }
    void setMaxWidth(int v) { update(m_maxWidth, v); }
    void setMinHeight(int v) { update(m_minHeight, v); }
    void setMinWidth(int v) { update(m_minWidth, v); }

signals:
    void changed();

private:
    // Assigning the value already held emits nothing, so a slot is not run again for it. The field
    // is set before the signal, so a slot reads the new limit.
    void update(int& field, int v) {
        if (field == v)
            return;
        field = v;
        emit changed();
    }
    int m_maxHeight = 0;
    int m_maxWidth = 0;
    int m_minHeight = 0;
    int m_minWidth = 0;
};
