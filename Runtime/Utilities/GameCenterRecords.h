#pragma once
// The game centre's records as the host's service answers them and as the scripts' calls pass
// them on: plain values, below both the host layer and the engine.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tarne
{
// The game-centre argument that means "call without an argument".
constexpr int32_t kGameCenterNoArgument = -1000;
// Calls GameCenterPlatform.method(argument) in script; installed by the scripting layer. Without
// one the method cannot be found.
using GameCenterInvoker = bool (*)(const char* method, int32_t argument);

struct GameCenterAchievement
{
    std::string identifier;
    double percentComplete = 0.0;
    bool completed = false;
    bool hidden = false;
    int64_t lastReportedDate = 0; // seconds since 1970
    bool showsCompletionBanner = false;
};

struct GameCenterScore
{
    std::string category;
    int64_t value = 0;
    int64_t date = 0; // seconds since 1970
    std::string formattedValue;
    std::string playerID;
    int rank = 0;
};

// One leaderboard request: ranks from rangeFrom (1-based) on, rangeCount of them; playerIDs,
// when not empty, asks for those players alone.
struct GameCenterLeaderboardQuery
{
    std::string category;
    int timeScope = 2;   // 0 today, 1 this week, 2 all time
    int playerScope = 0; // 0 everybody, 1 friends only
    int rangeFrom = 1;
    int rangeCount = 10;
    std::vector<std::string> playerIDs;
};

struct GameCenterLeaderboardResult
{
    std::vector<GameCenterScore> scores;
    std::optional<GameCenterScore> localPlayerScore;
    uint32_t maxRange = 0; // ranks the leaderboard holds
    std::string title;
};

struct GameCenterPlayer
{
    std::string alias;
    std::string playerID;
};

// A picture as the platform hands it over: its size in points and its PNG form.
struct GameCenterImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> png;
};

// The answer to a photo load: the image when one came back (an earlier one may come back with an
// error), the error text when the load failed.
struct GameCenterPhoto
{
    std::optional<GameCenterImage> image;
    std::string error;
    bool noPhotoSetUp = false; // the error says the player has no photo
};

struct GameCenterAchievementDescription
{
    std::string identifier;
    std::string title;
    std::string achievedDescription;
    std::string unachievedDescription;
    bool hidden = false;
    int maximumPoints = 0;
};
} // namespace Tarne
