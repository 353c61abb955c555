#pragma once
// Turning the bytes of a language or configuration file into UTF-8 text.
// Valid UTF-8 stays as it is (a leading byte order mark is dropped); any
// other content is taken as Windows-1252, the code page the first language
// files were written in.

#include <string>
#include <string_view>

// True when the bytes are well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// Every byte mapped to its Windows-1252 character, written as UTF-8. The five
// bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map
// to the control characters of the same number, as Windows itself does.
std::string Windows1252ToUtf8(std::string_view bytes);

// The inverse of Windows1252ToUtf8: false when the text is not well-formed
// UTF-8 or holds a character that Windows-1252 has no byte for.
bool Utf8ToWindows1252(std::string_view utf8, std::string& bytes);

// The file's bytes as UTF-8 text, decoded once when the file is read.
std::string DecodeTextFile(std::string_view bytes);
