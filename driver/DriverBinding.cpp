#include "DriverBinding.h"

#include <array>

#ifdef _WIN32
#include <windows.h>
#else
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>
#endif

namespace driver {

namespace {

constexpr std::array<const char*, entryPointCount> entryNames = {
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

std::array<EntryPoint, entryPointCount> slots{};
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

LibraryHandle openPath(const std::string& path) {
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

bool isAbsolute(const std::string& folder) {
    return !folder.empty() && folder.front() == '/';
}

// The loader splits LD_LIBRARY_PATH at ':' and at ';', and takes an empty element for the
// current folder and a relative one as relative to it. It ignores the variable in a program
// started with raised privileges, and so does secure_getenv.
std::vector<std::string> libraryPathElements() {
    std::vector<std::string> elements;
#if defined(__GLIBC__)
    const char* value = secure_getenv("LD_LIBRARY_PATH");
#else
    const char* value = std::getenv("LD_LIBRARY_PATH");
#endif
    if (value == nullptr || *value == '\0')
        return elements;
    std::string element;
    for (const char* c = value;; ++c) {
        if (*c == ':' || *c == ';' || *c == '\0') {
            elements.push_back(element);
            element.clear();
            if (*c == '\0')
                break;
        } else {
            element += *c;
        }
    }
    return elements;
}

#if defined(__linux__)
std::uint32_t read32(const std::string& data, std::size_t at) {
    std::uint32_t value;
    std::memcpy(&value, data.data() + at, sizeof value);
    return value;
}

std::uint64_t read64(const std::string& data, std::size_t at) {
    std::uint64_t value;
    std::memcpy(&value, data.data() + at, sizeof value);
    return value;
}

// The paths that the loader cache (/etc/ld.so.cache, written by ldconfig) holds for a file
// name, in the cache's order. Only the layout glibc has written since 2.32 is read, alone or
// after the old one. Entries for CPU-specific variants (hwcap) are left out: the loader
// chooses among those by the processor, which is not repeated here.
std::vector<std::string> cachedPaths(const char* fileName) {
    std::vector<std::string> paths;
    std::ifstream in("/etc/ld.so.cache", std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr std::string_view oldMagic = "ld.so-1.7.0";
    constexpr std::string_view newMagic = "glibc-ld.so.cache1.1";
    constexpr std::size_t newHeaderSize = 48;
    constexpr std::size_t newEntrySize = 24;
    std::size_t base = 0;
    if (data.size() >= 16 && data.compare(0, oldMagic.size(), oldMagic) == 0) {
        // The old header (magic padded to 12 bytes, entry count) and its 12-byte entries;
        // the new layout follows at the next multiple of 8.
        base = (16 + std::size_t(read32(data, 12)) * 12 + 7) & ~std::size_t(7);
    }
    if (base > data.size() || data.size() - base < newHeaderSize ||
        data.compare(base, newMagic.size(), newMagic) != 0)
        return paths;
    const std::size_t count = read32(data, base + 20);
    const std::string_view name(fileName);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = base + newHeaderSize + i * newEntrySize;
        if (entry + newEntrySize > data.size())
            break;
        // Entry: flags, key and value offsets (from the new header), OS version, hwcap.
        const std::size_t key = base + read32(data, entry + 4);
        const std::size_t value = base + read32(data, entry + 8);
        if (read64(data, entry + 16) != 0 || key >= data.size() || value >= data.size())
            continue;
        const std::size_t keyEnd = data.find('\0', key);
        const std::size_t valueEnd = data.find('\0', value);
        if (keyEnd == std::string::npos || valueEnd == std::string::npos)
            continue;
        if (std::string_view(data).substr(key, keyEnd - key) == name)
            paths.push_back(data.substr(value, valueEnd - value));
    }
    return paths;
}
#else
std::vector<std::string> cachedPaths(const char*) {
    return {};
}
#endif

// The folders the loader searches for this program, in its order: LD_LIBRARY_PATH as it was
// when the program started, the program's own run path, and the system's folders.
std::vector<std::string> loaderFolders() {
    std::vector<std::string> folders;
#if defined(__GLIBC__) || defined(RTLD_DI_SERINFO) // glibc declares it in an enum
    void* self = dlopen(nullptr, RTLD_NOW);
    Dl_serinfo size;
    if (self != nullptr && dlinfo(self, RTLD_DI_SERINFOSIZE, &size) == 0) {
        std::vector<std::max_align_t> buffer(size.dls_size / sizeof(std::max_align_t) + 1);
        auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
        if (dlinfo(self, RTLD_DI_SERINFOSIZE, info) == 0 &&
            dlinfo(self, RTLD_DI_SERINFO, info) == 0) {
            for (unsigned i = 0; i < info->dls_cnt; ++i)
                folders.emplace_back(info->dls_serpath[i].dls_name);
        }
    }
    if (self != nullptr)
        dlclose(self);
#else
    folders = {"/usr/local/lib", "/usr/lib"};
#endif
    return folders;
}

// Never from the current folder. LD_LIBRARY_PATH's non-empty absolute elements are searched
// here and the library is loaded by its absolute path. Only when none holds it does the
// loader's own search by bare name follow, and only when every element is absolute, for the
// loader would take an empty or relative one for (a folder below) the current folder.
// Clearing the variable for that one call would not help: the loader reads it once, when
// the program starts. So with such an element the rest of the loader's search is made here
// too, by absolute paths: the loader cache, then the loader's absolute folders.
LibraryHandle loadLibrary(const char* fileName) {
    if (std::strchr(fileName, '/') != nullptr)
        return openPath(fileName); // a path, given by a test
    const std::vector<std::string> elements = libraryPathElements();
    for (const std::string& folder : elements) {
        if (!isAbsolute(folder))
            continue;
        if (LibraryHandle library = openPath(folder + '/' + fileName))
            return library;
    }
    if (std::all_of(elements.begin(), elements.end(), isAbsolute))
        return dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    for (const std::string& path : cachedPaths(fileName)) {
        if (!isAbsolute(path))
            continue;
        if (LibraryHandle library = openPath(path))
            return library;
    }
    for (const std::string& folder : loaderFolders()) {
        if (!isAbsolute(folder))
            continue;
        if (LibraryHandle library = openPath(folder + '/' + fileName))
            return library;
    }
    return nullptr;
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
    for (int i = 0; i < entryPointCount; ++i) {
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
    return index >= 0 && index < entryPointCount ? entryNames[index] : nullptr;
}

EntryPoint entryPoint(int index) {
    return index >= 0 && index < entryPointCount ? slots[index] : nullptr;
}

void resetForTests() {
    slots.fill(nullptr);
    bound = false;
}

void setLibraryFileNameForTests(const char* fileName) {
    fileNameOverride = fileName;
}

} // namespace driver
