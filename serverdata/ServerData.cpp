#include "serverdata/ServerData.h"

#include "flight/Errors.h"
#include "flight/IntText.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace {

[[noreturn]] void Fail(const std::string& why) {
    throw EKestrovia("Server data: " + why);
}

std::string Element(std::string_view name) {
    return "<" + std::string(name) + ">";
}

bool IsField(std::string_view name) {
    for (const TUniverseSetting& setting : kUniverseSettings)
        if (!name.empty() && (setting.element == name || setting.olderElement == name))
            return true;
    return false;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A plain decimal fraction ("0.25", "1", ".5", "-0.1") as percent, by moving
// the decimal point two places, so that no rounding creeps in. Anything else
// is handed on unchanged for the setting's own reading to refuse.
std::string PercentText(const std::string& text) {
    std::size_t i = 0;
    std::string sign;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        sign = text[i++];
    std::string whole, fraction;
    while (i < text.size() && IsDigit(text[i]))
        whole += text[i++];
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            fraction += text[i++];
    }
    if (i != text.size() || (whole.empty() && fraction.empty()))
        return text;
    fraction.resize(std::max<std::size_t>(fraction.size(), 2), '0');
    whole += fraction.substr(0, 2);
    fraction.erase(0, 2);
    const std::size_t first = whole.find_first_not_of('0');
    whole = first == std::string::npos ? "0" : whole.substr(first);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return sign + whole + (fraction.empty() ? "" : "." + fraction);
}

// "6", "7.0.1", "11.15.2-pl3": the leading whole number decides the rules.
std::string RulesOfVersion(const std::string& element, const std::string& text) {
    std::size_t digits = 0;
    while (digits < text.size() && IsDigit(text[digits]))
        ++digits;
    const bool followed = digits == text.size() || text[digits] == '.' || text[digits] == '-';
    const auto major = TryStrToInt(text.substr(0, digits));
    if (digits == 0 || !followed || !major)
        Fail("element " + Element(element) + ": " + QuotedText(text) + " is not a version number");
    return *major < 7 ? "classic" : "current";
}

// The text of the element just started, up to its end; comments and
// processing instructions inside it are skipped.
std::string ValueText(QXmlStreamReader& xml, const std::string& name) {
    QString text;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
            text += xml.text();
            break;
        case QXmlStreamReader::StartElement:
            Fail("element " + Element(name) + " holds elements, not a value");
        case QXmlStreamReader::EntityReference:
            Fail("the document refers to the entity &" + xml.name().toString().toStdString() + ";");
        case QXmlStreamReader::EndElement:
            return text.trimmed().toStdString();
        default:
            break;
        }
    }
    return {}; // not well-formed: reported by the caller
}

// The text of every field element, read from a document that must be server
// data.
std::map<std::string, std::string, std::less<>> ReadFields(std::string_view document) {
    if (document.size() > kMaxServerDataSize)
        Fail("the document is larger than " + Dec(kMaxServerDataSize) + " bytes");
    QXmlStreamReader xml(
        QByteArray::fromRawData(document.data(), static_cast<qsizetype>(document.size())));
    std::map<std::string, std::string, std::less<>> values;
    int depth = 0;
    bool root = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            Fail("the document has a document type declaration, which server data never has");
        case QXmlStreamReader::EntityReference:
            Fail("the document refers to the entity &" + xml.name().toString().toStdString() + ";");
        case QXmlStreamReader::StartElement: {
            const std::string name = xml.name().toString().toStdString();
            if (++depth > kMaxServerDataDepth)
                Fail("elements are nested deeper than " + Dec(kMaxServerDataDepth) + " levels");
            if (depth == 1) {
                if (name != "serverData")
                    Fail("the document's root element is " + Element(name) + ", not <serverData>");
                root = true;
            } else if (depth == 2 && IsField(name)) {
                if (values.count(name) != 0)
                    Fail("element " + Element(name) + " appears twice");
                values[name] = ValueText(xml, name);
                --depth; // its end was read with the text
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        Fail("the document is not well-formed XML (line " + Dec(xml.lineNumber()) + ", column " +
             Dec(xml.columnNumber()) + ": " + OneLine(xml.errorString().toStdString()) + ")");
    if (!root)
        Fail("the document has no <serverData> element");
    return values;
}

} // namespace

TServerDataImport ImportServerData(std::string_view document, const TUniverse& current) {
    const auto values = ReadFields(document);
    TUniverse universe = current;
    // An older element first, so that the setting's own element wins over it.
    for (const TUniverseSetting& setting : kUniverseSettings)
        for (std::string_view element : {setting.olderElement, setting.element}) {
            const auto found = element.empty() ? values.end() : values.find(element);
            if (found == values.end())
                continue;
            const std::string name(element);
            std::string text = found->second;
            if (setting.serverValue == TServerValue::Version)
                text = RulesOfVersion(name, text);
            else if (setting.serverValue == TServerValue::Percent)
                text = PercentText(text);
            try {
                SetUniverseSetting(universe, setting.key, text);
            } catch (const EKestrovia& e) {
                Fail("element " + Element(name) + ": " + e.what());
            }
        }
    TServerDataImport result{universe, {}};
    for (std::string_view key : kUniverseKeys) {
        const std::string before = UniverseSettingText(current, key);
        const std::string after = UniverseSettingText(universe, key);
        if (before != after)
            result.changes.push_back({std::string(key), before, after});
    }
    return result;
}

TServerDataImport ImportServerDataFile(const std::string& path, const TUniverse& current) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file)
        throw EKestrovia("Unable to read " + OneLine(path) + ": " + std::strerror(errno));
    std::string bytes;
    char buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        bytes.append(buffer, n);
        if (bytes.size() > kMaxServerDataSize)
            throw EKestrovia("Unable to read " + OneLine(path) + ": larger than " + Dec(kMaxServerDataSize) +
                             " bytes");
    }
    if (std::ferror(file.get()))
        throw EKestrovia("Unable to read " + OneLine(path) + ": " + std::strerror(errno));
    return ImportServerData(bytes, current);
}

std::string ChangeText(const TSettingChange& change) {
    return change.key + ": " + change.before + " \u2192 " + change.after;
}
