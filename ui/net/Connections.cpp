#include "net/Connections.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstddef>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <linux/tcp.h>
#endif

namespace net {

#ifdef Q_OS_UNIX
namespace {

// The open descriptors: from /proc where it is, else every possible one.
QList<int> OpenDescriptors() {
    QList<int> fds;
    if (DIR* folder = ::opendir("/proc/self/fd")) {
        while (const dirent* entry = ::readdir(folder)) {
            bool ok = false;
            const int fd = QByteArray(entry->d_name).toInt(&ok);
            if (ok)
                fds << fd;
        }
        ::closedir(folder);
        return fds;
    }
    const long limit = ::sysconf(_SC_OPEN_MAX);
    for (int fd = 0; fd < (limit <= 0 ? 1024 : qMin(limit, 65536L)); ++fd)
        fds << fd;
    return fds;
}

// The socket's identity when fd is a stream socket, else 0.
quint64 StreamSocket(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISSOCK(status.st_mode))
        return 0;
    int type = 0;
    socklen_t size = sizeof type;
    if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) != 0 || type != SOCK_STREAM)
        return 0;
    return quint64(status.st_ino) ^ (quint64(status.st_dev) << 40);
}

} // namespace

QSet<quint64> OpenStreamSockets() {
    QSet<quint64> sockets;
    for (const int fd : OpenDescriptors())
        if (const quint64 id = StreamSocket(fd))
            sockets.insert(id);
    return sockets;
}

namespace {

// Runs `use` on the descriptor of every stream socket that is not in
// `before`, whose peer port is `port` and, unless `peers` is empty, whose peer
// is one of `peers`.
template <class Use>
void ForEachConnection(const QSet<quint64>& before, quint16 port, const QList<QHostAddress>& peers,
                       Use use) {
    for (const int fd : OpenDescriptors()) {
        const quint64 id = StreamSocket(fd);
        if (!id || before.contains(id))
            continue;
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            continue;
        quint16 peerPort = 0;
        if (address.ss_family == AF_INET)
            peerPort = ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
        else if (address.ss_family == AF_INET6)
            peerPort = ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
        else
            continue;
        if (peerPort != port)
            continue;
        if (!peers.isEmpty()) {
            const QHostAddress peer(reinterpret_cast<const sockaddr*>(&address));
            bool known = false;
            for (const QHostAddress& candidate : peers)
                known = known || candidate.isEqual(peer, QHostAddress::TolerantConversion);
            if (!known)
                continue;
        }
        use(fd);
    }
}

} // namespace

int ShutDownConnections(const QSet<quint64>& before, quint16 port,
                        const QList<QHostAddress>& peers) {
    int done = 0;
    ForEachConnection(before, port, peers, [&done](int fd) {
        if (::shutdown(fd, SHUT_RDWR) == 0)
            ++done;
    });
    return done;
}

qint64 BytesReceived(const QSet<quint64>& before, quint16 port, const QList<QHostAddress>& peers) {
#ifdef __linux__
    qint64 received = 0;
    bool counted = false;
    ForEachConnection(before, port, peers, [&](int fd) {
        tcp_info info{};
        socklen_t size = sizeof info;
        // tcpi_bytes_received came with Linux 4.1; an older kernel fills less.
        if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0 ||
            size < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received)
            return;
        received += qint64(info.tcpi_bytes_received);
        counted = true;
    });
    return counted ? received : -1;
#else
    Q_UNUSED(before);
    Q_UNUSED(port);
    Q_UNUSED(peers);
    return -1;
#endif
}
#else
QSet<quint64> OpenStreamSockets() {
    return {};
}

int ShutDownConnections(const QSet<quint64>&, quint16, const QList<QHostAddress>&) {
    return 0;
}

qint64 BytesReceived(const QSet<quint64>&, quint16, const QList<QHostAddress>&) {
    return -1;
}
#endif

} // namespace net
