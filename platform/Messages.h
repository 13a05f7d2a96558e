#pragma once

#include <cstdint>

namespace platform {

// Message numbers that controls exchange directly (synchronously, through perform()).
inline constexpr unsigned WM_ACTIVATE = 6;
inline constexpr unsigned WM_TIMER = 0x0113;
inline constexpr unsigned WM_USER = 0x0400;
inline constexpr unsigned WM_STARTWALKTHROUGH = WM_USER + 162; // 1186
inline constexpr unsigned CM_MOUSEENTER = 0xB013;
inline constexpr unsigned CM_MOUSELEAVE = 0xB014;

// WParam marker of mouse notifications: sent by the toolkit, or forwarded by a control.
inline constexpr std::intptr_t FromPlatform = 0;
inline constexpr std::intptr_t Forwarded = 1;

struct TMessage {
    unsigned msg = 0;
    std::intptr_t wParam = 0;
    std::intptr_t lParam = 0;
    std::intptr_t result = 0;
};

} // namespace platform
