#pragma once

#include <QList>
#include <QPoint>
#include <QSize>
#include <functional>

class TForm;

// The screen: every form of the application in creation order (hidden ones included), the
// primary screen's size and the cursor position. Size and cursor have seams that tests set.
namespace platform::screen {

QList<TForm*> forms();
// The application's main form: the first form created while no main form exists.
TForm* mainForm();
void addForm(TForm* form);    // called by TForm's constructor
void removeForm(TForm* form); // called by TForm's destructor

QSize size();
void setSizeOverride(const QSize& size); // an empty size removes the override

QPoint cursorPos();
void setCursorOverride(std::function<QPoint()> source); // empty removes the override

} // namespace platform::screen
