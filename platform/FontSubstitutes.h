#pragma once

// The forms name the families of another system ("MS Sans Serif", "Tahoma", "Verdana") and
// give their texts room for those widths. Where this system lacks such a family, a font of
// nearly the same widths stands in: first metric-compatible font files that a package brings
// (Debian's fonts-wine has "Tahoma"), else the closest family installed.
// A family the system has is always used as it is.
namespace platform {

// Registers the stand-ins once; later calls do nothing. Needs the application object.
void installFontSubstitutes();

} // namespace platform
