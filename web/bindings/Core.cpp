// The core for the web page: every call takes texts (JSON or a file's bytes)
// and gives one JSON text; nothing throws out of here.
#include "web/bindings/Calls.h"
#include "web/bindings/JsonText.h"

#include "cli/CommandLine.h"
#include "cli/IsoTime.h"
#include "flight/Errors.h"
#include "flight/FleetFile.h"
#include "flight/IntText.h"
#include "flight/Interfaccia.h"
#include "flight/Mission.h"
#include "flight/NewShips.h"
#include "flight/ServerFields.h"
#include "flight/Universe.h"
#include "flight/UniverseSettings.h"
#include "KestroviaVersion.h"
#include "localisation/IniFile.h"
#include "localisation/LanguagePass.h"
#include "localisation/Messages.h"
#include "localisation/TextDecoding.h"
#include "planners/Planners.h"
#include "planners/ResultCsv.h"

#include <emscripten/bind.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <sstream>

namespace web {

TLingua& CurrentTexts() {
    static TLingua texts = BuiltInTexts();
    return texts;
}

std::string Failure(const std::string& message) {
    return TJsonObject().Bool("ok", false).Text("message", message).Json();
}

TJsonValue Object(const std::string& json, const char* what) {
    TJsonValue v = ParseJson(json.empty() ? "{}" : json);
    if (!v.IsObject())
        throw EKestrovia(std::string(what) + " is not a JSON object");
    return v;
}

// A universe from {key:text}, over the classic one; the first setting
// refused throws EUniverseSetting (or EKestrovia for an unknown key).
TUniverse UniverseOf(const TJsonValue& object) {
    TUniverse u;
    for (const auto& [key, value] : object.members)
        SetUniverseSetting(u, key, value.AsText());
    return u;
}

namespace {

std::string TextList(std::span<const std::string_view> texts) {
    std::vector<std::string> items;
    for (std::string_view t : texts)
        items.push_back(JsonQuoted(t));
    return JsonArray(items);
}

std::string_view KindName(TSettingKind kind) {
    switch (kind) {
    case TSettingKind::Choice: return "choice";
    case TSettingKind::Whole: return "whole";
    case TSettingKind::Switch: return "switch";
    case TSettingKind::Number: return "number";
    case TSettingKind::Lifeform: return "lifeform";
    }
    return "";
}

std::string_view ServerValueName(TServerValue value) {
    switch (value) {
    case TServerValue::Plain: return "plain";
    case TServerValue::Percent: return "percent";
    case TServerValue::Version: return "version";
    }
    return "";
}

std::string_view FaultName(TSettingFault fault) {
    switch (fault) {
    case TSettingFault::NotNumber: return "NotNumber";
    case TSettingFault::NotWhole: return "NotWhole";
    case TSettingFault::NotSwitch: return "NotSwitch";
    case TSettingFault::NotChoice: return "NotChoice";
    case TSettingFault::OutOfRange: return "OutOfRange";
    case TSettingFault::TooManyDecimals: return "TooManyDecimals";
    case TSettingFault::NotKindValues: return "NotKindValues";
    case TSettingFault::NotShipKind: return "NotShipKind";
    case TSettingFault::KindTwice: return "KindTwice";
    }
    return "";
}

std::string ColorName(TColor c) {
    static const std::pair<TColor, const char*> kNames[] = {
        {clBlack, "black"}, {clBlue, "blue"},   {clRed, "red"},
        {clNavy, "navy"},   {clGreen, "green"}, {clMaroon, "maroon"}};
    for (const auto& [color, name] : kNames)
        if (color == c)
            return name;
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// Every setting's text, in the table's order.
std::string SettingsJson(const TUniverse& u) {
    TJsonObject settings;
    for (std::string_view key : kUniverseKeys)
        settings.Text(key, UniverseSettingText(u, key));
    return settings.Json();
}

std::string Settings() {
    std::vector<std::string> items;
    const TUniverse classic;
    for (const TUniverseSetting& s : kUniverseSettings) {
        TJsonObject o;
        o.Text("key", s.key).Text("kind", KindName(s.kind)).Number("low", s.low).Number("high", s.high);
        o.Number("decimals", s.decimals).Raw("choices", TextList(s.choices));
        o.Text("option", s.option).Text("element", s.element).Text("olderElement", s.olderElement);
        o.Text("serverValue", ServerValueName(s.serverValue)).Text("classic", UniverseSettingText(classic, s.key));
        items.push_back(o.Json());
    }
    return JsonArray(items);
}

// Every ship kind: its number, the command line's short name, whether it
// flies under the current rules only, and its name in the texts of
// setLanguage.
std::string Ships() {
    std::vector<std::string> items;
    for (int kind = 1; kind <= kAllShipKinds; ++kind) {
        TJsonObject o;
        o.Number("kind", kind).Text("short", ShipShortName(kind));
        o.Bool("currentOnly", !KindFlies(kind, TRules::Classic)).Text("name", ShipName(CurrentTexts(), kind));
        items.push_back(o.Json());
    }
    return JsonArray(items);
}

// Every mission kind: the command line's word, its name in the texts of
// setLanguage, the least hold time and whether it may go to the expedition
// slot.
std::string Missions() {
    std::vector<std::string> items;
    for (const TMissionKind& m : kMissionKinds) {
        TJsonObject o;
        o.Text("name", m.name).Text("text", MissionText(CurrentTexts(), m.mission));
        o.Number("leastHold", m.leastHold).Bool("expeditionSlot", m.expeditionSlot);
        items.push_back(o.Json());
    }
    return JsonArray(items);
}

std::string CheckUniverseJson(const std::string& json) {
    return Guarded([&] {
        const TJsonValue object = Object(json, "the universe");
        TUniverse u;
        for (const auto& [key, value] : object.members) {
            try {
                SetUniverseSetting(u, key, value.AsText());
            } catch (const EUniverseSetting& e) {
                return TJsonObject()
                    .Bool("ok", false)
                    .Text("key", key)
                    .Text("message", SettingFaultText(CurrentTexts(), e))
                    .Text("fault", FaultName(e.Fault()))
                    .Text("value", e.Value())
                    .Text("error", e.what())
                    .Json();
            } catch (const EKestrovia& e) {
                return TJsonObject().Bool("ok", false).Text("key", key).Text("message", e.what()).Json();
            }
        }
        return TJsonObject().Bool("ok", true).Raw("settings", SettingsJson(u)).Json();
    });
}

std::string ImportServerFieldsJson(const std::string& fieldsJson, const std::string& currentJson) {
    return Guarded([&] {
        const TJsonValue fields = Object(fieldsJson, "the server data's fields");
        TServerFields values;
        for (const auto& [name, value] : fields.members) {
            if (values.count(name) != 0)
                RefuseServerData("element " + ServerDataElement(name) + " appears twice");
            values[name] = value.AsText();
        }
        TServerDataImport result;
        try {
            result = ApplyServerFields(values, UniverseOf(Object(currentJson, "the universe")));
        } catch (const EServerDataSetting& e) {
            // The command line's message, and the reason the page tells after its own sentence.
            const std::string reason = ServerDataFaultText(CurrentTexts(), e);
            return TJsonObject().Bool("ok", false).Text("message", e.what()).Text("reason", reason).Json();
        }
        std::vector<std::string> changes;
        for (const TSettingChange& c : result.changes)
            changes.push_back(TJsonObject()
                                  .Text("key", c.key)
                                  .Text("before", c.before)
                                  .Text("after", c.after)
                                  .Text("text", ChangeText(c))
                                  .Json());
        return TJsonObject()
            .Bool("ok", true)
            .Raw("settings", SettingsJson(result.universe))
            .Raw("changes", JsonArray(changes))
            .Json();
    });
}

std::string SetLanguage(const std::string& bytes) {
    return Guarded([&] {
        TLingua texts = BuiltInTexts();
        TNullLanguageTarget windows;
        std::string language;
        if (!bytes.empty()) {
            const std::string text = DecodeTextFile(bytes);
            LoadLanguageText(text, texts, windows);
            language = TIniFile::FromText(text).ReadString("Lingua", "nome", "");
        }
        CurrentTexts() = texts;
        return TJsonObject().Bool("ok", true).Text("language", language).Json();
    });
}

std::string TextTable(const std::string& bytes) {
    return Guarded([&] {
        // Sections and keys in the order first met; a key read twice keeps
        // its first text.
        std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> sections;
        auto add = [&sections](const std::string& section, const std::string& key, const std::string& text) {
            auto s = std::find_if(sections.begin(), sections.end(), [&](const auto& p) { return p.first == section; });
            if (s == sections.end())
                s = sections.insert(sections.end(), {section, {}});
            for (const auto& entry : s->second)
                if (entry.first == key)
                    return;
            s->second.emplace_back(key, text);
        };
        if (bytes.empty()) {
            TLingua texts;
            TNullLanguageTarget windows;
            LoadLanguageText("", texts, windows, add);
        } else {
            const TIniFile file = TIniFile::FromText(DecodeTextFile(bytes));
            for (const TIniFile::TKeyName& name : file.KeyNames())
                add(name.section, name.key, file.ReadString(name.section, name.key, ""));
        }
        TJsonObject all;
        for (const auto& [section, entries] : sections) {
            TJsonObject keys;
            for (const auto& [key, text] : entries)
                keys.Text(key, text);
            all.Raw(section, keys.Json());
        }
        return TJsonObject().Bool("ok", true).Raw("sections", all.Json()).Json();
    });
}

std::vector<std::string> Arguments(const std::string& json) {
    const TJsonValue v = ParseJson(json);
    if (!v.IsArray())
        throw EKestrovia("the arguments are not a JSON array");
    std::vector<std::string> args;
    for (const TJsonValue& item : v.items)
        args.push_back(item.AsText());
    return args;
}

std::string Plan(const std::string& argsJson, const std::string& universeJson) {
    return Guarded([&] {
        const std::vector<std::string> args = Arguments(argsJson);
        cli::TCommandBase base;
        base.texts = CurrentTexts();
        try {
            base.universe = UniverseOf(Object(universeJson, "the universe"));
        } catch (const EKestrovia& e) {
            return TJsonObject().Bool("ok", false).Number("status", kExitArguments).Text("message", e.what()).Json();
        }
        const TCommandResult result = RunCommand(args, base);
        if (result.status != kExitOk)
            return TJsonObject()
                .Bool("ok", false)
                .Number("status", result.status)
                .Text("message", result.message)
                .Json();
        // Written once into one text: a report is some thousands of lines.
        std::string text;
        for (const cli::TReportLine& line : result.output.lines)
            text.append(line.text).push_back('\n');
        std::string_view json = result.output.json;
        while (!json.empty() && json.back() == '\n')
            json.remove_suffix(1);
        const std::string csv = args[0] == "flight" ? std::string() : ResultsCsv(result.output.records);
        std::string out;
        out.reserve(json.size() + 2 * text.size() + 40 * result.output.lines.size() + csv.size() + 200);
        out.append("{\"ok\":true,\"status\":0,\"json\":").append(json.empty() ? "null" : json);
        out.append(",\"report\":[");
        for (std::size_t i = 0; i < result.output.lines.size(); ++i) {
            const cli::TReportLine& line = result.output.lines[i];
            out.append(i == 0 ? "{\"color\":\"" : ",{\"color\":\"").append(ColorName(line.color)).append("\",\"text\":");
            AppendJsonQuoted(out, line.text);
            out.push_back('}');
        }
        out.append("],\"reportText\":");
        AppendJsonQuoted(out, text);
        out.append(",\"csv\":");
        AppendJsonQuoted(out, csv);
        out.push_back('}');
        return out;
    });
}

std::string Run(const std::string& argsJson) {
    return Guarded([&] {
        std::ostringstream out, err;
        const int status = RunCommandLine(Arguments(argsJson), out, err);
        return TJsonObject().Number("status", status).Text("out", out.str()).Text("err", err.str()).Json();
    });
}

std::string PhalanxArrivalJson(const std::string& nowIso, const std::string& hours, const std::string& minutes,
                               const std::string& seconds) {
    return Guarded([&] {
        const auto now = ParseIsoMoment(nowIso);
        if (!now)
            throw EKestrovia(QuotedText(nowIso) + " is not an ISO 8601 date and time");
        const TMoment arrive = PhalanxArrival(hours, minutes, seconds, *now);
        return TJsonObject().Bool("ok", true).Text("arrive", IsoMomentText(arrive)).Json();
    });
}

std::string Version() {
    return TJsonObject()
        .Text("version", std::to_string(KESTROVIA_VERSION_MAJOR) + "." + std::to_string(KESTROVIA_VERSION_MINOR) +
                             "." + std::to_string(KESTROVIA_VERSION_PATCH) + "." +
                             std::to_string(KESTROVIA_VERSION_TWEAK))
        .Json();
}

} // namespace

} // namespace web

namespace {

// A call's JSON text handed to JavaScript as a view of the module's memory,
// which the wrapper decodes at once (TextDecoder): quicker than the binding's
// own conversion for the megabytes of a large report. The text stays until
// the next call.
template <auto Call, class... Args> emscripten::val Viewed(Args... args) {
    static std::string last;
    last = Call(args...);
    return emscripten::val(emscripten::typed_memory_view(last.size(), reinterpret_cast<const unsigned char*>(last.data())));
}

// Each call bound, with its number of arguments ({"settings":0,...}), for
// wrap.js; made at its first use, as the bindings run before other statics.
cli::TJsonObject& CallList() {
    static cli::TJsonObject list;
    return list;
}

template <auto Call, class... Args> void Bind(const char* name) {
    emscripten::function(name, &Viewed<Call, Args...>);
    CallList().Number(name, static_cast<std::int32_t>(sizeof...(Args)));
}

} // namespace

EMSCRIPTEN_BINDINGS(kestrovia_core) {
    using S = const std::string&;
    Bind<&web::Settings>("settings");
    Bind<&web::Ships>("ships");
    Bind<&web::Missions>("missions");
    Bind<&web::CheckUniverseJson, S>("checkUniverse");
    Bind<&web::ImportServerFieldsJson, S, S>("importServerFields");
    Bind<&web::SetLanguage, S>("setLanguage");
    Bind<&web::TextTable, S>("textTable");
    Bind<&web::Plan, S, S>("plan");
    Bind<&web::Run, S>("runCommandLine");
    Bind<&web::PhalanxArrivalJson, S, S, S, S>("phalanxArrival");
    Bind<&web::ReadFleet, S>("readFleet");
    Bind<&web::WriteFleet, S>("writeFleet");
    Bind<&web::CheckInputs, S, S>("checkInputs");
    Bind<&web::Version>("version");
    emscripten::function(
        "calls", +[] { return CallList().Json(); });
}
