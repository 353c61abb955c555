#include "flight/Errors.h"

#include <cerrno>
#include <cstring>

std::string OneLine(std::string_view text) {
    std::string line;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            line += "\\x";
            line += kHex[byte >> 4];
            line += kHex[byte & 15];
        } else {
            line += c;
        }
    }
    return line;
}

std::string QuotedText(std::string_view text) {
    return "'" + OneLine(text) + "'";
}

EInOutError::EInOutError(int errorCode)
    : EKestrovia(std::strerror(errorCode)), m_errorCode(errorCode) {}

EInOutError::EInOutError(int errorCode, const std::string& message)
    : EKestrovia(message), m_errorCode(errorCode) {}

ENotRegularFile::ENotRegularFile(const std::string& path)
    : EInOutError(EINVAL, path + " is not a regular file"), m_path(path) {}
