#pragma once
// This platform's download object: one HTTP(S) GET or POST over the host's web transport, the
// response headers kept as text, the body in one growing buffer, progress, an estimated time to
// completion, upload progress and an error text. Received bytes are handed to the download's web
// stream as they arrive, so an asset bundle can be read while it loads. The transport delivers
// on the main thread.
//
// The object and the connection's receiver (ConnectionDelegate) are separate: the transport
// keeps the receiver alive after the object dies, and the receiver then cancels the transfer at
// its next data.

#include "Classes/Host/HostServices.h"
#include "Runtime/Utilities/WWW.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>

namespace Tarne
{
class iPhoneWWW;

// The connection's receiver; its fields keep the state of one request.
class ConnectionDelegate final : public WebConnectionClient
{
public:
    ConnectionDelegate();
    ~ConnectionDelegate() override;
    ConnectionDelegate(const ConnectionDelegate&) = delete;
    ConnectionDelegate& operator=(const ConnectionDelegate&) = delete;

    bool DidReceiveResponse(int status, const std::vector<std::pair<std::string, std::string>>& headers,
                            int64_t expectedLength) override;
    bool DidReceiveData(const uint8_t* data, size_t size) override;
    void DidFinishLoading() override;
    void DidFailWithError(const std::string& description) override;
    void DidSendBodyData(int64_t written, int64_t expected) override;

    // The buffer's next capacity when n bytes do not fit; expected is the owner's expected size.
    // Never above limit, unless size + n is.
    static size_t GrownCapacity(size_t allocSize, size_t size, size_t n, size_t expected, size_t limit);

    // Frees the body and gives its memory back to the downloads' budget; size becomes 0.
    void ReleaseBuffer();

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
    // Grows data to capacity within the budget; false when it cannot.
    bool Reserve(size_t capacity);
    // The buffer cannot grow: it is freed and the request fails with "WWW: out of memory".
    void FailOutOfMemory();
    void Fail(const char* text);
    // Every end, successful or not, hands the owner's stream its last bytes: a stream that never
    // hears the end would never become ready.
    void End();

    uint64_t m_Order = 0; // start order among every download of the process
    size_t m_Charged = 0; // bytes of the budget this buffer holds
};

class iPhoneWWW final : public WWW
{
public:
    // postData null or postLength 0: a GET, without the headers. transport null: the host's.
    // Starts at once, holding one reference for the caller.
    iPhoneWWW(const char* url, const uint8_t* postData, int postLength, const WWWHeaders& headers, bool cached,
              int version, uint32_t crc, WebTransport* transport = nullptr);

    // One response may not be larger; a bigger one fails before its buffer grows.
    static constexpr size_t kMaxDownloadBytes = size_t(256) << 20;

    // The memory the buffers of every download of the process may hold together (their
    // capacities, finished downloads included). A growth beyond it fails the newest download that
    // is still receiving and holds a buffer ("WWW: out of memory"; its buffer is freed), again
    // until the growth fits: the downloads started first keep their memory. One download holds at
    // most the budget. 0 restores the default. Main thread only.
    static constexpr size_t kDefaultMemoryBudget = size_t(512) << 20;
    static void SetMemoryBudget(size_t bytes);
    static size_t GetMemoryBudget();
    // Bytes of the budget held now.
    static size_t BufferedBytes();

    const uint8_t* GetData() const override;
    const uint8_t* GetBuffer() const override { return GetData(); }
    size_t GetSize() const override { return m_Delegate->size; }
    size_t GetPartialSize() const override { return m_Delegate->size; }
    double GetETA() const override { return m_Delegate->finished ? 0.0 : m_Delegate->eta; }
    // The buffer only changes on the thread that feeds the stream.
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override;
    float GetProgress() const override;
    float GetUploadProgress() const override
    {
        return m_Delegate->uploadFinished ? 1.0f : m_Delegate->uploadProgress;
    }
    const char* GetError() const override { return m_Delegate->error ? m_Delegate->error->c_str() : nullptr; }
    const char* GetUrl() const override { return m_Url.c_str(); }
    std::string GetResponseHeaders() const override { return m_Delegate->header; }
    bool IsDone() const override { return m_Delegate->finished; }
    void WaitForStream() override;
    int GetDownloadKind() const override { return 1; }
    bool IsFinished() const override { return m_Delegate->finished; }
    size_t GetExpectedSize() const override;

private:
    ~iPhoneWWW() override;

    std::shared_ptr<ConnectionDelegate> m_Delegate;
    std::string m_Url; // credentials removed
};

// The URL with "user:password@" removed from its authority; a "@" in the path or query stays.
std::string RemoveCredentialsFromURL(const std::string& url);
} // namespace Tarne
