/*
 * Runs downloads whose bodies are kept in memory under one shared budget. The constructor splits
 * credentials from the URL and starts a transport, which reports to a shared ConnectionDelegate;
 * the delegate buffers the data, feeds the owner's stream and records how the transfer ended. When
 * the budget runs short, newer unfinished downloads are failed to make room for older ones. The
 * delegate can outlive its owner, so its pointer back is cleared on destruction and checked before
 * use. The budget has no lock, so all of this belongs on the main thread.
 */
#include "Classes/iPhoneWWW.h"

#include "Classes/Host/Host.h"
#include "Runtime/Misc/EngineWWWHooks.h"
#include "Runtime/Misc/WebStreamData.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PlatformServices.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace Tarne
{
namespace
{
// The user-information part of url's authority: [begin, at) with url[at] == '@'; at is npos
// when the authority has none. Only the authority counts: an "@" in the path, query or fragment
// belongs to them.
struct UserInfoSpan
{
    size_t begin = 0;
    size_t at = std::string::npos;
};

UserInfoSpan FindUserInfo(const std::string& url, bool needScheme)
{
    UserInfoSpan span;
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos && needScheme)
        return span;
    span.begin = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t end = std::min(url.find_first_of("/?#", span.begin), url.size());
    // The search runs backwards and may land before the authority, or at 0 when the text is empty;
    // the range check below rejects both.
    const size_t at = url.rfind('@', end == 0 ? 0 : end - 1);
    if (at != std::string::npos && at >= span.begin && at < end)
        span.at = at;
    return span;
}

constexpr size_t kCredentialLength = 255;
constexpr const char* kOutOfMemory = "WWW: out of memory";

// The buffers that hold part of the downloads' memory budget. Never destroyed: a download may
// outlive the statics at exit. Main thread only.
struct DownloadBudget
{
    size_t limit = iPhoneWWW::kDefaultMemoryBudget;
    size_t used = 0;
    uint64_t started = 0;
    std::vector<ConnectionDelegate*> holders; // each with a charge above 0
};

DownloadBudget& Budget()
{
    static DownloadBudget* const budget = new DownloadBudget;
    return *budget;
}

// One download's bound: the fixed bound or the whole budget, whichever is smaller.
size_t MaxDownloadBytes()
{
    return std::min(iPhoneWWW::kMaxDownloadBytes, Budget().limit);
}
} // namespace

void iPhoneWWW::SetMemoryBudget(size_t bytes)
{
    // Zero restores the default. Buffers already held are not touched; a lower limit takes effect
    // when a download next has to grow.
    Budget().limit = bytes != 0 ? bytes : kDefaultMemoryBudget;
}

size_t iPhoneWWW::GetMemoryBudget()
{
    return Budget().limit;
}

size_t iPhoneWWW::BufferedBytes()
{
    return Budget().used;
}

// Numbers count up from 1, so a larger one means a newer download; Reserve decides by this who has
// to give way.
ConnectionDelegate::ConnectionDelegate() : m_Order(++Budget().started) {}

ConnectionDelegate::~ConnectionDelegate()
{
    ReleaseBuffer();
}

void ConnectionDelegate::ReleaseBuffer()
{
    // Swapping with an empty string hands the memory back, where clear() could keep the capacity.
    std::string().swap(data);
    allocSize = 0;
    size = 0;
    // A delegate is in holders exactly while its charge is above 0, so the erase below finds it,
    // and a second release stops here.
    if (m_Charged == 0)
        return;
    DownloadBudget& budget = Budget();
    budget.used -= m_Charged;
    m_Charged = 0;
    budget.holders.erase(std::find(budget.holders.begin(), budget.holders.end(), this));
}

// Makes room for a total capacity, failing newer unfinished downloads, newest first, until it
// fits. With a limit of 100 and 90 used, a download that holds 30 and asks for 60 needs 30 more;
// failing a newer one that holds 40 brings the use to 50, and the request fits at 80. Finished
// downloads keep their bodies. On false this download's own charge is unchanged and the caller has
// to fail it.
bool ConnectionDelegate::Reserve(size_t capacity)
{
    DownloadBudget& budget = Budget();
    // The min keeps the unsigned difference from wrapping when the charge already covers the
    // request.
    const size_t extra = capacity - std::min(capacity, m_Charged);
    while (budget.used + extra > budget.limit)
    {
        ConnectionDelegate* newest = nullptr;
        for (ConnectionDelegate* holder : budget.holders)
            if (holder != this && !holder->finished && (newest == nullptr || holder->m_Order > newest->m_Order))
                newest = holder;
        if (newest == nullptr || newest->m_Order < m_Order)
            return false; // this download is the newest
        // This releases the buffer and takes the holder out of the list, so each pass lowers the
        // use and the search has to start afresh.
        newest->FailOutOfMemory();
    }
    try
    {
        data.reserve(capacity);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    if (m_Charged == 0)
        budget.holders.push_back(this);
    // Charged only after the reservation succeeded, so a failed allocation leaves the accounts as
    // they were.
    budget.used += extra;
    m_Charged += extra;
    allocSize = capacity;
    return true;
}

void ConnectionDelegate::FailOutOfMemory()
{
    ReleaseBuffer();
    Fail(kOutOfMemory);
}

std::string RemoveCredentialsFromURL(const std::string& url)
{
    const UserInfoSpan span = FindUserInfo(url, true);
    if (span.at == std::string::npos)
        return url;
    return url.substr(0, span.begin) + url.substr(span.at + 1);
}

void ConnectionDelegate::ParseUserAndPassword(const std::string& url)
{
    user.clear();
    passwd.clear();
    const UserInfoSpan span = FindUserInfo(url, false);
    if (span.at == std::string::npos)
        return;
    // Split at the first colon, so a password may contain colons: "me:p:w" gives "me" and "p:w".
    // An empty user name, or one over 255 characters, leaves both fields empty; a longer password
    // is cut to 255.
    const std::string info = url.substr(span.begin, span.at - span.begin);
    const size_t colon = info.find(':');
    if (colon == std::string::npos || colon == 0 || colon > kCredentialLength)
        return; // both fields must match, or neither is taken
    user = info.substr(0, colon);
    passwd = info.substr(colon + 1, kCredentialLength);
}

bool ConnectionDelegate::DidReceiveResponse(int status, const std::vector<std::pair<std::string, std::string>>& headers,
                                            int64_t expectedLength)
{
    for (const auto& [name, value] : headers)
        header += name + ": " + value + "\n";
    // Anything outside 200 to 299 ends the download with the status and its reason as the error
    // text; the headers are kept even then.
    if (status < 200 || status > 299)
    {
        error = std::make_unique<std::string>(std::to_string(status) + " " + HttpStatusReason(status));
        End();
        return false;
    }
    if (expectedLength > 0)
    {
        // Refused before any data arrives when the announced length alone is over the bound. A
        // length of zero or less means unknown and leaves the estimate alone.
        if (static_cast<uint64_t>(expectedLength) > MaxDownloadBytes())
        {
            FailOutOfMemory();
            return false;
        }
        estimatedSize = static_cast<size_t>(expectedLength);
    }
    uploadFinished = true;
    return true;
}

void ConnectionDelegate::Fail(const char* text)
{
    LogMessageEntry(text, 0, __FILE__, 120, kLogModeError, 0, 0);
    // The first error is the one kept.
    if (!error)
        error = std::make_unique<std::string>(text);
    End();
}

void ConnectionDelegate::End()
{
    // Set before the last feed, so that whatever runs from it already sees the download as
    // finished.
    finished = true;
    if (www != nullptr)
        www->FeedStream(true);
}

// With 1000 allocated and full, a chunk of 200 and no known length, the result is 1000 * 1.5 + 200
// = 1700; an expected size of 5000 would be taken whole. The limit caps either, but never below
// size + n. Doubles keep the products and sums from wrapping.
size_t ConnectionDelegate::GrownCapacity(size_t allocSize, size_t size, size_t n, size_t expected, size_t limit)
{
    // A known length is allocated whole at once; otherwise growth by half plus the chunk.
    double capacity = expected >= n + allocSize ? static_cast<double>(expected)
                                                : static_cast<double>(allocSize) * 1.5 + static_cast<double>(n);
    capacity = std::min(capacity, static_cast<double>(limit));
    return std::max(static_cast<size_t>(capacity), size + n);
}

bool ConnectionDelegate::Append(const uint8_t* bytes, size_t n)
{
    const size_t limit = MaxDownloadBytes();
    // Written as a subtraction because size + n could wrap; n is checked first so that limit - n
    // cannot. With a limit of 100 and 80 held, a chunk of 30 fails, as 80 > 70.
    if (n > limit || size > limit - n)
    {
        FailOutOfMemory();
        return false;
    }
    if (allocSize < size + n)
    {
        const size_t expected = www != nullptr ? www->GetExpectedSize() : estimatedSize;
        if (!Reserve(GrownCapacity(allocSize, size, n, expected, limit)))
        {
            FailOutOfMemory();
            return false;
        }
    }
    // The capacity is reserved and charged by now, so this does not grow the string beyond what
    // the budget knows of.
    data.append(reinterpret_cast<const char*>(bytes), n);
    size += n;

    eta = WWW::EstimateRemainingTime(size, estimatedSize, startTime);
    return true;
}

bool ConnectionDelegate::DidReceiveData(const uint8_t* bytes, size_t n)
{
    if (bytes == nullptr)
        return true;
    if (www == nullptr || finished)
        return false; // the owner is gone, or the download was failed to free its memory
    if (!Append(bytes, n))
        return false;
    www->FeedStream(false);
    // This is where Cancel takes effect: the chunk is still stored and fed, then false is
    // returned.
    return !aborted;
}

// A download failed for the budget's sake has ended already; its transfer's own end comes later.
void ConnectionDelegate::DidFinishLoading()
{
    if (!finished)
        End();
}

void ConnectionDelegate::DidFailWithError(const std::string& description)
{
    if (finished)
        return;
    error = std::make_unique<std::string>(description);
    End();
}

void ConnectionDelegate::DidSendBodyData(int64_t written, int64_t expected)
{
    if (expected > 0)
        uploadProgress = static_cast<float>(written) / static_cast<float>(expected);
}

iPhoneWWW::iPhoneWWW(const char* url, const uint8_t* postData, int postLength, const WWWHeaders& headers, bool cached,
                     int version, uint32_t crc, WebTransport* transport)
    : WWW(GetEngineWWWHooks(), cached, version, crc), m_Delegate(std::make_shared<ConnectionDelegate>())
{
    ConnectionDelegate& delegate = *m_Delegate;
    // Must be set before any path that can end the download, since End reaches the stream through
    // it.
    delegate.www = this;
    delegate.data.reserve(delegate.allocSize);
    delegate.startTime = GetTimeSinceStartup();

    const std::string text = url != nullptr ? url : "";
    m_Url = text;
    if (FindUserInfo(text, true).at != std::string::npos)
    {
        // The credentials travel in the request's own fields, and the URL that is kept and sent no
        // longer has them.
        delegate.ParseUserAndPassword(text);
        m_Url = RemoveCredentialsFromURL(text);
    }

    WebRequest request;
    request.url = m_Url;
    request.user = delegate.user;
    request.password = delegate.passwd;
    if (postData != nullptr && postLength > 0)
    {
        request.hasBody = true;
        request.body.assign(postData, postData + postLength);
        for (const auto& entry : headers)
            request.headers.push_back(entry);
    }

    if (transport == nullptr)
    {
        Host* host = Host::Current();
        transport = host != nullptr ? host->Services().web.get() : nullptr;
    }
    if (transport == nullptr)
    {
        // Ends like any other failed download, so the caller gets a finished object with an error
        // text.
        delegate.DidFailWithError("no web transport");
        return;
    }
    transport->Start(request, m_Delegate);
}

iPhoneWWW::~iPhoneWWW()
{
    // Nobody can read the body any more; the transfer itself ends at its next data.
    m_Delegate->www = nullptr;
    // The transport may still hold the delegate, so the memory and its share of the budget are
    // given back here and not left to the delegate's destructor.
    m_Delegate->ReleaseBuffer();
}

const uint8_t* iPhoneWWW::GetData() const
{
    // The pointer holds only until the next chunk arrives or the buffer is released, as either may
    // move or free the bytes.
    return reinterpret_cast<const uint8_t*>(m_Delegate->data.data());
}

void iPhoneWWW::Cancel()
{
    if (!m_Delegate->finished)
        m_Delegate->aborted = true;
}

float iPhoneWWW::GetProgress() const
{
    const size_t expected = GetExpectedSize();
    if (expected == 0)
        return 0.0f;
    return static_cast<float>(m_Delegate->size) / static_cast<float>(expected);
}

size_t iPhoneWWW::GetExpectedSize() const
{
    // Without an announced length the stream's size stands in; GetProgress has to allow for 0
    // here.
    return m_Delegate->estimatedSize != 0 ? m_Delegate->estimatedSize : GetStreamSize();
}

void iPhoneWWW::WaitForStream()
{
    // The worker ends only after the last bytes; before them the wait would never return, since
    // they arrive on this thread.
    if (WebStreamData* stream = GetWebStream(); stream != nullptr && IsFinished())
        stream->WaitAndUpdate();
}

WWW* WWW::Create(const char* url, const uint8_t* postData, int postLength, const WWWHeaders& headers, bool cached,
                 int cacheVersion, uint32_t crc)
{
    // Gives null when there is no memory for the object itself.
    return new (std::nothrow) iPhoneWWW(url, postData, postLength, headers, cached, cacheVersion, crc);
}
} // namespace Tarne
