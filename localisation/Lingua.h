#pragma once
// The text table: the texts that the reports, the fleet labels, the universe
// dialog and the report pane's menu take from the chosen language, with
// built-in Italian defaults.

#include "flight/ShipKinds.h"
#include "flight/Universe.h"
#include "flight/UniverseSettings.h"

#include <string>
#include <string_view>

// Entry indices of TLingua's groups of texts, made from the rows of
// localisation/Texts.def (which tells what each group holds).
enum TCaptionText {
#define CAPTION_TEXT(name, section, key, text) name,
#include "localisation/Texts.def"
    cpCount
};
enum TPlannerText {
#define PLANNER_TEXT(name, section, key, text) name,
#include "localisation/Texts.def"
    ptCount
};
enum TReportText {
#define REPORT_TEXT(name, section, key, text) name,
#include "localisation/Texts.def"
    rtCount
};
enum TUniverseText {
#define UNIVERSE_TEXT(name, section, key, text) name,
#define UNIVERSE_SHIP(name, kind) name,
#include "localisation/Texts.def"
    utCount
};
enum TUniverseFormText {
#define FORM_TEXT(name, section, key, text) name,
#define FORM_SETTING(name, setting, text) name,
#define FORM_GROUP(name, group, key, text) name,
#include "localisation/Texts.def"
    ufCount
};
enum TPaneText {
#define PANE_TEXT(name, section, key, text) name,
#include "localisation/Texts.def"
    pnCount
};
enum TWindowText {
#define WINDOW_TEXT(name, section, key, text) name,
#include "localisation/Texts.def"
    wtCount
};
enum TTargetLineText {
#define TARGET_TEXT(name, section, key, text) name,
#include "localisation/Texts.def"
    tlCount
};
enum TRunText {
#define RUN_TEXT(name, section, key, text) name,
#include "localisation/Texts.def"
    rnCount
};
enum TUpdateText {
#define UPDATE_TEXT(name, section, key, text) name,
#include "localisation/Texts.def"
    upCount
};
enum TWebText {
#define WEB_TEXT(name, section, key, text) name,
#include "localisation/Texts.def"
    wbCount
};

enum TMapText {
#define MAP_TEXT(name, section, key, text) name,
#include "localisation/Texts.def"
    mpCount
};
enum TPlanText {
#define PLAN_TEXT(name, section, key, text) name,
#include "localisation/Texts.def"
    plCount
};

struct TLingua {
    std::string ShipNames[kShipKinds]; // kind k is ShipNames[k - 1]
    std::string PlannerTexts[ptCount];
    std::string ReportTexts[rtCount];
    std::string UniverseTexts[utCount];
    std::string UniverseFormTexts[ufCount];
    std::string PaneTexts[pnCount];
    std::string WindowTexts[wtCount];
    std::string TargetLineTexts[tlCount];
    std::string RunTexts[rnCount];
    std::string UpdateTexts[upCount];
    std::string WebTexts[wbCount];
    std::string MapTexts[mpCount];
    std::string PlanTexts[plCount];
};

constexpr const char* kUniverseFormSection = "Finestra Universo";

// The caption key of the setting keyed `key`; no key builds no table.
constexpr const char* SettingCaptionKey(std::string_view key) {
    for (const TUniverseSetting& s : kUniverseSettings)
        if (s.key == key && s.caption != nullptr)
            return s.caption;
    throw "a caption row names a setting without a caption key";
}

// A text's row: the section and key a language file gives it under, and
// its built-in text (UTF-8).
struct TTextRow {
    const char* section;
    const char* key;
    std::string_view builtIn;
};

// Each group's rows, in the order of its enum.
// The captions the language pass sets, which the table keeps none of.
inline constexpr TTextRow kCaptionRows[] = {
#define CAPTION_TEXT(name, section, key, text) {section, key, text},
#include "localisation/Texts.def"
};
inline constexpr TTextRow kPlannerRows[] = {
#define PLANNER_TEXT(name, section, key, text) {section, key, text},
#include "localisation/Texts.def"
};
inline constexpr TTextRow kReportRows[] = {
#define REPORT_TEXT(name, section, key, text) {section, key, text},
#include "localisation/Texts.def"
};
inline constexpr TTextRow kUniverseRows[] = {
#define UNIVERSE_TEXT(name, section, key, text) {section, key, text},
#define UNIVERSE_SHIP(id, kind)                                                                    \
    {kShipTextSection, ShipKindRow(kind).textKey, ShipKindRow(kind).name},
#include "localisation/Texts.def"
};
inline constexpr TTextRow kUniverseFormRows[] = {
#define FORM_TEXT(name, section, key, text) {section, key, text},
#define FORM_SETTING(name, setting, text) {kUniverseFormSection, SettingCaptionKey(setting), text},
#define FORM_GROUP(name, group, key, text) {kUniverseFormSection, key, text},
#include "localisation/Texts.def"
};

// The universe settings' captions and their frames' titles.
struct TSettingCaption {
    std::string_view setting;
    TUniverseFormText text;
};
inline constexpr TSettingCaption kSettingCaptions[] = {
#define FORM_SETTING(name, setting, text) {setting, name},
#include "localisation/Texts.def"
};
struct TGroupTitle {
    TSettingGroup group;
    TUniverseFormText text;
};
inline constexpr TGroupTitle kGroupTitles[] = {
#define FORM_GROUP(name, group, key, text) {TSettingGroup::group, name},
#include "localisation/Texts.def"
};
// Every setting with a caption key has its caption's row.
static_assert([] {
    for (const TUniverseSetting& s : kUniverseSettings) {
        bool found = s.caption == nullptr;
        for (const TSettingCaption& c : kSettingCaptions)
            found = found || c.setting == s.key;
        if (!found)
            return false;
    }
    return true;
}());

// The dialog's and the web page's caption of a setting: its own, or its
// frame's title for a setting that is its frame (the lifeform bonuses); and
// the title of its frame.
TUniverseFormText SettingCaptionText(const TUniverseSetting& setting);
TUniverseFormText SettingGroupText(const TUniverseSetting& setting);
const std::string& SettingCaption(const TLingua& texts, const TUniverseSetting& setting);
inline constexpr TTextRow kPaneRows[] = {
#define PANE_TEXT(name, section, key, text) {section, key, text},
#include "localisation/Texts.def"
};
inline constexpr TTextRow kWindowRows[] = {
#define WINDOW_TEXT(name, section, key, text) {section, key, text},
#include "localisation/Texts.def"
};
inline constexpr TTextRow kTargetLineRows[] = {
#define TARGET_TEXT(name, section, key, text) {section, key, text},
#include "localisation/Texts.def"
};
inline constexpr TTextRow kRunRows[] = {
#define RUN_TEXT(name, section, key, text) {section, key, text},
#include "localisation/Texts.def"
};
inline constexpr TTextRow kUpdateRows[] = {
#define UPDATE_TEXT(name, section, key, text) {section, key, text},
#include "localisation/Texts.def"
};
inline constexpr TTextRow kWebRows[] = {
#define WEB_TEXT(name, section, key, text) {section, key, text},
#include "localisation/Texts.def"
};
inline constexpr TTextRow kMapRows[] = {
#define MAP_TEXT(name, section, key, text) {section, key, text},
#include "localisation/Texts.def"
};
inline constexpr TTextRow kPlanRows[] = {
#define PLAN_TEXT(name, section, key, text) {section, key, text},
#include "localisation/Texts.def"
};

// Calls f(entries, rows) for each group of the table but the ship names
// (whose rows are the kinds', flight/ShipKinds.h), in the order above.
template <class Table, class F> void ForEachTextGroup(Table& texts, F f) {
    f(texts.PlannerTexts, kPlannerRows);
    f(texts.ReportTexts, kReportRows);
    f(texts.UniverseTexts, kUniverseRows);
    f(texts.UniverseFormTexts, kUniverseFormRows);
    f(texts.PaneTexts, kPaneRows);
    f(texts.WindowTexts, kWindowRows);
    f(texts.TargetLineTexts, kTargetLineRows);
    f(texts.RunTexts, kRunRows);
    f(texts.UpdateTexts, kUpdateRows);
    f(texts.WebTexts, kWebRows);
    f(texts.MapTexts, kMapRows);
    f(texts.PlanTexts, kPlanRows);
}

// The mission's name in the window's mission box and the web page's.
const std::string& MissionText(const TLingua& texts, TMission mission);

// The name of ship kind 1 to kAllShipKinds.
const std::string& ShipName(const TLingua& texts, int kind);

// The table filled with the built-in texts (UTF-8).
TLingua BuiltInTexts();
