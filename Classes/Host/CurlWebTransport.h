#pragma once
// The web transport over libcurl's multi interface. Transfers advance only inside Pump, which
// runs on the main thread, so every client callback arrives there. While transfers are active
// the transport posts its own pump to the run loop through the post function; a caller that
// drives it by hand (a test, a tool) calls Wait and Pump itself.
//
// Only http and https are spoken, on the first request and on redirects, and a GET of a "file://"
// URL naming a file of the data folder (DataFolderDownload.h), read by the pump a chunk at a time
// and answered as a 200 with its length; every other file URL is an unsupported one. TLS peers are always
// verified against the system's trusted roots. Credentials answer one challenge and are never
// sent to another host, port or scheme after a redirect.
//
// Every transfer is bounded in time: a server that accepts and never answers, or that drips its
// answer, fails the request with an error text instead of holding it for ever.

#include "Classes/Host/HostServices.h"

#include <functional>
#include <memory>

namespace Tarne
{
// The bounds of each transfer. A timeout or rate of zero or less takes its default; maxRedirects
// 0 follows no redirect, a negative one takes the default.
struct WebTransportSettings
{
    long connectTimeoutMs = 30 * 1000;    // TCP and TLS handshakes, per connection
    long lowSpeedBytesPerSecond = 64;     // slower than this for lowSpeedSeconds fails the request,
    long lowSpeedSeconds = 30;            // waiting for the answer included
    long totalTimeoutMs = 10 * 60 * 1000; // the whole request, redirects included
    long maxRedirects = 10;
};

class CurlWebTransport final : public WebTransport
{
public:
    using Post = std::function<void(std::function<void()>)>;
    // post null: nothing schedules the pump, the owner calls Pump.
    explicit CurlWebTransport(Post post = nullptr, const WebTransportSettings& settings = {});
    ~CurlWebTransport() override;

    // Refuses a request whose URL is not http(s) or a data folder file, or whose headers are
    // malformed; the refusal reaches the client as a failure on the next pump.
    void Start(const WebRequest& request, std::shared_ptr<WebConnectionClient> client) override;

    // Advances every transfer without blocking and delivers the events.
    void Pump();
    // Blocks until a transfer's socket is ready or timeoutMs passes; returns at once when a
    // refusal is waiting to be delivered.
    void Wait(int timeoutMs);
    // Requests not yet ended (including refusals not yet delivered).
    size_t ActiveCount() const;

    // Upper bound on one response's header block, in bytes; a larger one fails the request.
    static constexpr size_t kMaxHeaderBytes = 64 * 1024;

private:
    struct Impl;
    // Shared so that a pump posted to the run loop can tell that the transport is gone.
    std::shared_ptr<Impl> m_Impl;
};

// A header name is an HTTP token; a value holds no control character but tab.
bool IsValidHeaderName(const std::string& name);
bool IsValidHeaderValue(const std::string& value);
} // namespace Tarne
