#include "report/MapAge.h"

#include "flight/IntText.h"

#include <cmath>

namespace {

std::string Replace(std::string text, const std::string& marker, const std::string& value) {
    const std::size_t at = text.find(marker);
    if (at != std::string::npos)
        text.replace(at, marker.size(), value);
    return text;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

} // namespace

std::string MapDateText(std::int64_t unixSeconds) {
    const TCivilDate date = CivilFromDays(FloorDiv(unixSeconds, kSecondsPerDay));
    const std::int64_t year = date.year, month = date.month, day = date.day;
    const auto two = [](std::int64_t n) { return (n < 10 ? "0" : "") + Dec(n); };
    return Dec(year) + "-" + two(month) + "-" + two(day);
}

std::string MapAgeText(const TUniverseMap& map, TMoment now, const TLingua& texts) {
    const std::int64_t time = MapTime(map);
    if (time == 0)
        return texts.MapTexts[mpNoMap];
    const std::int64_t today = static_cast<std::int64_t>(std::floor(now - kUnixEpochMoment));
    std::int64_t days = today - FloorDiv(time, kSecondsPerDay);
    if (days < 0) // a clock behind the server's
        days = 0;
    const std::string date = MapDateText(time);
    if (days == 0)
        return Replace(texts.MapTexts[mpAgeToday], "%1", date);
    if (days == 1)
        return Replace(texts.MapTexts[mpAgeOne], "%1", date);
    return Replace(Replace(texts.MapTexts[mpAge], "%1", date), "%2", Dec(days));
}
