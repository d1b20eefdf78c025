#pragma once
// A game centre inside the process: one local player who signs in at once, achievements and
// best scores per leaderboard kept in memory. Completions arrive on a later run-loop turn
// through the post function, as the platform's would arrive on another turn. Main thread.

#include "Classes/Host/HostServices.h"

#include <map>

namespace Tarne
{
class InProcessGameCenter final : public GameCenterService
{
public:
    using Post = std::function<void(std::function<void()>)>;
    InProcessGameCenter(Post post, std::string alias, std::string playerID)
        : m_Post(std::move(post)), m_Alias(std::move(alias)), m_PlayerID(std::move(playerID))
    {
    }

    bool IsSupported() const override { return true; }
    bool IsAuthenticated() const override { return m_Authenticated; }
    std::string PlayerAlias() const override { return m_Authenticated ? m_Alias : std::string(); }
    std::string PlayerID() const override { return m_Authenticated ? m_PlayerID : std::string(); }
    void Authenticate(std::function<void(bool, const std::string&)> done) override;
    void LoadAchievements(std::function<void(bool, const std::vector<GameCenterAchievement>&)> done) override;
    void ReportAchievement(const GameCenterAchievement& achievement, std::function<void(bool)> done) override;
    void ResetAchievements(std::function<void(bool)> done) override;
    void ReportScore(int64_t value, const std::string& category, std::function<void(bool)> done) override;
    // The leaderboard of a category holds the local player's best score alone, at rank 1.
    void LoadScores(const GameCenterLeaderboardQuery& query,
                    std::function<void(bool, const GameCenterLeaderboardResult&)> done) override;
    // Only the local player is known.
    void LoadPlayers(const std::vector<std::string>& playerIDs,
                     std::function<void(bool, const std::vector<GameCenterPlayer>&)> done) override;

    // Answers with the photo SetPlayerPhoto gave (none by default).
    void LoadPlayerPhoto(std::function<void(const GameCenterPhoto&)> done) override;
    void SetPlayerPhoto(GameCenterPhoto photo) { m_Photo = std::move(photo); }

    // What reached the service, for a reader of the run.
    int Reports() const { return m_Reports; }
    int64_t BestScore(const std::string& category) const;

private:
    Post m_Post;
    std::string m_Alias, m_PlayerID;
    bool m_Authenticated = false;
    std::map<std::string, GameCenterAchievement> m_Achievements;
    std::map<std::string, GameCenterScore> m_Best;
    int m_Reports = 0;
    GameCenterPhoto m_Photo;
};
} // namespace Tarne
