/*
 * Keeps the form list, the main form and the test overrides in static variables, and answers
 * questions about monitors and the cursor from these or from Qt. Monitor rectangles are worked out
 * anew at each call, so they follow the main form as it moves. The size override affects only
 * monitor() and size(); the queries by point and the work areas still ask Qt. Where Qt reports no
 * screen, a fixed 800 by 600 area is returned.
 */
#include "Screen.h"

#include "TForm.h"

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
    // Returned by value, so a caller's loop keeps its own list while forms are added or removed.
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
    // The slot stays empty even if other forms remain; the next form added then becomes the main
    // one.
    if (mainFormSlot() == form)
        mainFormSlot() = nullptr;
}

namespace {
// The area taken for every monitor while the platform reports none.
constexpr QRect noScreenArea(0, 0, 800, 600);

QScreen* screenAt(QPoint point) {
    if (QScreen* s = QGuiApplication::screenAt(point))
        return s;
    return QGuiApplication::primaryScreen();
}
} // namespace

QRect monitor() {
    // A width or height of zero or less counts as empty, and so as no override.
    if (!sizeOverride().isEmpty())
        return {QPoint(0, 0), sizeOverride()};
    const TForm* main = mainForm();
    QScreen* s = main && main->isVisible() ? screenAt(main->frameGeometry().center())
                                           : QGuiApplication::primaryScreen();
    return s ? s->geometry() : noScreenArea;
}

QSize size() {
    return monitor().size();
}

QRect monitorAt(QPoint point) {
    QScreen* s = screenAt(point);
    return s ? s->geometry() : noScreenArea;
}

QRect workAreaAt(QPoint point) {
    QScreen* s = screenAt(point);
    return s ? s->availableGeometry() : noScreenArea;
}

QRect desktopWorkArea() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->availableVirtualGeometry() : noScreenArea;
}

void setSizeOverride(const QSize& s) {
    sizeOverride() = s;
}

namespace {
std::optional<bool>& placesOverride() {
    static std::optional<bool> places;
    return places;
}
} // namespace

bool windowsPlaceThemselves() {
    // Tests whether a value is present, not the value itself, so an override of false also wins
    // over the platform name.
    if (placesOverride())
        return *placesOverride();
    // A prefix test, so that variants such as wayland-egl match too.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void setWindowsPlaceThemselvesOverride(std::optional<bool> places) {
    placesOverride() = places;
}

QPoint cursorPos() {
    return cursorSource() ? cursorSource()() : QCursor::pos();
}

void setCursorOverride(std::function<QPoint()> source) {
    cursorSource() = std::move(source);
}

} // namespace platform::screen
