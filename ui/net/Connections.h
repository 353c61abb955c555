#pragma once
// The network library reads an answer on a thread of its own and, while the
// server keeps sending (header lines without end, say), it does not look at
// requests to stop. These helpers close such a connection from outside: they
// shut down the process's stream socket that carries it, which ends the
// reading at once and tells the server the connection is closed.

#include <QHostAddress>
#include <QList>
#include <QSet>

namespace net {

// The stream sockets open in this process, as identities that stay the same
// for as long as a socket is open.
QSet<quint64> OpenStreamSockets();

// Shuts down every stream socket that is not in `before`, whose peer port is
// `port` and, unless `peers` is empty, whose peer is one of `peers`. Returns
// how many it shut down. The sockets stay open for their owners, who see the
// end of the connection.
int ShutDownConnections(const QSet<quint64>& before, quint16 port,
                        const QList<QHostAddress>& peers);

// The bytes received so far on the sockets that ShutDownConnections would
// shut down (the network library does not tell while it reads an answer's
// header lines); -1 where the system does not count them.
qint64 BytesReceived(const QSet<quint64>& before, quint16 port, const QList<QHostAddress>& peers);

} // namespace net
