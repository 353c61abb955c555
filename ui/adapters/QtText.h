#pragma once
// The core's texts (UTF-8 in std::string) as Qt text.

#include <QString>

#include <string>

inline QString Q(const std::string& text) {
    return QString::fromStdString(text);
}
