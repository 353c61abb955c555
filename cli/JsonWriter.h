#pragma once
// The JSON the command line and the web module write: objects whose members
// stay in the order they are added, texts with the escapes JSON needs.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// "..." with the escapes JSON needs; other bytes (UTF-8 ones too) as they are.
std::string JsonQuoted(std::string_view text);
void AppendJsonQuoted(std::string& out, std::string_view text);

class TJsonObject {
  public:
    // `json` is a JSON text already (an object, an array, a number).
    TJsonObject& Raw(std::string_view key, const std::string& json);
    TJsonObject& Text(std::string_view key, std::string_view text) {
        return Raw(key, JsonQuoted(text));
    }
    TJsonObject& Number(std::string_view key, std::int64_t v);
    TJsonObject& Number(std::string_view key, std::int32_t v) {
        return Number(key, std::int64_t{v});
    }
    // The shortest decimal text that reads back as `v`; null when not finite.
    TJsonObject& Number(std::string_view key, double v);
    TJsonObject& Bool(std::string_view key, bool v) { return Raw(key, v ? "true" : "false"); }
    std::string Json() const { return "{" + m_members + "}"; }

  private:
    std::string m_members;
};

// "[a,b]" of JSON texts.
std::string JsonArray(const std::vector<std::string>& items);

} // namespace cli
