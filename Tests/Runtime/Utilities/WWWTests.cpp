/*
 * Drives the shared download logic of WWW with hand-delivered bytes and checks what reaches the
 * stream and the delayed-call list behind it. The kHooks table records everything in one World,
 * which the fixture publishes through s_World for the length of a test. A test pushes bytes
 * through ScriptedDownload, which calls FeedStream; once the header is complete a FakeStream
 * appears, and the test sets its flags in place of a worker. Waits become entries in World::calls
 * and advance when the test calls Update. TearDown then demands that stream references are back at
 * zero.
 */
#include "Runtime/Utilities/WWW.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace Tarne
{
namespace
{
// ---- doubles of the later subsystems behind WWWHooks

// "STREAM|" followed by 4 header bytes is a complete header; any prefix of it asks for more.
constexpr const char* kHeader = "STREAM|hdr!";

// Takes the place of WebStreamData, which the hooks cast to and from. Some fields record what the
// hooks were passed, others are answers the test sets. It starts with no references, and dropping
// to zero does not delete it, so a test may still read it after its download is gone.
struct FakeStream
{
    std::string cacheUrl; // "(none)" for null
    int cacheVersion = 0;
    uint32_t crc = 0;
    int references = 0;
    // Starts at a value no test sets, so an expected 4 or 1 can only have come through the
    // priority hook.
    int priority = -1;
    std::string fed;
    bool gotLast = false;
    bool ready = false;
    bool failed = false;
    bool cached = false;
    uint32_t size = 0;
};

// One scheduled call with the arguments it was given. The owner is kept as an id, not a pointer,
// so that Update can still look for it after the owner has gone.
struct PendingCall
{
    WWWHooks::DelayedCall call;
    int instanceID;
    void* userData;
    WWWHooks::DelayedCleanup cleanup;
    int mode;
    float repeatRate;
};

// The state behind the hooks. Clearing hasManager makes scheduling fail, and an owner counts as
// alive while its id is in liveObjects.
struct World
{
    std::vector<FakeStream*> streams;
    int headerTests = 0;
    bool hasManager = true;
    std::vector<PendingCall> calls;
    std::vector<int> liveObjects;
};
// The hook lambdas capture nothing, so they reach the running test's World through this pointer.
// It is null between tests, and a hook that uses it then would crash.
World* s_World = nullptr;

// Casting const away is allowed here because the fakes are created as non-const objects; the query
// hooks receive them through a const pointer.
FakeStream* AsFake(const WebStreamData* stream) { return reinterpret_cast<FakeStream*>(const_cast<WebStreamData*>(stream)); }
// Objects are only compared and named by id here: an object is the address of its id.
Object* AsObject(int& id) { return reinterpret_cast<Object*>(&id); }

// Judges the bytes against the 11 characters of kHeader. "STR" matches the first 3, so more bytes
// are needed; "<html>" differs and is no stream; "STREAM|hdr!payload" is complete, because what
// follows the header is not compared.
WWWHooks::StreamHeaderTest TestHeader(const uint8_t* data, size_t size)
{
    ++s_World->headerTests;
    const std::string have(reinterpret_cast<const char*>(data), size);
    const std::string header = kHeader;
    if (have.size() >= header.size())
        return have.compare(0, header.size(), header) == 0 ? WWWHooks::kStreamHeaderComplete : WWWHooks::kNotAStream;
    // With fewer bytes than the header, only that many characters are compared. Empty input
    // therefore matches and asks for more.
    return header.compare(0, have.size(), have) == 0 ? WWWHooks::kStreamHeaderNeedsMoreBytes : WWWHooks::kNotAStream;
}

// The entries are matched by position. The ready, failed and cached lambdas look alike to the
// compiler, as do the two that count references, so swapping them would still build and quietly
// change their meaning.
const WWWHooks kHooks = {
    &TestHeader,
    [](const char* url, int version, uint32_t crc) {
        auto* stream = new FakeStream;
        // A std::string must not be built from null, and the marker lets a test tell a missing URL
        // from a given one.
        stream->cacheUrl = url != nullptr ? url : "(none)";
        stream->cacheVersion = version;
        stream->crc = crc;
        s_World->streams.push_back(stream);
        return reinterpret_cast<WebStreamData*>(stream);
    },
    [](WebStreamData* stream) { ++AsFake(stream)->references; },
    [](WebStreamData* stream) { --AsFake(stream)->references; },
    [](WebStreamData* stream, const uint8_t* data, size_t size, bool isLast) {
        // The bytes add up over all feeds, so a repeated or skipped byte shows in the text, while
        // gotLast reflects the latest feed alone.
        AsFake(stream)->fed.append(reinterpret_cast<const char*>(data), size);
        AsFake(stream)->gotLast = isLast;
    },
    [](const WebStreamData* stream) { return AsFake(stream)->ready; },
    [](const WebStreamData* stream) { return AsFake(stream)->failed; },
    [](const WebStreamData* stream) { return AsFake(stream)->cached; },
    [](const WebStreamData* stream) { return AsFake(stream)->size; },
    [](WebStreamData* stream, int priority) { AsFake(stream)->priority = priority; },
    [](WWWHooks::DelayedCall call, Object* object, float delay, void* userData, float repeatRate,
       WWWHooks::DelayedCleanup cleanup, int mode) {
        EXPECT_EQ(0.0f, delay);
        if (!s_World->hasManager)
            return false;
        // The owner's id is read through the object pointer at once, so scheduling needs a real
        // owner; null is handled in the id hook further down, which answers 0.
        s_World->calls.push_back({call, *reinterpret_cast<int*>(object), userData, cleanup, mode, repeatRate});
        return true;
    },
    [](int instanceID, WWWHooks::DelayedCall call, WWWHooks::DelayedCallMatch match, void* userData) {
        // Matching calls leave the list before their clean-ups run. A clean-up that changed the
        // list inside the loop would invalidate the iterator.
        std::vector<PendingCall> cancelled;
        for (auto it = s_World->calls.begin(); it != s_World->calls.end();)
        {
            // Owner, function and user data must all agree. Without the match on user data, one
            // wait's end would also cancel another wait of the same owner.
            if (it->instanceID == instanceID && it->call == call && match(it->userData, userData))
            {
                cancelled.push_back(*it);
                it = s_World->calls.erase(it);
            }
            else
                ++it;
        }
        for (const PendingCall& c : cancelled)
            c.cleanup(c.userData);
    },
    [](const Object* object) { return object != nullptr ? *reinterpret_cast<const int*>(object) : 0; },
};

// A platform download whose bytes the test delivers by hand.
class ScriptedDownload final : public WWW
{
public:
    // The optional flag is set by the destructor, which lets a test see the deletion without
    // touching the freed object.
    ScriptedDownload(bool cached, int version, uint32_t crc, bool* deleted = nullptr)
        : WWW(kHooks, cached, version, crc), m_Deleted(deleted)
    {
    }

    void Deliver(const std::string& bytes)
    {
        // The bytes are stored first, since FeedStream takes none and has to find them through the
        // accessors. Earlier bytes are kept, and appending may move the storage, so a pointer from
        // GetData is good only until the next delivery.
        m_Bytes += bytes;
        FeedStream(false);
    }
    void End()
    {
        // Set before the last feed, so code that asks during that feed already sees the download
        // as finished.
        m_Finished = true;
        FeedStream(true);
    }

    const uint8_t* GetData() const override { return reinterpret_cast<const uint8_t*>(m_Bytes.data()); }
    const uint8_t* GetBuffer() const override
    {
        EXPECT_TRUE(m_Locked) << "the buffer is read under its lock";
        return GetData();
    }
    size_t GetSize() const override { return m_Bytes.size(); }
    size_t GetPartialSize() const override { return m_Bytes.size(); }
    double GetETA() const override { return 0.0; }
    void LockPartialData() override { m_Locked = true; }
    void UnlockPartialData() override { m_Locked = false; }
    void Cancel() override {}
    float GetProgress() const override { return 0.0f; }
    float GetUploadProgress() const override { return 1.0f; }
    const char* GetError() const override { return nullptr; }
    const char* GetUrl() const override { return "http://host/bundle"; }
    bool IsDone() const override { return m_Finished; }
    // The stream's worker, done when waited for.
    void WaitForStream() override
    {
        // Counts the waits, and makes the stream ready on the spot so that a poll can go on right
        // after waiting.
        ++streamWaits;
        if (GetWebStream() != nullptr)
            AsFake(GetWebStream())->ready = true;
    }
    int streamWaits = 0;
    int GetDownloadKind() const override { return 1; }
    bool IsFinished() const override { return m_Finished; }
    size_t GetExpectedSize() const override { return GetStreamSize(); }

private:
    // Private, so a test can neither delete a download nor put one on the stack; it has to go
    // through the reference count.
    ~ScriptedDownload() override
    {
        if (m_Deleted != nullptr)
            *m_Deleted = true;
    }

    std::string m_Bytes;
    bool m_Finished = false;
    bool m_Locked = false;
    bool* m_Deleted;
};

// Publishes a fresh World for each test, as GoogleTest builds a new fixture object every time.
class Downloads : public ::testing::Test
{
protected:
    void SetUp() override { s_World = &world; }
    void TearDown() override
    {
        for (FakeStream* stream : world.streams)
        {
            // Checked before the delete. By now a test must have released its downloads, because a
            // living one would still hold its stream.
            EXPECT_EQ(0, stream->references) << "every stream reference is given back";
            delete stream;
        }
        s_World = nullptr;
    }
    // Runs every pending call once, as one update of the delayed-call manager does; calls of
    // owners that are gone are dropped with their clean-up.
    void Update()
    {
        // Works on a copy because a call may add or remove entries. Calls added during the pass
        // wait for the next Update. A call that has run stays listed until it is cancelled, which
        // is how a poll repeats.
        const std::vector<PendingCall> due = world.calls;
        for (const PendingCall& c : due)
        {
            // An earlier call of the same pass may have cancelled this one, and its user data
            // would then already be cleaned up. The user data pointer serves as the identity of a
            // call.
            const bool stillPending = std::any_of(world.calls.begin(), world.calls.end(),
                                                  [&](const PendingCall& p) { return p.userData == c.userData; });
            if (!stillPending)
                continue;
            int* owner = nullptr;
            for (int& id : world.liveObjects)
                if (id == c.instanceID)
                    owner = &id;
            if (owner == nullptr)
            {
                // The entry leaves the list before its clean-up, so the freed user data cannot be
                // found there again.
                std::erase_if(world.calls, [&](const PendingCall& p) { return p.userData == c.userData; });
                c.cleanup(c.userData);
                continue;
            }
            c.call(AsObject(*owner), c.userData);
        }
    }
    World world;
};

using ProgressiveStreams = Downloads;

TEST_F(Downloads, AFirstDeliveryThatIsNoStreamHeaderIsTestedOnceAndStaysPlain)
{
    WWWReference<ScriptedDownload> download(new ScriptedDownload(false, 0, 0));
    download->Deliver("<html>");
    // The stored bytes now begin with "<html>", so a second test would refuse them as well. The
    // count of 1 is what shows that the first refusal is final.
    download->Deliver("STREAM|hdr! later bytes do not count");
    EXPECT_EQ(1, world.headerTests);
    EXPECT_EQ(nullptr, download->GetWebStream());
    EXPECT_FALSE(download->IsDownloadDone());
    download->End();
    EXPECT_EQ(1, world.headerTests);
    EXPECT_TRUE(download->IsDownloadDone()) << "a plain download is done when the platform has finished";
    EXPECT_EQ(0u, download->GetStreamSize());
}

// A stream that is ready after its first levels is not done while bytes of later files still
// arrive (its bundle would lack them); a stream that failed is done at once, so that a waiting
// script resumes and reads the error.
TEST_F(Downloads, AStreamIsDoneWhenItFailedOrWhenItIsReadyAndTheDownloadHasFinished)
{
    struct Case
    {
        bool ready;
        bool failed;
        bool ended;
        bool done;
    };
    // Read as ready, failed, ended, done. In the last row the failure decides although the bytes
    // have not ended; in the third the bytes have ended but the stream still has work.
    for (const Case c : {Case{true, false, false, false}, Case{true, false, true, true}, Case{false, false, true, false},
                         Case{true, true, false, true}})
    {
        WWWReference<ScriptedDownload> download(new ScriptedDownload(false, 0, 0));
        download->Deliver("STREAM|hdr!payload");
        ASSERT_NE(nullptr, download->GetWebStream());
        AsFake(download->GetWebStream())->ready = c.ready;
        AsFake(download->GetWebStream())->failed = c.failed;
        if (c.ended)
            download->End();
        EXPECT_EQ(c.done, download->IsDownloadDone()) << c.ready << c.failed << c.ended;
    }
}

// Scripts see a stream done once it is ready (its first levels in) while the download still runs;
// its bundle waits for the whole download.
TEST_F(ProgressiveStreams, ScriptsSeeAReadyStreamDoneWhileTheDownloadRuns)
{
    struct Case
    {
        bool ready;
        bool failed;
        bool ended;
        bool doneForScripts;
    };
    // The first row is where this answer differs from IsDownloadDone, which stays false until the
    // bytes end. The fourth shows that the end of the bytes is not enough while a stream exists
    // and is not ready.
    for (const Case c : {Case{true, false, false, true}, Case{false, false, false, false}, Case{false, true, false, true},
                         Case{false, false, true, false}, Case{true, false, true, true}})
    {
        WWWReference<ScriptedDownload> download(new ScriptedDownload(false, 0, 0));
        download->Deliver("STREAM|hdr!payload");
        ASSERT_NE(nullptr, download->GetWebStream());
        AsFake(download->GetWebStream())->ready = c.ready;
        AsFake(download->GetWebStream())->failed = c.failed;
        if (c.ended)
            download->End();
        EXPECT_EQ(c.doneForScripts, download->IsDoneForScripts()) << c.ready << c.failed << c.ended;
    }
    // Without a stream: the download's own end.
    WWWReference<ScriptedDownload> plain(new ScriptedDownload(false, 0, 0));
    plain->Deliver("plain bytes");
    EXPECT_FALSE(plain->IsDoneForScripts());
    plain->End();
    EXPECT_TRUE(plain->IsDoneForScripts());
}

TEST_F(Downloads, AHeaderSplitOverTwoDeliveriesMakesTheStreamOnTheSecondWithAllBytes)
{
    struct Case
    {
        bool cached;
        const char* cacheUrl;
        int cacheVersion;
    };
    // Both downloads are built with version 7. The uncached one must hand the stream a null URL
    // and version 0, the cached one its URL and 7; the checksum is passed on in both cases.
    for (const Case c : {Case{false, "(none)", 0}, Case{true, "http://host/bundle", 7}})
    {
        // Both rounds share one World, so the counter starts again here.
        world.headerTests = 0;
        WWWReference<ScriptedDownload> download(new ScriptedDownload(c.cached, 7, 0xabcd));
        download->SetThreadPriority(4);
        download->Deliver("STR");
        EXPECT_EQ(nullptr, download->GetWebStream());
        // The 3 bytes held back and these 17 reach the stream together in one text, so nothing of
        // the header is lost by the split.
        download->Deliver("EAM|hdr!payload-1");
        ASSERT_NE(nullptr, download->GetWebStream());
        FakeStream& stream = *AsFake(download->GetWebStream());
        EXPECT_EQ(c.cacheUrl, stream.cacheUrl);
        EXPECT_EQ(c.cacheVersion, stream.cacheVersion);
        EXPECT_EQ(0xabcdu, stream.crc);
        EXPECT_EQ(4, stream.priority) << "the priority set before the stream reaches its worker";
        EXPECT_EQ(1, stream.references);
        EXPECT_EQ("STREAM|hdr!payload-1", stream.fed);

        download->Deliver("+2");
        EXPECT_EQ("STREAM|hdr!payload-1+2", stream.fed) << "only the new bytes follow";
        EXPECT_FALSE(stream.gotLast);
        download->SetThreadPriority(1);
        EXPECT_EQ(1, stream.priority);

        // With a stream, completion, size and caching are the stream's.
        download->End();
        EXPECT_TRUE(stream.gotLast);
        // One test for "STR" and one for the completed header. With the stream in place, neither
        // "+2" nor the end is tested again.
        EXPECT_EQ(2, world.headerTests);
        // All bytes are in, but the stream has not become ready, so the download is still running
        // for its callers.
        EXPECT_FALSE(download->IsDownloadDone());
        stream.ready = true;
        EXPECT_TRUE(download->IsDownloadDone());
        stream.size = 5000;
        EXPECT_EQ(5000u, download->GetExpectedSize());
        // Expected in the round with caching requested too: the stream's own answer counts, not
        // the constructor argument.
        EXPECT_FALSE(download->IsCached()) << "a stream that fell back to memory is not cached";
        stream.cached = true;
        EXPECT_TRUE(download->IsCached());
    }
}

TEST_F(Downloads, RemainingTimeFollowsTheRateSinceTheStart)
{
    // The rate is done / elapsed, with at least 0.1 s taken as elapsed. At no elapsed time 1000
    // bytes give 10000 bytes/s, and the 3000 left take 0.3 s. With 5000 of 4000 the result is held
    // at 0 instead of turning negative.
    const struct
    {
        size_t done, expected;
        double start, now, seconds;
    } cases[] = {
        {1000, 4000, 10.0, 12.0, 6.0},     // 500 bytes/s, 3000 left
        {1000, 4000, 12.0, 12.0, 0.3},     // no time elapsed: taken over 0.1 s
        {1000, 4000, 13.0, 12.0, 0.3},     // a start in the future too
        {5000, 4000, 10.0, 12.0, 0.0},     // more than announced: nothing left
        {4000, 4000, 10.0, 12.0, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(c.seconds, WWW::EstimateRemainingTimeAt(c.done, c.expected, c.start, c.now)) << c.done;
    // With nothing received there is no rate, so the answer is infinity. That includes 0 of 0,
    // where a plain division would give NaN.
    EXPECT_TRUE(std::isinf(WWW::EstimateRemainingTimeAt(0, 4000, 10.0, 12.0)));
    EXPECT_TRUE(std::isinf(WWW::EstimateRemainingTimeAt(0, 0, 10.0, 12.0)));
    // On the engine clock a start beyond now also divides by 0.1 s.
    EXPECT_DOUBLE_EQ(0.3, WWW::EstimateRemainingTime(1000, 4000, 1e12));
}

// The continuation of most waits here. It appends the owner's id to the vector passed as user
// data, so the size counts the resumes and the values name who was resumed.
void Continue(Object* owner, void* userData)
{
    static_cast<std::vector<int>*>(userData)->push_back(*reinterpret_cast<int*>(owner));
}
// Lives outside the fixture and so survives from test to test; a test that checks it sets it to
// zero first.
int s_Cleanups = 0;
void CountCleanup(void*) { ++s_Cleanups; }

TEST_F(ProgressiveStreams, AWaitOnAStreamResumesOnceItIsReadyBeforeTheDownloadEnds)
{
    s_Cleanups = 0;
    auto* download = new ScriptedDownload(false, 0, 0);
    // The header is complete, so the stream exists before the wait begins, but it is not ready
    // yet.
    download->Deliver("STREAM|hdr!first level");
    world.liveObjects = {42};
    std::vector<int> continued;
    WWW::WaitForDownload(download, &Continue, AsObject(world.liveObjects[0]), &continued, &CountCleanup);
    Update();
    EXPECT_TRUE(continued.empty()) << "the first level is not in yet";
    AsFake(download->GetWebStream())->ready = true;
    Update();
    EXPECT_EQ(std::vector<int>{42}, continued) << "resumed with the download still running";
    EXPECT_FALSE(download->IsDownloadDone());
    download->End();
    // Gives back the test's own reference; the wait returned its one when it resumed. The stream's
    // reference must go with the download before TearDown counts.
    ReferenceCountedRelease(download);
}

TEST_F(Downloads, ARepeatableRunsWaitEndsAtTheLastBytesForWhateverTheStreamsWorkerStillDoes)
{
    for (const bool repeatable : {false, true})
    {
        SCOPED_TRACE(repeatable ? "the workers awaited" : "the workers not awaited");
        auto* download = new ScriptedDownload(false, 0, 0);
        download->Deliver("STREAM|hdr!level");
        world.liveObjects = {42};
        std::vector<int> continued;
        // A static setting shared by all downloads, hence the reset further down; left on, it
        // would change the waits of later tests.
        WWW::SetWaitsForStreamWorkers(repeatable);
        WWW::WaitForDownload(download, &Continue, AsObject(world.liveObjects[0]), &continued, &CountCleanup);
        Update();
        EXPECT_TRUE(continued.empty()) << "bytes are still to come";
        EXPECT_EQ(0, download->streamWaits) << "nothing is waited for before the last bytes";
        // Ends the bytes but leaves the stream unready. With the setting on, the next poll calls
        // WaitForStream once, finds the stream ready and resumes; with it off, the poll stays
        // pending.
        download->End();
        Update();
        EXPECT_EQ(repeatable ? std::vector<int>{42} : std::vector<int>{}, continued);
        EXPECT_EQ(repeatable ? 1 : 0, download->streamWaits);
        WWW::SetWaitsForStreamWorkers(false);
        // The wait left pending gives its reference back as its owner's end would.
        const std::vector<PendingCall> pending = world.calls;
        // The list is emptied before the clean-ups run from the copy. In the round that resumed
        // there is nothing left to clean up.
        world.calls.clear();
        for (const PendingCall& c : pending)
            c.cleanup(c.userData);
        ReferenceCountedRelease(download);
    }
}

TEST_F(Downloads, AWaitingCoroutineKeepsTheDownloadUntilTheWaitEnds)
{
    s_Cleanups = 0;
    bool deleted = false;
    auto* download = new ScriptedDownload(false, 0, 0, &deleted);
    world.liveObjects = {42};
    std::vector<int> continued;
    WWW::WaitForDownload(download, &Continue, AsObject(world.liveObjects[0]), &continued, &CountCleanup);
    ASSERT_EQ(1u, world.calls.size());
    EXPECT_EQ(10, world.calls[0].mode) << "the update phase, from the next frame";
    EXPECT_EQ(-1.0f, world.calls[0].repeatRate);
    // One reference is the test's and one the wait's.
    EXPECT_EQ(2, download->GetReferenceCount());

    ReferenceCountedRelease(download); // the script drops its download
    EXPECT_FALSE(deleted);
    // Two updates, to show that a poll which finds the download unfinished stays scheduled and
    // does not resume or clean up.
    Update();
    Update();
    EXPECT_TRUE(continued.empty()) << "not done: the poll runs again later";
    download->End();
    Update();
    EXPECT_EQ(std::vector<int>{42}, continued);
    EXPECT_EQ(1, s_Cleanups);
    EXPECT_TRUE(world.calls.empty());
    // From here on the download pointer dangles, so the remaining checks use local data alone.
    EXPECT_TRUE(deleted) << "the wait held the last reference";
    Update();
    EXPECT_EQ(1u, continued.size());
}

TEST_F(Downloads, AWaitThatCannotBeScheduledOrLosesItsOwnerGivesEverythingBack)
{
    // Without a manager, scheduling fails and WaitForDownload itself has to clean up. With one,
    // the call is pending and Update drops it because owner 7 is gone. Both must end in one
    // clean-up, one remaining reference and no resume.
    for (const bool hasManager : {false, true})
    {
        s_Cleanups = 0;
        world.hasManager = hasManager;
        world.liveObjects = {7};
        bool deleted = false;
        WWWReference<ScriptedDownload> download(new ScriptedDownload(false, 0, 0, &deleted));
        std::vector<int> continued;
        WWW::WaitForDownload(download.get(), &Continue, AsObject(world.liveObjects[0]), &continued, &CountCleanup);
        world.liveObjects.clear(); // the owner is destroyed before the download ends
        Update();
        EXPECT_EQ(1, s_Cleanups) << hasManager;
        EXPECT_EQ(1, download->GetReferenceCount()) << hasManager;
        download.reset();
        EXPECT_TRUE(deleted);
        EXPECT_TRUE(continued.empty());
    }
}

// The continuation stops its owner's waits (as stopping all coroutines does) and starts a new
// one: the finished wait is cleaned up once and the new one survives.
struct Restarter
{
    // Borrowed: the test's own reference keeps this download alive.
    WWW* next;
    // Points at the id inside world.liveObjects, so that vector must not grow or be cleared while
    // the Restarter is in use.
    int* owner;
    std::vector<int> continued;
};
void StopAndWaitAgain(Object* owner, void* userData);
// Ends every call of one owner, whatever its function or user data, unlike the cancel hook, which
// wants all three to agree. Entries are moved out first, so that the clean-ups run on a list that
// is no longer being changed.
void CancelAll(int id)
{
    std::vector<PendingCall> mine;
    std::erase_if(s_World->calls, [&](const PendingCall& c) {
        if (c.instanceID != id)
            return false;
        mine.push_back(c);
        return true;
    });
    for (const PendingCall& c : mine)
        c.cleanup(c.userData);
}
void StopAndWaitAgain(Object* owner, void* userData)
{
    auto* r = static_cast<Restarter*>(userData);
    r->continued.push_back(*reinterpret_cast<int*>(owner));
    // This also cleans up the wait whose continuation is running right now. When control returns
    // to that wait, it must neither clean up again nor use its freed data.
    CancelAll(*r->owner);
    // Continues with Continue, not with this function, so the second wait ends without starting a
    // third.
    WWW::WaitForDownload(r->next, &Continue, owner, &r->continued, &CountCleanup);
}

TEST_F(Downloads, AContinuationThatCancelsItsOwnersWaitsEndsTheWaitOnce)
{
    s_Cleanups = 0;
    world.liveObjects = {9};
    WWWReference<ScriptedDownload> first(new ScriptedDownload(false, 0, 0));
    WWWReference<ScriptedDownload> second(new ScriptedDownload(false, 0, 0));
    Restarter restarter{second.get(), &world.liveObjects[0], {}};
    WWW::WaitForDownload(first.get(), &StopAndWaitAgain, AsObject(world.liveObjects[0]), &restarter, &CountCleanup);
    first->End();
    Update();
    EXPECT_EQ(1, s_Cleanups);
    EXPECT_EQ(1, first->GetReferenceCount());
    ASSERT_EQ(1u, world.calls.size()) << "the new wait is not mistaken for the finished one";
    EXPECT_EQ(2, second->GetReferenceCount());
    second->End();
    Update();
    // The first 9 comes from StopAndWaitAgain, the second from Continue after the new wait.
    EXPECT_EQ((std::vector<int>{9, 9}), restarter.continued);
    EXPECT_EQ(2, s_Cleanups);
    EXPECT_EQ(1, second->GetReferenceCount());
}

TEST_F(Downloads, AReleaseFromAnotherThreadWaitsForTheMainThread)
{
    bool deleted = false;
    auto* download = new ScriptedDownload(false, 0, 0, &deleted);
    // Joined at once, so the flag is read after the thread has ended and the test has no race of
    // its own.
    std::thread([download]() {
        ReleaseOnMainThread(download);
        ReleaseDownloadsFromOtherThreads(); // not the main thread: nothing happens here
    }).join();
    EXPECT_FALSE(deleted) << "the finalizer's release waits";
    ReleaseDownloadsFromOtherThreads();
    EXPECT_TRUE(deleted) << "the main thread carries it out";

    deleted = false;
    ReleaseOnMainThread(new ScriptedDownload(false, 0, 0, &deleted));
    EXPECT_TRUE(deleted) << "on the main thread the release is immediate";
}
} // namespace
} // namespace Tarne
