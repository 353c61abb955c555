#pragma once
// The little JSON the bindings read (arguments, universes, fleets) and write.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace web {

struct TJsonValue {
    enum class TKind { Null, Bool, Number, String, Array, Object };
    TKind kind = TKind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<TJsonValue> items;
    std::vector<std::pair<std::string, TJsonValue>> members; // in the text's order

    bool IsObject() const { return kind == TKind::Object; }
    bool IsArray() const { return kind == TKind::Array; }
    // A member of an object; null when there is none.
    const TJsonValue* Member(std::string_view name) const;
    // A string as it is, a number as the shortest decimal text, true/false as
    // 1/0; the empty text for anything else.
    std::string AsText() const;
};

// Throws EKestrovia "not JSON: ..." when the text is not one JSON value.
TJsonValue ParseJson(std::string_view text);

// "..." with the escapes JSON needs.
std::string JsonQuoted(std::string_view text);
void AppendJsonQuoted(std::string& out, std::string_view text);

// Writes one object's members in order.
class TJsonObject {
  public:
    TJsonObject& Raw(std::string_view key, const std::string& json);
    TJsonObject& Text(std::string_view key, std::string_view text) { return Raw(key, JsonQuoted(text)); }
    TJsonObject& Number(std::string_view key, double v);
    TJsonObject& Bool(std::string_view key, bool v) { return Raw(key, v ? "true" : "false"); }
    std::string Json() const { return "{" + m_members + "}"; }

  private:
    std::string m_members;
};

// "[a,b]" of JSON texts.
std::string JsonArray(const std::vector<std::string>& items);

} // namespace web
