/*
 * Keeps one player's achievements and best scores in maps and answers each request by handing a
 * completion to m_Post. Requests read or change the maps at once, and the posted completion
 * carries a copy of the result, so later changes do not alter an answer on its way. Authenticate
 * is the exception: it changes state inside the posted call, and requests made before that call
 * runs are refused. The recorded data lasts only as long as the object.
 */
#include "Classes/Host/InProcessGameCenter.h"

#include <algorithm>
#include <ctime>

namespace Tarne
{
void InProcessGameCenter::Authenticate(std::function<void(bool, const std::string&)> done)
{
    // The callback captures this, so the object must outlive the posted call.
    m_Post([this, done = std::move(done)]() {
        m_Authenticated = true;
        done(true, {});
    });
}

void InProcessGameCenter::LoadAchievements(std::function<void(bool, const std::vector<GameCenterAchievement>&)> done)
{
    std::vector<GameCenterAchievement> all;
    for (const auto& [identifier, achievement] : m_Achievements)
        all.push_back(achievement);
    // Sign-in is judged at the time of the request. A load made just after Authenticate, before
    // its posted call has run, still answers false with an empty list.
    const bool ok = m_Authenticated;
    m_Post([done = std::move(done), all = std::move(all), ok]() { done(ok, ok ? all : std::vector<GameCenterAchievement>{}); });
}

void InProcessGameCenter::ReportAchievement(const GameCenterAchievement& achievement, std::function<void(bool)> done)
{
    // Counts attempts, including those refused for lack of sign-in.
    ++m_Reports;
    const bool ok = m_Authenticated;
    if (ok)
    {
        // A first report creates the entry. Progress never falls: after 60 percent, a report of 40
        // leaves 60.
        GameCenterAchievement& kept = m_Achievements[achievement.identifier];
        kept.identifier = achievement.identifier;
        kept.percentComplete = std::max(kept.percentComplete, achievement.percentComplete);
        // Completion follows from the kept percentage; the flag in the caller's achievement is
        // ignored.
        kept.completed = kept.percentComplete >= 100.0;
        kept.lastReportedDate = static_cast<int64_t>(std::time(nullptr));
    }
    m_Post([done = std::move(done), ok]() { done(ok); });
}

void InProcessGameCenter::ResetAchievements(std::function<void(bool)> done)
{
    const bool ok = m_Authenticated;
    if (ok)
        m_Achievements.clear();
    m_Post([done = std::move(done), ok]() { done(ok); });
}

void InProcessGameCenter::ReportScore(int64_t value, const std::string& category, std::function<void(bool)> done)
{
    ++m_Reports;
    const bool ok = m_Authenticated;
    if (ok)
    {
        GameCenterScore& best = m_Best[category];
        // An empty playerID marks an entry that operator[] has just made, so a first score is
        // stored even if it is 0 or negative. After -5, a score of -9 changes nothing. This relies
        // on m_PlayerID not being empty.
        if (best.playerID.empty() || value > best.value)
        {
            best.category = category;
            best.value = value;
            best.date = static_cast<int64_t>(std::time(nullptr));
            best.formattedValue = std::to_string(value);
            best.playerID = m_PlayerID;
            best.rank = 1;
        }
    }
    m_Post([done = std::move(done), ok]() { done(ok); });
}

void InProcessGameCenter::LoadScores(const GameCenterLeaderboardQuery& query,
                                 std::function<void(bool, const GameCenterLeaderboardResult&)> done)
{
    GameCenterLeaderboardResult result;
    const bool ok = m_Authenticated;
    // The title is filled in even when the request fails or the category has no score.
    result.title = query.category;
    const auto it = m_Best.find(query.category);
    if (ok && it != m_Best.end())
    {
        // The range size and the player's own score are given whatever ranks or players were asked
        // for.
        result.maxRange = 1;
        result.localPlayerScore = it->second;
        // An empty player list means everyone. The only rank is 1, and the range excludes its end:
        // from 1 with count 10 includes it, while from 2, or from 1 with count 0, does not.
        const bool wanted = query.playerIDs.empty() ||
                            std::find(query.playerIDs.begin(), query.playerIDs.end(), m_PlayerID) != query.playerIDs.end();
        // The range end in 64 bits: a script may ask for every rank up to the largest int.
        if (wanted && query.rangeFrom <= 1 && static_cast<int64_t>(query.rangeFrom) + query.rangeCount > 1)
            result.scores.push_back(it->second);
    }
    m_Post([done = std::move(done), ok, result = std::move(result)]() { done(ok, result); });
}

void InProcessGameCenter::LoadPlayers(const std::vector<std::string>& playerIDs,
                                  std::function<void(bool, const std::vector<GameCenterPlayer>&)> done)
{
    std::vector<GameCenterPlayer> players;
    if (m_Authenticated && std::find(playerIDs.begin(), playerIDs.end(), m_PlayerID) != playerIDs.end())
        players.push_back({m_Alias, m_PlayerID});
    // Success means the local player was found; unknown ids beside it are left out without failing
    // the request.
    m_Post([done = std::move(done), players = std::move(players)]() { done(!players.empty(), players); });
}

// Returns 0 for a category without a score, which looks the same as a best score of 0.
int64_t InProcessGameCenter::BestScore(const std::string& category) const
{
    const auto it = m_Best.find(category);
    return it == m_Best.end() ? 0 : it->second.value;
}
void InProcessGameCenter::LoadPlayerPhoto(std::function<void(const GameCenterPhoto&)> done)
{
    // The photo is copied now, so a later SetPlayerPhoto does not change this answer. Sign-in is
    // not needed.
    m_Post([done = std::move(done), photo = m_Photo]() { done(photo); });
}
} // namespace Tarne
