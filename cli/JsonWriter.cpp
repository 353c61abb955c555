#include "cli/JsonWriter.h"

#include "flight/DecimalNumbers.h"
#include "flight/IntText.h"

#include <cmath>

namespace cli {

void AppendJsonQuoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    std::size_t plain = 0; // the start of the characters not yet written
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (u >= 0x20 && u != '"' && u != '\\')
            continue;
        out.append(text, plain, i - plain);
        plain = i + 1;
        if (u == '"' || u == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(u));
        } else {
            out.append("\\u00");
            out.push_back(kHex[u >> 4]);
            out.push_back(kHex[u & 15]);
        }
    }
    out.append(text, plain, text.size() - plain);
    out.push_back('"');
}

std::string JsonQuoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    AppendJsonQuoted(out, text);
    return out;
}

TJsonObject& TJsonObject::Raw(std::string_view key, const std::string& json) {
    m_members += (m_members.empty() ? "" : ",") + JsonQuoted(key) + ":" + json;
    return *this;
}

TJsonObject& TJsonObject::Number(std::string_view key, std::int64_t v) {
    return Raw(key, Dec(v));
}

TJsonObject& TJsonObject::Number(std::string_view key, double v) {
    return Raw(key, std::isfinite(v) ? FixedDecimalText(v) : "null");
}

std::string JsonArray(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i == 0 ? "" : ",") + items[i];
    return out + "]";
}

} // namespace cli
