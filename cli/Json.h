#pragma once
// The command line's JSON: one object per answer.

#include "flight/IntText.h"
#include "planners/Planners.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

class TJson {
  public:
    TJson& Number(std::string_view key, std::int64_t v) { return Raw(key, Dec(v)); }
    TJson& Text(std::string_view key, std::string_view v) { return Raw(key, Quoted(v)); }
    TJson& Bool(std::string_view key, bool v) { return Raw(key, v ? "true" : "false"); }
    TJson& Raw(std::string_view key, const std::string& v) {
        m_text += (m_text.empty() ? "" : ",") + Quoted(key) + ":" + v;
        return *this;
    }
    std::string Object() const { return "{" + m_text + "}"; }

    static std::string Quoted(std::string_view s) {
        std::string out = "\"";
        for (const char c : s) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                out += buffer;
            } else {
                out += c;
            }
        }
        return out + "\"";
    }

  private:
    std::string m_text;
};

// The records of a planner run: {"lines":[..],"count":..,"recall":{..}},
// and "past":{"depart":..,"return":..,"arrive":..} with the moments of its
// inputs that were already past, when there are any.
std::string LinesJson(const std::vector<TResultRecord>& records,
                      const std::vector<TPastMoment>& past = {});

} // namespace cli
