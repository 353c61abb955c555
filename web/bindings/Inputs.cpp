// The page's inputs checked by the core's own rules before a run, each fault
// named by its field and worded from the text table of setLanguage, so that
// the page tells it at the field in the player's language.
#include "web/bindings/Calls.h"

#include "cli/IsoTime.h"
#include "flight/Errors.h"
#include "flight/IntText.h"
#include "flight/Interfaccia.h"
#include "flight/Mission.h"
#include "flight/Moments.h"
#include "flight/ShipKinds.h"
#include "planners/InUniverse.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace web {

namespace {

// `text` with %1, %2 and %3 replaced by `values`, each once.
std::string Filled(std::string text, std::initializer_list<std::string> values) {
    int n = 0;
    for (const std::string& value : values) {
        const std::string mark = "%" + std::to_string(++n);
        if (const std::size_t at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), value);
    }
    return text;
}

class TFaults {
  public:
    explicit TFaults(const TLingua& texts) : m_texts(texts) {}

    void Add(const std::string& field, const std::string& message) {
        m_items.push_back(TJsonObject().Text("field", field).Text("message", message).Json());
    }

    // A whole number, or none with its fault told; empty is `empty` when given.
    std::optional<std::int32_t> Whole(const std::string& field, const std::string& text,
                                      std::optional<std::int32_t> empty = std::nullopt) {
        if (text.empty() && empty)
            return empty;
        if (const auto n = TryStrToInt(text))
            return n;
        Add(field, Filled(m_texts.UniverseFormTexts[ufNotWhole], {"'" + text + "'"}));
        return std::nullopt;
    }

    void OutOfRange(const std::string& field, std::int32_t value, std::int32_t low,
                    std::int32_t high) {
        Add(field,
            Filled(m_texts.UniverseFormTexts[ufOutOfRange], {Dec(value), Dec(low), Dec(high)}));
    }

    bool Any() const { return !m_items.empty(); }
    std::string Json() const { return JsonArray(m_items); }

  private:
    const TLingua& m_texts;
    std::vector<std::string> m_items;
};

std::string TextOf(const TJsonValue* v) {
    return v ? v->AsText() : std::string();
}

// The three coordinates of `name` ("home", "target"); none when one is no
// whole number.
std::optional<THome> Planet(TFaults& faults, const TJsonValue& inputs, const std::string& name) {
    const TJsonValue* list = inputs.Member(name);
    if (!list || !list->IsArray() || list->items.size() != 3)
        return std::nullopt;
    std::int32_t c[3] = {};
    bool whole = true;
    for (int i = 0; i < 3; ++i) {
        const auto n = faults.Whole(name + ":" + std::to_string(i), list->items[i].AsText());
        whole = whole && n;
        c[i] = n.value_or(0);
    }
    if (!whole)
        return std::nullopt;
    return THome{c[0], c[1], c[2]};
}

// The field of the coordinate of `planet` that lies outside the universe.
std::string OutsideField(const std::string& name, const TUniverse& u, const THome& planet,
                         std::int32_t lastPosition) {
    const auto outside =
        OutsideUniverse(u, planet.galaxy, planet.system, planet.planet, lastPosition);
    return name + ":" + std::to_string(outside ? static_cast<int>(outside->coordinate) : 0);
}

} // namespace

// inputs: {ships:{short:count}, drives:[c,i,h], home:[g,s,p], target:[g,s,p],
// mission, hold, whole:{field:text}, moments:{field:ISO moment}}; every part
// may be left out. The answer: {ok, faults:[{field, message}]}, a ship's
// field "ship:<short>", a drive's "drive:<0..2>", a coordinate's
// "home:<0..2>" or "target:<0..2>", the others by their own names.
std::string CheckInputs(const std::string& inputsJson, const std::string& universeJson) {
    return Guarded([&] {
        const TJsonValue inputs = Object(inputsJson, "the inputs");
        const TUniverse universe = UniverseOf(Object(universeJson, "the universe"));
        const TLingua& texts = CurrentTexts();
        TFaults faults(texts);

        TFleet fleet{};
        InitFleet(fleet);
        if (const TJsonValue* drives = inputs.Member("drives"); drives && drives->IsArray()) {
            std::int32_t* levels[] = {&fleet.CombustionLevel, &fleet.ImpulseLevel,
                                      &fleet.HyperspaceLevel};
            for (std::size_t i = 0; i < 3 && i < drives->items.size(); ++i)
                *levels[i] = faults.Whole("drive:" + std::to_string(i), drives->items[i].AsText())
                                 .value_or(0);
        }
        if (const TJsonValue* ships = inputs.Member("ships")) {
            bool anyShip = false;
            std::string firstField;
            for (const auto& [name, count] : ships->members) {
                const int kind = ShipKindOfShortName(name);
                if (kind == 0 || !KindFlies(kind, universe.rules))
                    continue;
                const std::string field = "ship:" + name;
                if (firstField.empty())
                    firstField = field;
                const auto n = faults.Whole(field, count.AsText(), 0);
                if (!n)
                    continue;
                const std::int32_t largest = LargestShipCount(fleet, kind, universe.rules);
                if (*n < 0 || *n > largest)
                    faults.OutOfRange(field, *n, 0, largest);
                anyShip = anyShip || *n > 0;
            }
            if (!anyShip && !faults.Any() && !firstField.empty())
                faults.Add(firstField, texts.PlannerTexts[ptNonSelFlotta]);
        }

        // A mission by its name or by the old names of the speed classes.
        TMission mission = TMission::Peaceful;
        if (const TMissionKind* kind = FindMissionKind(TextOf(inputs.Member("mission"))))
            mission = kind->mission;
        // No hold time is none: 0 hours, which an expedition refuses.
        std::int32_t hold = 0;
        if (const auto h = faults.Whole("hold", TextOf(inputs.Member("hold")), 0)) {
            hold = *h;
            const TMissionKind& kind = MissionKind(mission);
            if (hold < kind.leastHold || hold > kind.mostHold)
                faults.OutOfRange("hold", hold, kind.leastHold, kind.mostHold);
        }

        if (const auto home = Planet(faults, inputs, "home"))
            if (const auto text = DepartureOutsideText(universe, *home, texts))
                faults.Add(OutsideField("home", universe, *home, kClassicPlanets), *text);
        if (const auto target = Planet(faults, inputs, "target"))
            if (const auto text = TargetOutsideText(universe, *target, mission, hold, texts))
                faults.Add(OutsideField("target", universe, *target,
                                        LastTargetPosition(universe, mission, hold)),
                           *text);

        if (const TJsonValue* whole = inputs.Member("whole"))
            for (const auto& [field, text] : whole->members)
                if (const auto n = faults.Whole(field, text.AsText()); n && *n < 0)
                    faults.OutOfRange(field, *n, 0, INT32_MAX);
        if (const TJsonValue* moments = inputs.Member("moments"))
            for (const auto& [field, text] : moments->members) {
                // The planners count in seconds that a signed 32-bit number holds.
                const auto moment = ParseIsoMoment(text.AsText());
                if (!moment || MomentToSeconds(*moment) > INT32_MAX)
                    faults.Add(field, texts.PlannerTexts[ptErrTime]);
            }

        return TJsonObject().Bool("ok", !faults.Any()).Raw("faults", faults.Json()).Json();
    });
}

} // namespace web
