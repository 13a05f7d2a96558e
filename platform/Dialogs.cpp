/*
 * Answers a message box by the first of three routes that applies: an installed handler, the
 * unattended answer with a line on stderr, or a real modal Qt box. The low four bits of the flags
 * choose the buttons and also what closing the box answers, so the unattended answer fits the
 * buttons that would have been shown. The handler and the mode name are static state that stays in
 * force until set again. Other dialogs do not pass through messageBox; they rely on
 * unattendedRefuses and keepDialogOnTop.
 */
#include "Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QWindow>
#include <cstdio>

namespace platform {

namespace {
MessageBoxHandler& handler() {
    static MessageBoxHandler h;
    return h;
}

QString& unattendedMode() {
    static QString mode;
    return mode;
}

// What closing the box answers.
int escapeAnswer(unsigned flags) {
    // The mask drops icon and default-button bits: flags 0x124 leave 4, which is MB_YESNO, so the
    // answer is IDNO.
    switch (flags & 0xF) {
    case MB_OKCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    default:
        return IDOK;
    }
}

int showReal(const MessageBoxRequest& request) {
    QMessageBox box;
    box.setText(request.text);
    box.setWindowTitle(request.caption);
    const unsigned icon = request.flags & 0xF0;
    // The icon bits are compared as one value, because MB_ICONWARNING (0x30) contains the bits of
    // both MB_ICONERROR (0x10) and MB_ICONQUESTION (0x20).
    box.setIcon(icon == MB_ICONERROR      ? QMessageBox::Critical
                : icon == MB_ICONQUESTION ? QMessageBox::Question
                : icon == MB_ICONWARNING  ? QMessageBox::Warning
                                          : QMessageBox::NoIcon);
    if (request.flags & MB_TOPMOST)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    struct Choice {
        QMessageBox::StandardButton button;
        int answer;
    };
    QList<Choice> choices;
    switch (request.flags & 0xF) {
    case MB_OKCANCEL:
        choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO:
        choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
        break;
    case MB_RETRYCANCEL:
        choices = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    default:
        choices = {{QMessageBox::Ok, IDOK}};
        break;
    }
    for (const Choice& c : choices)
        box.addButton(c.button);
    // Flags 0x104 give Yes and No with index 1, so No is the default. A box with only OK stays at
    // 0, as index 1 would run past the list.
    const int defaultIndex = (request.flags & MB_DEFBUTTON2) && choices.size() > 1 ? 1 : 0;
    box.setDefaultButton(choices[defaultIndex].button);
    const int pressed = box.exec();
    for (const Choice& c : choices) {
        if (pressed == c.button)
            return c.answer;
    }
    // Covers a result of exec that matches none of the added buttons.
    return escapeAnswer(request.flags);
}
} // namespace

int messageBox(const QString& text, const QString& caption, unsigned flags) {
    const MessageBoxRequest request{text, caption, flags};
    // Asked before the unattended mode, so a handler sees the request in a batch run too, and
    // nothing is printed.
    if (handler())
        return handler()(request);
    if (!unattendedMode().isEmpty()) {
        std::fprintf(stderr, "%s: %s: %s\n", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(caption), qPrintable(text));
        return escapeAnswer(flags);
    }
    return showReal(request);
}

void setUnattended(const QString& mode) {
    unattendedMode() = mode;
}

bool unattendedRefuses(const QString& dialog) {
    if (unattendedMode().isEmpty())
        return false;
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(QCoreApplication::translate(
                                "Dialogs", "%1 is not shown: nobody can answer it under %2")
                                .arg(dialog, unattendedMode())));
    return true;
}

void setMessageBoxHandler(MessageBoxHandler h) {
    handler() = std::move(h);
}

void keepDialogOnTop(QWidget* widget) {
    auto* dialog = qobject_cast<QDialog*>(widget);
    if (!dialog || !dialog->isWindow() || dialog->windowFlags() & Qt::WindowStaysOnTopHint)
        return;
    // Changing a widget's flags the usual way makes its window anew and hides it, which a
    // widget being shown cannot have. Its native window exists but is not mapped yet: the
    // window system learns the flag from that window, before the dialog appears.
    const Qt::WindowFlags flags = dialog->windowFlags() | Qt::WindowStaysOnTopHint;
    // This only records the flags in the widget, so an existing native window has to be told
    // separately.
    dialog->overrideWindowFlags(flags);
    if (QWindow* window = dialog->windowHandle())
        window->setFlags(flags);
}

} // namespace platform
