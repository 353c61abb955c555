/*
 * Turns JSON text into a tree of TJsonValue and lets callers look up members and read simple
 * values as text. ParseJson runs a TParser over the text, where Value picks the kind of value from
 * its first character and calls itself for whatever is nested inside. The reading methods share
 * one position, m_at, which only moves forward, so each must leave it just past what it consumed.
 * Errors go through Fail, which throws, so a caller gets a complete tree or none.
 */
#include "web/bindings/JsonText.h"

#include "flight/DecimalNumbers.h"
#include "flight/Errors.h"

#include <cmath>
#include <cstdint>

namespace web {

namespace {

// Holds a view and not a copy, so the text must outlive the parser. The position is never reset,
// which makes an instance good for one Document call.
class TParser {
  public:
    explicit TParser(std::string_view text) : m_text(text) {}

    // Blanks may follow the value but nothing else may: "1 2" fails at character 3.
    TJsonValue Document() {
        TJsonValue v = Value(0);
        Blanks();
        if (m_at != m_text.size())
            Fail("more after the value");
        return v;
    }

  private:
    std::string_view m_text;
    std::size_t m_at = 0;

    // The position is counted in bytes from 1 and tells where reading stopped, which can be just
    // past the offending character.
    [[noreturn]] void Fail(const std::string& why) const {
        throw EKestrovia("not JSON: " + why + " at character " + std::to_string(m_at + 1));
    }

    void Blanks() {
        while (m_at < m_text.size() &&
               (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\n' || m_text[m_at] == '\r'))
            ++m_at;
    }

    // Blanks are skipped even when the answer is false; that loses nothing, as it is only called
    // between tokens and never inside a string.
    bool Take(char c) {
        Blanks();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    void Expect(char c) {
        if (!Take(c))
            Fail(std::string("'") + c + "' expected");
    }

    // What follows the word is not looked at. In "truex" the "x" stays behind and is refused by
    // whoever reads next.
    bool Word(std::string_view word) {
        if (m_text.substr(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }

    // The outermost value has depth 0 and each nesting adds 1, so depth 64 is still read and 65 is
    // refused. The limit keeps hostile or broken nesting from exhausting the stack.
    TJsonValue Value(int depth) {
        if (depth > 64)
            Fail("nested too deeply");
        Blanks();
        if (m_at == m_text.size())
            Fail("a value expected");
        TJsonValue v;
        const char c = m_text[m_at];
        if (c == '{') {
            ++m_at;
            v.kind = TJsonValue::TKind::Object;
            // The empty object is settled before the loop, which demands a name on every pass.
            // That is also why a comma right before the closing brace fails.
            if (Take('}'))
                return v;
            do {
                Blanks();
                if (m_at == m_text.size() || m_text[m_at] != '"')
                    Fail("a name expected");
                std::string name = String();
                Expect(':');
                // A repeated name is kept as a further entry; Member will find the first one.
                v.members.emplace_back(std::move(name), Value(depth + 1));
            } while (Take(','));
            Expect('}');
        } else if (c == '[') {
            ++m_at;
            v.kind = TJsonValue::TKind::Array;
            if (Take(']'))
                return v;
            do
                v.items.push_back(Value(depth + 1));
            while (Take(','));
            Expect(']');
        } else if (c == '"') {
            v.kind = TJsonValue::TKind::String;
            v.text = String();
        } else if (Word("true")) {
            v.kind = TJsonValue::TKind::Bool;
            v.boolean = true;
        } else if (Word("false")) {
            v.kind = TJsonValue::TKind::Bool;
        } else if (Word("null")) {
        } else {
            // Whatever matched nothing above is tried as a number, so a stray letter is reported
            // as "not a number".
            v.kind = TJsonValue::TKind::Number;
            v.number = Number();
        }
        return v;
    }

    // Gathers every character a number may contain, then splits off the exponent and reads both
    // parts as fixed decimals. "2.5e1" becomes 2.5 and 1, giving 25.
    double Number() {
        const std::size_t start = m_at;
        while (m_at < m_text.size() && std::string_view("+-0123456789.eE").find(m_text[m_at]) != std::string_view::npos)
            ++m_at;
        std::string_view t = m_text.substr(start, m_at - start);
        // Fixed notation is all the page writes; an exponent is read too.
        int exponent = 0;
        const std::size_t e = t.find_first_of("eE");
        if (e != std::string_view::npos) {
            const std::string_view digits = t.substr(e + 1);
            // The bool serves as the start index, 1 or 0, and so drops a single leading plus from
            // the exponent.
            const auto n = ReadFixedDecimal(digits.substr(!digits.empty() && digits[0] == '+'));
            // The exponent must be whole and within 400 either way, which also keeps the cast to
            // int below in range.
            if (!n || *n != std::floor(*n) || std::fabs(*n) > 400)
                Fail("not a number");
            exponent = static_cast<int>(*n);
            t = t.substr(0, e);
        }
        const auto v = ReadFixedDecimal(t);
        if (t.empty() || t[0] == '+' || !v)
            Fail("not a number");
        return *v * std::pow(10.0, exponent);
    }

    unsigned Hex4() {
        // Checked up front because the loop indexes four characters without looking at the end
        // again.
        if (m_at + 4 > m_text.size())
            Fail("\\u needs four hex digits");
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = m_text[m_at++];
            code = code * 16 + (h >= '0' && h <= '9'   ? h - '0'
                                : h >= 'a' && h <= 'f' ? h - 'a' + 10
                                : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                       : 99);
            if (code >= 0x10000)
                Fail("\\u needs four hex digits");
        }
        return code;
    }

    // Appends one code point as one to four bytes, six bits in each byte after the first. 0x20AC
    // takes the three-byte branch and gives E2 82 AC.
    static void Utf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // Must be called with m_at on the opening quote, which both callers have checked. Bytes other
    // than the quote and the backslash are copied unchanged, so UTF-8 text passes through as it
    // is.
    std::string String() {
        ++m_at; // the opening quote
        std::string out;
        for (;;) {
            if (m_at >= m_text.size())
                Fail("a string is not closed");
            const char c = m_text[m_at++];
            if (c == '"')
                return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_at >= m_text.size())
                Fail("a string is not closed");
            const char e = m_text[m_at++];
            switch (e) {
            case '"': case '\\': case '/': out += e; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                unsigned code = Hex4();
                // Code points above 0xFFFF arrive as two escapes carrying ten bits each. D83D and
                // DE00 give 0x10000 + 0xF400 + 0x200, which is 0x1F600.
                if (code >= 0xD800 && code < 0xDC00 && m_text.substr(m_at, 2) == "\\u") {
                    m_at += 2;
                    const unsigned low = Hex4();
                    if (low >= 0xDC00 && low < 0xE000)
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    else
                        Fail("a lone surrogate");
                }
                Utf8(out, code);
                break;
            }
            default:
                Fail("an unknown escape");
            }
        }
    }
};

} // namespace

// Compares names in the text's order and returns the first match. The pointer leads into this
// value's own members, so it holds only while they are neither changed nor destroyed.
const TJsonValue* TJsonValue::Member(std::string_view name) const {
    for (const auto& [key, value] : members)
        if (key == name)
            return &value;
    return nullptr;
}

std::string TJsonValue::AsText() const {
    switch (kind) {
    case TKind::String:
        return text;
    case TKind::Number:
        return FixedDecimalText(number);
    case TKind::Bool:
        return boolean ? "1" : "0";
    default:
        return {};
    }
}

// The returned tree owns copies of its strings, so `text` is needed only during the call.
TJsonValue ParseJson(std::string_view text) {
    return TParser(text).Document();
}

} // namespace web
