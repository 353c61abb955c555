#include "localisation/IniFile.h"

#include "flight/Errors.h"
#include "localisation/TextDecoding.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#define KESTROVIA_HAVE_FSYNC 1
#endif

namespace {

namespace fs = std::filesystem;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    return true;
}

// One line of an ini file, as the reader and the writer see it.
struct TLineKind {
    enum { Other, Section, Key } kind = Other;
    std::string_view name;  // section or key name, trimmed
    std::string_view value; // key lines: the rest after "=", trimmed
};

TLineKind ClassifyLine(std::string_view line) {
    TLineKind result;
    line = TrimBlanks(line);
    if (line.empty() || line.front() == ';')
        return result;
    if (line.front() == '[') {
        const std::size_t close = line.rfind(']');
        if (close != std::string_view::npos) {
            result.kind = TLineKind::Section;
            result.name = TrimBlanks(line.substr(1, close - 1));
        }
        return result;
    }
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return result;
    result.kind = TLineKind::Key;
    result.name = TrimBlanks(line.substr(0, eq));
    result.value = TrimBlanks(line.substr(eq + 1));
    return result;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// The first `maxChars` characters of UTF-8 text (never splits a character).
std::string_view CutCharacters(std::string_view text, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsCharacter) {
            if (chars == maxChars)
                return text.substr(0, i);
            ++chars;
        }
    }
    return text;
}

// Splits text at "\n", dropping a "\r" before it.
template <typename F> void ForEachLine(std::string_view text, F&& f) {
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        f(line);
        if (nl == std::string_view::npos)
            break;
        text.remove_prefix(nl + 1);
    }
}

[[noreturn]] void FailWrite(const std::string& path) {
    throw EKestrovia("Unable to write to " + path);
}

// The whole content of a regular file; false when it cannot be read (a
// folder, no permission, a read error). Never throws on a bad file.
bool ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return false;
    char buffer[16384];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, got);
    const bool ok = std::ferror(f) == 0;
    std::fclose(f);
    return ok;
}

} // namespace

TIniFile TIniFile::Load(const std::string& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return {};
    return FromText(DecodeTextFile(bytes));
}

TIniFile TIniFile::FromText(std::string_view text) {
    TIniFile file;
    Section* current = nullptr;
    ForEachLine(text, [&](std::string_view line) {
        const TLineKind l = ClassifyLine(line);
        if (l.kind == TLineKind::Section) {
            file.m_sections.push_back({std::string(l.name), {}});
            current = &file.m_sections.back();
        } else if (l.kind == TLineKind::Key && current != nullptr) {
            const std::string_view value = CutCharacters(Unquote(l.value), kMaxValueLength);
            current->entries.push_back({std::string(l.name), std::string(value)});
        }
    });
    return file;
}

const TIniFile::Entry* TIniFile::Find(std::string_view section, std::string_view key) const {
    // Only the first section of a name counts, and in it the first line of a key.
    for (const Section& s : m_sections) {
        if (!SameName(s.name, section))
            continue;
        for (const Entry& e : s.entries)
            if (SameName(e.key, key))
                return &e;
        return nullptr;
    }
    return nullptr;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 const std::string& fallback) const {
    const Entry* e = Find(section, key);
    return e != nullptr ? e->value : fallback;
}

bool TIniFile::HasKey(std::string_view section, std::string_view key) const {
    return Find(section, key) != nullptr;
}

namespace {

struct TRawLine {
    std::string text; // without its line end
    std::string end;  // "\n", "\r\n" or "" for a last line without one
};

std::vector<TRawLine> SplitRawLines(const std::string& content) {
    std::vector<TRawLine> lines;
    std::size_t pos = 0;
    while (pos < content.size()) {
        const std::size_t nl = content.find('\n', pos);
        if (nl == std::string::npos) {
            lines.push_back({content.substr(pos), ""});
            break;
        }
        std::size_t textEnd = nl;
        if (textEnd > pos && content[textEnd - 1] == '\r')
            --textEnd;
        lines.push_back(
            {content.substr(pos, textEnd - pos), content.substr(textEnd, nl + 1 - textEnd)});
        pos = nl + 1;
    }
    return lines;
}

// Reads the current bytes of the file to update; a missing file is empty.
std::string ReadExisting(const std::string& path, bool& exists) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    exists = false;
    if (ec || st.type() == fs::file_type::not_found)
        return {};
    if (st.type() != fs::file_type::regular)
        FailWrite(path);
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        FailWrite(path); // never replace a file whose content we cannot keep
    exists = true;
    return bytes;
}

void ReplaceAtomically(const std::string& path, const std::string& content, bool keepPermsOf) {
    const fs::path target(path);
    std::random_device random;
    std::string tempName;
    std::FILE* f = nullptr;
    for (int attempt = 0; attempt < 16 && f == nullptr; ++attempt) {
        std::ostringstream name;
        name << target.filename().string() << ".tmp" << std::hex << random();
        tempName = (target.parent_path() / name.str()).string();
        f = std::fopen(tempName.c_str(), "wbx");
        if (f == nullptr && errno != EEXIST)
            break;
    }
    if (f == nullptr)
        FailWrite(path);

    bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
    ok = std::fflush(f) == 0 && ok;
#ifdef KESTROVIA_HAVE_FSYNC
    ok = ::fsync(fileno(f)) == 0 && ok;
#endif
    ok = std::fclose(f) == 0 && ok;

    std::error_code ec;
    if (ok && keepPermsOf) {
        const fs::perms perms = fs::status(target, ec).permissions();
        if (!ec)
            fs::permissions(tempName, perms, ec);
        ec.clear(); // keeping the old permissions is a courtesy, not a condition
    }
    if (ok) {
        fs::rename(tempName, target, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(tempName, ec);
        FailWrite(path);
    }
}

} // namespace

void WriteIniString(const std::string& path, std::string_view section, std::string_view key,
                    std::string_view value) {
    // A line end inside the value would split the line and corrupt the file.
    if (value.find_first_of("\r\n") != std::string_view::npos)
        FailWrite(path);

    bool exists = false;
    const std::string content = ReadExisting(path, exists);
    std::vector<TRawLine> lines = SplitRawLines(content);
    const std::string eol = content.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    const std::string newLine = std::string(key) + "=" + std::string(value);

    bool inSection = false, sectionFound = false;
    std::ptrdiff_t lastInSection = -1, keyLine = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view text = lines[i].text;
        if (i == 0 && text.starts_with("\xEF\xBB\xBF"))
            text.remove_prefix(3);
        const TLineKind l = ClassifyLine(text);
        if (l.kind == TLineKind::Section) {
            inSection = !sectionFound && SameName(l.name, section);
            if (inSection) {
                sectionFound = true;
                lastInSection = static_cast<std::ptrdiff_t>(i);
            }
        } else if (inSection) {
            if (!TrimBlanks(text).empty())
                lastInSection = static_cast<std::ptrdiff_t>(i);
            if (keyLine < 0 && l.kind == TLineKind::Key && SameName(l.name, key))
                keyLine = static_cast<std::ptrdiff_t>(i);
        }
    }

    if (keyLine >= 0) {
        lines[keyLine].text = newLine;
    } else if (sectionFound) {
        if (lines[lastInSection].end.empty())
            lines[lastInSection].end = eol;
        lines.insert(lines.begin() + lastInSection + 1, TRawLine{newLine, eol});
    } else {
        if (!lines.empty() && lines.back().end.empty())
            lines.back().end = eol;
        lines.push_back({"[" + std::string(section) + "]", eol});
        lines.push_back({newLine, eol});
    }

    std::string out;
    out.reserve(content.size() + newLine.size() + 32);
    for (const TRawLine& l : lines)
        out += l.text + l.end;
    ReplaceAtomically(path, out, exists);
}
