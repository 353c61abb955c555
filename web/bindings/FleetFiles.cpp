// The fleet files of the page: read from a file's bytes into the inputs, and
// the inputs written as the desktop's fleet file.
#include "web/bindings/Calls.h"

#include "flight/Errors.h"
#include "flight/FleetFile.h"
#include "flight/IntText.h"
#include "flight/Interfaccia.h"
#include "flight/Mission.h"
#include "flight/NewShips.h"
#include "flight/UniverseSettings.h"
#include "localisation/Messages.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace web {

namespace {

// The fleet files go through the in-memory file system of the module.
constexpr const char* kFleetPath = "/tmp/kestrovia-fleet.flt";

} // namespace

// Passes the bytes through a temporary file because LoadFleetFile takes a path, then answers with
// the ships, drives and home as JSON. A file that fails to load still gives an ordinary answer,
// with ok false and a message, while a failure to store the bytes leaves as an exception for
// Guarded.
std::string ReadFleet(const std::string& bytes) {
    return Guarded([&] {
        {
            std::FILE* f = std::fopen(kFleetPath, "wb");
            // With an item size of 1, fwrite returns the number of bytes written, so a short write
            // shows as a difference. Empty input passes this test, 0 against 0, and is left for
            // LoadFleetFile to judge.
            if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
                if (f)
                    std::fclose(f);
                throw EKestrovia("cannot keep the fleet file in memory");
            }
            // Closing flushes the buffered bytes, so it has to come before LoadFleetFile opens the
            // same path.
            std::fclose(f);
        }
        TFleet fleet{};
        InitFleet(fleet);
        TNewShips newShips;
        try {
            LoadFleetFile(fleet, newShips, kFleetPath);
        } catch (const std::exception& e) {
            // Removed here and again after a good load, so neither outcome leaves the file behind.
            std::remove(kFleetPath);
            // Why it is no fleet, in the page's language.
            const auto* bad = dynamic_cast<const EBadFleetFile*>(&e);
            return TJsonObject()
                .Bool("ok", false)
                .Text("message", ReasonText(CurrentTexts(), e))
                .Bool("notFleet", bad && bad->NotAFleet())
                .Json();
        }
        std::remove(kFleetPath);
        TJsonObject ships;
        // Kinds count from 1. Those up to kShipKinds live in the fleet and the later ones in
        // newShips; WriteFleet splits them at the same border.
        for (int kind = 1; kind <= kAllShipKinds; ++kind)
            ships.Number(ShipShortName(kind),
                         kind <= kShipKinds ? Ship(fleet, kind).Count : newShips.Count(kind));
        // Combustion, impulse, hyperspace: WriteFleet reads the three levels back by position, so
        // both orders must change together.
        const std::string drives =
            JsonArray({std::to_string(fleet.CombustionLevel), std::to_string(fleet.ImpulseLevel),
                       std::to_string(fleet.HyperspaceLevel)});
        return TJsonObject()
            .Bool("ok", true)
            .Raw("ships", ships.Json())
            .Raw("drives", drives)
            .Text("home", std::to_string(fleet.HomeGalaxy) + ":" +
                              std::to_string(fleet.HomeSystem) + ":" +
                              std::to_string(fleet.HomePlanet))
            .Json();
    });
}

namespace {

// Each group of three bytes becomes 24 bits, cut into four digits of six bits. A short last group
// is filled with zero bits; its n bytes give n + 1 digits and the rest is '='. The single byte "M"
// (0x4D) makes v 0x4D0000, whose first two digits are 19 and 16, so the result is "TQ==".
std::string Base64(const std::string& bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = 0;
        // The cast to unsigned char keeps a byte of 0x80 or above from being sign-extended over
        // the bits already gathered in v.
        for (std::size_t k = 0; k < 3; ++k)
            v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0);
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// Going through AsText lets the number 5 and the string "5" read alike. `what` opens the error
// message, so the reader learns which input was refused.
std::int32_t WholeOf(const TJsonValue& v, const std::string& what) {
    const auto n = TryStrToInt(v.AsText());
    if (!n)
        throw EKestrovia(what + ": " + QuotedText(v.AsText()) + " is not a whole number");
    return *n;
}

} // namespace

// Builds a fleet from JSON, saves it to the temporary path and returns the file's bytes in Base64,
// since raw bytes need not be valid JSON text. Parts left out keep what InitFleet set. The first
// bad value throws, so nothing is saved from a partly accepted input.
std::string WriteFleet(const std::string& json) {
    return Guarded([&] {
        const TJsonValue o = Object(json, "the fleet");
        TFleet fleet{};
        InitFleet(fleet);
        TNewShips newShips;
        // The levels before the counts: a count takes the drive switches its levels give.
        if (const TJsonValue* drives = o.Member("drives")) {
            if (!drives->IsArray() || drives->items.size() != 3)
                throw EKestrovia("drives: three levels expected");
            fleet.CombustionLevel = WholeOf(drives->items[0], "drives");
            fleet.ImpulseLevel = WholeOf(drives->items[1], "drives");
            fleet.HyperspaceLevel = WholeOf(drives->items[2], "drives");
        }
        // The rules in force set how many ships a count may be.
        TUniverse universe;
        if (const TJsonValue* rules = o.Member("rules"))
            SetUniverseSetting(universe, "Rules", rules->AsText());
        if (const TJsonValue* ships = o.Member("ships"))
            for (const auto& [name, count] : ships->members) {
                const int kind = ShipKindOfShortName(name);
                // Kind 0 marks an unknown name, which is an error here, whereas CheckInputs passes
                // over it.
                if (kind == 0)
                    throw EKestrovia(QuotedText(name) + " is not a ship kind");
                const std::int32_t n = WholeOf(count, name);
                const std::int32_t largest = LargestShipCount(fleet, kind, universe.rules);
                // Both ends are allowed: 0 and `largest` itself pass.
                if (n < 0 || n > largest)
                    throw EKestrovia("the count of " + name +
                                     (n < 0 ? " is negative" : " is above " + Dec(largest)));
                if (kind <= kShipKinds)
                    SetShipCount(fleet, kind, n, universe.rules);
                else
                    newShips.Count(kind) = n;
            }
        if (const TJsonValue* home = o.Member("home")) {
            const std::string text = home->AsText();
            const std::size_t a = text.find(':');
            // Without a first colon, b becomes npos as well, so the one test below catches both
            // missing separators.
            const std::size_t b = a == std::string::npos ? a : text.find(':', a + 1);
            if (b == std::string::npos)
                throw EKestrovia("home: " + QuotedText(text) + " is not G:S:P");
            // For "1:20:3", a is 1 and b is 4, giving "1", "20" and "3". Each piece is wrapped as
            // a JSON string only so that WholeOf can check it and name "home" in its error. A
            // third colon would stay in the last piece.
            fleet.HomeGalaxy = WholeOf(
                TJsonValue{TJsonValue::TKind::String, false, 0, text.substr(0, a), {}, {}}, "home");
            fleet.HomeSystem = WholeOf(
                TJsonValue{
                    TJsonValue::TKind::String, false, 0, text.substr(a + 1, b - a - 1), {}, {}},
                "home");
            fleet.HomePlanet =
                WholeOf(TJsonValue{TJsonValue::TKind::String, false, 0, text.substr(b + 1), {}, {}},
                        "home");
        }
        SaveFleet(WithKeptHome(fleet), newShips, kFleetPath);
        std::string bytes;
        std::FILE* f = std::fopen(kFleetPath, "rb");
        if (!f)
            throw EKestrovia("cannot read the fleet file back");
        char buffer[4096];
        std::size_t n = 0;
        // The last block is usually shorter than the buffer, so only the n bytes just read are
        // appended; a count of 0 ends the loop.
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.append(buffer, n);
        std::fclose(f);
        std::remove(kFleetPath);
        return TJsonObject().Bool("ok", true).Text("bytes", Base64(bytes)).Json();
    });
}

} // namespace web
