#pragma once
// Local and remote notifications for scripts: the wrapper of one local notification, the lists
// of notifications received while the engine runs, the remote payload's "aps" dictionary and the
// push device token. The host's notification service schedules and delivers; the flat Player
// functions below are where the application delegate hands things over. Main thread only.

#include "Classes/Host/HostServices.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tarne
{
// The script object's cell: one platform notification, or null when the platform has none.
struct LocalNotificationCell
{
    std::unique_ptr<HostLocalNotification> notification;
};

LocalNotificationCell* CreateLocalNotification();
void DestroyLocalNotification(LocalNotificationCell* cell); // frees the cell too
void LocalNotificationSetFireDate(LocalNotificationCell* cell, double secondsSinceReferenceDate);
void LocalNotificationSetAlertBody(LocalNotificationCell* cell, const char* text);   // null clears
void LocalNotificationSetBadgeNumber(LocalNotificationCell* cell, int number);
void LocalNotificationSetSoundName(LocalNotificationCell* cell, const char* text);   // null clears
const char* LocalNotificationDefaultSoundName();

struct RemoteNotificationRecord
{
    std::string alertBody;
    bool hasAction = true;
    int applicationIconBadgeNumber = 0;
    std::string soundName;
    // Every top-level key but "aps"; null when there is none.
    std::optional<nlohmann::json> userInfo;
};

void ScheduleLocalNotification(const LocalNotificationCell* cell);
void CancelAllLocalNotifications();
int GetLocalNotificationCount();
const std::vector<HostLocalNotification>& GetLocalNotifications();
void ClearLocalNotifications();
int GetRemoteNotificationCount();
const std::vector<RemoteNotificationRecord>& GetRemoteNotifications();
void ClearRemoteNotifications();
void RegisterForRemoteNotificationTypes(int types);
// The token's bytes, or null (and length 0) when there is none.
const uint8_t* GetDeviceToken(size_t* length);
const std::string& GetRemoteNotificationRegistrationError();

// Each received list keeps at most this many; the oldest goes first.
constexpr size_t kMaxReceivedNotifications = 256;
// A push payload is at most this long (the push service's own limit); a longer one is refused.
constexpr size_t kMaxRemotePayloadBytes = 4096;

// Parses one payload; nullopt (with an error logged) when it is not a JSON object.
std::optional<RemoteNotificationRecord> ParseRemoteNotification(const std::string& payloadJson);

// Hand-overs from the application delegate.
void PlayerForwardLocalNotification(const HostLocalNotification& notification);
void PlayerForwardRemoteNotification(const std::string& payloadJson);
void PlayerSetDeviceToken(const std::vector<uint8_t>& token);
void PlayerFailedToRegisterForRemoteNotifications(const std::string& description);

void ResetNotificationsForTests();
} // namespace Tarne
