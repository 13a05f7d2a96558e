#pragma once

#include "Messages.h"

class QObject;

// Something that handles messages sent to it synchronously. Controls and forms are such
// targets; perform() on anything else does nothing and returns 0.
class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    virtual void WndProc(platform::TMessage& message) = 0;
};

namespace platform {
// Sends a message to `target` at once and returns its result.
std::intptr_t perform(QObject* target, unsigned msg, std::intptr_t wParam = 0,
                      std::intptr_t lParam = 0);
void perform(QObject* target, TMessage& message);
} // namespace platform
