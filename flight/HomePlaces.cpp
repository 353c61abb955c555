// Finding a player of the map by name and their planets and moons, the list
// the home is picked from and the player's own changes to it.
#include "flight/Errors.h"
#include "flight/IntText.h"
#include "flight/UniverseMap.h"

#include <algorithm>
#include <tuple>

namespace {

// The lower-case letter of an upper-case one in the Latin, Greek and
// Cyrillic blocks; every other code point as it is.
char32_t FoldCodePoint(char32_t c) {
    if (c >= U'A' && c <= U'Z')
        return c + 0x20;
    if (c < 0xC0)
        return c;
    // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130)
            return U'i';
        // Capitals have even codes in most of this block, but odd ones in these two ranges: 0x139
        // becomes 0x13A.
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
            return (c % 2 == 1) ? c + 1 : c;
        // The lower case of this letter lies in the Latin-1 block, not next to it.
        if (c == 0x178)
            return 0xFF;
        // These have no capital beside them. Without this line the even 0x138 would turn into
        // 0x139, which is another letter.
        if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F)
            return c;
        return (c % 2 == 0) ? c + 1 : c;
    }
    if (c >= 0x218 && c <= 0x21B) // Romanian comma-below letters
        return (c % 2 == 0) ? c + 1 : c;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2)
        return c + 0x20;
    // The accented Greek capitals do not keep the distance of 0x20, so they are mapped one by one:
    // 0x388 + 37 is 0x3AD.
    switch (c) {
    case 0x386:
        return 0x3AC;
    case 0x388:
    case 0x389:
    case 0x38A:
        return c + 37;
    case 0x38C:
        return 0x3CC;
    case 0x38E:
    case 0x38F:
        return c + 63;
    case 0x3C2: // the final sigma matches the sigma
        return 0x3C3;
    default:
        break;
    }
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    // Upper and lower case alternate here, with the capital on the even code. 0x4C0 to 0x4CF are
    // left out because they do not follow that pattern.
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F))
        return (c % 2 == 0) ? c + 1 : c;
    return c;
}

void AppendUtf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        // The lead byte takes the top bits and each following byte takes six: 0xE9 becomes 0xC3
        // 0xA9.
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string CoordinatesKey(std::int32_t g, std::int32_t s, std::int32_t p, bool moon) {
    // This text is the key by which places are compared and edits are stored. A planet and its
    // moon share the numbers and differ only in the final m, as in 3:120:7 and 3:120:7m.
    return Dec(g) + ":" + Dec(s) + ":" + Dec(p) + (moon ? "m" : "");
}

} // namespace

std::string FoldName(std::string_view name) {
    std::string folded;
    folded.reserve(name.size());
    std::size_t i = 0;
    while (i < name.size()) {
        const unsigned char b = static_cast<unsigned char>(name[i]);
        // The high bits of the first byte give the length of the sequence. A continuation byte, or
        // one from 0xF8 up, gives 0 and is treated as not valid.
        int length = b < 0x80           ? 1
                     : (b >> 5) == 0x6  ? 2
                     : (b >> 4) == 0xE  ? 3
                     : (b >> 3) == 0x1E ? 4
                                        : 0;
        char32_t c = length == 1   ? b
                     : length == 2 ? (b & 0x1F)
                     : length == 3 ? (b & 0x0F)
                                   : (b & 0x07);
        // A sequence cut off by the end of the name is not valid; this test also keeps the loop
        // below from reading past the end.
        bool valid = length > 0 && i + length <= name.size();
        for (int k = 1; valid && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(name[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) { // not UTF-8: the byte as it is
            // Only one byte is skipped, so a proper character right after a stray byte is still
            // folded.
            folded += name[i++];
            continue;
        }
        AppendUtf8(folded, FoldCodePoint(c));
        i += length;
    }
    return folded;
}

std::vector<std::size_t> FindPlayers(const TUniverseMap& map, std::string_view typed) {
    const std::string wanted = FoldName(Trim(typed, " \t\r\n"));
    // Each name folded once: the list is sorted by the folded names.
    std::vector<std::pair<std::string, std::size_t>> found;
    for (std::size_t i = 0; i < map.players.size(); ++i) {
        std::string folded = FoldName(map.players[i].name);
        // An empty search lists every player; otherwise the typed text may stand anywhere in the
        // name, in either case.
        if (wanted.empty() || folded.find(wanted) != std::string::npos)
            found.emplace_back(std::move(folded), i);
    }
    // Players whose folded names are equal keep their order in the map.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::size_t> indices;
    indices.reserve(found.size());
    for (const auto& [name, i] : found)
        indices.push_back(i);
    return indices;
}

std::optional<std::size_t> PlayerByName(const TUniverseMap& map, std::string_view name) {
    const std::string_view wanted = Trim(name, " \t\r\n");
    std::optional<std::size_t> folded;
    int foldedCount = 0;
    const std::string key = FoldName(wanted);
    for (std::size_t i = 0; i < map.players.size(); ++i) {
        // An exact match wins at once, however many folded matches came before it.
        if (map.players[i].name == wanted)
            return i;
        if (FoldName(map.players[i].name) == key) {
            folded = i;
            ++foldedCount;
        }
    }
    // With players Anna and ANNA, typing "anna" matches both and gives no answer, while "ANNA"
    // finds the second exactly.
    if (foldedCount == 1)
        return folded;
    return std::nullopt;
}

const TMapPlayer* PlayerById(const TUniverseMap& map, std::int32_t id) {
    for (const TMapPlayer& player : map.players)
        if (player.id == id)
            return &player;
    // The pointer given above leads into map.players and is good only as long as that element
    // stays in place.
    return nullptr;
}

std::string PlaceCoordinates(const THomePlace& place) {
    return CoordinatesKey(place.galaxy, place.system, place.position, place.moon);
}

bool ReadPlaceCoordinates(std::string_view text, THomePlace& place) {
    text = Trim(text, " \t\r\n");
    // The brackets go only as a pair. One character cannot be both, so the text has at least two
    // here and size() - 2 does not wrap.
    if (!text.empty() && (text.front() == '[') && text.back() == ']')
        text = text.substr(1, text.size() - 2);
    bool moon = false;
    // The moon letter is looked for inside the brackets: [1:2:3m] is read, [1:2:3]m is refused.
    if (!text.empty() && (text.back() == 'm' || text.back() == 'M')) {
        moon = true;
        text.remove_suffix(1);
    }
    std::int32_t values[3] = {0, 0, 0};
    std::size_t start = 0;
    for (int k = 0; k < 3; ++k) {
        // The third field runs to the end of the text, so in 1:2:3:4 it is "3:4" and fails the
        // digit test.
        const std::size_t colon = k < 2 ? text.find(':', start) : text.size();
        if (colon == std::string_view::npos)
            return false;
        const std::string field(text.substr(start, colon - start));
        // StrToInt would also take signs, leading spaces and hexadecimal, so only plain digits get
        // through. Three digits at most limit a value to 999, and 007 is read as 7.
        if (field.empty() || field.find_first_not_of("0123456789") != std::string::npos ||
            field.size() > 3)
            return false;
        values[k] = StrToInt(field);
        if (values[k] < 1)
            return false;
        start = colon + 1;
    }
    // Written only after all three fields have passed, so place is unchanged on failure. Its name
    // is not touched here.
    place.galaxy = values[0];
    place.system = values[1];
    place.position = values[2];
    place.moon = moon;
    return true;
}

std::vector<THomePlace> PlayerPlaces(const TUniverseMap& map, std::int32_t player) {
    // Pointers are sorted instead of copies; they hold because the map does not change during the
    // call.
    std::vector<const TMapPlanet*> own;
    for (const TMapPlanet& planet : map.planets)
        if (planet.player == player)
            own.push_back(&planet);
    std::sort(own.begin(), own.end(), [](const TMapPlanet* a, const TMapPlanet* b) {
        return std::tie(a->galaxy, a->system, a->position) <
               std::tie(b->galaxy, b->system, b->position);
    });
    std::vector<THomePlace> places;
    for (const TMapPlanet* p : own) {
        places.push_back({p->name, p->galaxy, p->system, p->position, false});
        // The moon goes in right after its planet, with the same coordinates.
        if (p->hasMoon)
            places.push_back({p->moonName, p->galaxy, p->system, p->position, true});
    }
    return places;
}

std::vector<THomePlace> ApplyHomeEdits(std::vector<THomePlace> places, const THomeEdits& edits) {
    for (const auto& [coordinates, name] : edits.names) {
        THomePlace place;
        if (!ReadPlaceCoordinates(coordinates, place))
            continue;
        // Comparing the written form covers the three numbers and the moon flag at once.
        const auto same = std::find_if(places.begin(), places.end(), [&](const THomePlace& p) {
            return PlaceCoordinates(p) == PlaceCoordinates(place);
        });
        if (same != places.end()) {
            same->name = name;
        } else {
            // Coordinates that are not in the list yet become a new place under the given name.
            place.name = name;
            places.push_back(place);
        }
    }
    // Removals come after the names, so a place that is both named and removed ends up removed.
    // The entries must have the form PlaceCoordinates writes, which is what ReadHomeEdits stores.
    std::erase_if(places, [&edits](const THomePlace& p) {
        return std::find(edits.removed.begin(), edits.removed.end(), PlaceCoordinates(p)) !=
               edits.removed.end();
    });
    // Needed because new places were added at the end. False sorts before true, which puts a
    // planet before its moon.
    std::stable_sort(places.begin(), places.end(), [](const THomePlace& a, const THomePlace& b) {
        return std::tie(a.galaxy, a.system, a.position, a.moon) <
               std::tie(b.galaxy, b.system, b.position, b.moon);
    });
    return places;
}

std::string WriteHomeEdits(const THomeEdits& edits) {
    std::string text;
    for (const auto& [coordinates, name] : edits.names) {
        std::string clean = name;
        // A line break in a name would split its line in ReadHomeEdits, so control characters
        // become spaces. The cast to unsigned keeps the bytes of UTF-8 letters, which may be
        // negative as char.
        std::replace_if(
            clean.begin(), clean.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; },
            ' ');
        text += "+\t" + coordinates + "\t" + clean + "\n";
    }
    for (const std::string& coordinates : edits.removed)
        text += "-\t" + coordinates + "\n";
    return text;
}

THomeEdits ReadHomeEdits(std::string_view text) {
    THomeEdits edits;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack its line break.
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        THomePlace place;
        if (line.size() > 2 && line.substr(0, 2) == "+\t") {
            // The name is all that follows the second tab and may be empty. A line without that
            // tab or with unreadable coordinates is skipped.
            const std::size_t tab = line.find('\t', 2);
            if (tab == std::string_view::npos ||
                !ReadPlaceCoordinates(line.substr(2, tab - 2), place))
                continue;
            // Stored under the rewritten coordinates, so 01:2:3 and 1:2:3 are one entry and the
            // later line wins.
            edits.names[PlaceCoordinates(place)] = std::string(line.substr(tab + 1));
        } else if (line.size() > 2 && line.substr(0, 2) == "-\t" &&
                   ReadPlaceCoordinates(line.substr(2), place)) {
            const std::string key = PlaceCoordinates(place);
            if (std::find(edits.removed.begin(), edits.removed.end(), key) == edits.removed.end())
                edits.removed.push_back(key);
        }
    }
    return edits;
}

std::optional<THomePlace> FindPlace(const std::vector<THomePlace>& places, std::string_view text) {
    const std::string_view wanted = Trim(text, " \t\r\n");
    THomePlace byCoordinates;
    if (ReadPlaceCoordinates(wanted, byCoordinates)) {
        for (const THomePlace& p : places)
            if (PlaceCoordinates(p) == PlaceCoordinates(byCoordinates))
                return p;
        // Readable coordinates are an answer even when no listed place has them; the result then
        // carries no name from the list.
        return byCoordinates;
    }
    // The exact name first, then the name folded; two places of one name are
    // no answer: the player must say which by its coordinates.
    const std::string key = FoldName(wanted);
    for (const bool folded : {false, true}) {
        std::optional<THomePlace> found;
        int count = 0;
        for (const THomePlace& p : places)
            if (folded ? FoldName(p.name) == key : p.name == wanted) {
                found = p;
                ++count;
            }
        if (count == 1)
            return found;
        // Several exact matches end the search here, before folded names are tried.
        if (count > 1)
            return std::nullopt;
    }
    return std::nullopt;
}
