#pragma once
// The server's wall clock through Qt's time zones: the computer's wall clock
// is the system's zone (or one given, for tests), the server's that of its
// zone name ("Europe/Berlin"). Each moment is converted on its own.

#include "flight/ServerClock.h"

#include <QByteArray>
#include <QTimeZone>

class TQtServerClock final : public IServerClock {
  public:
    explicit TQtServerClock(const QTimeZone& server,
                            const QTimeZone& local = QTimeZone::systemTimeZone());
    // The zone of a name of the IANA database; an invalid zone when Qt knows
    // no such name.
    static QTimeZone Zone(const QByteArray& ianaName);
    TMoment ToServer(TMoment local) const override;
    TMoment ToLocal(TMoment server) const override;

  private:
    QTimeZone m_server;
    QTimeZone m_local;
};
