/*
 * Carries Game Center requests from managed code to the platform services and brings the results
 * back. A request first installs InvokeWithInteger, the path for callbacks that carry at most one
 * integer; requests with richer results also pass a lambda that builds managed records and invokes
 * managed methods by name. Records are boxed structs, filled field by field, then passed unboxed
 * or copied into arrays. A leaderboard load also has request state shared between the managed
 * object's handle and the completion, so either side can let go first.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/GameCenterBindings.h"
#include "Runtime/Textures/ScriptTextures.h"
#include "Runtime/Misc/ScriptPlatformServices.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Scripting/ScriptingHandle.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingExceptionLog.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Utilities/Logging.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <memory>

namespace Tarne
{
namespace
{
// ---- calls into GameCenterPlatform and GcLeaderboard, main thread only
bool Invoke(ScriptingClassPtr klass, ScriptingObjectPtr target, const char* method, void** arguments, int count)
{
    // The method is found by name and parameter count alone. False means only that it was not
    // found; a managed method that throws is logged and still counts as called.
    MonoMethod* found = klass != nullptr ? mono_class_get_method_from_name(klass, method, count) : nullptr;
    if (found == nullptr)
        return false;
    // Passing this address makes the runtime hand the exception back instead of letting it unwind
    // through native frames.
    MonoObject* exception = nullptr;
    mono_runtime_invoke(found, target, arguments, &exception);
    if (exception != nullptr)
        Scripting::LogException(reinterpret_cast<MonoException*>(exception), 0, "");
    return true;
}

ScriptingClassPtr PlatformClass()
{
    return Scripting::GetCommonClass(kCommonGameCenterPlatform);
}

// The target is null because the platform methods are static. A missing method is printed here,
// while InvokeWithInteger reports it only through its return value.
bool InvokePlatform(const char* method, void** arguments, int count)
{
    if (Invoke(PlatformClass(), nullptr, method, arguments, count))
        return true;
    ConsolePrintf("Couldn't call method %s in class %s because it wasn't found.\n", method, "GameCenterPlatform");
    return false;
}

// The glue's (name, integer) records; a bool parameter reads the low byte of the integer.
bool InvokeWithInteger(const char* method, int32_t argument)
{
    // The runtime takes a value argument by address. With kGameCenterNoArgument the method without
    // parameters is looked up instead, so that one value cannot be delivered as an argument.
    void* arguments[] = {&argument};
    return Invoke(PlatformClass(), nullptr, method, argument == kGameCenterNoArgument ? nullptr : arguments,
                  argument == kGameCenterNoArgument ? 0 : 1);
}

// Each request may call this again: it sets the same function, so no request depends on another
// having run first.
void InstallInvoker()
{
    GetScriptPlatformServices().SetGameCenterInvoker(&InvokeWithInteger);
}

// ---- the marshalling records, filled field by field through the runtime (which applies the
// collector's write barriers to the strings they hold)
class Record
{
public:
    // If the class is not available, the box stays null; the setters then do nothing and IsValid
    // returns false.
    explicit Record(CommonScriptingClass kind)
        : m_Class(Scripting::GetCommonClass(kind)), m_Box(m_Class != nullptr ? mono_object_new(mono_domain_get(), m_Class) : nullptr)
    {
    }

    bool IsValid() const { return m_Box != nullptr; }
    // Points at the struct inside the box, the form that both a by-value argument of
    // mono_runtime_invoke and the array copy need. It requires a non-null box and is valid only
    // while that box lives.
    void* Value() const { return mono_object_unbox(m_Box); }
    ScriptingClassPtr Class() const { return m_Class; }

    // Callers cast wider or unsigned values to int32_t themselves; without the cast the call would
    // be ambiguous between this overload and the double one.
    Record& Set(const char* field, int32_t value) { return SetRaw(field, &value); }
    Record& Set(const char* field, double value) { return SetRaw(field, &value); }
    // A string is a reference, so the object pointer itself is passed on; the numeric overloads
    // pass the address of the value.
    Record& Set(const char* field, const std::string& value)
    {
        MonoString* text = MonoStringNew(value);
        return SetRaw(field, text);
    }

private:
    Record& SetRaw(const char* field, void* value)
    {
        // A name that the class does not have is skipped without an error, and the remaining
        // fields in the chain are still set.
        if (MonoClassField* found = m_Box != nullptr ? mono_class_get_field_from_name(m_Class, field) : nullptr)
            mono_field_set_value(m_Box, found, value);
        return *this;
    }

    // Must stay declared before m_Box: members are initialised in declaration order, and the box
    // is created from this class.
    ScriptingClassPtr m_Class;
    // A plain pointer without a GC handle. Records are kept as locals because the collector finds
    // such a pointer on the stack but would not find it in native heap memory.
    MonoObject* m_Box;
};

// The managed date fields are set as 32-bit integers; 2147483647 is the largest number of seconds
// that comes through unchanged.
int32_t SecondsAsInt(int64_t seconds)
{
    return static_cast<int32_t>(seconds);
}

Record ScoreRecord(const GameCenterScore& score)
{
    Record record(kCommonGcScoreData);
    // The 64-bit score travels as two 32-bit halves. 4294967301 becomes low 5 and high 1, and -1
    // becomes -1 in both. Going through unsigned keeps the shift free of sign extension, and the
    // reader has to treat the low half as unsigned when joining them.
    const uint64_t bits = static_cast<uint64_t>(score.value);
    record.Set("m_Category", score.category)
        .Set("m_ValueLow", static_cast<int32_t>(static_cast<uint32_t>(bits)))
        .Set("m_ValueHigh", static_cast<int32_t>(static_cast<uint32_t>(bits >> 32)))
        .Set("m_Date", SecondsAsInt(score.date))
        .Set("m_FormattedValue", score.formattedValue)
        .Set("m_PlayerID", score.playerID)
        .Set("m_Rank", static_cast<int32_t>(score.rank));
    return record;
}

Record AchievementRecord(const GameCenterAchievement& achievement)
{
    Record record(kCommonGcAchievementData);
    // The percentage uses the double overload; the flags are passed as integers 0 or 1.
    record.Set("m_Identifier", achievement.identifier)
        .Set("m_PercentCompleted", achievement.percentComplete)
        .Set("m_Completed", static_cast<int32_t>(achievement.completed ? 1 : 0))
        .Set("m_Hidden", static_cast<int32_t>(achievement.hidden ? 1 : 0))
        .Set("m_LastReportedDate", SecondsAsInt(achievement.lastReportedDate));
    return record;
}

// The player data does not say whether this is a friend, so the caller has to.
Record ProfileRecord(const GameCenterPlayer& player, bool isFriend)
{
    Record record(kCommonGcUserProfileData);
    record.Set("m_UserName", player.alias)
        .Set("m_UserID", player.playerID)
        .Set("m_IsFriend", static_cast<int32_t>(isFriend ? 1 : 0));
    return record;
}

Record DescriptionRecord(const GameCenterAchievementDescription& description)
{
    Record record(kCommonGcAchievementDescriptionData);
    record.Set("m_Identifier", description.identifier)
        .Set("m_Title", description.title)
        .Set("m_AchievedDescription", description.achievedDescription)
        .Set("m_UnachievedDescription", description.unachievedDescription)
        .Set("m_Hidden", static_cast<int32_t>(description.hidden ? 1 : 0))
        .Set("m_Points", static_cast<int32_t>(description.maximumPoints));
    return record;
}

// A managed array of the record class with one element per item (empty when there are none).
template <class Item, class Make>
MonoArray* RecordArray(CommonScriptingClass kind, const std::vector<Item>& items, Make make)
{
    ScriptingClassPtr klass = Scripting::GetCommonClass(kind);
    if (klass == nullptr)
        return nullptr;
    // New arrays are zeroed, so an element whose record could not be made stays an empty struct.
    MonoArray* array = mono_array_new(mono_domain_get(), klass, items.size());
    // Asked from the runtime, so the stride follows the managed struct when its fields change.
    const int elementSize = mono_array_element_size(mono_object_get_class(reinterpret_cast<MonoObject*>(array)));
    for (size_t i = 0; i < items.size(); ++i)
    {
        Record record = make(items[i]);
        // The structs hold string references, so they are copied with the write barrier; a plain
        // memory copy could hide those references from the collector.
        if (record.IsValid())
            mono_gc_wbarrier_value_copy(mono_array_addr_with_size(array, elementSize, i), record.Value(), 1, klass);
    }
    return array;
}

MonoArray* ScoreArray(const std::vector<GameCenterScore>& scores)
{
    return RecordArray(kCommonGcScoreData, scores, &ScoreRecord);
}

// Copies the strings into native memory, so nothing managed has to stay alive while a request
// runs. A null array gives an empty list.
std::vector<std::string> StringArray(ScriptingArrayPtr array)
{
    std::vector<std::string> strings;
    if (array == nullptr)
        return strings;
    const size_t count = mono_array_length(array);
    strings.reserve(count);
    for (size_t i = 0; i < count; ++i)
        strings.push_back(MonoStringToStdString(mono_array_get(array, MonoString*, i)));
    return strings;
}

// ---- native leaderboard requests (GcLeaderboard.m_NativeLeaderboard)
// While a load runs, the request holds a strong handle on its managed object: the completion
// finds it alive, and the object cannot be finalized (and its request freed) under the load.
struct LeaderboardRequest
{
    // Set just before the load starts and cleared first thing on completion;
    // GcLeaderboard_CUSTOM_Loading reads it.
    bool loading = false;
    uint32_t managed = 0; // GC handle while loading, else 0
};

// The managed object can store only a raw pointer, so this heap object wraps one shared reference
// to the request for it.
struct LeaderboardHandle
{
    std::shared_ptr<LeaderboardRequest> request;
};

void ReleaseLeaderboard(ScriptingObjectPtr self)
{
    LeaderboardHandle* handle = Scripting::GetHandlePointer<LeaderboardHandle>(self);
    // The pointer is cleared before the delete, so a repeated Dispose finds null and returns.
    Scripting::SetHandlePointer(self, nullptr);
    if (handle == nullptr)
        return;
    // A running load keeps the request through its completion, which then drops the handle.
    delete handle;
}

void DeliverLeaderboard(const std::shared_ptr<LeaderboardRequest>& request, bool ok,
                        const GameCenterLeaderboardResult& result)
{
    // Cleared before any managed method is called, so code running in SetScores or the later
    // setters already sees the load as finished.
    request->loading = false;
    const uint32_t managed = request->managed;
    // The GC handle moves out of the request into the local, which leaves this function as the one
    // place that frees it.
    request->managed = 0;
    MonoObject* board = managed != 0 ? mono_gchandle_get_target(managed) : nullptr;
    // A failed load leaves the board's data alone, but its handle is still freed and the callback
    // is still queued, with 0.
    if (ok && board != nullptr)
    {
        ScriptingClassPtr klass = mono_object_get_class(board);
        // An array is a reference type, so its pointer is the argument itself; the range below is
        // a value and goes by address.
        void* scores[] = {ScoreArray(result.scores)};
        Invoke(klass, board, "SetScores", scores, 1);
        // The local player's score is optional; without one SetLocalScore is not called and the
        // board keeps what it had.
        if (result.localPlayerScore)
        {
            Record local = ScoreRecord(*result.localPlayerScore);
            void* arguments[] = {local.Value()};
            Invoke(klass, board, "SetLocalScore", arguments, 1);
        }
        uint32_t maxRange = result.maxRange;
        void* range[] = {&maxRange};
        Invoke(klass, board, "SetMaxRange", range, 1);
        void* title[] = {MonoStringNew(result.title)};
        Invoke(klass, board, "SetTitle", title, 1);
    }
    // Freed only after the setters have run, because until then the handle keeps the board alive.
    if (managed != 0)
        mono_gchandle_free(managed);
    // Queued last, once the board has its scores, range and title, so the managed callback can
    // read them.
    GetScriptPlatformServices().QueueGameCenterCallback("LeaderboardCallbackWrapper", ok ? 1 : 0);
}

void StartLeaderboardLoad(ScriptingObjectPtr self, const GameCenterLeaderboardQuery& query)
{
    InstallInvoker();
    // A second load on the same object lets the first request go first.
    ReleaseLeaderboard(self);
    // The request now has two owners, this handle and the lambda below, and is freed when the last
    // of them goes.
    auto* handle = new LeaderboardHandle{std::make_shared<LeaderboardRequest>()};
    Scripting::SetHandlePointer(self, handle);
    std::shared_ptr<LeaderboardRequest> request = handle->request;
    // A strong handle that does not pin, so the collector may still move the object; the
    // completion asks for its current address.
    request->managed = mono_gchandle_new(self, false);
    // The GC handle and this flag are set before the service is called, so a completion that
    // arrived during that call would find both in place.
    request->loading = true;
    // Captures the shared pointer by value: the request outlives a Dispose that comes while the
    // load runs.
    auto deliver = [request](bool ok, const GameCenterLeaderboardResult& result) {
        DeliverLeaderboard(request, ok, result);
    };
    GetScriptPlatformServices().GameCenterLoadScores(query, deliver);
}
} // namespace

void GameCenterPlatform_CUSTOM_Internal_Authenticate()
{
    InstallInvoker();
    GetScriptPlatformServices().GameCenterAuthenticate();
}

MonoBoolean GameCenterPlatform_CUSTOM_Internal_Authenticated()
{
    return GetScriptPlatformServices().GameCenterIsAuthenticated() ? 1 : 0;
}

ScriptingStringPtr GameCenterPlatform_CUSTOM_Internal_UserName()
{
    return MonoStringNew(GetScriptPlatformServices().GameCenterUserName());
}

ScriptingStringPtr GameCenterPlatform_CUSTOM_Internal_UserID()
{
    return MonoStringNew(GetScriptPlatformServices().GameCenterUserID());
}

MonoBoolean GameCenterPlatform_CUSTOM_Internal_Underage()
{
    return GetScriptPlatformServices().GameCenterUnderage() ? 1 : 0;
}

// The local player's picture while authenticated: made from the photo the sign-in loaded, and
// kept; otherwise a new placeholder, which is kept. A kept texture that a script destroyed is looked
// up as gone.
ScriptingObjectPtr GameCenterPlatform_CUSTOM_Internal_UserImage()
{
    // An instance ID is kept instead of a pointer, because a pointer would dangle once a script
    // destroyed the texture.
    static int s_UserImage = 0;
    ScriptPlatformServices& platform = GetScriptPlatformServices();
    const bool authenticated = platform.GameCenterIsAuthenticated();
    Texture2D* image = dynamic_pptr_cast<Texture2D>(Object::GetObjectFromInstanceID(s_UserImage));
    GameCenterPhoto photo;
    // A newly taken photo replaces the kept picture. With no new photo, an authenticated player
    // with a live picture passes both branches and gets the same texture again, while without
    // authentication every call makes a new placeholder.
    if (authenticated && platform.GameCenterTakePlayerPhoto(photo))
        image = PhotoToTexture(photo.image ? &*photo.image : nullptr, photo.error, photo.noPhotoSetUp);
    else if (image == nullptr || !authenticated)
        image = MakePlaceholderTexture();
    s_UserImage = image->GetInstanceID();
    return Scripting::GetOrCreateManagedObject(image);
}

void GameCenterPlatform_CUSTOM_Internal_LoadFriends()
{
    InstallInvoker();
    GetScriptPlatformServices().GameCenterLoadFriends();
}

void GameCenterPlatform_CUSTOM_Internal_LoadAchievementDescriptions()
{
    InstallInvoker();
    GetScriptPlatformServices().GameCenterLoadAchievementDescriptions(
        [](const std::vector<GameCenterAchievementDescription>& descriptions) {
            // The size is announced first, then each record is sent with its index. Three
            // descriptions give ClearAchievementDescriptions(3) and SetAchievementDescription with
            // indexes 0, 1 and 2.
            int32_t count = static_cast<int32_t>(descriptions.size());
            void* size[] = {&count};
            InvokePlatform("ClearAchievementDescriptions", size, 1);
            for (int32_t i = 0; i < count; ++i)
            {
                Record record = DescriptionRecord(descriptions[static_cast<size_t>(i)]);
                // The struct and the index are both values, so both are passed by address; the
                // runtime reads the index during the call, before the loop advances it.
                void* arguments[] = {record.Value(), &i};
                InvokePlatform("SetAchievementDescription", arguments, 2);
            }
        });
}

void GameCenterPlatform_CUSTOM_Internal_LoadAchievements()
{
    InstallInvoker();
    GetScriptPlatformServices().GameCenterLoadAchievements([](const std::vector<GameCenterAchievement>& achievements) {
        // All achievements go over in one array and one call, unlike the descriptions, which are
        // sent one by one.
        void* arguments[] = {RecordArray(kCommonGcAchievementData, achievements, &AchievementRecord)};
        InvokePlatform("AchievementCallbackWrapper", arguments, 1);
    });
}

void GameCenterPlatform_CUSTOM_Internal_ReportProgress(ScriptingStringPtr identifier, double percent)
{
    InstallInvoker();
    // The service takes the percentage before the identifier, the reverse of this function's
    // parameters.
    GetScriptPlatformServices().GameCenterReportProgress(percent, ManagedStringArg{identifier}.ToUtf8());
}

void GameCenterPlatform_CUSTOM_Internal_ReportScore(int64_t score, ScriptingStringPtr category)
{
    InstallInvoker();
    GetScriptPlatformServices().GameCenterReportScore(score, ManagedStringArg{category}.ToUtf8());
}

void GameCenterPlatform_CUSTOM_Internal_LoadScores(ScriptingStringPtr category)
{
    InstallInvoker();
    GameCenterLeaderboardQuery query;
    query.category = ManagedStringArg{category}.ToUtf8();
    query.timeScope = 2;
    // Asks for one entry starting at rank 1; the caller chooses only the category.
    query.rangeFrom = 1;
    query.rangeCount = 1;
    // The success flag is not used: the managed wrapper is called in either case, with the scores
    // the result holds.
    GetScriptPlatformServices().GameCenterLoadScores(query, [](bool, const GameCenterLeaderboardResult& result) {
        void* arguments[] = {ScoreArray(result.scores)};
        InvokePlatform("ScoreLoaderCallbackWrapper", arguments, 1);
    });
}

// This host has no achievement or leaderboard screens to present.
void GameCenterPlatform_CUSTOM_Internal_ShowAchievementsUI() {}
void GameCenterPlatform_CUSTOM_Internal_ShowLeaderboardUI() {}
void GameCenterPlatform_CUSTOM_Internal_ShowSpecificLeaderboardUI(ScriptingStringPtr, int) {}

void GameCenterPlatform_CUSTOM_Internal_LoadUsers(ScriptingArrayPtr userIDs)
{
    InstallInvoker();
    ScriptPlatformServices& platform = GetScriptPlatformServices();
    // The IDs are converted before the request starts, so the managed array is not needed
    // afterwards.
    platform.GameCenterLoadUsers(StringArray(userIDs), [](const std::vector<GameCenterPlayer>& players) {
        // Same protocol as for the achievement descriptions: the count first, then one record per
        // index.
        int32_t count = static_cast<int32_t>(players.size());
        void* size[] = {&count};
        InvokePlatform("ClearUsers", size, 1);
        for (int32_t i = 0; i < count; ++i)
        {
            // Users looked up by ID are always reported as not being friends.
            Record record = ProfileRecord(players[static_cast<size_t>(i)], false);
            void* arguments[] = {record.Value(), &i};
            InvokePlatform("SetUser", arguments, 2);
        }
    });
}

void GameCenterPlatform_CUSTOM_Internal_ResetAllAchievements()
{
    InstallInvoker();
    GetScriptPlatformServices().GameCenterResetAllAchievements();
}

void GameCenterPlatform_CUSTOM_Internal_ShowDefaultAchievementBanner(MonoBoolean show)
{
    GetScriptPlatformServices().GameCenterShowDefaultAchievementBanner(show != 0);
}

void GcLeaderboard_CUSTOM_Internal_LoadScores(ScriptingObjectPtr self, ScriptingStringPtr category, int from, int count,
                                              int playerScope, int timeScope)
{
    GameCenterLeaderboardQuery query;
    query.category = ManagedStringArg{category}.ToUtf8();
    query.timeScope = timeScope;
    query.playerScope = playerScope;
    query.rangeFrom = from;
    query.rangeCount = count;
    StartLeaderboardLoad(self, query);
}

void GcLeaderboard_CUSTOM_Internal_LoadScoresWithUsers(ScriptingObjectPtr self, ScriptingStringPtr category,
                                                       int timeScope, ScriptingArrayPtr userIDs)
{
    GameCenterLeaderboardQuery query;
    query.category = ManagedStringArg{category}.ToUtf8();
    query.timeScope = timeScope;
    query.playerScope = 0;
    // The range is fixed at 10 entries from 1, whatever the number of user IDs.
    query.rangeFrom = 1;
    query.rangeCount = 10;
    query.playerIDs = StringArray(userIDs);
    StartLeaderboardLoad(self, query);
}

MonoBoolean GcLeaderboard_CUSTOM_Loading(ScriptingObjectPtr self)
{
    LeaderboardHandle* handle = Scripting::GetHandlePointer<LeaderboardHandle>(self);
    // Before the first load and after Dispose there is no handle, and the answer is false.
    return handle != nullptr && handle->request->loading ? 1 : 0;
}

void GcLeaderboard_CUSTOM_Dispose(ScriptingObjectPtr self)
{
    // A load still running is not cancelled: its request and GC handle last until the completion,
    // which still fills the board and queues the callback.
    ReleaseLeaderboard(self);
}
} // namespace Tarne
