using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // What the HUD's quest tracker and compass read of the local player's quest log: the followed
    // chain's objective and its target places. Online with chain sharing on, the party's shared
    // chain is followed instead of the player's own.
    public class QuestHudSource : IQuestTrackerSource, ICompassSource
    {
        readonly Dictionary<object, CompassQuest> mQuests = new Dictionary<object, CompassQuest>();

        // Installed where the play view builds its HUD; every view reads the same log.
        public static void Install()
        {
            var source = new QuestHudSource();
            QuestTracker.source = source;
            TargetCompass.source = source;
        }

        static QuestLog Log
        {
            get
            {
                PlayerData data = GameApp.Instance.playerData;
                return data != null ? data.questLog : null;
            }
        }

        static bool FollowsSharedChain
        {
            get
            {
                NetSessionState session = GameApp.Instance.netSession;
                return session != null && session.IsOnline() && GameFlags.Instance.shareQuestChain;
            }
        }

        public string GetQuestText()
        {
            QuestLog log = Log;
            if (log == null)
                return null;
            return FollowsSharedChain ? log.GetSharedObjectiveText() : log.GetTrackedObjectiveText();
        }

        // The log's summary, its current entry refreshed on the way; -1 without a log.
        public static int GetQuestSummary()
        {
            QuestLog log = Log;
            if (log == null)
                return -1;
            return FollowsSharedChain ? log.GetSummaryOnline() : log.GetSummaryOffline();
        }

        public bool HasQuestUpdate()
        {
            QuestLog log = Log;
            return log != null && log.TakeChainReadyNotice();
        }

        public int GetQuestLogEntry()
        {
            QuestLog log = Log;
            return log != null ? log.active.Count : 0;
        }

        // Keyed by the target's marker key; null when the followed chain has no place to show.
        public Dictionary<object, CompassQuest> GetOfferedQuests()
        {
            QuestLog log = Log;
            Dictionary<string, PointList> targets = log == null ? null
                : FollowsSharedChain ? log.GetSharedTargets() : log.GetTrackedTargets();
            if (targets == null || targets.Count == 0)
                return null;
            mQuests.Clear();
            foreach (KeyValuePair<string, PointList> pair in targets)
            {
                if (pair.Value == null || pair.Value.entries.Count == 0)
                    continue;
                var quest = new CompassQuest { sceneId = pair.Value.value };
                foreach (PointEntry entry in pair.Value.entries)
                    quest.objectives.Add(new Vector3(entry.point.x, entry.value, entry.point.y));
                mQuests[pair.Key] = quest;
            }
            return mQuests.Count > 0 ? mQuests : null;
        }

        // Control points are versus play's, not the quests': the level's own table.
        public Dictionary<string, CompassPoint> GetControlPoints()
        {
            LevelContext context = GameApp.Instance.levelContext;
            return context != null ? context.ControlPoints : null;
        }

        public int CurrentSceneId
        {
            get
            {
                PlayerData data = GameApp.Instance.playerData;
                return data != null ? data.currentArea : -1;
            }
        }
    }
}
