#pragma once
// A server on 127.0.0.1 that misbehaves the way a hostile or broken one does, on many connections
// at once (one thread, non-blocking sockets). The request's path picks the behaviour:
//   "/stall"   reads the request and never answers;
//   "/drip"    sends a header promising a large body, then one byte per drip interval;
//   "/steady"  the same, fast enough for any low-speed bound but never ending;
//   "/endless" sends a body without a length as fast as the client reads it.
// Every connection ends when the client closes it, after kMaxBytesPerConnection, or when the
// server is destroyed. FullListener is a port whose connections never complete.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace TarneTest
{
// A listening socket on 127.0.0.1 at an ephemeral port, which it writes to port.
inline int ListenOnLoopback(int backlog, int type, int& port)
{
    const int fd = socket(AF_INET, type, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    listen(fd, backlog);
    socklen_t length = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// A listener whose accept queue is full (backlog 0, one connection waiting): the kernel drops the
// handshake of every further connection, so a client's connect never completes.
class FullListener
{
public:
    FullListener()
    {
        m_Listen = ListenOnLoopback(0, SOCK_STREAM, m_Port);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(m_Port));
        m_Filler = socket(AF_INET, SOCK_STREAM, 0);
        connect(m_Filler, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    }
    ~FullListener()
    {
        close(m_Filler);
        close(m_Listen);
    }
    FullListener(const FullListener&) = delete;
    FullListener& operator=(const FullListener&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_Port) + "/"; }

private:
    int m_Listen = -1;
    int m_Filler = -1;
    int m_Port = 0;
};

class HostileHttpServer
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr size_t kMaxBytesPerConnection = size_t(64) << 20;

    explicit HostileHttpServer(std::chrono::milliseconds dripInterval) : m_DripInterval(dripInterval)
    {
        m_Listen = ListenOnLoopback(16, SOCK_STREAM | SOCK_NONBLOCK, m_Port);
        m_Thread = std::thread([this]() { Serve(); });
    }

    HostileHttpServer(const HostileHttpServer&) = delete;
    HostileHttpServer& operator=(const HostileHttpServer&) = delete;
    ~HostileHttpServer()
    {
        m_Stopping = true;
        m_Thread.join();
        for (const Connection& connection : m_Connections)
            close(connection.fd);
        close(m_Listen);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }

private:
    enum class Behaviour
    {
        Reading,
        Stall,
        Drip,
        Steady,
        Endless,
    };

    struct Connection
    {
        int fd = -1;
        std::string request;
        Behaviour behaviour = Behaviour::Reading;
        std::string pending; // bytes to send before the behaviour's next step
        Clock::time_point next;
        size_t sent = 0;
        bool closed = false;
    };

    void Serve()
    {
        while (!m_Stopping)
        {
            std::vector<pollfd> fds = {{m_Listen, POLLIN, 0}};
            for (const Connection& connection : m_Connections)
                fds.push_back({connection.fd, short(POLLIN | (WantsToWrite(connection) ? POLLOUT : 0)), 0});
            poll(fds.data(), fds.size(), 10);
            if (fds[0].revents & POLLIN)
                Accept();
            for (size_t i = 1; i < fds.size(); ++i)
                Step(m_Connections[i - 1], fds[i].revents);
            for (size_t i = m_Connections.size(); i-- > 0;)
                if (m_Connections[i].closed)
                {
                    close(m_Connections[i].fd);
                    m_Connections.erase(m_Connections.begin() + static_cast<std::ptrdiff_t>(i));
                }
        }
    }

    static bool WantsToWrite(const Connection& connection)
    {
        return !connection.pending.empty() || connection.behaviour == Behaviour::Endless;
    }

    void Accept()
    {
        for (;;)
        {
            const int fd = accept4(m_Listen, nullptr, nullptr, SOCK_NONBLOCK);
            if (fd < 0)
                return;
            Connection connection;
            connection.fd = fd;
            m_Connections.push_back(connection);
        }
    }

    void Step(Connection& connection, short revents)
    {
        if (revents & (POLLIN | POLLHUP | POLLERR))
        {
            char chunk[4096];
            const ssize_t n = recv(connection.fd, chunk, sizeof(chunk), 0);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
            {
                connection.closed = true;
                return;
            }
            if (n > 0 && connection.behaviour == Behaviour::Reading)
            {
                connection.request.append(chunk, static_cast<size_t>(n));
                if (connection.request.find("\r\n\r\n") != std::string::npos)
                    Answer(connection);
            }
        }
        const Clock::time_point now = Clock::now();
        if (connection.pending.empty() && now >= connection.next)
        {
            if (connection.behaviour == Behaviour::Drip)
                connection.pending = "x";
            else if (connection.behaviour == Behaviour::Steady)
                connection.pending = std::string(256, 'y');
            connection.next = now + m_DripInterval / (connection.behaviour == Behaviour::Steady ? 10 : 1);
        }
        if (connection.pending.empty() && connection.behaviour == Behaviour::Endless)
            connection.pending = std::string(64 * 1024, 'z');
        if (!connection.pending.empty())
        {
            const ssize_t n = send(connection.fd, connection.pending.data(), connection.pending.size(), MSG_NOSIGNAL);
            if (n > 0)
            {
                connection.pending.erase(0, static_cast<size_t>(n));
                connection.sent += static_cast<size_t>(n);
            }
            else if (errno != EAGAIN && errno != EWOULDBLOCK)
                connection.closed = true;
        }
        if (connection.sent > kMaxBytesPerConnection)
            connection.closed = true;
    }

    static bool Targets(const std::string& request, const char* path)
    {
        return request.compare(request.find(' ') + 1, std::char_traits<char>::length(path) + 1,
                               std::string(path) + " ") == 0;
    }

    void Answer(Connection& connection)
    {
        const std::string& request = connection.request;
        if (Targets(request, "/drip"))
            connection.behaviour = Behaviour::Drip;
        else if (Targets(request, "/steady"))
            connection.behaviour = Behaviour::Steady;
        else if (Targets(request, "/endless"))
            connection.behaviour = Behaviour::Endless;
        else
        {
            connection.behaviour = Behaviour::Stall;
            return;
        }
        connection.pending = connection.behaviour == Behaviour::Endless
                                 ? "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"
                                 : "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n";
        connection.next = Clock::now();
    }

    std::chrono::milliseconds m_DripInterval;
    int m_Listen = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stopping{false};
    std::thread m_Thread;
    std::vector<Connection> m_Connections; // the server thread's alone
};
} // namespace TarneTest
