// What the managed service tests need of the process around them: a headless host with the
// in-process services (web transport over libcurl, notification scheduler, movie player, game
// centre), a loopback HTTP server on 127.0.0.1, and the pumps the player's frame would run.
// Bound as internal calls of the classes in namespace TarneEngine.TestSupport, which the host
// does not run as tests.
#include "Tests/ManagedApi/ServiceTestSupport.h"

#include "Classes/GameCenter.h"
#include "Classes/MoviePlayback.h"
#include "Classes/Host/CurlWebTransport.h"
#include "Classes/Host/HeadlessHost.h"
#include "Classes/Host/InProcessServices.h"
#include "Classes/Host/InProcessGameCenter.h"
#include "Classes/Notifications.h"
#include "Runtime/Misc/WebStreamData.h"
#include "Runtime/Scripting/ScriptingByteArray.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/ImageCodec.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Runtime/Utilities/WWW.h"
#include "Tests/Classes/LoopbackHttpServer.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/object.h>

#include <cstring>
#include <memory>

namespace Tarne::TestSupport
{
namespace
{
using TarneTest::HttpAnswer;
using TarneTest::HttpRequest;
using TarneTest::LoopbackHttpServer;

// Everything the support calls share. The web transport is held here as well as by the host,
// because the pumps need its concrete type; the host is owned here alone.
struct Services
{
    std::unique_ptr<HeadlessHost> host;
    std::shared_ptr<CurlWebTransport> web;
    std::unique_ptr<LoopbackHttpServer> server;
};

// Filled by RegisterServiceTestSupport and emptied by ShutDownServiceTestSupport. Most functions
// below dereference its pointers unchecked, so they may run just between those two calls.
Services s_Services;

HttpAnswer Answer(int status, const std::string& reason, const std::string& body)
{
    HttpAnswer answer;
    answer.status = status;
    answer.reason = reason;
    answer.body = body;
    return answer;
}

// Paths of the loopback server; the query is ignored.
HttpAnswer Serve(const HttpRequest& request)
{
    // Without a question mark find gives npos, and substr then keeps the whole target. "/echo?x=1"
    // and "/echo" both become "/echo".
    const std::string path = request.target.substr(0, request.target.find('?'));
    if (path == "/hello")
    {
        HttpAnswer answer = Answer(200, "OK", "hello");
        answer.headers.emplace_back("X-Kind", "test");
        answer.headers.emplace_back("Content-Type", "text/plain");
        return answer;
    }
    if (path == "/latin1")
    {
        // Three bytes, with 0xE9 being e-acute in ISO-8859-1. They are not valid UTF-8, so the
        // text comes out right only if the charset is honoured. The header spells the parameter
        // with a capital, quotes its value and adds another parameter after it, which a simple
        // search for "charset=" would trip over.
        HttpAnswer answer = Answer(200, "OK", "\xE9t\xE9");
        answer.headers.emplace_back("Content-Type", "text/plain; Charset=\"ISO-8859-1\"; format=flowed");
        return answer;
    }
    if (path == "/unknown-charset")
    {
        // The same word as five bytes of UTF-8, under a charset name that no decoder knows, so a
        // test can see what the client falls back to.
        HttpAnswer answer = Answer(200, "OK", "\xC3\xA9t\xC3\xA9");
        answer.headers.emplace_back("Content-Type", "text/plain; charset=no-such-set");
        return answer;
    }
    // The body comes back byte for byte, so a test can compare what it posted with what it
    // downloads.
    if (path == "/echo")
        return Answer(200, "OK", request.body);
    // A 37 x 21 PNG.
    if (path == "/picture.png")
    {
        // The pixels are not set here; the picture serves for its size. Unequal sides that are not
        // powers of two show up swapped or rounded dimensions.
        Image picture(37, 21, kTexFormatRGBA32);
        std::vector<uint8_t> png;
        EncodeImageToPNG(picture.GetView(), png);
        return Answer(200, "OK", std::string(png.begin(), png.end()));
    }
    if (path == "/private")
    {
        // Header names are looked up in lower case, however the client spelled them.
        const auto auth = request.headers.find("authorization");
        // "Basic " + base64("player:s3cret")
        if (auth != request.headers.end() && auth->second == "Basic cGxheWVyOnMzY3JldA==")
            return Answer(200, "OK", "welcome");
        // Missing and wrong credentials get the same answer, with the challenge header that HTTP
        // expects beside a 401.
        HttpAnswer answer = Answer(401, "Unauthorized", "who?");
        answer.headers.emplace_back("WWW-Authenticate", "Basic realm=\"tarne\"");
        return answer;
    }
    return Answer(404, "Not Found", "nothing here");
}

void ResetGameCenter()
{
    // The game centre's own state is cleared before a new service takes its place, so results of
    // an earlier test do not carry over.
    ResetGameCenterForTests();
    // The callback keeps this plain pointer, so the host must outlive the calls queued through it.
    // A delay of 0.0 still sends the completion through the host's queue instead of running it
    // inside the request, so a test sees it after running frames.
    HeadlessHost* host = s_Services.host.get();
    s_Services.host->Services().gameCenter = std::make_shared<InProcessGameCenter>(
        [host](std::function<void()> fn) { host->PerformAfterDelay(std::move(fn), 0.0); }, "Hero", "G:1");
}

// ---- TarneEngine.TestSupport.LoopbackWeb
MonoString* LoopbackWeb_Url(MonoString* path)
{
    // The server chose its own port, so tests ask for the full address instead of building one.
    return MonoStringNew(s_Services.server->Url(ManagedStringArg{path}.ToUtf8()));
}

// One turn of the transport, waiting at most timeoutMs for a socket, then the frame's web-stream
// step (a downloaded bundle's stream is made ready there); true while requests are still running.
MonoBoolean LoopbackWeb_Pump(int timeoutMs)
{
    ReleaseDownloadsFromOtherThreads();
    // Waiting comes before pumping so that data which arrives during the wait is handled in this
    // same call. The stream step follows, since it works on what the pump has just delivered.
    s_Services.web->Wait(timeoutMs);
    s_Services.web->Pump();
    WebStreamData::UpdateAll();
    // Counted last, so a request that finishes in this turn no longer counts as running. A test
    // can loop on the result until it is false.
    return s_Services.web->ActiveCount() > 0 ? 1 : 0;
}

int LoopbackWeb_RunningRequests()
{
    return static_cast<int>(s_Services.web->ActiveCount());
}

int LoopbackWeb_RequestCount()
{
    // Counts what reached the server, as opposed to RunningRequests, which asks the client's
    // transport.
    return static_cast<int>(s_Services.server->Requests().size());
}

// Of the request with that index (negative: from the end).
const HttpRequest* Request(int index)
{
    // The static copy keeps the returned pointer valid after the function returns. The next call
    // overwrites it, so a caller must finish with one request before asking for another.
    static std::vector<HttpRequest> requests;
    requests = s_Services.server->Requests();
    // With three requests, -1 becomes 2, the latest, while -4 becomes -1 and gives null like any
    // index out of range.
    if (index < 0)
        index += static_cast<int>(requests.size());
    if (index < 0 || index >= static_cast<int>(requests.size()))
        return nullptr;
    return &requests[static_cast<size_t>(index)];
}

MonoString* LoopbackWeb_RequestLine(int index)
{
    const HttpRequest* request = Request(index);
    // Has the form "GET /hello?x=1"; the query is kept here, although Serve ignores it.
    return request != nullptr ? MonoStringNew(request->method + " " + request->target) : nullptr;
}

// Null when the request had no such header; name in lower case.
MonoString* LoopbackWeb_RequestHeader(int index, MonoString* name)
{
    const HttpRequest* request = Request(index);
    if (request == nullptr)
        return nullptr;
    const auto it = request->headers.find(ManagedStringArg{name}.ToUtf8());
    return it != request->headers.end() ? MonoStringNew(it->second) : nullptr;
}

MonoArray* LoopbackWeb_RequestBody(int index)
{
    const HttpRequest* request = Request(index);
    // Null means that there is no such request, not that its body was empty.
    if (request == nullptr)
        return nullptr;
    // The length is passed along, so zero bytes inside a body do not cut it short.
    return NewScriptingByteArray(request->body.data(), request->body.size());
}

// ---- TarneEngine.TestSupport.ReceivedNotifications: what the platform handed over, which
// scripts cannot read back.
const HostLocalNotification* Received(int index)
{
    // Points into the host's own list, so the result holds just until that list changes. Unlike
    // Request, a negative index does not count from the end and gives null.
    const std::vector<HostLocalNotification>& received = GetLocalNotifications();
    return index >= 0 && index < static_cast<int>(received.size()) ? &received[static_cast<size_t>(index)] : nullptr;
}

MonoString* ReceivedNotifications_AlertBody(int index)
{
    const HostLocalNotification* notification = Received(index);
    // Null covers two cases: no notification at that index, and one that carries no alert text.
    return notification != nullptr && notification->alertBody ? MonoStringNew(*notification->alertBody) : nullptr;
}

MonoString* ReceivedNotifications_SoundName(int index)
{
    const HostLocalNotification* notification = Received(index);
    return notification != nullptr && notification->soundName ? MonoStringNew(*notification->soundName) : nullptr;
}

int ReceivedNotifications_BadgeNumber(int index)
{
    const HostLocalNotification* notification = Received(index);
    // -1 marks a missing notification, since 0 is an ordinary badge number.
    return notification != nullptr ? notification->applicationIconBadgeNumber : -1;
}

double ReceivedNotifications_FireDate(int index)
{
    const HostLocalNotification* notification = Received(index);
    return notification != nullptr ? notification->fireDate : -1.0;
}

// ---- TarneEngine.TestSupport.Movies: what the host's movie player was last asked to show.
InProcessMoviePlayer& MoviePlayer()
{
    // The cast is unchecked and relies on RegisterServiceTestSupport having installed an
    // InProcessMoviePlayer. Installing another kind of player there would break the functions
    // below.
    return static_cast<InProcessMoviePlayer&>(*s_Services.host->Services().movies);
}

MonoString* Movies_LastLocation()
{
    return MonoStringNew(MoviePlayer().LastMovie().location);
}

float Movies_LastColor(int channel)
{
    // Four channels, 0 to 3. Any other index gives -1, which lies outside the usual 0 to 1 colour
    // range.
    return channel >= 0 && channel < 4 ? MoviePlayer().LastMovie().backgroundColor[channel] : -1.0f;
}

int Movies_LastControlStyle()
{
    return MoviePlayer().LastMovie().controlStyle;
}

MonoBoolean Movies_IsPlaying()
{
    // Asks the engine's playback layer, not the player object that the other readings use.
    return IsMoviePlaying() ? 1 : 0;
}

// ---- TarneEngine.TestSupport.MainLoop
// Runs the host for that many frames; each frame drains the game centre's queue as the
// player's frame does. Deferred calls (completions, notification deliveries) run between them
// on the host's virtual clock, 1/60 s per frame.
void MainLoop_RunFrames(int frames)
{
    // Lives on the stack for the length of Run, which is why the frame callback may capture this.
    class Delegate final : public HostDelegate
    {
    public:
        HeadlessHost* host = nullptr;
        int frames = 0;
        int ticked = 0;
        void DidFinishLaunching() override
        {
            // Frames start once the host reports its launch. With frames at 3, ticked goes 1, 2, 3
            // and the third tick stops the host, which lets Run return.
            host->StartFrameSource([this]() {
                RunGameCenterCallbacks();
                if (++ticked >= frames)
                    host->Stop(0);
            }, 1);
        }
        void OnLifecycleEvent(HostLifecycleEvent) override {}
        void OnInputEvent(const HostInputEvent&) override {}
    } delegate;
    delegate.host = s_Services.host.get();
    delegate.frames = frames;
    // The count is checked after a frame has run, so a request for 0 frames would still run one
    // without this test.
    if (frames > 0)
        s_Services.host->Run(delegate);
}

void MainLoop_ResetServices()
{
    // Clears the notifications kept on the engine's side, then those still scheduled with the
    // host's service, so that none from an earlier test arrives in a later one.
    ResetNotificationsForTests();
    s_Services.host->Services().notifications->CancelAllLocal();
    ResetGameCenter();
}
} // namespace

void RegisterServiceTestSupport()
{
    // The host comes first because the notification, movie and game centre services are built
    // around it. ResetGameCenter also dereferences it.
    s_Services.host = std::make_unique<HeadlessHost>();
    s_Services.web = std::make_shared<CurlWebTransport>();
    // The host shares the transport, so requests made through the engine are the ones LoopbackWeb
    // pumps.
    s_Services.host->Services().web = s_Services.web;
    s_Services.host->Services().notifications = std::make_shared<InProcessNotifications>(*s_Services.host);
    s_Services.host->Services().movies = std::make_shared<InProcessMoviePlayer>(*s_Services.host);
    ResetGameCenter();
    s_Services.server = std::make_unique<LoopbackHttpServer>(&Serve);

    // Mono binds by these names, and the casts drop the parameter types. A changed signature here
    // is not caught by the compiler and must be matched in the managed declaration.
    const struct
    {
        const char* name;
        const void* function;
    } calls[] = {
        {"TarneEngine.TestSupport.LoopbackWeb::Url", reinterpret_cast<const void*>(&LoopbackWeb_Url)},
        {"TarneEngine.TestSupport.LoopbackWeb::Pump", reinterpret_cast<const void*>(&LoopbackWeb_Pump)},
        {"TarneEngine.TestSupport.LoopbackWeb::RunningRequests", reinterpret_cast<const void*>(&LoopbackWeb_RunningRequests)},
        {"TarneEngine.TestSupport.LoopbackWeb::RequestCount", reinterpret_cast<const void*>(&LoopbackWeb_RequestCount)},
        {"TarneEngine.TestSupport.LoopbackWeb::RequestLine", reinterpret_cast<const void*>(&LoopbackWeb_RequestLine)},
        {"TarneEngine.TestSupport.LoopbackWeb::RequestHeader", reinterpret_cast<const void*>(&LoopbackWeb_RequestHeader)},
        {"TarneEngine.TestSupport.LoopbackWeb::RequestBody", reinterpret_cast<const void*>(&LoopbackWeb_RequestBody)},
        {"TarneEngine.TestSupport.ReceivedNotifications::AlertBody", reinterpret_cast<const void*>(&ReceivedNotifications_AlertBody)},
        {"TarneEngine.TestSupport.ReceivedNotifications::SoundName", reinterpret_cast<const void*>(&ReceivedNotifications_SoundName)},
        {"TarneEngine.TestSupport.ReceivedNotifications::BadgeNumber", reinterpret_cast<const void*>(&ReceivedNotifications_BadgeNumber)},
        {"TarneEngine.TestSupport.ReceivedNotifications::FireDate", reinterpret_cast<const void*>(&ReceivedNotifications_FireDate)},
        {"TarneEngine.TestSupport.Movies::LastLocation", reinterpret_cast<const void*>(&Movies_LastLocation)},
        {"TarneEngine.TestSupport.Movies::LastColor", reinterpret_cast<const void*>(&Movies_LastColor)},
        {"TarneEngine.TestSupport.Movies::LastControlStyle", reinterpret_cast<const void*>(&Movies_LastControlStyle)},
        {"TarneEngine.TestSupport.Movies::IsPlaying", reinterpret_cast<const void*>(&Movies_IsPlaying)},
        {"TarneEngine.TestSupport.MainLoop::RunFrames", reinterpret_cast<const void*>(&MainLoop_RunFrames)},
        {"TarneEngine.TestSupport.MainLoop::ResetServices", reinterpret_cast<const void*>(&MainLoop_ResetServices)},
    };
    // The names are string literals and the targets are plain functions, so both stay valid after
    // this local table is gone.
    for (const auto& call : calls)
        mono_add_internal_call(call.name, call.function);
}

void ShutDownServiceTestSupport()
{
    // The server goes first, so no new answers are produced during the teardown. The host follows,
    // and the transport's reference is dropped last, so the transport outlives the host that uses
    // it. After this the support calls have nothing to work on until registration runs again.
    s_Services.server.reset();
    s_Services.host.reset();
    s_Services.web.reset();
}
} // namespace Tarne::TestSupport
