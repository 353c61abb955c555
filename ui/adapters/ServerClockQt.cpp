#include "ServerClockQt.h"

#include "MomentsQt.h"

#include <QDateTime>

namespace {

// The moment's wall clock read in zone `from`, written in zone `to`; the
// moment keeps any fraction of a second it has. A reading in the hour
// skipped in spring moves on by the skip, as Qt does.
TMoment Convert(TMoment moment, const QTimeZone& from, const QTimeZone& to) {
    const QDateTime wall = MomentToDateTime(moment);
    const QDateTime inFrom(wall.date(), wall.time(), from);
    const QDateTime inTo = inFrom.toTimeZone(to);
    const QDateTime shown(inTo.date(), inTo.time(), Qt::UTC);
    return ShiftMoment(moment, wall.secsTo(shown));
}

} // namespace

TQtServerClock::TQtServerClock(const QTimeZone& server, const QTimeZone& local)
    : m_server(server), m_local(local) {}

QTimeZone TQtServerClock::Zone(const QByteArray& ianaName) {
    return QTimeZone(ianaName);
}

TMoment TQtServerClock::ToServer(TMoment local) const {
    return Convert(local, m_local, m_server);
}

TMoment TQtServerClock::ToLocal(TMoment server) const {
    return Convert(server, m_server, m_local);
}
