#include "cli/MapOptions.h"

#include "flight/Errors.h"
#include "flight/IntText.h"
#include "flight/UniverseMap.h"
#include "serverdata/MapXml.h"

namespace cli {

namespace {

TCoordinates Of(const THomePlace& place) {
    return {Dec(place.galaxy), Dec(place.system), Dec(place.position),
            place.galaxy,      place.system,      place.position};
}

} // namespace

std::unique_ptr<TMapInUse> ReadMapInUse(const TArguments& a, std::int32_t systems) {
    const auto folder = a.Get("--map");
    if (!folder) {
        if (a.Has("--player"))
            Refuse("--player", "needs --map, the folder of the universe's downloaded files");
        return nullptr;
    }
    auto use = std::make_unique<TMapInUse>();
    try {
        use->map = ReadMapFolder(*folder);
    } catch (const EKestrovia& e) {
        Refuse("--map", e.what());
    }
    if (const auto name = a.Get("--player")) {
        const auto player = PlayerByName(use->map, *name);
        if (!player)
            Refuse("--player", "no player of the map is named " + QuotedText(*name));
        use->player = use->map.players[*player].id;
    }
    use->targets = std::make_unique<TMapTargets>(use->map, use->player, systems);
    return use;
}

TCoordinates HomeCoordinates(const TArguments& a, const TMapInUse* map) {
    const std::string text = a.Required("--home");
    if (!map) {
        std::string typed = text;
        if (!typed.empty() && typed.back() == 'm')
            typed.pop_back(); // a moon lies where its planet does
        return Coordinates("--home", typed);
    }
    THomePlace coordinates;
    if (ReadPlaceCoordinates(text, coordinates))
        return Of(coordinates);
    if (!a.Has("--player"))
        Refuse("--home", QuotedText(text) + " is not G:S:P[m]; a planet's name needs --player");
    const auto place = FindPlace(PlayerPlaces(map->map, map->player), text);
    if (!place)
        Refuse("--home", "the player has no planet or moon named " + QuotedText(text) +
                             " (or more than one)");
    return Of(*place);
}

} // namespace cli
