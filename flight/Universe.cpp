#include "flight/Universe.h"

#include "flight/Errors.h"
#include "flight/IntText.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace {

struct TKindName {
    std::string_view shortName;
    int gameId;
};

constexpr TKindName kKindNames[kAllShipKinds] = {
    {"sc", 202}, {"lc", 203},  {"lf", 204},  {"hf", 205},  {"cr", 206},
    {"bs", 207}, {"col", 208}, {"rec", 209}, {"esp", 210}, {"bo", 211},
    {"de", 213}, {"ds", 214},  {"bc", 215},  {"rip", 218}, {"pf", 219},
};

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

[[noreturn]] void Refuse(std::string_view key, const std::string& why) {
    throw EKestrovia("Universe setting " + std::string(key) + ": " + why);
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

std::string NumberText(double v) {
    return DecimalText(v);
}

std::string RangeText(double low, double high) {
    return "(" + NumberText(low) + " to " + NumberText(high) + ")";
}

bool HasDecimals(double v, int decimals) {
    const double scaled = v * std::pow(10.0, decimals);
    return std::fabs(scaled - std::nearbyint(scaled)) <= 1e-9 * std::max(1.0, std::fabs(scaled));
}

// A finite number within [low, high] with at most `decimals` decimals
// (any number of them when decimals < 0).
void CheckNumber(std::string_view key, double v, double low, double high, int decimals) {
    if (!std::isfinite(v) || v < low || v > high)
        Refuse(key, NumberText(v) + " is out of range " + RangeText(low, high));
    if (decimals >= 0 && !HasDecimals(v, decimals))
        Refuse(key, NumberText(v) + " has more than " + std::to_string(decimals) +
                        (decimals == 1 ? " decimal" : " decimals"));
}

void CheckWhole(std::string_view key, std::int32_t v, std::int32_t low, std::int32_t high) {
    if (v < low || v > high)
        Refuse(key, Dec(v) + " is out of range " + RangeText(low, high));
}

double ReadNumber(std::string_view key, std::string_view text) {
    const std::string_view t = Trim(text);
    double v = 0;
    const char* first = t.data();
    const char* last = t.data() + t.size();
    if (!t.empty() && *first == '+')
        ++first;
    const auto result = std::from_chars(first, last, v, std::chars_format::fixed);
    const bool plain = t.find_first_not_of("+-.0123456789") == std::string_view::npos;
    if (!plain || t.empty() || result.ec != std::errc() || result.ptr != last)
        Refuse(key, Quoted(text) + " is not a number");
    return v;
}

std::int32_t ReadWhole(std::string_view key, std::string_view text) {
    const auto v = TryStrToInt(std::string(Trim(text)));
    if (!v)
        Refuse(key, Quoted(text) + " is not a whole number");
    return *v;
}

bool ReadSwitch(std::string_view key, std::string_view text) {
    const std::string_view t = Trim(text);
    for (std::string_view on : {"1", "on", "true", "yes"})
        if (SameWord(t, on))
            return true;
    for (std::string_view off : {"0", "off", "false", "no"})
        if (SameWord(t, off))
            return false;
    Refuse(key, Quoted(text) + " is neither on nor off");
}

std::string SwitchText(bool on) {
    return on ? "1" : "0";
}

constexpr double kMaxFleetSpeed = 100;
constexpr double kMaxBonus = 1000;
constexpr double kMinLifeform = -100;

void CheckLifeform(std::string_view key, const TLifeformBonus& bonus) {
    CheckNumber(key, bonus.speedPercent, kMinLifeform, kMaxBonus, -1);
    CheckNumber(key, bonus.deuteriumPercent, kMinLifeform, kMaxBonus, -1);
}

std::string LifeformText(const TUniverse& u) {
    std::string text;
    for (int kind = 1; kind <= kAllShipKinds; ++kind) {
        const TLifeformBonus& b = u.lifeform[kind - 1];
        if (b == TLifeformBonus{})
            continue;
        if (!text.empty())
            text += ",";
        text += std::string(ShipShortName(kind)) + "=" + NumberText(b.speedPercent) + "/" +
                NumberText(b.deuteriumPercent);
    }
    return text;
}

void ReadLifeform(std::string_view key, std::string_view text,
                  TLifeformBonus (&out)[kAllShipKinds]) {
    TLifeformBonus result[kAllShipKinds];
    std::string_view rest = Trim(text);
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = Trim(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        const std::size_t eq = item.find('=');
        if (eq == std::string_view::npos)
            Refuse(key, Quoted(item) + " is not kind=speed/deuterium");
        const std::string_view name = Trim(item.substr(0, eq));
        int kind = ShipKindOfShortName(name);
        if (kind == 0) {
            const auto id = TryStrToInt(std::string(name));
            kind = id ? ShipKindOfGameId(*id) : 0;
        }
        if (kind == 0)
            Refuse(key, Quoted(name) + " is not a ship kind");
        const std::string_view values = item.substr(eq + 1);
        const std::size_t slash = values.find('/');
        TLifeformBonus bonus;
        bonus.speedPercent = ReadNumber(key, values.substr(0, slash));
        if (slash != std::string_view::npos)
            bonus.deuteriumPercent = ReadNumber(key, values.substr(slash + 1));
        CheckLifeform(key, bonus);
        result[kind - 1] = bonus;
    }
    std::copy(std::begin(result), std::end(result), std::begin(out));
}

constexpr std::string_view kClassNames[] = {"none", "collector", "general", "discoverer"};

} // namespace

std::string DecimalText(double v) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

bool IsClassicUniverse(const TUniverse& universe) {
    return universe == TUniverse{};
}

double FleetSpeedFactor(const TUniverse& universe, TMission mission) {
    switch (mission) {
    case TMission::War:
        return universe.fleetSpeedWar;
    case TMission::Holding:
        return universe.fleetSpeedHolding;
    case TMission::Peaceful:
        break;
    }
    return universe.fleetSpeedPeaceful;
}

void CheckUniverse(const TUniverse& u) {
    CheckWhole("Galaxies", u.galaxies, 1, 99);
    CheckWhole("Systems", u.systems, 1, 999);
    CheckNumber("FleetSpeedPeaceful", u.fleetSpeedPeaceful, 1, kMaxFleetSpeed, 1);
    CheckNumber("FleetSpeedWar", u.fleetSpeedWar, 1, kMaxFleetSpeed, 1);
    CheckNumber("FleetSpeedHolding", u.fleetSpeedHolding, 1, kMaxFleetSpeed, 1);
    CheckNumber("DeuteriumFactor", u.deuteriumFactor, 0.1, 1, 2);
    CheckNumber("CollectorSpeedBonus", u.collectorSpeedBonus, 0, kMaxBonus, -1);
    CheckNumber("GeneralCombatSpeedBonus", u.generalCombatSpeedBonus, 0, kMaxBonus, -1);
    CheckNumber("GeneralRecyclerSpeedBonus", u.generalRecyclerSpeedBonus, 0, kMaxBonus, -1);
    CheckNumber("GeneralDeuteriumSaving", u.generalDeuteriumSaving, 0, 100, -1);
    for (const TLifeformBonus& bonus : u.lifeform)
        CheckLifeform("Lifeform", bonus);
}

namespace {

void CheckPosition(const TUniverse& u, std::int32_t galaxy, std::int32_t system,
                   std::int32_t planet, std::int32_t lastPosition) {
    auto check = [](const char* what, std::int32_t v, std::int32_t last) {
        if (v < 1 || v > last)
            throw EKestrovia(std::string(what) + " " + Dec(v) + " is outside the universe (1 to " +
                             Dec(last) + ")");
    };
    check("Galaxy", galaxy, u.galaxies);
    check("System", system, u.systems);
    check("Position", planet, lastPosition);
}

} // namespace

void CheckInUniverse(const TUniverse& u, std::int32_t galaxy, std::int32_t system,
                     std::int32_t planet) {
    CheckPosition(u, galaxy, system, planet, kClassicPlanets);
}

bool ExpeditionsAllowed(const TUniverse& u, TMission mission, std::int32_t holdHours) {
    return u.rules == TRules::Current && mission == TMission::Holding && holdHours > 0;
}

void CheckTargetInUniverse(const TUniverse& u, std::int32_t galaxy, std::int32_t system,
                           std::int32_t planet, TMission mission, std::int32_t holdHours) {
    CheckPosition(u, galaxy, system, planet,
                  ExpeditionsAllowed(u, mission, holdHours) ? kExpeditionPosition
                                                            : kClassicPlanets);
}

void CheckHoldHours(std::int32_t hours) {
    if (hours < 0 || hours > kMaxHoldHours)
        throw EKestrovia("Hold time: " + Dec(hours) + " hours is out of range (0 to " +
                         Dec(kMaxHoldHours) + ")");
}

std::string_view ShipShortName(int kind) {
    return kind >= 1 && kind <= kAllShipKinds ? kKindNames[kind - 1].shortName : "";
}

int ShipKindOfShortName(std::string_view name) {
    for (int kind = 1; kind <= kAllShipKinds; ++kind)
        if (SameWord(name, kKindNames[kind - 1].shortName))
            return kind;
    return 0;
}

int ShipGameId(int kind) {
    return kind >= 1 && kind <= kAllShipKinds ? kKindNames[kind - 1].gameId : 0;
}

int ShipKindOfGameId(int id) {
    for (int kind = 1; kind <= kAllShipKinds; ++kind)
        if (kKindNames[kind - 1].gameId == id)
            return kind;
    return 0;
}

std::string UniverseSettingText(const TUniverse& u, std::string_view key) {
    if (SameWord(key, "Rules"))
        return u.rules == TRules::Current ? "current" : "classic";
    if (SameWord(key, "Galaxies"))
        return Dec(u.galaxies);
    if (SameWord(key, "Systems"))
        return Dec(u.systems);
    if (SameWord(key, "DonutGalaxies"))
        return SwitchText(u.donutGalaxies);
    if (SameWord(key, "DonutSystems"))
        return SwitchText(u.donutSystems);
    if (SameWord(key, "FleetSpeedPeaceful"))
        return NumberText(u.fleetSpeedPeaceful);
    if (SameWord(key, "FleetSpeedWar"))
        return NumberText(u.fleetSpeedWar);
    if (SameWord(key, "FleetSpeedHolding"))
        return NumberText(u.fleetSpeedHolding);
    if (SameWord(key, "DeuteriumFactor"))
        return NumberText(u.deuteriumFactor);
    if (SameWord(key, "PlayerClass"))
        return std::string(kClassNames[static_cast<int>(u.playerClass)]);
    if (SameWord(key, "Trader"))
        return SwitchText(u.trader);
    if (SameWord(key, "CollectorSpeedBonus"))
        return NumberText(u.collectorSpeedBonus);
    if (SameWord(key, "GeneralCombatSpeedBonus"))
        return NumberText(u.generalCombatSpeedBonus);
    if (SameWord(key, "GeneralRecyclerSpeedBonus"))
        return NumberText(u.generalRecyclerSpeedBonus);
    if (SameWord(key, "GeneralDeuteriumSaving"))
        return NumberText(u.generalDeuteriumSaving);
    if (SameWord(key, "GeneralHalfSteps"))
        return SwitchText(u.generalHalfSteps);
    if (SameWord(key, "Lifeform"))
        return LifeformText(u);
    throw EKestrovia("Unknown universe setting " + std::string(key));
}

void SetUniverseSetting(TUniverse& universe, std::string_view key, std::string_view text) {
    TUniverse u = universe;
    auto number = [&](double& field, double low, double high, int decimals) {
        field = ReadNumber(key, text);
        CheckNumber(key, field, low, high, decimals);
    };
    auto whole = [&](std::int32_t& field, std::int32_t low, std::int32_t high) {
        field = ReadWhole(key, text);
        CheckWhole(key, field, low, high);
    };
    if (SameWord(key, "Rules")) {
        const std::string_view t = Trim(text);
        if (SameWord(t, "classic"))
            u.rules = TRules::Classic;
        else if (SameWord(t, "current"))
            u.rules = TRules::Current;
        else
            Refuse(key, Quoted(text) + " is neither classic nor current");
    } else if (SameWord(key, "Galaxies")) {
        whole(u.galaxies, 1, 99);
    } else if (SameWord(key, "Systems")) {
        whole(u.systems, 1, 999);
    } else if (SameWord(key, "DonutGalaxies")) {
        u.donutGalaxies = ReadSwitch(key, text);
    } else if (SameWord(key, "DonutSystems")) {
        u.donutSystems = ReadSwitch(key, text);
    } else if (SameWord(key, "FleetSpeedPeaceful")) {
        number(u.fleetSpeedPeaceful, 1, kMaxFleetSpeed, 1);
    } else if (SameWord(key, "FleetSpeedWar")) {
        number(u.fleetSpeedWar, 1, kMaxFleetSpeed, 1);
    } else if (SameWord(key, "FleetSpeedHolding")) {
        number(u.fleetSpeedHolding, 1, kMaxFleetSpeed, 1);
    } else if (SameWord(key, "DeuteriumFactor")) {
        number(u.deuteriumFactor, 0.1, 1, 2);
    } else if (SameWord(key, "PlayerClass")) {
        const std::string_view t = Trim(text);
        bool found = false;
        for (int i = 0; i < 4 && !found; ++i)
            if (SameWord(t, kClassNames[i])) {
                u.playerClass = static_cast<TPlayerClass>(i);
                found = true;
            }
        if (!found)
            Refuse(key, Quoted(text) + " is not none, collector, general or discoverer");
    } else if (SameWord(key, "Trader")) {
        u.trader = ReadSwitch(key, text);
    } else if (SameWord(key, "CollectorSpeedBonus")) {
        number(u.collectorSpeedBonus, 0, kMaxBonus, -1);
    } else if (SameWord(key, "GeneralCombatSpeedBonus")) {
        number(u.generalCombatSpeedBonus, 0, kMaxBonus, -1);
    } else if (SameWord(key, "GeneralRecyclerSpeedBonus")) {
        number(u.generalRecyclerSpeedBonus, 0, kMaxBonus, -1);
    } else if (SameWord(key, "GeneralDeuteriumSaving")) {
        number(u.generalDeuteriumSaving, 0, 100, -1);
    } else if (SameWord(key, "GeneralHalfSteps")) {
        u.generalHalfSteps = ReadSwitch(key, text);
    } else if (SameWord(key, "Lifeform")) {
        ReadLifeform(key, text, u.lifeform);
    } else {
        throw EKestrovia("Unknown universe setting " + std::string(key));
    }
    universe = u;
}
