/*
 * Drives the authorization manager through requests, replies and its dialog, with a fake host in
 * place of the engine. The host counts references and resumptions for each operation and records
 * the dialogs it creates and destroys. A request for modes not yet granted stays pending until
 * ReplyToUserAuthorizationRequest grants or denies it, and the manager holds a reference to the
 * operation meanwhile. Modes are bits, so a set of modes is their sum.
 */
#include "Runtime/Utilities/UserAuthorizationManager.h"

#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

namespace Tarne
{
namespace
{
// Stands in for the object model and the asynchronous operations. The manager never looks inside
// an operation, so the double hands out the addresses of its own records.
class FakeHost : public UserAuthorizationHost
{
public:
    struct Operation
    {
        bool waitsForReply; // request operation; an error operation is done from the start
        // The creator hands its operation over with one reference. A count of 2 therefore means
        // that the manager holds one of its own.
        int references = 1;
        int resumed = 0;
    };

    explicit FakeHost(const UserAuthorizationManager& manager) : m_Manager(manager) {}

    AsyncOperation* CreateRequestOperation() override { return Make(true); }
    AsyncOperation* CreateErrorOperation() override { return Make(false); }
    void Retain(AsyncOperation& operation) override { ++Of(&operation).references; }
    void Release(AsyncOperation& operation) override { --Of(&operation).references; }
    void InvokeCoroutine(AsyncOperation& operation) override
    {
        // Counted before the callback, which can call back into the manager and create further
        // operations while this one is being resumed.
        ++Of(&operation).resumed;
        if (onResume)
            onResume();
    }

    int CreateDialogObject() override
    {
        ++dialogsCreated;
        // Identifiers start at 101, so they can't be confused with 0, which stands for no dialog.
        aliveDialog = 100 + dialogsCreated;
        return aliveDialog;
    }
    bool IsObjectAlive(int instanceID) override { return instanceID == aliveDialog; }
    void DestroyObject(int instanceID) override
    {
        destroyed.push_back(instanceID);
        aliveDialog = 0;
    }
    MonoBehaviour* GetScriptComponent(int instanceID) override
    {
        // The address of m_Script serves only as an identity to compare with Script().
        return instanceID == aliveDialog ? reinterpret_cast<MonoBehaviour*>(&m_Script) : nullptr;
    }

    Operation& Of(AsyncOperation* operation) { return *reinterpret_cast<Operation*>(operation); }
    // What IsDone of the real operation classes answers.
    bool IsDone(AsyncOperation* operation)
    {
        // Whether a request is done is not stored but read from the manager. An answered operation
        // would therefore look unfinished again while a later request is pending.
        return !Of(operation).waitsForReply || m_Manager.GetRequestedModes() == 0;
    }
    MonoBehaviour* Script() { return reinterpret_cast<MonoBehaviour*>(&m_Script); }

    int dialogsCreated = 0;
    int aliveDialog = 0;
    std::deque<int> destroyed;
    std::function<void()> onResume;

private:
    AsyncOperation* Make(bool waitsForReply)
    {
        m_Operations.push_back({waitsForReply});
        return reinterpret_cast<AsyncOperation*>(&m_Operations.back());
    }

    const UserAuthorizationManager& m_Manager;
    std::deque<Operation> m_Operations; // stable addresses
    int m_Script = 0;
};

// Gives each test its own manager, so no grant reaches the shared instance or another test. The
// manager is declared first because the host keeps a reference to it.
struct Fixture
{
    UserAuthorizationManager manager;
    FakeHost host{manager};
    Fixture() { manager.SetHost(&host); }
};

constexpr int kUngrantedMode = 4; // both modes of the managed API are granted from the start
} // namespace

TEST(UserAuthorizationManager, OneInstanceStartsWithBothModesGranted)
{
    EXPECT_EQ(&GetAuthorizationManager(), &GetAuthorizationManager());
    // 3 is 1 | 2, the two modes granted from the start.
    EXPECT_EQ(GetAuthorizationManager().GetAuthorizedModes(), 3);
    EXPECT_EQ(GetAuthorizationManager().GetRequestedModes(), 0);
}

TEST(UserAuthorizationManager, RequestForGrantedModesIsDoneAtOnceWithoutDialog)
{
    // 1, 2 and 3 are all the non-empty sets of the granted modes.
    for (int modes = 1; modes <= 3; ++modes)
    {
        SCOPED_TRACE(modes);
        Fixture f;
        AsyncOperation* operation = f.manager.RequestUserAuthorization(modes);
        ASSERT_NE(operation, nullptr);
        EXPECT_TRUE(f.host.IsDone(operation));
        // Only the caller's reference is left, since the manager has no reply to wait for.
        EXPECT_EQ(f.host.Of(operation).references, 1);
        EXPECT_EQ(f.manager.GetRequestedModes(), 0);
        EXPECT_EQ(f.manager.GetAuthorizationDialog(), nullptr);
        EXPECT_EQ(f.host.dialogsCreated, 0);
    }
}

TEST(UserAuthorizationManager, ReplyCompletesThePendingRequestAndGrantsOnlyWhenGranted)
{
    for (const int granted : {1, 0})
    {
        SCOPED_TRACE(granted);
        Fixture f;
        AsyncOperation* operation = f.manager.RequestUserAuthorization(kUngrantedMode);
        ASSERT_NE(operation, nullptr);
        EXPECT_FALSE(f.host.IsDone(operation));
        // One reference for the caller and one for the manager, which needs the operation until
        // the reply arrives.
        EXPECT_EQ(f.host.Of(operation).references, 2);
        EXPECT_EQ(f.manager.GetRequestedModes(), kUngrantedMode);

        // The dialog appears when the GUI first asks and is kept while the request is pending.
        EXPECT_EQ(f.manager.GetAuthorizationDialog(), f.host.Script());
        EXPECT_EQ(f.manager.GetAuthorizationDialog(), f.host.Script());
        EXPECT_EQ(f.host.dialogsCreated, 1);

        f.manager.ReplyToUserAuthorizationRequest(granted);
        EXPECT_TRUE(f.host.IsDone(operation));
        EXPECT_EQ(f.host.Of(operation).resumed, 1);
        EXPECT_EQ(f.host.Of(operation).references, 1);
        EXPECT_EQ(f.manager.HasUserAuthorization(kUngrantedMode), granted == 1);
        // A denial must not take away modes that were granted before.
        EXPECT_TRUE(f.manager.HasUserAuthorization(3));

        EXPECT_EQ(f.manager.GetAuthorizationDialog(), nullptr);
        ASSERT_EQ(f.host.destroyed.size(), 1u);
        // The first dialog of a host is 100 + 1, and it has been destroyed exactly once.
        EXPECT_EQ(f.host.destroyed[0], 101);
    }
}

TEST(UserAuthorizationManager, SecondRequestWhilePendingIsReportedAndDoneWhileTheFirstWaits)
{
    Fixture f;
    AsyncOperation* first = f.manager.RequestUserAuthorization(kUngrantedMode);
    TestSupport::LogCapture log;
    // Asks for 8 instead of 4, so the checks below can tell which of the two requests is pending
    // and which was granted.
    AsyncOperation* second = f.manager.RequestUserAuthorization(8);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(f.host.IsDone(second));
    EXPECT_EQ(f.host.Of(second).references, 1);

    const std::string text = log.Text();
    const std::string message = "A RequestUserAuthorization is already pending.";
    const size_t at = text.find(message);
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.find(message, at + 1), std::string::npos) << "reported once";

    EXPECT_FALSE(f.host.IsDone(first));
    EXPECT_EQ(f.manager.GetRequestedModes(), kUngrantedMode);
    f.manager.ReplyToUserAuthorizationRequest(1);
    EXPECT_TRUE(f.host.IsDone(first));
    EXPECT_EQ(f.host.Of(first).resumed, 1);
    // The refused request was never taken on, so the reply neither resumes it nor grants its mode.
    EXPECT_EQ(f.host.Of(second).resumed, 0);
    EXPECT_FALSE(f.manager.HasUserAuthorization(8));
}

TEST(UserAuthorizationManager, WaiterThatRequestsAgainOnResumeLeavesItsRequestPending)
{
    Fixture f;
    AsyncOperation* first = f.manager.RequestUserAuthorization(kUngrantedMode);
    AsyncOperation* again = nullptr;
    // Runs inside ReplyToUserAuthorizationRequest, while the first operation is resumed. The
    // manager must have cleared its pending request by then, or the new one would be refused; and
    // clearing it afterwards would wipe out the new one.
    f.host.onResume = [&] { again = f.manager.RequestUserAuthorization(8); };
    f.manager.ReplyToUserAuthorizationRequest(1);

    EXPECT_EQ(f.host.Of(first).references, 1);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(f.host.IsDone(again));
    // The second reference shows that the manager holds the new operation after the reply has
    // returned.
    EXPECT_EQ(f.host.Of(again).references, 2);

    // Otherwise the second reply would run the lambda too and overwrite again, which the checks
    // below still read.
    f.host.onResume = nullptr;
    f.manager.ReplyToUserAuthorizationRequest(1);
    EXPECT_EQ(f.host.Of(again).resumed, 1);
    EXPECT_EQ(f.host.Of(again).references, 1);
    // The first reply granted 4 and the second adds 8.
    EXPECT_TRUE(f.manager.HasUserAuthorization(kUngrantedMode | 8));
}
} // namespace Tarne
