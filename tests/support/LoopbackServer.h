#pragma once
// HTTP servers on loopback for the network tests.
//
// TLoopbackServer: a small HTTP/1.1 server on the test's event loop, with
// canned answers by path; every request head is recorded, and a path without
// an answer is held open until release().
//
// THostileServer: a server on a thread of its own (it keeps going while the
// test's thread is busy or blocked) that answers every connection in one
// hostile way, and notes when the client closes the connection.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>

class TLoopbackServer : public QObject {
  public:
    TLoopbackServer() {
        // Port 0 asks for any free port. If listening fails, QVERIFY records the failure and
        // leaves the constructor before the signal is connected.
        QVERIFY(m_server.listen(QHostAddress::LocalHost, 0));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                Serve(socket);
        });
    }

    // Applies to requests that arrive from now on; a request already held waits for release(). The
    // path is matched exactly as the request line has it, query included, so "/a" does not answer
    // "/a?b=1".
    void answer(const QByteArray& path, const QByteArray& response) { m_answers[path] = response; }
    void hold(const QByteArray& path) { m_answers.remove(path); }

    // Answers every held request with response.
    void release(const QByteArray& response) {
        // The list is emptied before the replies go out, so heldCount() is 0 afterwards and a
        // later release() does not answer the same sockets again.
        for (QTcpSocket* socket : std::exchange(m_held, {}))
            Reply(socket, response);
    }

    // The path follows the port directly and so needs its leading slash.
    QUrl url(const QString& path) const { return QUrl(address(path)); }
    QString address(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }

    // The request heads in arrival order.
    QList<QByteArray> requests;
    qsizetype heldCount() const { return m_held.size(); }

    // Each extra header must bring its own "\r\n", as in "X-A: 1\r\n". The "\r\n" after them is
    // the blank line that ends the head; without the header's own ending it would be used up and
    // the body would be taken for headers.
    static QByteArray Ok(const QByteArray& body, const QByteArray& extraHeaders = {},
                         const QByteArray& contentType = "text/html") {
        return "HTTP/1.1 200 OK\r\nContent-Type: " + contentType +
               "\r\nConnection: close\r\n"
               "Content-Length: " +
               QByteArray::number(body.size()) + "\r\n" + extraHeaders + "\r\n" + body;
    }
    static QByteArray OkXml(const QByteArray& body) { return Ok(body, {}, "application/xml"); }
    // status is the code with its reason, such as "404 Not Found".
    static QByteArray Status(const QByteArray& status, const QByteArray& extraHeaders = {},
                             const QByteArray& body = {}) {
        return "HTTP/1.1 " + status + "\r\nConnection: close\r\nContent-Length: " +
               QByteArray::number(body.size()) + "\r\n" + extraHeaders + "\r\n" + body;
    }
    static QByteArray Status500() {
        return Status("500 Internal Server Error", {}, "<h1>broken</h1>");
    }

  private:
    void Serve(QTcpSocket* socket) {
        // The socket now belongs to this object and is not deleted on disconnect, so the pointers
        // in m_held and m_buffers stay valid even when a client gives up while its request is
        // held.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // A head may arrive in several pieces, so bytes collect per socket until the blank
            // line is there.
            QByteArray& buffer = m_buffers[socket];
            buffer += socket->readAll();
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = buffer.left(end);
            buffer.remove(0, end + 4);
            requests << head;
            // The second word of the request line: "GET /a HTTP/1.1" gives "/a". A head without a
            // space gives an empty path instead of an error.
            const QByteArray path = head.split(' ').value(1);
            if (m_answers.contains(path))
                Reply(socket, m_answers.value(path));
            else
                m_held << socket;
        });
    }

    static void Reply(QTcpSocket* socket, const QByteArray& response) {
        socket->write(response);
        // Closes only after the written bytes have gone out, which needs the event loop to go on
        // running.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QByteArray, QByteArray> m_answers;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<QTcpSocket*> m_held;
};

// An address on loopback where nobody listens.
inline QUrl ClosedLoopbackPort() {
    // Listening for a moment finds a port that was free; after close() a connection to it is
    // refused unless something else takes it. An empty URL means that no port could be had.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return {};
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
}

class THostileServer {
  public:
    enum class Kind {
        Drip,           // a valid answer's head, one byte per dripInterval, never ending
        EndlessHeaders, // "200 OK" and then header lines as fast as the client takes them
    };

    explicit THostileServer(Kind kind,
                            std::chrono::milliseconds dripInterval = std::chrono::seconds(1))
        : m_kind(kind), m_interval(dripInterval) {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t size = sizeof address;
        // After any failure the port stays 0 and no thread starts, so a test should check
        // listening() first. getsockname fills in the port that bind chose.
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(m_listener, 4) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        m_port = ntohs(address.sin_port);
        // Started last, when the listener, the port and all members are ready, since Run() uses
        // them at once.
        m_thread = std::thread([this] { Run(); });
    }

    ~THostileServer() {
        // Set before the shutdown, which wakes a waiting accept(), so that the loops in Run, Serve
        // and Send end too. The listener is closed only after the join, so the thread never uses a
        // descriptor number that has been given to something else.
        m_stop = true;
        ::shutdown(m_listener, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_listener);
    }

    QUrl url(const QString& path = QStringLiteral("/")) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
    }
    bool listening() const { return m_port != 0; }

    int connections() const { return m_connections; }
    // Bytes sent on the last connection.
    qint64 bytesSent() const { return m_sent; }
    // True once the client has closed the last connection.
    bool closedByClient() const { return m_closed; }
    // When it did, on std::chrono::steady_clock.
    std::chrono::steady_clock::time_point closedAt() const {
        return std::chrono::steady_clock::time_point(
            std::chrono::steady_clock::duration(m_closedAt.load()));
    }

  private:
    void Run() {
        while (!m_stop) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                return;
            // The notes of the previous connection are reset before the count rises, so a test
            // that waits for connections() to grow does not see the old state.
            m_closed = false;
            m_sent = 0;
            ++m_connections;
            Serve(client);
            ::close(client);
        }
    }

    // False when the client has closed the connection (or the server stops).
    bool Send(int client, const QByteArray& bytes) {
        qsizetype done = 0;
        while (done < bytes.size()) {
            // POLLIN is watched along with POLLOUT because a client's close shows up as readable.
            // The wait ends after 50 ms at most, so that m_stop is looked at even when the client
            // takes nothing.
            pollfd poller{client, POLLOUT | POLLIN, 0};
            if (::poll(&poller, 1, 50) < 0 || m_stop)
                return false;
            if (ClientGone(client, poller.revents))
                return false;
            if (!(poller.revents & POLLOUT))
                continue;
            // May take fewer bytes than offered, so the loop goes on from done. MSG_NOSIGNAL turns
            // writing to a closed connection into an error return; otherwise SIGPIPE would end the
            // test program.
            const ssize_t n =
                ::send(client, bytes.constData() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) {
                NoteClosed();
                return false;
            }
            done += n;
            m_sent += n;
        }
        return true;
    }

    // Reads away what the client sent; true when it closed.
    bool ClientGone(int client, short revents) {
        if (revents & (POLLERR | POLLHUP)) {
            NoteClosed();
            return true;
        }
        if (revents & POLLIN) {
            char sink[4096];
            // Zero bytes mean that the client has closed its side. Real data is thrown away,
            // because left unread it would make every following poll() return at once.
            if (::recv(client, sink, sizeof sink, MSG_DONTWAIT) <= 0) {
                NoteClosed();
                return true;
            }
        }
        return false;
    }

    void NoteClosed() {
        if (m_closed)
            return;
        // The time is stored before the flag, so whoever sees closedByClient() true also finds
        // this connection's time in closedAt(). The early return above keeps the first moment.
        m_closedAt = std::chrono::steady_clock::now().time_since_epoch().count();
        m_closed = true;
    }

    void Serve(int client) {
        if (m_kind == Kind::Drip) {
            // The head goes out in one piece and promises 100000 bytes; the drip is the body. At
            // the default of one byte a second that would take over 27 hours, so the answer stays
            // incomplete for any test.
            const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n"
                                    "Content-Length: 100000\r\n\r\n";
            if (!Send(client, head))
                return;
            while (!m_stop) {
                if (!Send(client, "x"))
                    return;
                const auto until = std::chrono::steady_clock::now() + m_interval;
                // The pause is cut into polls of 20 ms, so that a close is timed closely and a
                // stop does not wait for the whole interval.
                while (!m_stop && std::chrono::steady_clock::now() < until) {
                    pollfd poller{client, POLLIN, 0};
                    if (::poll(&poller, 1, 20) > 0 && ClientGone(client, poller.revents))
                        return;
                }
            }
            return;
        }
        if (!Send(client, "HTTP/1.1 200 OK\r\n"))
            return;
        // One line is 10 + 1000 + 2 = 1012 bytes and a block of 16 is 16192. The blank line that
        // would end the head is never sent.
        const QByteArray line = "X-Filler: " + QByteArray(1000, 'f') + "\r\n";
        QByteArray block;
        for (int i = 0; i < 16; ++i)
            block += line;
        while (!m_stop && Send(client, block)) {
        }
    }

    Kind m_kind;
    std::chrono::milliseconds m_interval;
    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    // From here on the members are shared by both threads and therefore atomic; those above are
    // set before the thread starts and not changed by it.
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_closed{false};
    std::atomic<std::chrono::steady_clock::rep> m_closedAt{0};
    std::atomic<int> m_connections{0};
    std::atomic<qint64> m_sent{0};
};
