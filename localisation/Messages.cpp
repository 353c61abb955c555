#include "localisation/Messages.h"

#include "flight/Interfaccia.h"
#include "flight/Universe.h"

#include <cstddef>

namespace {

// A text's "%n" replaced by `value`, as the language files write them.
std::string Arg(std::string text, int n, const std::string& value) {
    const std::string mark = "%" + std::to_string(n);
    for (std::size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

std::string Quoted(const std::string& value) {
    return "'" + value + "'";
}

// The names a choice takes, as they are written: "classic, current".
std::string ChoiceNames(const TUniverseSetting& setting) {
    std::string names;
    for (std::string_view name : setting.choices)
        names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

} // namespace

std::string FleetFileFaultText(const TLingua& texts, const EBadFleetFile& e) {
    if (!e.Fault())
        return e.what();
    const auto& t = texts.WindowTexts;
    switch (*e.Fault()) {
    case TFleetFileFault::TooShort:
        return Arg(t[wtFileTooShort], 1, std::to_string(kFleetRecordSize));
    case TFleetFileFault::KindWithoutSpeed:
        return t[wtKindWithoutSpeed];
    case TFleetFileFault::NegativeValue:
        return t[wtNegativeValue];
    case TFleetFileFault::NegativeLevel:
        return t[wtNegativeLevel];
    case TFleetFileFault::BlockDamaged:
        return t[wtBlockDamaged];
    case TFleetFileFault::BlockNegative:
        return t[wtBlockNegative];
    }
    return e.what();
}

std::string SettingFaultText(const TLingua& texts, const EUniverseSetting& e) {
    const auto& t = texts.UniverseFormTexts;
    const TUniverseSetting& setting = e.Setting();
    const std::string& value = e.Value();
    switch (e.Fault()) {
    case TSettingFault::OutOfRange:
        return Arg(Arg(Arg(t[ufOutOfRange], 1, value), 2, DecimalText(setting.low)), 3,
                   DecimalText(setting.high));
    case TSettingFault::TooManyDecimals:
        if (setting.decimals == 1)
            return Arg(t[ufOneDecimal], 1, value);
        return Arg(Arg(t[ufDecimals], 1, value), 2, std::to_string(setting.decimals));
    case TSettingFault::NotNumber:
        return Arg(t[ufNotNumber], 1, Quoted(value));
    case TSettingFault::NotWhole:
        return Arg(t[ufNotWhole], 1, Quoted(value));
    case TSettingFault::NotSwitch:
        return Arg(t[ufNotSwitch], 1, Quoted(value));
    case TSettingFault::NotChoice:
        return Arg(Arg(t[ufNotChoice], 1, Quoted(value)), 2, ChoiceNames(setting));
    case TSettingFault::NotKindValues:
        return Arg(t[ufNotKindValues], 1, Quoted(value));
    case TSettingFault::NotShipKind:
        return Arg(t[ufNotShipKind], 1, Quoted(value));
    case TSettingFault::KindTwice:
        return Arg(t[ufKindTwice], 1, Quoted(value));
    }
    return SettingFaultText(setting, e.Fault(), value);
}

std::string ServerDataFaultText(const TLingua& texts, const EServerDataSetting& e) {
    return ServerDataElement(e.Element()) + ": " + SettingFaultText(texts, e.Fault());
}

std::string ReasonText(const TLingua& texts, const std::exception& e) {
    if (const auto* special = dynamic_cast<const ENotRegularFile*>(&e))
        return Arg(texts.WindowTexts[wtNotRegularFile], 1, special->Path());
    if (const auto* server = dynamic_cast<const EServerDataSetting*>(&e))
        return ServerDataFaultText(texts, *server);
    if (const auto* fleet = dynamic_cast<const EBadFleetFile*>(&e))
        return FleetFileFaultText(texts, *fleet);
    if (const auto* setting = dynamic_cast<const EUniverseSetting*>(&e))
        return SettingFaultText(texts, *setting);
    return e.what();
}
