#include "cli/CommandLine.h"

#include "cli/IsoTime.h"
#include "flight/Errors.h"
#include "flight/IntText.h"
#include "flight/Mission.h"
#include "flight/UniverseSettings.h"
#include "localisation/LanguagePass.h"
#include "localisation/TextDecoding.h"
#include "localisation/UniverseIni.h"
#include "planners/Planners.h"
#include "planners/SingleFlight.h"
#include "report/Report.h"
#include "serverdata/ServerData.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace {

// An argument that cannot be used; the message names it.
class EArgument : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Refuse(const std::string& option, const std::string& why) {
    throw EArgument(option + ": " + why);
}

// ------------------------------------------------------------------ options

enum TCommand { cmFlight = 1, cmFleetSave = 2, cmCalc = 4 };
constexpr int cmAll = cmFlight | cmFleetSave | cmCalc;
constexpr int cmPlanners = cmFleetSave | cmCalc;

struct TOptionSpec {
    std::string_view name;
    bool value;
    int commands;
};

constexpr TOptionSpec kOptions[] = {
    {"--from", true, cmFlight | cmCalc},
    {"--to", true, cmFlight | cmCalc},
    {"--speed", true, cmFlight},
    {"--home", true, cmFleetSave},
    {"--ships", true, cmAll},
    {"--drives", true, cmAll},
    {"--return", true, cmFleetSave},
    {"--depart", true, cmPlanners},
    {"--tolerance", true, cmFleetSave},
    {"--now-depart", false, cmCalc},
    {"--arrive", true, cmCalc},
    {"--round-trip", false, cmCalc},
    {"--now", true, cmPlanners},
    {"--lang", true, cmAll},
    {"--json", false, cmAll},
    // The universe; its settings' own options are those of kUniverseSettings.
    {"--mission", true, cmAll},
    {"--hold", true, cmAll},
    {"--server-data", true, cmAll},
    {"--ini", true, cmAll},
};

class TArguments {
  public:
    TArguments(TCommand command, std::string_view commandName,
               const std::vector<std::string>& args) {
        for (std::size_t i = 1; i < args.size(); ++i) {
            std::string name = args[i];
            std::optional<std::string> value;
            const std::size_t eq = name.find('=');
            if (name.rfind("--", 0) == 0 && eq != std::string::npos) {
                value = name.substr(eq + 1);
                name.resize(eq);
            }
            const std::optional<TOptionSpec> spec = Find(name);
            if (!spec)
                throw EArgument(name.rfind("-", 0) == 0 ? "Unknown option " + OneLine(name)
                                                        : "Unexpected argument " + QuotedText(name));
            if ((spec->commands & command) == 0)
                Refuse(name, "not an option of " + std::string(commandName));
            if (m_values.count(name) != 0)
                Refuse(name, "given twice");
            if (spec->value && !value) {
                if (i + 1 >= args.size())
                    Refuse(name, "needs a value");
                value = args[++i];
            } else if (!spec->value && value) {
                Refuse(name, "takes no value");
            }
            m_values[name] = value.value_or("");
        }
    }

    bool Has(std::string_view name) const { return m_values.count(std::string(name)) != 0; }
    std::optional<std::string> Get(std::string_view name) const {
        const auto it = m_values.find(std::string(name));
        return it == m_values.end() ? std::nullopt : std::optional(it->second);
    }
    std::string Required(std::string_view name) const {
        const auto value = Get(name);
        if (!value)
            Refuse(std::string(name), "is required");
        return *value;
    }

  private:
    // A setting's option takes a value, but a switch's: given, it is on.
    static std::optional<TOptionSpec> Find(std::string_view name) {
        for (const TOptionSpec& spec : kOptions)
            if (spec.name == name)
                return spec;
        for (const TUniverseSetting& setting : kUniverseSettings)
            if (!setting.option.empty() && setting.option == name)
                return TOptionSpec{name, setting.kind != TSettingKind::Switch, cmAll};
        return std::nullopt;
    }
    std::map<std::string, std::string> m_values;
};

// ------------------------------------------------------------------ values

std::int32_t WholeNumber(const std::string& option, const std::string& text) {
    const auto v = TryStrToInt(text);
    if (!v)
        Refuse(option, EConvertError(text).what());
    return *v;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

// G:S:P, each a whole number; the texts stay as typed for the report.
struct TCoordinates {
    std::string galaxy, system, planet;
    std::int32_t g = 0, s = 0, p = 0;
};

TCoordinates Coordinates(const std::string& option, const std::string& text) {
    const auto parts = Split(text, ':');
    if (parts.size() != 3)
        Refuse(option, QuotedText(text) + " is not G:S:P");
    return {parts[0],
            parts[1],
            parts[2],
            WholeNumber(option, parts[0]),
            WholeNumber(option, parts[1]),
            WholeNumber(option, parts[2])};
}

TMoment Moment(const std::string& option, const std::string& text) {
    const auto moment = ParseIsoMoment(text);
    if (!moment)
        Refuse(option, QuotedText(text) +
                           " is not an ISO 8601 date and time (YYYY-MM-DDTHH:MM:SS, then "
                           "nothing, Z or an offset)");
    // The planners count in seconds that a signed 32-bit number holds.
    const std::int64_t seconds = MomentToSeconds(*moment);
    if (seconds > INT32_MAX)
        Refuse(option, QuotedText(text) + " is after the latest moment accepted, " +
                           IsoMomentText(SecondsToMoment(INT32_MAX)));
    if (seconds < INT32_MIN)
        Refuse(option, QuotedText(text) + " is before the earliest moment accepted, " +
                           IsoMomentText(SecondsToMoment(INT32_MIN)));
    return *moment;
}

bool Readable(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

std::string CannotRead(const std::string& path, const std::string& why = std::strerror(errno)) {
    return "cannot read " + OneLine(path) + " (" + why + ")";
}

// The whole of a file, a pipe too; a folder or a file that cannot be read is
// refused for `option`.
std::string ReadAll(const std::string& option, const std::string& path) {
    constexpr std::size_t kMaxBytes = 64 * 1024 * 1024;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        Refuse(option, CannotRead(path));
    std::string bytes;
    char buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0 && bytes.size() <= kMaxBytes)
        bytes.append(buffer, n);
    const int error = std::ferror(file) ? errno : 0;
    std::fclose(file);
    if (error != 0)
        Refuse(option, CannotRead(path, std::strerror(error)));
    if (bytes.size() > kMaxBytes)
        Refuse(option, CannotRead(path, "larger than " + Dec(kMaxBytes) + " bytes"));
    return bytes;
}

struct TShipList {
    std::int32_t counts[kAllShipKinds] = {};
    bool given[kAllShipKinds] = {};
};

TShipList Ships(const std::string& text) {
    TShipList list;
    for (const std::string& item : Split(text, ',')) {
        const std::size_t eq = item.find('=');
        if (eq == std::string::npos)
            Refuse("--ships", QuotedText(item) + " is not kind=count");
        const std::string name = item.substr(0, eq);
        int kind = ShipKindOfShortName(name);
        if (kind == 0) {
            const auto id = TryStrToInt(name);
            kind = id ? ShipKindOfGameId(*id) : 0;
        }
        if (kind == 0)
            Refuse("--ships", QuotedText(name) + " is not a ship kind");
        if (list.given[kind - 1])
            Refuse("--ships", QuotedText(name) + " is given twice");
        const std::int32_t count = WholeNumber("--ships", item.substr(eq + 1));
        if (count < 0)
            Refuse("--ships", "the count of " + name + " is negative");
        list.given[kind - 1] = true;
        list.counts[kind - 1] = count;
    }
    return list;
}

struct TDrives {
    std::int32_t combustion = 0, impulse = 0, hyperspace = 0;
};

TDrives Drives(const std::string& text) {
    const auto parts = Split(text, ',');
    if (parts.size() != 3)
        Refuse("--drives", QuotedText(text) + " is not C,I,H");
    return {WholeNumber("--drives", parts[0]), WholeNumber("--drives", parts[1]),
            WholeNumber("--drives", parts[2])};
}

TMission Mission(const std::string& text) {
    if (text == "peaceful")
        return TMission::Peaceful;
    if (text == "war")
        return TMission::War;
    if (text == "holding")
        return TMission::Holding;
    Refuse("--mission", QuotedText(text) + " is neither peaceful, war nor holding");
}

// --ini first, then --server-data, then the options of single settings.
TUniverse Universe(const TArguments& a) {
    TUniverse universe;
    if (const auto path = a.Get("--ini")) {
        const TUniverseReading reading =
            ReadUniverse(TIniFile::FromText(DecodeTextFile(ReadAll("--ini", *path))));
        if (!reading.problems.empty())
            Refuse("--ini", ProblemsText(reading.problems));
        universe = reading.universe;
    }
    if (const auto path = a.Get("--server-data")) {
        try {
            universe = ImportServerDataFile(*path, universe).universe;
        } catch (const EKestrovia& e) {
            Refuse("--server-data", e.what());
        }
    }
    for (const TUniverseSetting& setting : kUniverseSettings) {
        const auto value = setting.option.empty() ? std::nullopt : a.Get(setting.option);
        if (!value)
            continue;
        try {
            SetUniverseSetting(universe, setting.key, value->empty() ? "1" : *value);
        } catch (const EKestrovia& e) {
            Refuse(std::string(setting.option), e.what());
        }
    }
    return universe;
}

// A language pass with no windows to write to: only the text table is filled.
class TNoWindows final : public ILanguageTarget {
  public:
    void SetCaption(TLanguageWindow, const std::string&, const std::string&) override {}
    void SetHint(const std::string&, const std::string&) override {}
    void SetWindowTitle(TLanguageWindow, const std::string&) override {}
    void ClearRadioItems(const std::string&) override {}
    void AddRadioItem(const std::string&, const std::string&) override {}
    void SelectRadioItem(const std::string&, int) override {}
    void ClearReport() override {}
    void AddReportLine(const std::string&) override {}
};

TLingua Texts(const TArguments& a) {
    TLingua texts = BuiltInTexts();
    const auto path = a.Get("--lang");
    if (!path)
        return texts;
    constexpr std::string_view kExtension = ".lng";
    if (path->size() <= kExtension.size() ||
        path->compare(path->size() - kExtension.size(), kExtension.size(), kExtension) != 0)
        Refuse("--lang", OneLine(*path) + " is not a language file (NAME.lng)");
    if (!Readable(*path))
        Refuse("--lang", CannotRead(*path));
    const std::size_t slash = path->rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path->substr(0, slash);
    const std::string file = slash == std::string::npos ? *path : path->substr(slash + 1);
    TNoWindows windows;
    LoadLanguage(folder, file.substr(0, file.size() - kExtension.size()), texts, windows);
    return texts;
}

// ------------------------------------------------------------------ output

class TCollectingPane final : public IReportPane {
  public:
    std::vector<std::string> lines;
    void Clear() override { lines.clear(); }
    void SetColor(TColor) override {}
    void AppendLine(const std::string& line) override { lines.push_back(line); }
    void SetVerticalScrollBar(bool) override {}
};

class TFixedClock final : public IClock {
  public:
    explicit TFixedClock(TMoment now) : m_now(now) {}
    TMoment Now() const override { return m_now; }

  private:
    TMoment m_now;
};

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

void Targets(TJson& json, const std::optional<TTarget>& upper,
             const std::optional<TTarget>& lower) {
    if (upper)
        json.Text("upper", TargetText(*upper));
    if (lower)
        json.Text("lower", TargetText(*lower));
}

std::string RecordJson(const TResultRecord& r) {
    TJson json;
    if (r.kind == TResultKind::Recall) {
        json.Bool("found", r.found);
        json.Text("recall", IsoMomentText(*r.recall));
        json.Text("return", IsoMomentText(*r.returnMoment));
        json.Text("depart", IsoMomentText(r.departure));
        if (r.found) {
            Targets(json, r.upper, r.lower);
            json.Number("speed", r.percentage)
                .Number("duration", r.duration)
                .Number("deuterium", r.deuterium);
        }
        return json.Object();
    }
    if (r.kind == TResultKind::FleetSave)
        Targets(json, r.upper, r.lower);
    else
        json.Text("target", TargetText(*r.target));
    json.Number("speed", r.percentage).Text("depart", IsoMomentText(r.departure));
    if (r.returnMoment)
        json.Text("return", IsoMomentText(*r.returnMoment));
    if (r.arrival)
        json.Text("arrive", IsoMomentText(*r.arrival));
    json.Number("duration", r.duration).Number("deuterium", r.deuterium);
    if (r.kind == TResultKind::FleetSave)
        json.Text("color", r.color == clGreen ? "green" : "maroon");
    return json.Object();
}

std::string LinesJson(const std::vector<TResultRecord>& records) {
    std::string lines;
    std::int64_t count = 0;
    std::optional<std::string> recall;
    for (const TResultRecord& r : records) {
        if (r.kind == TResultKind::Recall) {
            recall = RecordJson(r);
            continue;
        }
        lines += (count++ == 0 ? "" : ",") + RecordJson(r);
    }
    TJson json;
    json.Raw("lines", "[" + lines + "]").Number("count", count);
    if (recall)
        json.Raw("recall", *recall);
    return json.Object();
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// ------------------------------------------------------------------ commands

// What every command reads besides its own inputs.
struct TSetup {
    TUniverse universe;
    TMission mission = TMission::Peaceful;
    std::int32_t holdHours = 0;
    TLingua texts;
    TShipList ships;
    TDrives drives;
    bool json = false;

    explicit TSetup(const TArguments& a)
        : universe(Universe(a)), texts(Texts(a)), ships(Ships(a.Required("--ships"))),
          drives(Drives(a.Required("--drives"))), json(a.Has("--json")) {
        if (const auto m = a.Get("--mission"))
            mission = Mission(*m);
        if (const auto h = a.Get("--hold")) {
            holdHours = WholeNumber("--hold", *h);
            try {
                CheckHoldHours(holdHours);
            } catch (const EKestrovia& e) {
                Refuse("--hold", e.what());
            }
        }
        if (universe.rules == TRules::Classic)
            for (int kind = kShipKinds + 1; kind <= kAllShipKinds; ++kind)
                if (ships.given[kind - 1])
                    Refuse("--ships", std::string(ShipShortName(kind)) +
                                          " flies under the current rules only (--rules current)");
    }

    // The fleet record and the new kinds' counts; the program's errors
    // (a cargo total out of range) are computation errors.
    TFleet Fleet() const {
        TFleet fleet{};
        InitFleet(fleet);
        fleet.CombustionLevel = drives.combustion;
        fleet.ImpulseLevel = drives.impulse;
        fleet.HyperspaceLevel = drives.hyperspace;
        for (int kind = 1; kind <= kShipKinds; ++kind)
            if (ships.counts[kind - 1] != 0)
                SetShipCount(fleet, kind, ships.counts[kind - 1]);
        return fleet;
    }
    TNewShips NewShips() const {
        TNewShips newShips;
        for (int kind = kShipKinds + 1; kind <= kAllShipKinds; ++kind)
            newShips.Count(kind) = ships.counts[kind - 1];
        return newShips;
    }
};

TMoment Now(const TArguments& a) {
    const auto now = a.Get("--now");
    return now ? Moment("--now", *now) : LocalNow();
}

// The speed setting of a percentage, in twentieths of full speed.
std::int32_t SpeedStep(const std::string& text, const TUniverse& universe) {
    const std::int32_t percent = WholeNumber("--speed", text);
    const std::int32_t first = FirstSpeedStep(universe);
    const std::int32_t increment = SpeedStepIncrement(universe);
    const std::int32_t step = percent / 5;
    if (percent % 5 != 0 || step < first || step > kFullSpeedStep || (step - first) % increment)
        Refuse("--speed", text + " is not a speed setting (" + Dec(StepPercentage(first)) +
                              " to 100 in steps of " + Dec(StepPercentage(increment)) + ")");
    return step;
}

std::string Flight(const TArguments& a) {
    const TSetup setup(a);
    const TCoordinates from = Coordinates("--from", a.Required("--from"));
    const TCoordinates to = Coordinates("--to", a.Required("--to"));
    TSingleFlightInput input;
    input.step = SpeedStep(a.Required("--speed"), setup.universe);
    input.fleet = setup.Fleet();
    input.newShips = setup.NewShips();
    input.universe = setup.universe;
    input.from = {from.g, from.s, from.p};
    input.to = {to.g, to.s, to.p};
    input.mission = setup.mission;
    input.holdHours = setup.holdHours;
    const TSingleFlight flight = ComputeSingleFlight(input, setup.texts);

    if (setup.json)
        return TJson()
                   .Number("distance", flight.distance)
                   .Number("fleet_speed", flight.fleet.fleetSpeed)
                   .Number("duration", flight.duration)
                   .Number("deuterium", flight.deuterium)
                   .Object() +
               "\n";
    TCollectingPane pane;
    WriteSingleFlight(input, flight, setup.texts, pane);
    return Joined(pane.lines);
}

// Runs a planner and gives its report or its records as JSON.
template <class Input, class Planner>
std::string Plan(const TSetup& setup, const TArguments& a, const Input& input, Planner planner) {
    const TFixedClock clock(Now(a));
    TFleet fleet = setup.Fleet();
    const TIsoMomentTexts moments;
    TCollectingPane pane;
    std::vector<TResultRecord> records;
    const TPlannerContext context{fleet,
                                  setup.texts,
                                  clock,
                                  moments,
                                  pane,
                                  [](const std::string&) {},
                                  setup.universe,
                                  setup.NewShips(),
                                  [&records](const TResultRecord& r) { records.push_back(r); }};
    planner(input, context);
    return setup.json ? LinesJson(records) + "\n" : Joined(pane.lines);
}

std::string FleetSave(const TArguments& a) {
    const TSetup setup(a);
    const TCoordinates home = Coordinates("--home", a.Required("--home"));
    TFleetSaveInput input;
    input.galaxy = home.galaxy;
    input.system = home.system;
    input.planet = home.planet;
    input.wantedReturn = Moment("--return", a.Required("--return"));
    if (const auto depart = a.Get("--depart")) {
        input.departureItem = 1;
        input.delayedDeparture = Moment("--depart", *depart);
    }
    input.toleranceMinutes = WholeNumber("--tolerance", a.Required("--tolerance"));
    input.mission = setup.mission;
    input.holdHours = setup.holdHours;
    Now(a); // a bad --now is refused before anything runs
    return Plan(setup, a, input, RunFleetSaveSearch);
}

std::string Calc(const TArguments& a) {
    const TSetup setup(a);
    const TCoordinates from = Coordinates("--from", a.Required("--from"));
    const TCoordinates to = Coordinates("--to", a.Required("--to"));
    TCalculatorInput input;
    input.galaxy = from.galaxy;
    input.system = from.system;
    input.planet = from.planet;
    input.targetGalaxy = to.galaxy;
    input.targetSystem = to.system;
    input.targetPlanet = to.planet;
    const int modes = int(a.Has("--now-depart")) + int(a.Has("--depart")) + int(a.Has("--arrive"));
    if (modes != 1)
        Refuse("--now-depart/--depart/--arrive", "give exactly one of them");
    if (const auto depart = a.Get("--depart")) {
        input.mode = TCalculatorMode::DelayedDeparture;
        input.moment = Moment("--depart", *depart);
    } else if (const auto arrive = a.Get("--arrive")) {
        input.mode = TCalculatorMode::FixedArrival;
        input.moment = Moment("--arrive", *arrive);
    }
    input.roundTrip = a.Has("--round-trip");
    input.mission = setup.mission;
    input.holdHours = setup.holdHours;
    Now(a);
    return Plan(setup, a, input, RunFlightTimeCalculator);
}

// The error box's text: a full stop is added when the message ends in a
// character that sorts after ".".
std::string ErrorText(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

} // namespace

std::string CommandLineHelp() {
    return R"(kestrovia-cli: Kestrovia's flight formulas and planners for scripts.

Usage:
  kestrovia-cli flight    --from G:S:P --to G:S:P --speed PERCENT --ships LIST --drives C,I,H
                          [universe] [--lang FILE] [--json]
  kestrovia-cli fleetsave --home G:S:P --ships LIST --drives C,I,H --return TIME [--depart TIME]
                          --tolerance MINUTES [--now TIME] [universe] [--lang FILE] [--json]
  kestrovia-cli calc      --from G:S:P --to G:S:P --ships LIST --drives C,I,H
                          (--now-depart | --depart TIME | --arrive TIME) [--round-trip]
                          [--now TIME] [universe] [--lang FILE] [--json]
  kestrovia-cli --help

Commands:
  flight     one one-way flight at one speed: distance, fleet speed, duration, deuterium
  fleetsave  the fleet-save search: where and how fast to send the fleet so that it is
             home again at --return, give or take --tolerance minutes; it leaves now
             (--now) or at --depart
  calc       the flight time calculator: every speed setting from --from to --to, leaving
             now (--now-depart) or at --depart, or arriving at --arrive; with --round-trip
             out and back

Values:
  G:S:P      galaxy:system:position, whole numbers; under the current rules a holding
             mission with --hold may go to position 16, the expedition slot
  PERCENT    10, 20, ..., 100; a General with 5 % steps also 5, 15, ..., 95
  LIST       kind=count pairs separated by commas, e.g. sc=10,lc=2,rec=5; kinds by short
             name sc lc lf hf cr bs col rec esp bo de ds bc rip pf or by the game's ids
             202-219; bc, rip and pf under the current rules only
  C,I,H      the combustion, impulse and hyperspace drive levels, e.g. 10,8,6
  TIME       ISO 8601, e.g. 2026-12-15T18:30:00: local time, unless it ends in Z or an
             offset (+01:00), which is turned into local time (the TZ in force)
  MINUTES    whole minutes
  --now TIME fixes the clock (default: the system clock)

Universe (defaults: the classic universe):
  --rules classic|current        --galaxies N (1-99)           --systems N (1-999)
  --donut-galaxies               --donut-systems
  --fleet-speed-peaceful X       --fleet-speed-war X           --fleet-speed-holding X
                                 (factors 1-100, one decimal)
  --mission peaceful|war|holding (default peaceful)
  --deuterium-factor F           (0.1-1, two decimals)
  --class none|collector|general|discoverer                    --trader
  --lifeform LIST                kind=speed/deuterium percentages, e.g. rec=1.666/-0.19
  --hold HOURS                   hold time at the target (0-99)
  --server-data FILE             the universe's serverData.xml (its own settings only)
  --ini FILE                     the [Universe] section of a kestrovia.ini
  --ini is read first, then --server-data, then the other options, each overriding what
  came before.

Output:
  The report lines as the window writes them (UTF-8), in the built-in texts or those of
  --lang FILE (a language file such as lang/English.lng), with times as HH:MM:SS and dates
  as YYYY-MM-DD. flight writes its fleet, fleet speed and distance lines and one result
  line without a moment.
  --json writes one JSON object instead:
    flight     {"distance":..,"fleet_speed":..,"duration":..,"deuterium":..}
    fleetsave  {"lines":[{"upper":"G:S:P","lower":"G:S:P","speed":..,"depart":TIME,
               "return":TIME,"duration":..,"deuterium":..,"color":"green"|"maroon"},..],
               "count":..,"recall":{"found":..,"recall":TIME,"return":TIME,"depart":TIME,
               "upper":..,"lower":..,"speed":..,"duration":..,"deuterium":..}}
    calc       {"lines":[{"target":"G:S:P","speed":..,"depart":TIME,"arrive"|"return":TIME,
               "duration":..,"deuterium":..},..],"count":..}
  Targets that a line does not name are left out; "xx" stands for an open system or
  position. Durations are in seconds, TIME in local time.

Exit status:
  0 done; 1 a computation error (the window's message on standard error); 2 a bad
  argument (the message names it). Nothing is written on standard output after an error.
)";
}

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h") {
            out << CommandLineHelp();
            return kExitOk;
        }
    try {
        if (args.empty())
            throw EArgument("A command is required: flight, fleetsave or calc (see --help)");
        const std::string& name = args[0];
        std::string output;
        if (name == "flight")
            output = Flight(TArguments(cmFlight, name, args));
        else if (name == "fleetsave")
            output = FleetSave(TArguments(cmFleetSave, name, args));
        else if (name == "calc")
            output = Calc(TArguments(cmCalc, name, args));
        else
            throw EArgument("Unknown command " + QuotedText(name) + " (flight, fleetsave or calc)");
        out << output;
        return kExitOk;
    } catch (const EArgument& e) {
        err << e.what() << "\n";
        return kExitArguments;
    } catch (const EKestrovia& e) {
        err << ErrorText(e.what()) << "\n";
        return kExitComputation;
    }
}
