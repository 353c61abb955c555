#pragma once
// The temporary files of the saves that replace a file's content: their
// names, which every platform's save and clean-up share.

#include <cstdio>
#include <random>
#include <string>

namespace fileio {

// The start of every such name; a file whose name starts so is a save's.
inline constexpr char kTemporaryPrefix[] = ".kestrovia-save-";

// A name for the temporary file of a save; not tied to the file's own name,
// which may be as long as a name can be.
template <typename Char> std::basic_string<Char> TemporaryName() {
    static std::random_device random;
    const unsigned long long value = (static_cast<unsigned long long>(random()) << 32) ^
                                     static_cast<unsigned long long>(random());
    char text[40];
    std::snprintf(text, sizeof text, "%s%012llx", kTemporaryPrefix, value & 0xFFFFFFFFFFFFull);
    return std::basic_string<Char>(text, text + std::char_traits<char>::length(text));
}

// How many names a save tries before it gives up.
constexpr int kTemporaryNameAttempts = 100;

} // namespace fileio
