#pragma once

#include <cstdint>

// Run-time binding of the card maker's driver library, loaded on demand by its file name from
// the folders the system searches for libraries, never from the current folder.
namespace driver {

using GetNumCardsFunction = std::int32_t (*)();

// Loads the library and looks up its 33 entry points; does nothing once all were found.
void BindDriver();
// True once one attempt found all 33 entry points.
bool DriverBound();
// The GetNumCards slot: null until an attempt found that entry point.
GetNumCardsFunction GetNumCards();
// The file name searched for.
const char* libraryFileName();

// Every slot, in lookup order. Only GetNumCards is ever called; the others are kept so that
// the binding can be checked as a whole.
using EntryPoint = void (*)();
constexpr int entryPointCount = 33;
const char* entryPointName(int index);
EntryPoint entryPoint(int index);

// For tests only: forget the binding state (the loaded library stays loaded), and ask the
// loader for another file name, searched for as the real one is, or a path, loaded as it is
// (nullptr restores the real one).
void resetForTests();
void setLibraryFileNameForTests(const char* fileName);

} // namespace driver
