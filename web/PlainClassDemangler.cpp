// The page's demangler: it spells the type names of plain classes, namespaces included, which is
// all the game asks of one (a component's or a page's class name, for the log and the automation
// driver), in a few hundred bytes; libc++abi's full demangler is about 50 KB of wasm that a
// phone would download before its first frame. Any other name (a template, a function, a
// builtin type) is answered as not valid, and the callers then keep the mangled name.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kDemangled = 0;
constexpr int kNoMemory = -1;
constexpr int kNotValid = -2;
constexpr int kBadArguments = -3;

/// Reads one "<length><identifier>" at `at`, appends it to `out`; false when there is none.
bool ReadSourceName(const char*& at, std::string& out) {
    if (!std::isdigit(static_cast<unsigned char>(*at)) || *at == '0') {
        return false;
    }
    std::size_t length = 0;
    while (std::isdigit(static_cast<unsigned char>(*at))) {
        length = length * 10 + static_cast<std::size_t>(*at - '0');
        ++at;
        if (length > 4096) {
            return false;
        }
    }
    if (std::strlen(at) < length) {
        return false;
    }
    const std::string name(at, length);
    at += length;
    // Clang names an anonymous namespace _GLOBAL__N_1.
    out += name.rfind("_GLOBAL__N", 0) == 0 ? "(anonymous namespace)" : name;
    return true;
}

/// "<source-name>" or "N<source-name>+E": a class at the top level or in namespaces and classes.
bool Demangle(const char* mangled, std::string& out) {
    const char* at = mangled;
    if (*at != 'N') {
        return ReadSourceName(at, out) && *at == '\0';
    }
    ++at;
    bool first = true;
    while (*at != 'E') {
        if (!first) {
            out += "::";
        }
        if (!ReadSourceName(at, out)) {
            return false;
        }
        first = false;
    }
    return !first && at[1] == '\0';
}

}  // namespace

extern "C" char* __cxa_demangle(const char* mangled, char* buffer, std::size_t* length,
                                int* status) {
    int ignored = 0;
    int& result = status != nullptr ? *status : ignored;
    if (mangled == nullptr || (buffer != nullptr && length == nullptr)) {
        result = kBadArguments;
        return nullptr;
    }
    std::string name;
    if (!Demangle(mangled, name)) {
        result = kNotValid;
        return nullptr;
    }
    // The caller's buffer is used when large enough and reallocated when not, as the ABI says.
    const std::size_t needed = name.size() + 1;
    char* out = buffer;
    if (buffer == nullptr || *length < needed) {
        out = static_cast<char*>(std::realloc(buffer, needed));
        if (out == nullptr) {
            result = kNoMemory;
            return nullptr;
        }
        if (length != nullptr) {
            *length = needed;
        }
    }
    std::memcpy(out, name.c_str(), needed);
    result = kDemangled;
    return out;
}
