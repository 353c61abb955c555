#include "cli/Json.h"

#include "cli/IsoTime.h"
#include "report/Report.h"

#include <optional>

namespace cli {

namespace {

// An ISO moment needs no escapes: its digits go straight into the text.
void Moment(TJsonMembers& json, std::string_view key, TMoment moment) {
    std::string& out = json.Key(key);
    out.push_back('"');
    AppendIsoMomentText(out, moment);
    out.push_back('"');
}

void Targets(TJsonMembers& json, const std::optional<TTarget>& upper,
             const std::optional<TTarget>& lower) {
    if (upper)
        json.Text("upper", TargetText(*upper));
    if (lower)
        json.Text("lower", TargetText(*lower));
}

void AppendRecordJson(std::string& out, const TResultRecord& r) {
    TJsonMembers json(out);
    if (r.kind == TResultKind::Recall) {
        json.Bool("found", r.found);
        Moment(json, "recall", *r.recall);
        Moment(json, "return", *r.returnMoment);
        Moment(json, "depart", r.departure);
        if (r.found) {
            Targets(json, r.upper, r.lower);
            json.Number("speed", r.percentage)
                .Number("duration", r.duration)
                .Number("deuterium", r.deuterium);
        }
        json.Close();
        return;
    }
    if (r.kind == TResultKind::FleetSave)
        Targets(json, r.upper, r.lower);
    else
        json.Text("target", TargetText(*r.target));
    json.Number("speed", r.percentage);
    Moment(json, "depart", r.departure);
    if (r.returnMoment)
        Moment(json, "return", *r.returnMoment);
    if (r.arrival)
        Moment(json, "arrive", *r.arrival);
    json.Number("duration", r.duration).Number("deuterium", r.deuterium);
    if (r.kind == TResultKind::FleetSave)
        json.Text("color", r.color == clGreen ? "green" : "maroon");
    json.Close();
}

// Room for one record's JSON: targets, speed, three moments and the numbers.
constexpr std::size_t kRecordReserve = 200;

} // namespace

std::string LinesJson(const std::vector<TResultRecord>& records,
                      const std::vector<TPastMoment>& past) {
    std::string out;
    out.reserve(64 + kRecordReserve * records.size());
    TJsonMembers json(out);
    std::int64_t count = 0;
    const TResultRecord* recall = nullptr;
    std::string& lines = json.Key("lines");
    lines.push_back('[');
    for (const TResultRecord& r : records) {
        if (r.kind == TResultKind::Recall) {
            recall = &r;
            continue;
        }
        if (count++ != 0)
            lines.push_back(',');
        AppendRecordJson(lines, r);
    }
    lines.push_back(']');
    json.Number("count", count);
    if (recall)
        AppendRecordJson(json.Key("recall"), *recall);
    if (!past.empty()) {
        TJsonMembers moments(json.Key("past"));
        for (const TPastMoment& p : past)
            Moment(moments,
                   p.role == TMomentRole::Departure      ? "depart"
                   : p.role == TMomentRole::WantedReturn ? "return"
                                                         : "arrive",
                   p.moment);
        moments.Close();
    }
    json.Close();
    return out;
}

} // namespace cli
