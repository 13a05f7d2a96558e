#include "Screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace platform::screen {

namespace {
QList<TForm*>& formList() {
    static QList<TForm*> list;
    return list;
}
QSize& sizeOverride() {
    static QSize s;
    return s;
}
std::function<QPoint()>& cursorSource() {
    static std::function<QPoint()> f;
    return f;
}
} // namespace

TForm*& mainFormSlot() {
    static TForm* form = nullptr;
    return form;
}

QList<TForm*> forms() {
    return formList();
}
TForm* mainForm() {
    return mainFormSlot();
}

void addForm(TForm* form) {
    formList().append(form);
    if (!mainFormSlot())
        mainFormSlot() = form;
}

void removeForm(TForm* form) {
    formList().removeAll(form);
    if (mainFormSlot() == form)
        mainFormSlot() = nullptr;
}

QSize size() {
    if (!sizeOverride().isEmpty())
        return sizeOverride();
    if (QScreen* s = QGuiApplication::primaryScreen())
        return s->size();
    return {800, 600};
}

void setSizeOverride(const QSize& s) {
    sizeOverride() = s;
}

QPoint cursorPos() {
    return cursorSource() ? cursorSource()() : QCursor::pos();
}

void setCursorOverride(std::function<QPoint()> source) {
    cursorSource() = std::move(source);
}

} // namespace platform::screen
