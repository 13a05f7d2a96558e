#pragma once

#include "CardPhotoKit.h"
#include "CardStyle.h"

namespace samplecard {

using cardphoto::CardStyle;
using cardphoto::Pass;

// The AIN-816 photograph's look: a black mask, plain parts.
const CardStyle& style();

} // namespace samplecard
