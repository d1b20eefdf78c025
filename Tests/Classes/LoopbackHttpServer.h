/*
 * Accepts HTTP connections, parses one request from each, passes it to a handler supplied by the
 * test and writes the answer back. The constructor listens before it starts the thread, so Port
 * and Url are usable as soon as it returns. Serve polls for connections, and HandleConnection
 * takes each one from raw bytes to an HttpRequest, through the handler, to an HttpAnswer on the
 * wire. The request log and the release flag are shared with the test's thread under one mutex,
 * while the stop flag is atomic. A held answer blocks the server's thread, so later connections
 * wait until Release or destruction.
 */
#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (ephemeral port) for the web tests: one thread, one
// connection at a time, "Connection: close" on every answer. The handler runs on the server's
// thread; what it saw is read back after the client side has finished.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TarneTest
{
struct HttpRequest
{
    std::string method;
    std::string target;                        // path and query as sent
    std::map<std::string, std::string> headers; // names lower-cased
    std::string body;
};

struct HttpAnswer
{
    int status = 200;
    std::string reason = "OK";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    bool sendLength = true; // without it the body ends with the connection
    // When set, the body is sent in two parts and the server waits for Release between them.
    size_t holdAfter = 0;
};

class LoopbackHttpServer
{
public:
    using Handler = std::function<HttpAnswer(const HttpRequest&)>;

    explicit LoopbackHttpServer(Handler handler) : m_Handler(std::move(handler))
    {
        m_Listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        bind(m_Listen, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(m_Listen, 8);
        socklen_t length = sizeof(address);
        // Port 0 above let the kernel choose a free port, so the number has to be read back here.
        getsockname(m_Listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_Port = ntohs(address.sin_port);
        // Started in the body rather than the initialiser list: the mutex, condition and request
        // log are declared after m_Thread but are constructed by now.
        m_Thread = std::thread([this]() { Serve(); });
    }

    ~LoopbackHttpServer()
    {
        // The flag goes up before Release, so a held answer finishes and the loop in Serve then
        // ends. The socket is closed after the join because the thread may still be polling it.
        m_Stopping = true;
        Release();
        shutdown(m_Listen, SHUT_RDWR);
        m_Thread.join();
        close(m_Listen);
    }

    int Port() const { return m_Port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }

    std::vector<HttpRequest> Requests()
    {
        // The copy is made under the lock, so the caller can walk it while the server appends.
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Requests;
    }

    // Lets a held answer send the rest of its body.
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Nothing sets this back to false: after one Release, later holds pass straight through,
        // as does a hold reached after the call.
        m_Released = true;
        m_Condition.notify_all();
    }

private:
    void Serve()
    {
        while (!m_Stopping)
        {
            pollfd pfd = {m_Listen, POLLIN, 0};
            // The 100 ms timeout brings the loop back to check m_Stopping even when nobody
            // connects.
            if (poll(&pfd, 1, 100) <= 0)
                continue;
            const int connection = accept(m_Listen, nullptr, nullptr);
            if (connection < 0)
                continue;
            HandleConnection(connection);
            close(connection);
        }
    }

    static bool ReadMore(int fd, std::string& buffer)
    {
        char chunk[4096];
        const ssize_t n = recv(fd, chunk, sizeof(chunk), 0);
        // A closed connection (0) and an error (-1) both count as no more data.
        if (n <= 0)
            return false;
        buffer.append(chunk, static_cast<size_t>(n));
        return true;
    }

    static void SendAll(int fd, const std::string& text)
    {
        size_t sent = 0;
        while (sent < text.size())
        {
            // MSG_NOSIGNAL turns a write to a client that has hung up into an error return instead
            // of a SIGPIPE that would end the test process. send may also take part of the text,
            // hence the loop.
            const ssize_t n = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += static_cast<size_t>(n);
        }
    }

    void HandleConnection(int fd)
    {
        std::string buffer;
        size_t end;
        // The head can arrive in pieces, so the search is repeated after each read. A client that
        // closes before the blank line is neither recorded nor answered.
        while ((end = buffer.find("\r\n\r\n")) == std::string::npos)
            if (!ReadMore(fd, buffer))
                return;
        HttpRequest request;
        const std::string head = buffer.substr(0, end);
        size_t lineEnd = head.find("\r\n");
        const std::string first = head.substr(0, lineEnd);
        request.method = first.substr(0, first.find(' '));
        // For "GET /a?b=1 HTTP/1.1" the first space is at 3 and the last at 10, so 6 characters
        // from 4 give "/a?b=1".
        request.target = first.substr(first.find(' ') + 1, first.rfind(' ') - first.find(' ') - 1);
        while (lineEnd != std::string::npos)
        {
            // lineEnd is the break before the header being read. The last header has no break
            // after it, so next becomes npos and the loop stops after that line.
            const size_t next = head.find("\r\n", lineEnd + 2);
            const std::string line = head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
            const size_t colon = line.find(':');
            if (colon != std::string::npos)
            {
                std::string name = line.substr(0, colon);
                for (char& c : name)
                    c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
                const size_t value = line.find_first_not_of(' ', colon + 1);
                // A repeated header keeps its last value, and a header with nothing but spaces
                // after the colon is stored as empty.
                request.headers[name] = value == std::string::npos ? "" : line.substr(value);
            }
            lineEnd = next;
        }
        const auto length = request.headers.find("content-length");
        const size_t bodyLength = length == request.headers.end() ? 0 : std::stoul(length->second);
        // The reads for the head may already have taken some of the body; the loop below fetches
        // the rest and gives up if the client closes early.
        request.body = buffer.substr(end + 4);
        while (request.body.size() < bodyLength && ReadMore(fd, request.body))
        {
        }
        {
            // Recorded before the handler runs, and unlocked again by then, so a handler can call
            // Requests or Release without deadlock.
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Requests.push_back(request);
        }
        const HttpAnswer answer = m_Handler(request);
        std::string text = "HTTP/1.1 " + std::to_string(answer.status) + " " + answer.reason + "\r\n";
        for (const auto& [name, value] : answer.headers)
            text += name + ": " + value + "\r\n";
        if (answer.sendLength)
            text += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
        text += "Connection: close\r\n\r\n";
        if (answer.holdAfter == 0)
        {
            SendAll(fd, text + answer.body);
            return;
        }
        // Content-Length already states the whole size: a body of 10 with holdAfter 4 announces
        // 10, sends 4, then 6 after Release. holdAfter must not exceed the body's size, as the
        // second substr throws past the end.
        SendAll(fd, text + answer.body.substr(0, answer.holdAfter));
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Condition.wait(lock, [this]() { return m_Released; });
        // Unlocked before sending, so a slow client does not block Requests or Release on the
        // test's thread.
        lock.unlock();
        SendAll(fd, answer.body.substr(answer.holdAfter));
    }

    Handler m_Handler;
    int m_Listen = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stopping{false};
    std::thread m_Thread;
    std::mutex m_Mutex;
    std::condition_variable m_Condition;
    bool m_Released = false;
    std::vector<HttpRequest> m_Requests;
};
} // namespace TarneTest
