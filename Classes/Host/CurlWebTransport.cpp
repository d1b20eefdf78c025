/*
 * Carries web requests over libcurl's multi interface and reads data-folder files itself,
 * reporting both to a WebConnectionClient. Start only checks and queues a request; the client's
 * callbacks are made inside Pump, which adds new handles, hands out refusals, advances files, lets
 * curl work and finishes what is done. While work remains, each pump posts the next through the
 * post function given at construction; without one the owner has to call Pump itself. A client
 * ends a transfer by returning false from a callback and hears nothing more of it.
 */
#include "Classes/Host/CurlWebTransport.h"

#include "Classes/Host/DataFolderDownload.h"
#include "Runtime/Utilities/StandardFolders.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

namespace Tarne
{
namespace
{
// curl's global set-up has to be done before any handle is made, and call_once keeps two
// transports created at the same time from running it twice.
void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, []() { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsTokenChar(unsigned char c)
{
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return true;
    static const char kOthers[] = "!#$%&'*+-.^_`|~";
    // The search length leaves out the array's terminator, and the zero byte is refused explicitly
    // as well.
    return c != 0 && std::char_traits<char>::find(kOthers, sizeof(kOthers) - 1, static_cast<char>(c)) != nullptr;
}

// scheme must be given in lower case, since only the URL's letters are folded. An "HTTPS:" URL
// does not pass for "http": the four letters match, but the next character is "S" and not ":", so
// callers test both schemes.
bool HasScheme(const std::string& url, const char* scheme)
{
    const size_t n = std::char_traits<char>::length(scheme);
    if (url.size() < n + 3)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i])
            return false;
    return url.compare(n, 3, "://") == 0;
}

// Line ends are removed only at the back, where curl's header lines carry them; blanks and tabs go
// at both ends.
std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n'))
        --e;
    return s.substr(b, e - b);
}
} // namespace

bool IsValidHeaderName(const std::string& name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return IsTokenChar(static_cast<unsigned char>(c)); });
}

// Line breaks are refused because one inside a value would start a new header line. Tabs and bytes
// from 0x80 up pass, and so does an empty value, which Start sends in a form of its own.
bool IsValidHeaderValue(const std::string& value)
{
    return std::all_of(value.begin(), value.end(), [](char ch) {
        const unsigned char c = static_cast<unsigned char>(ch);
        return c == '\t' || (c >= 0x20 && c != 0x7F);
    });
}

struct CurlWebTransport::Impl
{
    // What one request needs from Start until Release. curl holds raw pointers to it and to its
    // errorText, so it stays at one heap address while its owning pointer moves from toAdd to
    // running.
    struct Transfer
    {
        Impl* owner = nullptr;
        CURL* easy = nullptr;
        std::shared_ptr<WebConnectionClient> client;
        curl_slist* headers = nullptr;
        std::vector<std::pair<std::string, std::string>> responseHeaders;
        // Counts the bytes of the current response only; a new status line sets it back to zero.
        size_t headerBytes = 0;
        bool headerOverflow = false;
        bool responded = false;
        bool cancelled = false; // the client refused more: no further callback
        bool hasBody = false;
        // Starts below any real count, so the first upload report goes out even when it is 0
        // bytes.
        curl_off_t lastUploaded = -1;
        char errorText[CURL_ERROR_SIZE] = {};
    };

    // A file of the data folder, read a chunk per pump so that a large one keeps the frames going.
    struct FileTransfer
    {
        std::shared_ptr<WebConnectionClient> client;
        int descriptor = -1;
        int64_t size = 0;
        bool responded = false;
    };
    // 1 MiB. A file of 2.5 MiB takes three pumps for its data and a fourth that reads nothing and
    // ends it.
    static constexpr size_t kFileChunkBytes = size_t(1) << 20;

    Post post;
    WebTransportSettings settings;
    CURLM* multi = nullptr;
    bool pumpPosted = false;
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    // Handles wait here because Start may be called from a client callback inside
    // curl_multi_perform, where the multi handle must not be changed.
    std::vector<std::pair<CURL*, std::unique_ptr<Transfer>>> toAdd;
    // Kept until the next pump so that a client is never told of a failure while its own Start
    // call is still running.
    std::vector<std::pair<std::shared_ptr<WebConnectionClient>, std::string>> refusals;
    std::vector<FileTransfer> files;
    // Weak, since a shared pointer to itself would keep the object alive for ever. Posted pumps
    // use it to notice that the transport is gone.
    std::weak_ptr<Impl> self;

    ~Impl()
    {
        // Each queued file owns its descriptor, so it is closed here for those that had not ended.
        // Clients get no callback on destruction.
        for (FileTransfer& file : files)
            close(file.descriptor);
        for (auto& [easy, transfer] : running)
        {
            // curl wants a handle taken out of the multi handle before it is cleaned up, and the
            // multi handle itself goes last. Handles in toAdd never joined, so they are only
            // released.
            curl_multi_remove_handle(multi, easy);
            Release(easy, *transfer);
        }
        for (auto& [easy, transfer] : toAdd)
            Release(easy, *transfer);
        curl_multi_cleanup(multi);
    }

    static void Release(CURL* easy, Transfer& transfer)
    {
        // The handle goes before the header list, because curl uses the list without copying it.
        curl_easy_cleanup(easy);
        curl_slist_free_all(transfer.headers);
        transfer.headers = nullptr;
    }

    // Anything that still needs a pump must be counted here; work left out would wait until
    // something else caused one.
    size_t Active() const { return running.size() + toAdd.size() + refusals.size() + files.size(); }

    void SchedulePump()
    {
        // At most one pump is posted at a time, however many requests start in between. With
        // nothing active the chain stops, and the next Start begins it again.
        if (!post || pumpPosted || Active() == 0)
            return;
        pumpPosted = true;
        post([weak = self]() {
            // The lock yields nothing once the transport is destroyed, and otherwise keeps the
            // object alive to the end of the pump, even if a client callback destroys the
            // transport.
            if (std::shared_ptr<Impl> impl = weak.lock())
            {
                // Cleared before pumping, so that requests started in callbacks and the end of
                // Pump can post the next one.
                impl->pumpPosted = false;
                impl->Pump();
            }
        });
    }

    // Tells the client the final response once, before its first byte or at the end.
    bool Respond(CURL* easy, Transfer& transfer)
    {
        if (transfer.responded)
            return !transfer.cancelled;
        transfer.responded = true;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        // Stays -1 when the server did not announce a length, and the client is given that value.
        curl_off_t length = -1;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (!transfer.client->DidReceiveResponse(static_cast<int>(status), transfer.responseHeaders, length))
            transfer.cancelled = true;
        // The result tells the caller whether the client still wants data; repeated calls return
        // the same without telling it again.
        return !transfer.cancelled;
    }

    // curl calls this once for each header line, the status line and the closing blank line
    // included. Any return value other than the size passed in makes it abort the transfer.
    static size_t OnHeader(char* data, size_t size, size_t count, void* user)
    {
        Transfer& transfer = *static_cast<Transfer*>(user);
        const size_t n = size * count;
        const std::string line(data, n);
        if (line.rfind("HTTP/", 0) == 0)
        {
            // A new response (after a redirect or an authentication round): its headers only.
            transfer.responseHeaders.clear();
            transfer.headerBytes = 0;
        }
        transfer.headerBytes += n;
        // The limit applies to each response, not to a chain of redirects. The flag lets Finish
        // name the cause, as curl itself would only report a write error.
        if (transfer.headerBytes > kMaxHeaderBytes)
        {
            transfer.headerOverflow = true;
            return 0;
        }
        const std::string text = Trim(line);
        if (text.empty() || line.rfind("HTTP/", 0) == 0)
            return n;
        // A line that begins with a blank continues the previous header and is joined to it with
        // one space. Without an earlier header it is treated as an ordinary line.
        if ((line[0] == ' ' || line[0] == '\t') && !transfer.responseHeaders.empty())
        {
            transfer.responseHeaders.back().second += " " + text;
            return n;
        }
        // Split at the first colon only: "X-Time: 10:30" gives the name "X-Time" and the value
        // "10:30". A line without a colon is skipped and the transfer goes on.
        const size_t colon = text.find(':');
        if (colon != std::string::npos)
            transfer.responseHeaders.emplace_back(Trim(text.substr(0, colon)), Trim(text.substr(colon + 1)));
        return n;
    }

    static size_t OnWrite(char* data, size_t size, size_t count, void* user)
    {
        Transfer& transfer = *static_cast<Transfer*>(user);
        const size_t n = size * count;
        // The client hears of the response before its first byte. If it refuses, the 0 returned
        // here is short of the size and curl stops the transfer.
        if (transfer.cancelled || !transfer.owner->Respond(transfer.easy, transfer))
            return 0;
        // For an empty write 0 is the full size, so this is no abort; the client is just not given
        // an empty piece.
        if (n == 0)
            return 0;
        if (!transfer.client->DidReceiveData(reinterpret_cast<const uint8_t*>(data), n))
        {
            transfer.cancelled = true;
            return 0;
        }
        return n;
    }

    // curl calls this again and again, also while no data moves, so a client that has refused is
    // cut off here even when no further body arrives. A result other than 0 aborts the transfer.
    static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow)
    {
        Transfer& transfer = *static_cast<Transfer*>(user);
        if (transfer.cancelled)
            return 1;
        // Reports only uploads of a known size, and only when the count has changed, so idle calls
        // do not repeat the same number.
        if (transfer.hasBody && ultotal > 0 && ulnow != transfer.lastUploaded)
        {
            transfer.lastUploaded = ulnow;
            transfer.client->DidSendBodyData(ulnow, ultotal);
        }
        return 0;
    }

    void Pump()
    {
        // New requests join here, outside curl's callbacks, where adding handles is allowed.
        for (auto& [easy, transfer] : toAdd)
        {
            curl_multi_add_handle(multi, easy);
            running.emplace(easy, std::move(transfer));
        }
        toAdd.clear();

        std::vector<std::pair<std::shared_ptr<WebConnectionClient>, std::string>> refused;
        // Taken out first, because a client may start another request from its failure callback,
        // and a new refusal would change the list during the loop.
        refused.swap(refusals);
        for (auto& [client, message] : refused)
            client->DidFailWithError(message);
        PumpFiles();

        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);

        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued))
        {
            if (message->msg != CURLMSG_DONE)
                continue;
            CURL* easy = message->easy_handle;
            // Copied out now: the message belongs to curl and is no longer valid once the handle
            // is removed below.
            const CURLcode result = message->data.result;
            auto it = running.find(easy);
            if (it == running.end())
                continue;
            // Taken out of the map before the client is told, so a finished transfer no longer
            // counts as active while its callback runs.
            std::unique_ptr<Transfer> transfer = std::move(it->second);
            running.erase(it);
            curl_multi_remove_handle(multi, easy);
            // Has to come before Release, since it reads the response code and length from the
            // handle.
            Finish(easy, *transfer, result);
            Release(easy, *transfer);
        }
        SchedulePump();
    }

    // One chunk of each file; a file ends once its last chunk is taken or its client refuses more.
    void PumpFiles()
    {
        std::vector<FileTransfer> pending;
        // The loop works on its own list, so a file that a client starts from a callback lands in
        // files and gets its first chunk in the next pump. chunk is shared to save an allocation
        // for each file.
        pending.swap(files);
        std::vector<uint8_t> chunk;
        for (FileTransfer& file : pending)
        {
            if (!AdvanceFile(file, chunk))
            {
                close(file.descriptor);
                continue;
            }
            files.push_back(std::move(file));
        }
    }

    // False once the file has ended.
    static bool AdvanceFile(FileTransfer& file, std::vector<uint8_t>& chunk)
    {
        // The first pump of a file gives the response, a made-up status 200 with the length, and
        // goes on to the first chunk. An empty file therefore responds and finishes in the same
        // pump.
        if (!file.responded)
        {
            file.responded = true;
            const std::vector<std::pair<std::string, std::string>> headers = {
                {"Content-Length", std::to_string(file.size)}};
            if (!file.client->DidReceiveResponse(200, headers, file.size))
                return false;
        }
        chunk.resize(kFileChunkBytes);
        const ssize_t n = read(file.descriptor, chunk.data(), chunk.size());
        if (n < 0)
        {
            file.client->DidFailWithError("Couldn't read the file");
            return false;
        }
        // Only a read of zero bytes marks the end; a short read is passed on as it is and the next
        // pump continues from there.
        if (n == 0)
        {
            file.client->DidFinishLoading();
            return false;
        }
        return file.client->DidReceiveData(chunk.data(), static_cast<size_t>(n));
    }

    // The refusal text, empty when the file is open and queued.
    std::string StartFile(const WebRequest& request, const std::shared_ptr<WebConnectionClient>& client)
    {
        // A request with a body cannot be answered from a file, so it is given an empty path and
        // refused like a URL that does not resolve.
        const std::string path = request.hasBody ? std::string() : ResolveDataFolderFile(request.url, GetDataFolder());
        if (path.empty())
            return "unsupported URL";
        // The resolved path has no link left; one planted since is not followed.
        const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        struct stat status = {};
        // Directories and devices are refused along with files that do not open. The descriptor
        // may be open at this point, so it is closed before the refusal returns.
        if (descriptor < 0 || fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        {
            if (descriptor >= 0)
                close(descriptor);
            return "Couldn't open file " + path;
        }
        // From here the queue entry owns the descriptor, and PumpFiles or the destructor closes
        // it.
        files.push_back({client, descriptor, static_cast<int64_t>(status.st_size), false});
        SchedulePump();
        return std::string();
    }

    // Makes the last callback of a transfer: either the end of loading or one failure, and nothing
    // if the client had refused. Server errors such as 404 count as success for curl, so they
    // arrive as a response with that status.
    void Finish(CURL* easy, Transfer& transfer, CURLcode result)
    {
        if (transfer.cancelled)
            return;
        // Tested before the result, which would otherwise give curl's general text for the aborted
        // transfer.
        if (transfer.headerOverflow)
        {
            transfer.client->DidFailWithError("The response's headers are too large");
            return;
        }
        if (result == CURLE_OK)
        {
            // A response without a body never reached OnWrite, so the client hears of it here. If
            // it refuses now, the end is not reported either.
            if (Respond(easy, transfer))
                transfer.client->DidFinishLoading();
            return;
        }
        // curl's buffer has details of this failure but may be empty; the general text for the
        // code then takes its place.
        transfer.client->DidFailWithError(transfer.errorText[0] != '\0' ? transfer.errorText : curl_easy_strerror(result));
    }
};

CurlWebTransport::CurlWebTransport(Post post, const WebTransportSettings& settings)
{
    InitCurlOnce();
    auto impl = std::make_shared<Impl>();
    impl->post = std::move(post);
    const WebTransportSettings defaults;
    // Zero would mean something else to curl, such as no overall time limit, so values of zero or
    // less take the default.
    const auto orDefault = [](long value, long fallback) { return value > 0 ? value : fallback; };
    impl->settings.connectTimeoutMs = orDefault(settings.connectTimeoutMs, defaults.connectTimeoutMs);
    impl->settings.lowSpeedBytesPerSecond = orDefault(settings.lowSpeedBytesPerSecond, defaults.lowSpeedBytesPerSecond);
    impl->settings.lowSpeedSeconds = orDefault(settings.lowSpeedSeconds, defaults.lowSpeedSeconds);
    impl->settings.totalTimeoutMs = orDefault(settings.totalTimeoutMs, defaults.totalTimeoutMs);
    // Zero is kept and allows no redirects; only negative values take the default, because curl
    // reads -1 as no limit.
    impl->settings.maxRedirects = settings.maxRedirects >= 0 ? settings.maxRedirects : defaults.maxRedirects;
    impl->multi = curl_multi_init();
    impl->self = impl;
    m_Impl = std::move(impl);
}

CurlWebTransport::~CurlWebTransport() = default;

void CurlWebTransport::Start(const WebRequest& request, std::shared_ptr<WebConnectionClient> client)
{
    Impl& impl = *m_Impl;
    if (!client)
        return;
    std::string refusal;
    if (IsFileURL(request.url))
    {
        refusal = impl.StartFile(request, client);
        // An accepted file is already queued, so the request headers are not checked for it. A
        // refused one keeps its text and goes the way of other refusals.
        if (refusal.empty())
            return;
    }
    else if (!HasScheme(request.url, "http") && !HasScheme(request.url, "https"))
        refusal = "unsupported URL";
    // The first reason found is kept; headers are only checked while there is none.
    for (const auto& [name, value] : request.headers)
        if (refusal.empty() && (!IsValidHeaderName(name) || !IsValidHeaderValue(value)))
            refusal = "Refused a request header with a malformed name or value";
    if (!refusal.empty())
    {
        impl.refusals.emplace_back(std::move(client), refusal);
        impl.SchedulePump();
        return;
    }

    CURL* easy = curl_easy_init();
    auto transfer = std::make_unique<Impl::Transfer>();
    transfer->owner = &impl;
    transfer->easy = easy;
    transfer->client = std::move(client);
    transfer->hasBody = request.hasBody;

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // The scheme was tested above, but a redirect can name another one, so curl is limited to the
    // same two for the request and for each redirect.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    const WebTransportSettings& limits = impl.settings;
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    // These two work together: a transfer that stays below the byte rate for the given number of
    // seconds is given up, so a stalled server does not hold it until the overall limit.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Impl::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
    // curl leaves progress calls off by default; without this OnProgress would never run.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    if (request.hasBody)
    {
        // The size must be set before the copy. Otherwise curl would measure the body as text and
        // cut it at the first zero byte. The copy also lets the request go away once Start
        // returns.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, reinterpret_cast<const char*>(request.body.data()));
        // The body goes at once, without waiting for the server's go-ahead.
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    }
    for (const auto& [name, value] : request.headers)
    {
        // "Name;" is how an empty value is sent; "Name:" would remove the header.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        transfer->headers = curl_slist_append(transfer->headers, line.c_str());
    }
    // Set after the last append, so the handle gets the finished list; the list must then live
    // until Release.
    if (transfer->headers != nullptr)
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    if (!request.user.empty())
    {
        curl_easy_setopt(easy, CURLOPT_USERNAME, request.user.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, request.password.c_str());
        // More than one method: the first request goes without credentials and only a
        // challenge is answered, once.
        curl_easy_setopt(easy, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC | CURLAUTH_DIGEST));
    }
    impl.toAdd.emplace_back(easy, std::move(transfer));
    impl.SchedulePump();
}

void CurlWebTransport::Pump()
{
    m_Impl->Pump();
}

void CurlWebTransport::Wait(int timeoutMs)
{
    // Refusals, new handles and files are unknown to curl, so polling would sleep through them.
    // With any of these waiting the call returns at once and the next Pump handles them.
    Impl& impl = *m_Impl;
    if (!impl.refusals.empty() || !impl.toAdd.empty() || !impl.files.empty())
        return;
    int ready = 0;
    curl_multi_poll(impl.multi, nullptr, 0, timeoutMs, &ready);
}

size_t CurlWebTransport::ActiveCount() const
{
    return m_Impl->Active();
}
} // namespace Tarne
