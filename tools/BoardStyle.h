#pragma once

#include "CardPhotoKit.h"
#include "CardStyle.h"

namespace board {

using cardphoto::CardStyle;
using cardphoto::Pass;

// The TQ-SERIO-X photograph's look: a green mask under a warm light, fine detail.
const CardStyle& style();

} // namespace board
