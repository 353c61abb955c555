#include "cli/CommandLine.h"

#include "flight/ShipKinds.h"

#include <string_view>
#include <vector>

namespace {

// "a", "a and b", "a, b and c".
std::string ListText(const std::vector<std::string_view>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + std::string(items[i]);
    return text;
}

// The kinds' short names and game ids, and which kinds fly under the current
// rules only, without the last line's end.
std::string KindNameLines() {
    std::string names;
    std::vector<std::string_view> currentOnly;
    for (int kind = 1; kind <= kAllShipKinds; ++kind) {
        names += (kind == 1 ? "" : " ") + std::string(ShipShortName(kind));
        if (!KindFlies(kind, TRules::Classic))
            currentOnly.push_back(ShipShortName(kind));
    }
    return "             name " + names + " or by the game's ids\n             " +
           std::to_string(ShipGameId(1)) + "-" + std::to_string(ShipGameId(kAllShipKinds)) + "; " +
           ListText(currentOnly) + " under the current rules only";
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
  G:S:P      galaxy:system:position, whole numbers inside the universe (positions 1-15);
             an expedition may go to position 16, the expedition slot
  PERCENT    10, 20, ..., 100; a General with 5 % steps also 5, 15, ..., 95
  LIST       kind=count pairs separated by commas, e.g. sc=10,lc=2,rec=5; kinds by short
)" + KindNameLines() +
           R"(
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
  --mission NAME                 transport (default), attack, alliance-defence, expedition,
                                 deploy, colonise, alliance-attack, espionage, harvest,
                                 moon-destruction, discovery; peaceful, war and holding
                                 name transport, attack and alliance-defence. Transport,
                                 deploy, colonise, expedition and discovery fly at the
                                 peaceful speed, alliance-defence at the holding one, the
                                 others at the war one. A harvest needs rec or pf, an
                                 espionage esp only, a moon-destruction a ds, a colonise a
                                 col; a deploy does not come back (half its flight's
                                 deuterium back on arrival; the fleet-save aims at the
                                 arrival)
  --deuterium-factor F           (0.1-1, two decimals)
  --class none|collector|general|discoverer                    --trader
  --lifeform LIST                kind=speed/deuterium percentages, e.g. rec=1.666/-0.19
  --hold HOURS                   hold time at the target (0-99, expedition 1-99,
                                 alliance-defence 0-32, the other new missions 0)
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
    flight     {"distance":..,"fleet_speed":..,"duration":..,"deuterium":..}, and when a
               hold, a refund or too small holds apply also "mission","returns",
               "flight_deuterium","hold_deuterium","refund","deuterium_needed",
               "capacity","deuterium_missing"
    fleetsave  {"lines":[{"upper":"G:S:P","lower":"G:S:P","speed":..,"depart":TIME,
               "return":TIME,"duration":..,"deuterium":..,"color":"green"|"maroon"},..],
               "count":..,"recall":{"found":..,"recall":TIME,"return":TIME,"depart":TIME,
               "upper":..,"lower":..,"speed":..,"duration":..,"deuterium":..}}
    calc       {"lines":[{"target":"G:S:P","speed":..,"depart":TIME,"arrive"|"return":TIME,
               "duration":..,"deuterium":..},..],"count":..}
    Both planners add "past":{"depart":TIME,"return":TIME,"arrive":TIME} with those of
    their moments that lie before --now, when there are any (the report tells them too).
  Targets that a line does not name are left out; "xx" stands for an open system or
  position. Durations are in seconds, TIME in local time.

Exit status:
  0 done; 1 a computation error (the window's message on standard error); 2 a bad
  argument (the message names it). Nothing is written on standard output after an error.
)";
}
