#pragma once
// The little JSON the bindings read (arguments, universes, fleets) and write.

#include "cli/JsonWriter.h"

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

// Written with the command line's writer.
using cli::AppendJsonQuoted;
using cli::JsonArray;
using cli::JsonQuoted;
using cli::TJsonObject;

} // namespace web
