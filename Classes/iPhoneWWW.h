#pragma once
// This platform's download object: one HTTP(S) GET or POST over the host's web transport, the
// response headers kept as text, the body in one growing buffer, progress, an estimated time to
// completion, upload progress and an error text. Received bytes go to the download's stream
// feed as they arrive, so an asset bundle can be read while it loads. Main thread only.
//
// The object and the connection's receiver (ConnectionDelegate) are separate: the transport
// keeps the receiver alive after the object dies, and the receiver then cancels the transfer at
// its next data.

#include "Classes/Host/HostServices.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>

namespace Tarne
{
// Where received bytes go as they arrive: the engine's web stream.
class DownloadStreamFeed
{
public:
    virtual ~DownloadStreamFeed() = default;
    // data[0..size) continues what was fed before; final marks the end of the download.
    virtual void Feed(const uint8_t* data, size_t size, bool final) = 0;
    // The stream's whole size once its header is known, else 0.
    virtual size_t GetTotalSize() const = 0;
};

using WWWHeaders = std::map<std::string, std::string>;

class iPhoneWWW;

// The connection's receiver; its fields keep the state of one request.
class ConnectionDelegate final : public WebConnectionClient
{
public:
    ~ConnectionDelegate() override = default;

    bool DidReceiveResponse(int status, const std::vector<std::pair<std::string, std::string>>& headers,
                            int64_t expectedLength) override;
    bool DidReceiveData(const uint8_t* data, size_t size) override;
    void DidFinishLoading() override;
    void DidFailWithError(const std::string& description) override;
    void DidSendBodyData(int64_t written, int64_t expected) override;

    // The buffer's next capacity when n bytes do not fit; expected is the owner's expected size.
    static size_t GrownCapacity(size_t allocSize, size_t size, size_t n, size_t expected);

    // Reads "user:password@" from the authority of url into user and passwd (255 bytes each).
    void ParseUserAndPassword(const std::string& url);

    bool finished = false;
    bool uploadFinished = false; // the response arrived, so the body was sent whole
    bool aborted = false;        // the owner asked to cancel: the transfer ends at its next data
    std::string data;            // the body; its capacity grows as the algorithm below says
    size_t allocSize = 2;        // capacity of data, in bytes
    size_t size = 0;             // bytes received
    std::unique_ptr<std::string> error;
    std::string user;
    std::string passwd;
    double eta = std::numeric_limits<double>::infinity(); // seconds
    size_t estimatedSize = 0;                              // expected body length, 0 when unknown
    float uploadProgress = 0.0f;
    double startTime = 0.0;
    std::string header; // "Name: value\n" lines
    iPhoneWWW* www = nullptr;

private:
    bool Append(const uint8_t* bytes, size_t n);
    void Fail(const char* text);
};

class iPhoneWWW
{
public:
    // postData null or postLength 0: a GET, without the headers. transport null: the host's.
    iPhoneWWW(const char* url, const uint8_t* postData, int postLength, const WWWHeaders& headers, bool cached,
              int version, uint32_t crc, WebTransport* transport = nullptr);
    ~iPhoneWWW();
    iPhoneWWW(const iPhoneWWW&) = delete;
    iPhoneWWW& operator=(const iPhoneWWW&) = delete;

    // One response may not be larger; a bigger one fails before its buffer grows.
    static constexpr size_t kMaxDownloadBytes = size_t(256) << 20;

    const uint8_t* GetData() const;
    const uint8_t* GetPartialData() const { return GetData(); }
    size_t GetSize() const { return m_Delegate->size; }
    size_t GetPartialSize() const { return m_Delegate->size; }
    double GetETA() const { return m_Delegate->finished ? 0.0 : m_Delegate->eta; }
    void Cancel();
    float GetProgress() const;
    float GetUploadProgress() const { return m_Delegate->uploadFinished ? 1.0f : m_Delegate->uploadProgress; }
    const char* GetError() const { return m_Delegate->error ? m_Delegate->error->c_str() : nullptr; }
    const char* GetUrl() const { return m_Url.c_str(); }
    std::string GetResponseHeaders() const { return m_Delegate->header; }
    bool IsDownloadFinished() const { return m_Delegate->finished; }
    bool IsDone() const { return m_Delegate->finished; }
    int GetDownloadKind() const { return 1; }
    size_t GetExpectedSize() const;

    bool IsCached() const { return m_Cached; }
    int GetVersion() const { return m_Version; }
    uint32_t GetCRC() const { return m_CRC; }

    void SetStreamFeed(DownloadStreamFeed* feed) { m_Feed = feed; }
    // Hands the bytes received since the last feed to the stream.
    void FeedStream(bool final);

private:
    std::shared_ptr<ConnectionDelegate> m_Delegate;
    std::string m_Url; // credentials removed
    bool m_Cached;
    int m_Version;
    uint32_t m_CRC;
    DownloadStreamFeed* m_Feed = nullptr;
    size_t m_Fed = 0; // bytes handed to the stream
};

// The URL with "user:password@" removed from its authority; a "@" in the path or query stays.
std::string RemoveCredentialsFromURL(const std::string& url);
} // namespace Tarne
