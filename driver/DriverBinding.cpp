#include "DriverBinding.h"

#include <array>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace driver {

namespace {

constexpr std::array<const char*, EntryPointCount> entryNames = {
    "GetNumCards",
    "QueryCardInfo",
    "QueryBARBase",
    "WaitForIRQ",
    "COSWaitForIRQ",
    "WDGHandleIRQ",
    "AbortRequest",
    "CloseCard",
    "WDGInit",
    "WDGSetTimeout",
    "WDGSetResetDuration",
    "WDGPet",
    "WDGReadTemp",
    "WDGReadStatus",
    "WDGStart",
    "WDGStop",
    "EmergencyReboot",
    "InPortB",
    "OutPortB",
    "InPort",
    "OutPort",
    "InPortL",
    "OutPortL",
    "InPortDWord",
    "OutPortDWord",
    "RelInPortB",
    "RelOutPortB",
    "RelInPort",
    "RelOutPort",
    "RelInPortL",
    "RelOutPortL",
    "RelInPortDWord",
    "RelOutPortDWord",
};

#ifdef _WIN32
constexpr const char* defaultFileName = "QPLDRV.dll";
#elif defined(__APPLE__)
constexpr const char* defaultFileName = "libQPLDRV.dylib";
#else
constexpr const char* defaultFileName = "libQPLDRV.so";
#endif

std::array<EntryPoint, EntryPointCount> slots{};
bool bound = false;
const char* fileNameOverride = nullptr;

#ifdef _WIN32
using LibraryHandle = HMODULE;

// The usual search order (the program's folder, the system folders, PATH) without the current
// directory: an empty DLL directory takes the current directory out of it.
LibraryHandle loadLibrary(const char* fileName) {
    SetDllDirectoryA("");
    return LoadLibraryA(fileName);
}

EntryPoint lookUp(LibraryHandle library, const char* name) {
    return reinterpret_cast<EntryPoint>(GetProcAddress(library, name));
}
#else
using LibraryHandle = void*;

// A bare name without a slash makes dlopen search LD_LIBRARY_PATH, the loader cache and the
// default folders only, never the current directory.
LibraryHandle loadLibrary(const char* fileName) {
    return dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
}

EntryPoint lookUp(LibraryHandle library, const char* name) {
    // A symbol may legally be null, so only dlerror() tells a failed lookup apart.
    dlerror();
    void* symbol = dlsym(library, name);
    if (dlerror() != nullptr)
        return nullptr;
    return reinterpret_cast<EntryPoint>(symbol);
}
#endif

} // namespace

void BindDriver() {
    if (bound)
        return;
    // The handle is dropped on purpose: the library stays loaded for the rest of the run.
    LibraryHandle library = loadLibrary(libraryFileName());
    if (library == nullptr)
        return;
    bool all = true;
    for (int i = 0; i < EntryPointCount; ++i) {
        slots[i] = lookUp(library, entryNames[i]);
        all = all && slots[i] != nullptr;
    }
    bound = all;
}

bool DriverBound() {
    return bound;
}

GetNumCardsFunction GetNumCards() {
    return reinterpret_cast<GetNumCardsFunction>(slots[0]);
}

const char* libraryFileName() {
    return fileNameOverride != nullptr ? fileNameOverride : defaultFileName;
}

const char* entryPointName(int index) {
    return index >= 0 && index < EntryPointCount ? entryNames[index] : nullptr;
}

EntryPoint entryPoint(int index) {
    return index >= 0 && index < EntryPointCount ? slots[index] : nullptr;
}

void resetForTests() {
    slots.fill(nullptr);
    bound = false;
}

void setLibraryFileNameForTests(const char* fileName) {
    fileNameOverride = fileName;
}

} // namespace driver
