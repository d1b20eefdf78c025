/*
 * Records one player's achievements and best scores and hands each completion to m_Post. Sign-in
 * takes effect inside Authenticate's posted call; the other requests check it when they are made
 * and change the maps before posting their answer.
 */
#include "Classes/Host/LocalGameCenter.h"

#include <algorithm>
#include <ctime>

namespace Tarne
{
void LocalGameCenter::Authenticate(std::function<void(bool, const std::string&)> done)
{
    m_Post([this, done = std::move(done)]() {
        m_Authenticated = true;
        done(true, {});
    });
}

void LocalGameCenter::LoadAchievements(std::function<void(bool, const std::vector<GameCenterAchievement>&)> done)
{
    std::vector<GameCenterAchievement> all;
    for (const auto& [identifier, achievement] : m_Achievements)
        all.push_back(achievement);
    const bool ok = m_Authenticated;
    // The list was copied at the time of the request, so a reset made afterwards does not empty
    // it.
    m_Post([done = std::move(done), all = std::move(all), ok]() { done(ok, ok ? all : std::vector<GameCenterAchievement>{}); });
}

void LocalGameCenter::ReportAchievement(const GameCenterAchievement& achievement, std::function<void(bool)> done)
{
    ++m_Reports;
    const bool ok = m_Authenticated;
    if (ok)
    {
        GameCenterAchievement& kept = m_Achievements[achievement.identifier];
        kept.identifier = achievement.identifier;
        // Keeps the highest progress: a report of 30 after 80 leaves 80.
        kept.percentComplete = std::max(kept.percentComplete, achievement.percentComplete);
        kept.completed = kept.percentComplete >= 100.0;
        kept.lastReportedDate = static_cast<int64_t>(std::time(nullptr));
    }
    m_Post([done = std::move(done), ok]() { done(ok); });
}

void LocalGameCenter::ResetAchievements(std::function<void(bool)> done)
{
    const bool ok = m_Authenticated;
    if (ok)
        m_Achievements.clear();
    m_Post([done = std::move(done), ok]() { done(ok); });
}

void LocalGameCenter::ReportScore(int64_t value, const std::string& category, std::function<void(bool)> done)
{
    // Refused reports count too.
    ++m_Reports;
    const bool ok = m_Authenticated;
    if (ok)
    {
        // emplace leaves an existing score in place, so a first score is stored even when negative
        // and later ones only raise it: -5, then -9, then 2 gives -5, -5, 2.
        auto [it, inserted] = m_Best.emplace(category, value);
        if (!inserted)
            it->second = std::max(it->second, value);
    }
    m_Post([done = std::move(done), ok]() { done(ok); });
}

// Returns 0 when the category has no score.
int64_t LocalGameCenter::BestScore(const std::string& category) const
{
    const auto it = m_Best.find(category);
    return it == m_Best.end() ? 0 : it->second;
}
} // namespace Tarne
