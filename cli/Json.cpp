#include "cli/Json.h"

#include "cli/IsoTime.h"
#include "report/Report.h"

#include <optional>

namespace cli {

namespace {

void Targets(TJsonObject& json, const std::optional<TTarget>& upper,
             const std::optional<TTarget>& lower) {
    if (upper)
        json.Text("upper", TargetText(*upper));
    if (lower)
        json.Text("lower", TargetText(*lower));
}

std::string RecordJson(const TResultRecord& r) {
    TJsonObject json;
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
        if (r.difference)
            json.Number("difference", *r.difference);
        return json.Json();
    }
    if (r.kind == TResultKind::RecallPlan) {
        Targets(json, r.upper, r.lower);
        json.Number("speed", r.percentage).Text("depart", IsoMomentText(r.departure));
        json.Text("recall", IsoMomentText(*r.recall))
            .Text("return", IsoMomentText(*r.returnMoment));
        json.Number("difference", *r.difference);
        json.Number("duration", r.duration).Number("deuterium", r.deuterium);
        json.Text("color", r.color == clGreen ? "green" : "maroon");
        return json.Json();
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
    if (r.difference)
        json.Number("difference", *r.difference);
    return json.Json();
}

// The plan: which record it is ("roundtrip", "recall" or "recallplan"), its
// numbers and its words; null when nothing fits.
std::string PlanJson(const std::optional<TShownPlan>& plan) {
    if (!plan)
        return "null";
    const TResultRecord& r = plan->record;
    std::string record = RecordJson(r);
    record.pop_back(); // the record's members, then the plan's own
    TJsonObject own;
    own.Text("kind", r.kind == TResultKind::FleetSave ? "roundtrip"
                     : r.kind == TResultKind::Recall  ? "recall"
                                                      : "recallplan");
    own.Text("text", plan->text).Text("rule", plan->rule);
    return record + "," + own.Json().substr(1);
}

} // namespace

std::string LinesJson(const std::vector<TResultRecord>& records,
                      const std::vector<TPastMoment>& past, const std::optional<TShownPlan>& plan,
                      bool fleetSave) {
    std::string lines;
    std::int64_t count = 0;
    std::optional<std::string> recall;
    std::vector<std::string> recallPlans;
    for (const TResultRecord& r : records) {
        if (r.kind == TResultKind::Recall) {
            recall = RecordJson(r);
            continue;
        }
        if (r.kind == TResultKind::RecallPlan) {
            recallPlans.push_back(RecordJson(r));
            continue;
        }
        lines += (count++ == 0 ? "" : ",") + RecordJson(r);
    }
    TJsonObject json;
    json.Raw("lines", "[" + lines + "]").Number("count", count);
    if (recall)
        json.Raw("recall", *recall);
    if (!recallPlans.empty())
        json.Raw("recall_plans", JsonArray(recallPlans));
    if (fleetSave)
        json.Raw("plan", PlanJson(plan));
    if (!past.empty()) {
        TJsonObject moments;
        for (const TPastMoment& p : past)
            moments.Text(p.role == TMomentRole::Departure      ? "depart"
                         : p.role == TMomentRole::WantedReturn ? "return"
                                                               : "arrive",
                         IsoMomentText(p.moment));
        json.Raw("past", moments.Json());
    }
    return json.Json();
}

} // namespace cli
