/*
 * Tests how remote payloads become records, how the received lists are bounded, how local
 * notifications are filled, scheduled and cancelled, and how the device token and registration
 * error change. This state is kept outside the test objects, so the fixture resets it before and
 * after each test. Tests that need the clock or a platform answer run a HeadlessHost with a
 * LaunchOnly delegate: its callback does the work while the host runs, and most results are
 * compared once Run has returned.
 */
#include "Classes/Host/HeadlessHost.h"
#include "Classes/Host/InProcessServices.h"
#include "Classes/Notifications.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Tarne;

namespace
{
class Notifications : public ::testing::Test
{
protected:
    void SetUp() override { ResetNotificationsForTests(); }
    void TearDown() override { ResetNotificationsForTests(); }
};

// Ignores lifecycle and input events, so the launch callback is the one place where a test acts.
// The callbacks capture test locals by reference, so the delegate must stay in the scope of those
// locals.
class LaunchOnly final : public HostDelegate
{
public:
    explicit LaunchOnly(std::function<void()> launch) : m_Launch(std::move(launch)) {}
    void DidFinishLaunching() override { m_Launch(); }
    void OnLifecycleEvent(HostLifecycleEvent) override {}
    void OnInputEvent(const HostInputEvent&) override {}

private:
    std::function<void()> m_Launch;
};
} // namespace

TEST_F(Notifications, RemotePayloadsGiveRecordsAsTheApsDictionarySays)
{
    // hasAction is true unless "show-view" is a real false; the string "no" leaves it true. A
    // badge of 1e12 is clamped to 2147483647, the largest int. The user info is what remains
    // without "aps", so {"aps":...,"id":7} leaves {"id":7}.
    const struct
    {
        const char* payload;
        const char* alertBody;
        bool hasAction;
        int badge;
        const char* sound;
        const char* userInfo; // JSON of the user info, or null for none
    } cases[] = {
        {R"({"aps":{"alert":"Your mithril is ready"}})", "Your mithril is ready", true, 0, "", nullptr},
        {R"({"aps":{"alert":{"body":"Raid at dawn","show-view":false},"badge":3,"sound":"horn.caf"}})", "Raid at dawn",
         false, 3, "horn.caf", nullptr},
        {R"({"guild":"north","n":2})", "", true, 0, "", R"({"guild":"north","n":2})"},
        {R"({"aps":{"alert":"x"},"id":7})", "x", true, 0, "", R"({"id":7})"},
        // Values of the wrong type count as absent.
        {R"({"aps":{"alert":5,"badge":"9","sound":["a"]}})", "", true, 0, "", nullptr},
        {R"({"aps":{"alert":{"body":7,"show-view":"no"}}})", "", true, 0, "", nullptr},
        {R"({"aps":{"badge":1e12}})", "", true, 2147483647, "", nullptr},
        {R"({"aps":"not a dictionary"})", "", true, 0, "", nullptr},
    };
    for (const auto& c : cases)
    {
        const std::optional<RemoteNotificationRecord> record = ParseRemoteNotification(c.payload);
        // Asserted, because the lines below dereference the record.
        ASSERT_TRUE(record.has_value()) << c.payload;
        EXPECT_EQ(c.alertBody, record->alertBody) << c.payload;
        EXPECT_EQ(c.hasAction, record->hasAction) << c.payload;
        EXPECT_EQ(c.badge, record->applicationIconBadgeNumber) << c.payload;
        EXPECT_EQ(c.sound, record->soundName) << c.payload;
        // null demands that no user info exists at all, not an empty object. Otherwise both sides
        // are compared as parsed JSON, so spacing and key order do not matter.
        if (c.userInfo == nullptr)
            EXPECT_FALSE(record->userInfo.has_value()) << c.payload;
        else
            EXPECT_EQ(nlohmann::json::parse(c.userInfo), record->userInfo.value()) << c.payload;
    }
}

TEST_F(Notifications, MalformedOrOversizedPayloadsAreRefusedWithAnError)
{
    TestSupport::LogCapture log;
    // An array, a cut-off object and a bare string fail on form. The last is valid JSON but too
    // long: the value alone fills the limit and the 8 characters around it go over.
    for (const std::string& payload : {std::string("[1,2]"), std::string("{\"aps\":"), std::string("\"text\""),
                                      "{\"k\":\"" + std::string(kMaxRemotePayloadBytes, 'x') + "\"}"})
    {
        PlayerForwardRemoteNotification(payload);
    }
    EXPECT_EQ(0, GetRemoteNotificationCount());
    EXPECT_TRUE(log.Contains("Remote notification refused"));
}

TEST_F(Notifications, ReceivedListsCountDuplicatesAndKeepOnlyTheNewest)
{
    HostLocalNotification notification;
    notification.alertBody = "same";
    PlayerForwardLocalNotification(notification);
    // Forwarding the same notification twice must count as two, since the list does not merge
    // equal entries.
    PlayerForwardLocalNotification(notification);
    EXPECT_EQ(2, GetLocalNotificationCount());
    ClearLocalNotifications();
    EXPECT_EQ(0, GetLocalNotificationCount());

    // Badges run from 0 to the limit plus 4, which is five too many, so 0 to 4 are dropped and 5
    // is the oldest left.
    for (size_t i = 0; i < kMaxReceivedNotifications + 5; ++i)
        PlayerForwardRemoteNotification(R"({"aps":{"badge":)" + std::to_string(i) + "}}");
    // Asserted, so front() below is not called on an empty list.
    ASSERT_EQ(static_cast<int>(kMaxReceivedNotifications), GetRemoteNotificationCount());
    EXPECT_EQ(5, GetRemoteNotifications().front().applicationIconBadgeNumber);
    ClearRemoteNotifications();
    EXPECT_EQ(0, GetRemoteNotificationCount());
}

TEST_F(Notifications, WrapperSettersFillTheNotificationAndNullClears)
{
    LocalNotificationCell* cell = CreateLocalNotification();
    LocalNotificationSetFireDate(cell, 12.5);
    // An empty string is a value and stays set, unlike the nullptr passed further down, which
    // removes the text.
    LocalNotificationSetAlertBody(cell, "");
    LocalNotificationSetBadgeNumber(cell, 4);
    LocalNotificationSetSoundName(cell, "bell");
    EXPECT_EQ(12.5, cell->notification->fireDate);
    EXPECT_EQ(std::optional<std::string>(""), cell->notification->alertBody);
    EXPECT_EQ(4, cell->notification->applicationIconBadgeNumber);
    LocalNotificationSetAlertBody(cell, nullptr);
    LocalNotificationSetSoundName(cell, nullptr);
    EXPECT_FALSE(cell->notification->alertBody.has_value());
    EXPECT_FALSE(cell->notification->soundName.has_value());
    DestroyLocalNotification(cell);

    LocalNotificationCell empty; // a platform without the class: setters do nothing
    LocalNotificationSetAlertBody(&empty, "x");
    // There is nothing to compare here: the check is that both calls return when the cell holds no
    // notification.
    ScheduleLocalNotification(&empty);
}

TEST_F(Notifications, ScheduledNotificationsArriveAtTheirFireDateUnlessCancelled)
{
    HeadlessHost host;
    std::vector<int> countAt;
    LaunchOnly delegate([&]() {
        LocalNotificationCell* soon = CreateLocalNotification();
        // The fire date is a point in time, not a delay, so the current time is added: this one is
        // due about 0.5 s after launch.
        LocalNotificationSetFireDate(soon, SecondsSinceReferenceDate() + 0.5);
        LocalNotificationSetAlertBody(soon, "Energy refilled");
        ScheduleLocalNotification(soon);
        DestroyLocalNotification(soon); // the host keeps its own copy
        // The three samples fall before the first fire date (0.25 s), after it (1 s) and after the
        // cancelled one would have fired (2 s against about 1.5 s), giving 0, 1 and 1.
        host.PerformAfterDelay([&]() { countAt.push_back(GetLocalNotificationCount()); }, 0.25);
        host.PerformAfterDelay([&]() {
            countAt.push_back(GetLocalNotificationCount());
            LocalNotificationCell* later = CreateLocalNotification();
            LocalNotificationSetFireDate(later, SecondsSinceReferenceDate() + 0.5);
            ScheduleLocalNotification(later);
            DestroyLocalNotification(later);
            // Cancelling drops what is still pending; the notification already received stays in
            // the list, so the last count is 1 and not 0.
            CancelAllLocalNotifications();
        }, 1.0);
        host.PerformAfterDelay([&]() { countAt.push_back(GetLocalNotificationCount()); }, 2.0);
    });
    host.Run(delegate);
    EXPECT_EQ((std::vector<int>{0, 1, 1}), countAt);
    // Asserted, so indexing the first entry below is valid.
    ASSERT_EQ(1, GetLocalNotificationCount());
    EXPECT_EQ("Energy refilled", GetLocalNotifications()[0].alertBody.value());
    EXPECT_STREQ("UILocalNotificationDefaultSoundName", LocalNotificationDefaultSoundName());
}

TEST_F(Notifications, RegistrationClearsTheTokenUntilThePlatformAnswers)
{
    // A token has to exist first, or its disappearance on registering would prove nothing.
    PlayerSetDeviceToken({1, 2, 3});
    size_t length = 0;
    ASSERT_NE(nullptr, GetDeviceToken(&length));
    EXPECT_EQ(3u, length);

    HeadlessHost host;
    bool tokenGoneBeforeAnswer = false;
    LaunchOnly delegate([&]() {
        RegisterForRemoteNotificationTypes(7);
        // Starts at 99 so that the 0 checked below must have been written by GetDeviceToken.
        size_t n = 99;
        // Read inside the launch callback, straight after registering. The error compared below is
        // read after Run, when the platform has answered.
        tokenGoneBeforeAnswer = GetDeviceToken(&n) == nullptr && n == 0;
    });
    host.Run(delegate);
    EXPECT_TRUE(tokenGoneBeforeAnswer);
    EXPECT_EQ("remote notifications are not available on this platform", GetRemoteNotificationRegistrationError());

    // An empty reason is replaced by a fixed text, so a failure still leaves a message to show.
    PlayerFailedToRegisterForRemoteNotifications("");
    EXPECT_EQ("unknown error", GetRemoteNotificationRegistrationError());
}
