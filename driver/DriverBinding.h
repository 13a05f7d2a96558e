#pragma once

#include <cstdint>

// Run-time binding of the card maker's driver library, loaded on demand by its bare file
// name through the system's own search order (never from the current directory by path).
namespace driver {

using GetNumCardsFunction = std::int32_t (*)();

// Loads the library and looks up its 33 entry points; does nothing once all were found.
void BindDriver();
// True once one attempt found all 33 entry points.
bool DriverBound();
// The GetNumCards slot: null until an attempt found that entry point.
GetNumCardsFunction GetNumCards();
// The file name asked of the system loader.
const char* libraryFileName();

// Every slot, in lookup order. Only GetNumCards is ever called; the others are kept so that
// the binding can be checked as a whole.
using EntryPoint = void (*)();
constexpr int EntryPointCount = 33;
const char* entryPointName(int index);
EntryPoint entryPoint(int index);

// For tests only: forget the binding state (the loaded library stays loaded), and ask the
// loader for another bare file name (nullptr restores the real one).
void resetForTests();
void setLibraryFileNameForTests(const char* fileName);

} // namespace driver
