/*
 * Tests iPhoneWWW downloads from request to result, mostly over real loopback connections through
 * the libcurl transport. A test starts a server with a handler, creates a download with Get(), and
 * drives the transport with Wait and Pump on its own thread until the request has ended. Then it
 * checks the download's error, data and headers, and often what the server saw. The memory budget
 * tests work on state shared by all downloads, and one of them replaces the transport so that it
 * can call the connection's client directly. The last group sends web streams, whose unpacking
 * must be waited for separately after the transfer.
 */
#include "Classes/Host/CurlWebTransport.h"
#include "Classes/iPhoneWWW.h"
#include "Runtime/Utilities/FileStream.h"
#include "Runtime/Misc/WebStreamData.h"
#include "Runtime/Utilities/File.h"
#include "Tests/Classes/HostileHttpServer.h"
#include "Tests/Classes/LoopbackHttpServer.h"
#include "Tests/Runtime/Misc/BundleCacheRoot.h"
#include "Tests/Support/LogCapture.h"
#include "Tools/WebStreamWriter/WebStreamWriter.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Tarne;
using TarneTest::FullListener;
using TarneTest::HostileHttpServer;
using TarneTest::HttpAnswer;
using TarneTest::HttpRequest;
using TarneTest::LoopbackHttpServer;

namespace
{
// Drives the transport by hand until every request has ended (bounded, never sleeps).
void Drain(CurlWebTransport& transport)
{
    // The turn limit makes a request that never ends fail the test instead of hanging it.
    for (int turns = 0; transport.ActiveCount() > 0 && turns < 100000; ++turns)
    {
        transport.Wait(1000);
        transport.Pump();
    }
    // An ASSERT leaves only this helper, so the calling test carries on with its own checks after
    // a failure here.
    ASSERT_EQ(0u, transport.ActiveCount());
}

using Download = WWWReference<iPhoneWWW>;

Download Get(CurlWebTransport& transport, const std::string& url, bool cached = false, int version = 0,
             uint32_t crc = 0)
{
    // The download is born with one reference, which the returned handle takes over. The transport
    // is passed by pointer, so it has to be declared before the handle and outlive it.
    return Download(new iPhoneWWW(url.c_str(), nullptr, 0, WWWHeaders{}, cached, version, crc, &transport));
}

HttpAnswer Text(const std::string& body, int status = 200, const std::string& reason = "OK")
{
    HttpAnswer answer;
    answer.status = status;
    answer.reason = reason;
    answer.body = body;
    return answer;
}

} // namespace

// The server always gives the reason "Whatever", so an error such as "404 not found" must come
// from the status code alone. 299 is still a success, which makes the whole 2xx range good and not
// just 200.
TEST(iPhoneWWW, StatusOutsideSuccessGivesCodeAndReasonAndKeepsHeaders)
{
    const struct
    {
        int status;
        const char* error;
    } cases[] = {{404, "404 not found"}, {500, "500 internal server error"}, {299, nullptr}, {200, nullptr}};
    for (const auto& c : cases)
    {
        LoopbackHttpServer server([&](const HttpRequest&) {
            HttpAnswer answer = Text("body", c.status, "Whatever");
            answer.headers.emplace_back("X-Kind", "test");
            return answer;
        });
        CurlWebTransport transport;
        auto www = Get(transport, server.Url("/missing"));
        // Creating the download does not complete it; that takes the transport's turns in Drain.
        EXPECT_FALSE(www->IsDone());
        Drain(transport);
        EXPECT_TRUE(www->IsDone());
        if (c.error == nullptr)
        {
            EXPECT_EQ(nullptr, www->GetError()) << c.status;
            EXPECT_EQ("body", std::string(reinterpret_cast<const char*>(www->GetData()), www->GetSize()));
        }
        else
        {
            ASSERT_NE(nullptr, www->GetError());
            EXPECT_STREQ(c.error, www->GetError());
            EXPECT_EQ(0u, www->GetSize()) << "the body of a refused answer is not kept";
        }
        // Headers are kept for refused answers too, one per line with a bare line feed at the end.
        EXPECT_NE(std::string::npos, www->GetResponseHeaders().find("X-Kind: test\n"));
    }
}

TEST(iPhoneWWW, CredentialsLeaveTheURLAndAnswerOneBasicChallenge)
{
    const struct
    {
        const char* password;
        const char* error;
    } cases[] = {{"s3cret", nullptr}, {"wrong", "401 unauthorized"}};
    // With the wrong password the second 401 is final. The credentials are tried once, so the
    // server sees two requests in both cases and not an endless exchange.
    for (const auto& c : cases)
    {
        LoopbackHttpServer server([](const HttpRequest& request) {
            const auto auth = request.headers.find("authorization");
            // "Basic " + base64("player:s3cret")
            if (auth != request.headers.end() && auth->second == "Basic cGxheWVyOnMzY3JldA==")
                return Text("welcome");
            HttpAnswer answer = Text("who?", 401, "Unauthorized");
            answer.headers.emplace_back("WWW-Authenticate", "Basic realm=\"tarne\"");
            return answer;
        });
        CurlWebTransport transport;
        const std::string url = "http://player:" + std::string(c.password) + "@127.0.0.1:" +
                                std::to_string(server.Port()) + "/private?x=1";
        auto www = Get(transport, url);
        // The user and password are gone from the URL as soon as the download exists, before
        // anything is sent.
        EXPECT_EQ(server.Url("/private?x=1"), www->GetUrl());
        Drain(transport);
        const auto requests = server.Requests();
        ASSERT_EQ(2u, requests.size()) << "one plain request, one answer to the challenge";
        // The first request carries no credentials; they are given only once the server has asked
        // for them.
        EXPECT_EQ(0u, requests[0].headers.count("authorization"));
        EXPECT_EQ("/private?x=1", requests[1].target);
        if (c.error == nullptr)
            EXPECT_EQ(nullptr, www->GetError());
        else
            EXPECT_STREQ(c.error, www->GetError());
    }
}

TEST(iPhoneWWW, AnAtSignOutsideTheAuthorityIsNotACredential)
{
    LoopbackHttpServer server([](const HttpRequest&) { return Text("ok"); });
    CurlWebTransport transport;
    // The authority ends at the first slash after the host, so this sign belongs to the query and
    // has to reach the server unchanged.
    const std::string url = server.Url("/find?mail=a@b.example");
    auto www = Get(transport, url);
    EXPECT_EQ(url, www->GetUrl());
    Drain(transport);
    ASSERT_EQ(1u, server.Requests().size());
    EXPECT_EQ("/find?mail=a@b.example", server.Requests()[0].target);
    EXPECT_EQ(0u, server.Requests()[0].headers.count("authorization"));

    ConnectionDelegate delegate;
    delegate.ParseUserAndPassword("http://host/path?u=me:you@there");
    EXPECT_EQ("", delegate.user);
    // The last @ in the authority starts the host and the first colon ends the user name, so a
    // password may itself contain an @: "me:p@ss@host" gives "me" and "p@ss".
    delegate.ParseUserAndPassword("http://me:p@ss@host/");
    EXPECT_EQ("me", delegate.user);
    EXPECT_EQ("p@ss", delegate.passwd);
}

TEST(iPhoneWWW, CredentialsDoNotFollowARedirectToAnotherHost)
{
    // The handler needs the server's own port for the redirect. It reads it through this pointer,
    // which is assigned before the first request can arrive.
    std::unique_ptr<LoopbackHttpServer> server;
    server = std::make_unique<LoopbackHttpServer>([&](const HttpRequest& request) {
        if (request.target == "/elsewhere")
            return Text("moved in");
        if (request.headers.count("authorization") == 0)
        {
            HttpAnswer answer = Text("", 401, "Unauthorized");
            answer.headers.emplace_back("WWW-Authenticate", "Basic realm=\"tarne\"");
            return answer;
        }
        HttpAnswer answer = Text("", 302, "Found");
        answer.headers.emplace_back("Location", "http://localhost:" + std::to_string(server->Port()) + "/elsewhere");
        return answer;
    });
    CurlWebTransport transport;
    auto www = Get(transport, "http://u:p@127.0.0.1:" + std::to_string(server->Port()) + "/start");
    Drain(transport);
    EXPECT_EQ(nullptr, www->GetError());
    const auto requests = server->Requests();
    // The three requests are /start without credentials, /start with them, and /elsewhere without
    // them again.
    ASSERT_EQ(3u, requests.size());
    EXPECT_EQ("/elsewhere", requests[2].target);
    EXPECT_EQ(0u, requests[2].headers.count("authorization"));
}

TEST(iPhoneWWW, EmptyPostIsAGetWithoutHeadersAndAPostCarriesBodyAndHeaders)
{
    LoopbackHttpServer server([](const HttpRequest&) { return Text("ok"); });
    CurlWebTransport transport;
    const uint8_t body[] = {'a', '=', '1'};
    // libcurl takes a header line with nothing after the colon as an order to leave that header
    // out, so an empty value needs special handling to be sent at all.
    const WWWHeaders headers = {{"X-Game", "tarne"}, {"X-Empty", ""}};
    // The body pointer is valid but its length is 0. The length decides: the request becomes a
    // GET, and the caller's headers are dropped with the body.
    Download empty(new iPhoneWWW(server.Url("/form").c_str(), body, 0, headers, false, 0, 0, &transport));
    Drain(transport);
    Download post(new iPhoneWWW(server.Url("/form").c_str(), body, 3, headers, false, 0, 0, &transport));
    Drain(transport);
    const auto requests = server.Requests();
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ("GET", requests[0].method);
    EXPECT_EQ(0u, requests[0].headers.count("x-game"));
    EXPECT_EQ("POST", requests[1].method);
    EXPECT_EQ("a=1", requests[1].body);
    EXPECT_EQ("3", requests[1].headers.at("content-length"));
    EXPECT_EQ("tarne", requests[1].headers.at("x-game"));
    EXPECT_EQ(1u, requests[1].headers.count("x-empty"));
    EXPECT_FLOAT_EQ(1.0f, post->GetUploadProgress());
}

TEST(iPhoneWWW, HeadersWithControlCharactersAreRefusedBeforeAnythingIsSent)
{
    // A line break in a value or a name would start a new header line on the wire. The name with a
    // space is not a valid token, and the last value is built with an explicit length because a
    // plain literal would stop at the zero byte.
    const WWWHeaders cases[] = {
        {{"X-A", "1\r\nInjected: yes"}},
        {{"X-A\r\nInjected", "yes"}},
        {{"X A", "1"}},
        {{"X-A", std::string("a\0b", 3)}},
    };
    LoopbackHttpServer server([](const HttpRequest&) { return Text("ok"); });
    CurlWebTransport transport;
    const uint8_t body[] = {'x'};
    for (const WWWHeaders& headers : cases)
    {
        // The body must not be empty here: an empty one would turn the request into a GET without
        // headers, and these headers would never be looked at.
        Download www(new iPhoneWWW(server.Url("/").c_str(), body, 1, headers, false, 0, 0, &transport));
        Drain(transport);
        EXPECT_TRUE(www->IsDone());
        EXPECT_NE(nullptr, www->GetError());
    }
    EXPECT_TRUE(server.Requests().empty());
    // Not every unusual byte is refused: a tab and bytes above 0x7f are allowed in values.
    EXPECT_TRUE(IsValidHeaderValue("tab\tis fine, so is \xc3\xa9"));
}

TEST(iPhoneWWW, OnlyHttpAndHttpsAreOpened)
{
    CurlWebTransport transport;
    // The last entry has no scheme at all and must end with an error like the others, not be
    // completed with a default one.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "relative/path"})
    {
        auto www = Get(transport, url);
        Drain(transport);
        EXPECT_TRUE(www->IsDone()) << url;
        EXPECT_NE(nullptr, www->GetError()) << url;
        EXPECT_EQ(0u, www->GetSize()) << url;
    }
}

TEST(iPhoneWWW, APlainDownloadCompletesWithProgressAndNoStream)
{
    // Multiplying by 7 runs through all 256 byte values before it repeats, zero included, so data
    // cut at a zero byte or handled as text would not compare equal.
    std::string payload(200000, '\0');
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<char>(i * 7);
    // Without a Content-Length the download cannot know its share, so progress stays 0 even when
    // it is complete. IsDownloadDone, not a progress of 1, is the sign that it has finished.
    for (const bool sendLength : {true, false})
    {
        LoopbackHttpServer server([&](const HttpRequest&) {
            HttpAnswer answer = Text(payload);
            answer.sendLength = sendLength;
            return answer;
        });
        CurlWebTransport transport;
        auto www = Get(transport, server.Url("/bundle"));
        EXPECT_FALSE(www->IsDownloadDone());
        Drain(transport);
        // The payload does not start like a web stream, so no stream is made for it and the bytes
        // stay available through GetData.
        EXPECT_EQ(nullptr, www->GetWebStream());
        EXPECT_TRUE(www->IsDownloadDone());
        EXPECT_EQ(payload, std::string(reinterpret_cast<const char*>(www->GetData()), www->GetSize()));
        EXPECT_EQ(0.0, www->GetETA());
        if (sendLength)
            EXPECT_FLOAT_EQ(1.0f, www->GetProgress());
        else
            EXPECT_EQ(0.0f, www->GetProgress()) << "no length: no progress";
    }
}

TEST(iPhoneWWW, CreateMakesAPlatformDownloadHeldOnceByTheCaller)
{
    // No transport is passed or pumped here; only the state right after creation is checked. A
    // count of 1 shows that the reference took over the first count and did not add its own.
    WWWReference<> www(WWW::Create("http://u:p@127.0.0.1:1/x", nullptr, 0, WWWHeaders{}, true, 3, 9));
    ASSERT_NE(nullptr, www);
    ASSERT_NE(nullptr, dynamic_cast<iPhoneWWW*>(www.get()));
    EXPECT_EQ(1, www->GetReferenceCount());
    EXPECT_STREQ("http://127.0.0.1:1/x", www->GetUrl());
    EXPECT_EQ(1, www->GetDownloadKind());
    EXPECT_EQ(2, www->GetThreadPriority());
    EXPECT_TRUE(www->IsCached()) << "no stream yet: the cached flag";
    EXPECT_EQ(3, www->GetCacheVersion());
    EXPECT_EQ(9u, www->GetCRC());
}

TEST(iPhoneWWW, BufferGrowsByHalfPlusTheChunkOrToTheKnownLength)
{
    // Each row is the current capacity, the bytes used, the incoming chunk, the announced length
    // and the capacity expected. An announced length is used only if it covers the capacity plus
    // the chunk: 101 is less than 2 + 100, so that row falls back to growth by half.
    const struct
    {
        size_t allocSize, size, n, expected, grown;
    } cases[] = {
        {2, 0, 100, 0, 103},       // 2 * 1.5 + 100
        {103, 100, 100, 0, 254},   // 103 * 1.5 + 100, truncated
        {2, 0, 100, 5000, 5000},   // a known length is allocated whole
        {2, 0, 100, 101, 103},     // a length below chunk plus capacity grows as unknown
        {2, 0, 6000, 5000, 6003},  // a server that sends more than it said
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.grown, ConnectionDelegate::GrownCapacity(c.allocSize, c.size, c.n, c.expected,
                                                             iPhoneWWW::kMaxDownloadBytes))
            << c.allocSize << " " << c.n << " " << c.expected;
    // Three quarters of the limit times 1.5 is more than the limit, so the result is cut to the
    // limit itself. In the next check 900 * 1.5 + 1 = 1351 is cut to 1000 in the same way.
    EXPECT_EQ(iPhoneWWW::kMaxDownloadBytes, ConnectionDelegate::GrownCapacity(iPhoneWWW::kMaxDownloadBytes / 4 * 3, 1,
                                                                              1, 0, iPhoneWWW::kMaxDownloadBytes));
    EXPECT_EQ(1000u, ConnectionDelegate::GrownCapacity(900, 1, 1, 0, 1000)) << "the budget caps one download";
}

TEST(iPhoneWWW, ADeclaredLengthBeyondTheBoundFailsBeforeTheBufferGrows)
{
    Tarne::TestSupport::LogCapture log;
    LoopbackHttpServer server([](const HttpRequest&) {
        HttpAnswer answer = Text("tiny");
        // With the automatic length off, the handler can announce a huge size for a body of four
        // bytes. The download fails on the announcement, so its size stays 0 and not even those
        // four bytes are kept.
        answer.sendLength = false;
        answer.headers.emplace_back("Content-Length", "99999999999");
        return answer;
    });
    CurlWebTransport transport;
    auto www = Get(transport, server.Url("/huge"));
    Drain(transport);
    EXPECT_TRUE(www->IsDone());
    EXPECT_STREQ("WWW: out of memory", www->GetError());
    EXPECT_EQ(0u, www->GetSize());
    EXPECT_TRUE(log.Contains("WWW: out of memory"));
}

namespace
{
// Sets the downloads' memory budget for one test.
class BudgetScope
{
public:
    // The budget is static and applies to all downloads, so the destructor resets it even when an
    // ASSERT leaves the test early.
    explicit BudgetScope(size_t bytes) { iPhoneWWW::SetMemoryBudget(bytes); }
    ~BudgetScope() { iPhoneWWW::SetMemoryBudget(0); }
};

// Keeps the clients of the requests started, for a test to play the connection's part.
class CapturingTransport final : public WebTransport
{
public:
    // Nothing is sent. The clients are kept in the order of creation, so clients[i] belongs to
    // downloads[i] as long as each new download is added to both.
    void Start(const WebRequest&, std::shared_ptr<WebConnectionClient> client) override
    {
        clients.push_back(std::move(client));
    }
    std::vector<std::shared_ptr<WebConnectionClient>> clients;
};

// The result is the client's answer to the transport: true to go on, false to stop the transfer.
bool Deliver(WebConnectionClient& client, size_t n)
{
    const std::string bytes(n, 'b');
    return client.DidReceiveData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}
} // namespace

TEST(iPhoneWWW, TheBudgetFailsTheNewestDownloadsFirstAndFreesTheirBuffers)
{
    Tarne::TestSupport::LogCapture log;
    BudgetScope budget(1000);
    CapturingTransport transport;
    std::vector<Download> downloads;
    for (int i = 0; i < 3; ++i)
        downloads.emplace_back(new iPhoneWWW("http://127.0.0.1/", nullptr, 0, WWWHeaders{}, false, 0, 0, &transport));
    auto& clients = transport.clients;
    for (auto& client : clients)
    {
        // A length of -1 means that none was announced, so the buffers grow by the chunk rule: 2 *
        // 1.5 + 300 = 303, and three of them make 909 of the 1000 bytes.
        ASSERT_TRUE(client->DidReceiveResponse(200, {}, -1));
        ASSERT_TRUE(Deliver(*client, 300)); // 303 bytes each
    }
    EXPECT_EQ(909u, iPhoneWWW::BufferedBytes());

    // The oldest grows to 754 bytes: the two newer ones make room, the newest first.
    EXPECT_TRUE(Deliver(*clients[0], 300));
    EXPECT_EQ(nullptr, downloads[0]->GetError());
    EXPECT_EQ(600u, downloads[0]->GetSize());
    for (int i : {1, 2})
    {
        EXPECT_TRUE(downloads[i]->IsDone());
        EXPECT_STREQ("WWW: out of memory", downloads[i]->GetError());
        EXPECT_EQ(0u, downloads[i]->GetSize());
    }
    EXPECT_EQ(754u, iPhoneWWW::BufferedBytes());
    // A failed download's transfer is stopped at its next data; its own end changes nothing.
    EXPECT_FALSE(Deliver(*clients[1], 10));
    clients[1]->DidFinishLoading();
    // The first error stays: neither a normal end nor a later connection error may replace the out
    // of memory text.
    clients[2]->DidFailWithError("connection reset");
    EXPECT_STREQ("WWW: out of memory", downloads[2]->GetError());

    // A finished download keeps its memory; a newer one that does not fit fails itself.
    clients[0]->DidFinishLoading();
    downloads.emplace_back(new iPhoneWWW("http://127.0.0.1/", nullptr, 0, WWWHeaders{}, false, 0, 0, &transport));
    ASSERT_TRUE(clients[3]->DidReceiveResponse(200, {}, -1));
    // Again 754 + 303 would be 1057. The download asking is now the newest, so it is the one that
    // fails, and the finished data of the first stays intact.
    EXPECT_FALSE(Deliver(*clients[3], 300));
    EXPECT_STREQ("WWW: out of memory", downloads[3]->GetError());
    EXPECT_EQ(nullptr, downloads[0]->GetError());
    EXPECT_EQ(std::string(600, 'b'), std::string(reinterpret_cast<const char*>(downloads[0]->GetData()), 600));

    // One download alone holds at most the budget, and a declared length beyond it fails at once.
    downloads.emplace_back(new iPhoneWWW("http://127.0.0.1/", nullptr, 0, WWWHeaders{}, false, 0, 0, &transport));
    // One byte over the budget is enough, and the answer comes with the response, before any data
    // is delivered.
    EXPECT_FALSE(clients[4]->DidReceiveResponse(200, {}, 1001));
    EXPECT_STREQ("WWW: out of memory", downloads[4]->GetError());
    EXPECT_TRUE(log.Contains("WWW: out of memory"));

    // The clients are still held by the transport at this point, so the count reaching 0 shows
    // that the buffers do not depend on them.
    downloads.clear();
    EXPECT_EQ(0u, iPhoneWWW::BufferedBytes()) << "a download's buffer goes with it";
}

TEST(iPhoneWWW, RedirectsFollowOnlyHttpAndABoundedNumberOfHops)
{
    // The two fixed targets are tested first because the last branch turns everything after
    // "/hop/" into a number, and std::stoi throws when there is none.
    LoopbackHttpServer server([](const HttpRequest& request) {
        HttpAnswer answer = Text("", 302, "Found");
        if (request.target == "/file")
            answer.headers.emplace_back("Location", "file:///etc/passwd");
        else if (request.target == "/ftp")
            answer.headers.emplace_back("Location", "ftp://127.0.0.1/");
        else if (request.target == "/hop/3")
            return Text("arrived");
        else
            answer.headers.emplace_back("Location", "/hop/" + std::to_string(std::stoi(request.target.substr(5)) + 1));
        return answer;
    });
    const struct
    {
        const char* path;
        long maxRedirects;
        bool arrives;
        size_t requests;
    } cases[] = {
        {"/hop/0", 3, true, 4},  // three hops are allowed
        {"/hop/0", 2, false, 3}, // the third is refused
        {"/hop/0", 0, false, 1},
        {"/file", 10, false, 1},
        {"/ftp", 10, false, 1},
    };
    // The server's list of requests grows over all cases, so each case compares only what was
    // added since the one before.
    size_t seen = 0;
    for (const auto& c : cases)
    {
        WebTransportSettings settings;
        settings.maxRedirects = c.maxRedirects;
        CurlWebTransport transport(nullptr, settings);
        auto www = Get(transport, server.Url(c.path));
        Drain(transport);
        EXPECT_TRUE(www->IsDone());
        const size_t requests = server.Requests().size();
        // The number of requests shows where the chain stopped. With a limit of 2 the server sees
        // /hop/0, /hop/1 and /hop/2, and the redirect to /hop/3 is not followed; a file or ftp
        // target stops it after the first request.
        EXPECT_EQ(c.requests, requests - seen) << c.path << " " << c.maxRedirects;
        seen = requests;
        if (c.arrives)
        {
            EXPECT_EQ(nullptr, www->GetError());
            EXPECT_EQ("arrived", std::string(reinterpret_cast<const char*>(www->GetData()), www->GetSize()));
        }
        else
        {
            EXPECT_NE(nullptr, www->GetError()) << c.path << " " << c.maxRedirects;
            EXPECT_EQ(0u, www->GetSize()) << c.path;
        }
    }
}

TEST(iPhoneWWW, HostileServersEndEveryDownloadWithinItsTimeoutAndTheBudget)
{
    using Clock = std::chrono::steady_clock;
    // The four endless downloads share this one mebibyte, and each of them alone would outgrow it
    // as well, so all four must end out of memory.
    constexpr size_t kBudget = 1 << 20;
    BudgetScope budget(kBudget);
    HostileHttpServer server(std::chrono::milliseconds(250)); // drips 4 bytes a second
    FullListener full;
    WebTransportSettings settings;
    // The three limits lie well apart, at 0.5, 2 and 3 seconds, so the time at which a download
    // ends tells which of them stopped it. Changing one means changing the windows in the table
    // below.
    settings.connectTimeoutMs = 500;
    settings.lowSpeedBytesPerSecond = 100;
    // The transport measures speed once a second: a window of two keeps a steady sender's first
    // second, measured before its first byte, from counting as slow.
    settings.lowSpeedSeconds = 2;
    settings.totalTimeoutMs = 3000;
    CurlWebTransport transport(nullptr, settings);

    // The timeouts' own texts are the transport's; which bound ended a download shows in when.
    const struct
    {
        std::string url;
        // Each lower bound is a tenth of a second under its timeout to allow for timer rounding.
        // The upper bounds are wide because all eight downloads run at once on one transport.
        double earliest, latest; // seconds after the start within which the download has failed
        bool outOfMemory;
    } cases[] = {
        {full.Url(), 0.4, 2.0, false},            // the connect timeout
        {server.Url("/stall"), 1.9, 4.0, false},  // low speed: no answer at all
        {server.Url("/drip"), 1.9, 4.0, false},   // low speed
        {server.Url("/steady"), 2.9, 5.0, false}, // the total timeout
        {server.Url("/endless"), 0.0, 2.0, true}, // the budget
        {server.Url("/endless"), 0.0, 2.0, true},
        {server.Url("/endless"), 0.0, 2.0, true},
        {server.Url("/endless"), 0.0, 2.0, true},
    };
    const Clock::time_point start = Clock::now();
    std::vector<Download> downloads;
    for (const auto& c : cases)
        downloads.push_back(Get(transport, c.url));
    std::vector<double> ended(downloads.size(), -1.0);
    size_t mostBuffered = 0;
    for (int turns = 0; transport.ActiveCount() > 0 && turns < 100000; ++turns)
    {
        // The second bound is on time: if a timeout does not work, the loop ends after ten seconds
        // and the checks below name the download that is still open.
        if (Clock::now() - start > std::chrono::seconds(10))
            break;
        // The short wait keeps the end times accurate, since the end of a download is noticed only
        // after a pump.
        transport.Wait(50);
        transport.Pump();
        // Sampled after each pump, so a peak in the middle of the run counts and not just the
        // amount left at the end.
        mostBuffered = std::max(mostBuffered, iPhoneWWW::BufferedBytes());
        const double now = std::chrono::duration<double>(Clock::now() - start).count();
        for (size_t i = 0; i < downloads.size(); ++i)
            if (ended[i] < 0 && downloads[i]->IsDone())
                ended[i] = now;
    }
    EXPECT_LE(mostBuffered, kBudget);
    for (size_t i = 0; i < downloads.size(); ++i)
    {
        const char* error = downloads[i]->GetError();
        ASSERT_TRUE(downloads[i]->IsDone()) << cases[i].url;
        ASSERT_NE(nullptr, error) << cases[i].url;
        EXPECT_GE(ended[i], cases[i].earliest) << cases[i].url << ": " << error;
        EXPECT_LE(ended[i], cases[i].latest) << cases[i].url << ": " << error;
        EXPECT_EQ(cases[i].outOfMemory, std::string(error) == "WWW: out of memory") << cases[i].url << ": " << error;
    }
    // The handles go first, so that Drain has only the transport's own transfers left to bring to
    // an end.
    downloads.clear();
    Drain(transport);
}

TEST(iPhoneWWW, DisposingARunningRequestStopsItAtTheNextChunk)
{
    // Both ways of giving up a running download are covered: cancelling it before the last
    // reference goes, and just letting the reference go.
    for (const bool cancelFirst : {false, true})
    {
        LoopbackHttpServer server([](const HttpRequest&) {
            HttpAnswer answer = Text(std::string(300000, 'x'));
            // The server stops after 1000 bytes until Release, which keeps the request open for
            // sure while the test disposes of it.
            answer.holdAfter = 1000;
            return answer;
        });
        CurlWebTransport transport;
        auto www = Get(transport, server.Url("/slow"));
        // Waits for the first bytes, so that the download is really in the middle of its body when
        // it is dropped.
        for (int turns = 0; www->GetSize() == 0 && turns < 100000; ++turns)
        {
            transport.Wait(1000);
            transport.Pump();
        }
        ASSERT_GT(www->GetSize(), 0u);
        if (cancelFirst)
            www->Cancel();
        // The reference has to go before the server is released. The remaining bytes then arrive
        // for a download that no longer exists, and the transfer has to end without touching it.
        www.reset();
        server.Release();
        Drain(transport);
    }
}

namespace
{
namespace Writer = Tarne::WebStreamWriter;

std::vector<Writer::PayloadFile> SampleFiles()
{
    // The values repeat every 11 bytes, so the large file compresses well, while its size still
    // makes the unpacked data arrive in many pieces.
    Writer::Bytes big(300000);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<uint8_t>((i * 31) % 11);
    return {{"CAB-level0", big}, {"CAB-small", {1, 2, 3, 4, 5}}};
}

std::string AsText(const Writer::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The bytes of one file of a memory store, gathered from its blocks.
Writer::Bytes ReadEntry(const FileStream::Entry& entry)
{
    Writer::Bytes bytes;
    // Start and end are offsets into the whole store, end excluded, so a file may begin in the
    // middle of a block and continue in the next ones.
    for (uint32_t p = entry.start; p < entry.end; ++p)
        bytes.push_back(entry.blocks[p / kFileStreamBlockSize][p % kFileStreamBlockSize]);
    return bytes;
}

class iPhoneWWWStreams : public ::testing::Test
{
protected:
    // Googletest builds a new fixture for each test, so each test gets its own cache root object,
    // and it lives until the test is over.
    TestSupport::BundleCacheRoot m_Root;
};
} // namespace

TEST_F(iPhoneWWWStreams, ADownloadedWebStreamBecomesReadyWithReadableFiles)
{
    const auto files = SampleFiles();
    Writer::StreamLayout layout; // "TarneWeb": LZMA payload
    const std::string stream = AsText(Writer::WriteWebStream(layout, Writer::BuildPayload(files)));
    for (const bool sendLength : {true, false})
    {
        LoopbackHttpServer server([&](const HttpRequest&) {
            HttpAnswer answer = Text(stream);
            answer.sendLength = sendLength;
            return answer;
        });
        CurlWebTransport transport;
        // The checksum is taken over the unpacked files, so a stream that unpacks to other content
        // would end with an error text.
        auto www = Get(transport, server.Url("/level.tarne3d"), false, 0, Writer::FilesCRC(files));
        www->SetThreadPriority(1);
        Drain(transport);
        ASSERT_NE(nullptr, www->GetWebStream());
        // Drain only brings the transfer to its end. Unpacking may still be running then, so the
        // files must not be read before this call returns.
        www->WaitForStream();
        WebStreamData& data = *www->GetWebStream();
        EXPECT_TRUE(www->IsDownloadDone());
        EXPECT_EQ("", data.GetErrorText());
        EXPECT_FALSE(www->IsCached());
        // Without a Content-Length the size comes from the stream's own header, so it is known in
        // both runs.
        EXPECT_EQ(stream.size(), www->GetExpectedSize()) << "announced, or declared by the stream";
        const std::vector<FileStream::Entry> directory = data.GetFileStream()->CopyDirectory();
        ASSERT_EQ(files.size(), directory.size());
        for (size_t i = 0; i < files.size(); ++i)
        {
            EXPECT_EQ(files[i].name, directory[i].name);
            EXPECT_EQ(files[i].data, ReadEntry(directory[i])) << files[i].name;
        }
    }
}

TEST_F(iPhoneWWWStreams, ACachedDownloadLandsInTheBundleCacheFolder)
{
    const auto files = SampleFiles();
    for (const bool compressed : {true, false})
    {
        Writer::StreamLayout layout;
        layout.compressed = compressed;
        const std::string stream = AsText(Writer::WriteWebStream(layout, Writer::BuildPayload(files)));
        LoopbackHttpServer server([&](const HttpRequest&) { return Text(stream); });
        CurlWebTransport transport;
        // Credentials leave the URL before it names the cache entry.
        const std::string path = compressed ? "/lzma/bundle.tarne3d" : "/raw/bundle.tarne3d";
        const std::string url = server.Url(path);
        // The request carries credentials, but the entry folder is looked up below with the plain
        // URL and version 5. The entry is found only if the user and password were removed before
        // the cache name was made.
        auto www = Get(transport, "http://u:p@127.0.0.1:" + std::to_string(server.Port()) + path, true, 5,
                       Writer::FilesCRC(files));
        Drain(transport);
        ASSERT_NE(nullptr, www->GetWebStream());
        www->WaitForStream();
        EXPECT_TRUE(www->IsDownloadDone());
        EXPECT_EQ("", www->GetWebStream()->GetErrorText());
        EXPECT_TRUE(www->IsCached());

        const std::string entry = m_Root.EntryFolder(url, 5);
        int64_t time = 0;
        std::vector<std::string> names;
        // The entry's info lists the files in the order of the payload. Each file is then read
        // back from disk and compared byte for byte, for packed and raw streams alike.
        ASSERT_TRUE(ReadCacheEntryInfo(entry, time, names)) << entry;
        EXPECT_EQ((std::vector<std::string>{"CAB-level0", "CAB-small"}), names);
        for (const auto& file : files)
        {
            std::string text;
            ASSERT_TRUE(ReadStringFromFile(text, entry + "/" + file.name));
            EXPECT_EQ(AsText(file.data), text);
        }
    }
}

TEST_F(iPhoneWWWStreams, AStreamWhoseDownloadBreaksOffEndsFailedInsteadOfWaiting)
{
    const auto files = SampleFiles();
    const std::string stream = AsText(Writer::WriteWebStream(Writer::StreamLayout{}, Writer::BuildPayload(files)));
    LoopbackHttpServer server([&](const HttpRequest&) {
        // Promises the whole stream, sends a third of it and closes.
        HttpAnswer answer = Text(stream.substr(0, stream.size() / 3));
        // The automatic length would match the shortened body and make the answer look complete,
        // so it is switched off and the full size is announced by hand.
        answer.sendLength = false;
        answer.headers.emplace_back("Content-Length", std::to_string(stream.size()));
        return answer;
    });
    CurlWebTransport transport;
    auto www = Get(transport, server.Url("/cut.tarne3d"));
    Drain(transport);
    EXPECT_TRUE(www->IsFinished());
    EXPECT_NE(nullptr, www->GetError());
    ASSERT_NE(nullptr, www->GetWebStream());
    // The stream has only a third of its bytes and the rest will never come. The failed download
    // has to tell it so, or this call would wait forever.
    www->WaitForStream();
    EXPECT_TRUE(www->IsDownloadDone());
    EXPECT_TRUE(www->GetWebStream()->IsFailed());
}
