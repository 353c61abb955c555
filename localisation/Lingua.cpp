#include "localisation/Lingua.h"

#include <iterator>
#include <type_traits>

namespace {

// Where the name of a kind stands: kinds the classic rules lack have theirs
// among the universe's texts.
template <class Texts> auto& ShipNameOf(Texts& texts, int kind) {
    if (kind > kShipKinds)
        return texts.UniverseTexts[utBattlecruiser + kind - kShipKinds - 1];
    return texts.ShipNames[kind - 1];
}

// One universe text per kind the classic rules lack (the language pass
// checks that they stand together, in the kinds' order).
constexpr int kUniverseShipNames = 0
#define UNIVERSE_SHIP(name, kind) +1
#include "localisation/Texts.def"
    ;
static_assert(kUniverseShipNames == kAllShipKinds - kShipKinds);

} // namespace

TLingua BuiltInTexts() {
    TLingua texts;
    ForEachTextGroup(texts, [](auto& entries, const auto& rows) {
        static_assert(std::extent_v<std::remove_reference_t<decltype(entries)>> ==
                      std::extent_v<std::remove_reference_t<decltype(rows)>>);
        for (std::size_t i = 0; i < std::size(rows); ++i)
            entries[i] = rows[i].builtIn;
    });
    for (int kind = 1; kind <= kAllShipKinds; ++kind)
        ShipNameOf(texts, kind) = ShipKindRow(kind).name;
    return texts;
}

const std::string& MissionText(const TLingua& texts, TMission mission) {
    // The names follow the missions table's order from ufNameTransport on,
    // up to the ships' notes that come after them.
    static_assert(ufNeedCollector - ufNameTransport == std::size(kMissionKinds));
    const int index = static_cast<int>(mission);
    return texts.UniverseFormTexts[ufNameTransport + index];
}

const std::string& ShipName(const TLingua& texts, int kind) {
    return ShipNameOf(texts, kind);
}

TUniverseFormText SettingGroupText(const TUniverseSetting& setting) {
    for (const TGroupTitle& g : kGroupTitles)
        if (g.group == setting.group)
            return g.text;
    return ufTitle;
}

TUniverseFormText SettingCaptionText(const TUniverseSetting& setting) {
    for (const TSettingCaption& c : kSettingCaptions)
        if (c.setting == setting.key)
            return c.text;
    return SettingGroupText(setting);
}

const std::string& SettingCaption(const TLingua& texts, const TUniverseSetting& setting) {
    return texts.UniverseFormTexts[SettingCaptionText(setting)];
}
