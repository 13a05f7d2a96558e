/*
 * Finds the receiver by dynamic_cast, so a null or unsuitable object is skipped and the
 * value-returning form gives its initial 0.
 */
#include "MessageTarget.h"

#include <QObject>

namespace platform {

void perform(QObject* target, TMessage& message) {
    if (auto* t = dynamic_cast<MessageTarget*>(target))
        t->WndProc(message);
}

std::intptr_t perform(QObject* target, unsigned msg, std::intptr_t wParam, std::intptr_t lParam) {
    TMessage message{msg, wParam, lParam, 0};
    perform(target, message);
    return message.result;
}

} // namespace platform
