#include "flight/ServerFields.h"

#include "flight/Errors.h"
#include "flight/IntText.h"

#include <algorithm>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "+01:00" as "1", "-03:30" as "-3.5"; any other text as it is, for the
// setting's check to name.
std::string OffsetHoursText(const std::string& text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || text.size() != colon + 3)
        return text;
    const bool negative = text[0] == '-';
    const std::size_t first = (text[0] == '+' || negative) ? 1 : 0;
    int hours = 0;
    for (std::size_t i = first; i < colon; ++i) {
        if (!IsDigit(text[i]) || i - first >= 2)
            return text;
        hours = hours * 10 + (text[i] - '0');
    }
    if (first == colon || !IsDigit(text[colon + 1]) || !IsDigit(text[colon + 2]))
        return text;
    const int minutes = (text[colon + 1] - '0') * 10 + (text[colon + 2] - '0');
    // Quarter hours are the finest offsets in use; others stay as written.
    if (minutes % 15 != 0 || minutes >= 60)
        return text;
    std::string hoursText = negative && (hours != 0 || minutes != 0) ? "-" : "";
    if (hours >= 10)
        hoursText += static_cast<char>('0' + hours / 10);
    hoursText += static_cast<char>('0' + hours % 10);
    if (minutes != 0)
        hoursText += minutes == 30 ? ".5" : minutes == 15 ? ".25" : ".75";
    return hoursText;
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
        RefuseServerData("element " + ServerDataElement(element) + ": " + QuotedText(text) + " is not a version number");
    return *major < 7 ? "classic" : "current";
}

} // namespace

void RefuseServerData(const std::string& why) {
    throw EKestrovia("Server data: " + why);
}

EServerDataSetting::EServerDataSetting(std::string_view element, const EUniverseSetting& fault)
    : EKestrovia("Server data: element " + ServerDataElement(element) + ": " + fault.what()),
      m_element(element), m_fault(fault) {}

std::string ServerDataElement(std::string_view name) {
    return "<" + std::string(name) + ">";
}

bool IsServerDataField(std::string_view name) {
    for (const TUniverseSetting& setting : kUniverseSettings)
        if (!name.empty() && (setting.element == name || setting.olderElement == name))
            return true;
    return false;
}

TServerDataImport ApplyServerFields(const TServerFields& values, const TUniverse& current) {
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
            else if (setting.serverValue == TServerValue::Offset)
                text = OffsetHoursText(text);
            try {
                SetUniverseSetting(universe, setting.key, text);
            } catch (const EUniverseSetting& e) {
                throw EServerDataSetting(name, e);
            } catch (const EKestrovia& e) {
                RefuseServerData("element " + ServerDataElement(name) + ": " + e.what());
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

std::string ChangeText(const TSettingChange& change) {
    return change.key + ": " + change.before + " \u2192 " + change.after;
}
