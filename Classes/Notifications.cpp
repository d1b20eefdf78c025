#include "Classes/Notifications.h"

#include "Classes/Host/Host.h"
#include "Runtime/Utilities/Logging.h"

#include <climits>
#include <cmath>

namespace Tarne
{
namespace
{
struct NotificationState
{
    std::vector<HostLocalNotification> local;
    std::vector<RemoteNotificationRecord> remote;
    std::optional<std::vector<uint8_t>> deviceToken;
    std::string registrationError;
};

NotificationState& State()
{
    static NotificationState state;
    return state;
}

NotificationService* Service()
{
    Host* host = Host::Current();
    return host != nullptr ? host->Services().notifications.get() : nullptr;
}

template <typename T>
void AppendBounded(std::vector<T>& list, T value)
{
    if (list.size() >= kMaxReceivedNotifications)
        list.erase(list.begin());
    list.push_back(std::move(value));
}

// A number as the platform's intValue reads it: truncated, and held to the int range.
std::optional<int> IntValue(const nlohmann::json& value)
{
    if (!value.is_number())
        return std::nullopt;
    const double number = value.get<double>();
    if (std::isnan(number))
        return std::nullopt;
    return static_cast<int>(std::fmax(std::fmin(number, static_cast<double>(INT_MAX)), static_cast<double>(INT_MIN)));
}

std::optional<bool> BoolValue(const nlohmann::json& value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0.0;
    return std::nullopt;
}
} // namespace

LocalNotificationCell* CreateLocalNotification()
{
    auto* cell = new LocalNotificationCell;
    cell->notification = std::make_unique<HostLocalNotification>();
    return cell;
}

void DestroyLocalNotification(LocalNotificationCell* cell)
{
    delete cell;
}

void LocalNotificationSetFireDate(LocalNotificationCell* cell, double secondsSinceReferenceDate)
{
    if (cell != nullptr && cell->notification)
        cell->notification->fireDate = secondsSinceReferenceDate;
}

void LocalNotificationSetAlertBody(LocalNotificationCell* cell, const char* text)
{
    if (cell != nullptr && cell->notification)
        cell->notification->alertBody = text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

void LocalNotificationSetBadgeNumber(LocalNotificationCell* cell, int number)
{
    if (cell != nullptr && cell->notification)
        cell->notification->applicationIconBadgeNumber = number;
}

void LocalNotificationSetSoundName(LocalNotificationCell* cell, const char* text)
{
    if (cell != nullptr && cell->notification)
        cell->notification->soundName = text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

const char* LocalNotificationDefaultSoundName()
{
    NotificationService* service = Service();
    return service != nullptr ? service->DefaultSoundName() : nullptr;
}

void ScheduleLocalNotification(const LocalNotificationCell* cell)
{
    NotificationService* service = Service();
    if (cell == nullptr || !cell->notification || service == nullptr)
        return;
    // Delivered notifications come back to the received list, as the delegate would hand them.
    service->SetLocalDeliveryHandler(&PlayerForwardLocalNotification);
    service->ScheduleLocal(*cell->notification);
}

void CancelAllLocalNotifications()
{
    if (NotificationService* service = Service())
        service->CancelAllLocal();
}

int GetLocalNotificationCount()
{
    return static_cast<int>(State().local.size());
}

const std::vector<HostLocalNotification>& GetLocalNotifications()
{
    return State().local;
}

void ClearLocalNotifications()
{
    State().local.clear();
}

int GetRemoteNotificationCount()
{
    return static_cast<int>(State().remote.size());
}

const std::vector<RemoteNotificationRecord>& GetRemoteNotifications()
{
    return State().remote;
}

void ClearRemoteNotifications()
{
    State().remote.clear();
}

void RegisterForRemoteNotificationTypes(int types)
{
    NotificationState& state = State();
    state.registrationError.clear();
    state.deviceToken.reset();
    if (NotificationService* service = Service())
        service->RegisterForRemote(types, &PlayerSetDeviceToken, &PlayerFailedToRegisterForRemoteNotifications);
}

const uint8_t* GetDeviceToken(size_t* length)
{
    const NotificationState& state = State();
    *length = state.deviceToken ? state.deviceToken->size() : 0;
    return state.deviceToken ? state.deviceToken->data() : nullptr;
}

const std::string& GetRemoteNotificationRegistrationError()
{
    return State().registrationError;
}

std::optional<RemoteNotificationRecord> ParseRemoteNotification(const std::string& payloadJson)
{
    if (payloadJson.size() > kMaxRemotePayloadBytes)
    {
        ErrorAtLine("Remote notification refused: the payload is longer than 4096 bytes", 0);
        return std::nullopt;
    }
    const nlohmann::json payload = nlohmann::json::parse(payloadJson, nullptr, false);
    if (!payload.is_object())
    {
        ErrorAtLine("Remote notification refused: the payload is not a JSON object", 0);
        return std::nullopt;
    }
    RemoteNotificationRecord record;
    for (const auto& [key, value] : payload.items())
    {
        if (key != "aps")
        {
            if (!record.userInfo)
                record.userInfo = nlohmann::json::object();
            (*record.userInfo)[key] = value;
            continue;
        }
        // Values of the wrong type are skipped, as if absent.
        if (!value.is_object())
            continue;
        if (const auto alert = value.find("alert"); alert != value.end())
        {
            if (alert->is_object())
            {
                if (const auto body = alert->find("body"); body != alert->end() && body->is_string())
                    record.alertBody = body->get<std::string>();
                if (const auto show = alert->find("show-view"); show != alert->end())
                    if (const std::optional<bool> flag = BoolValue(*show))
                        record.hasAction = *flag;
            }
            else if (alert->is_string())
                record.alertBody = alert->get<std::string>();
        }
        if (const auto badge = value.find("badge"); badge != value.end())
            if (const std::optional<int> number = IntValue(*badge))
                record.applicationIconBadgeNumber = *number;
        if (const auto sound = value.find("sound"); sound != value.end() && sound->is_string())
            record.soundName = sound->get<std::string>();
    }
    return record;
}

void PlayerForwardLocalNotification(const HostLocalNotification& notification)
{
    AppendBounded(State().local, notification);
}

void PlayerForwardRemoteNotification(const std::string& payloadJson)
{
    if (std::optional<RemoteNotificationRecord> record = ParseRemoteNotification(payloadJson))
        AppendBounded(State().remote, std::move(*record));
}

void PlayerSetDeviceToken(const std::vector<uint8_t>& token)
{
    State().deviceToken = token;
}

void PlayerFailedToRegisterForRemoteNotifications(const std::string& description)
{
    State().registrationError = description.empty() ? "unknown error" : description;
}

void ResetNotificationsForTests()
{
    State() = NotificationState();
}
} // namespace Tarne
