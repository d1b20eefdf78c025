using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // A quest as the maps show it: the level number of the stage it lies in and its target points
    // on the ground plane (x, z), each with whether it is done.
    public sealed class StageQuest
    {
        public struct Target
        {
            public float x;
            public float z;
            public bool done;
        }

        public int id;
        public int kind;
        public int stage;
        public readonly List<Target> targets = new List<Target>();
    }

    // The quests under way with a place on the maps: by the session's current stage online, by the
    // character's level offline. A quest with no place on a map is in neither.
    public static class StageQuestList
    {
        const string kLog = "stage quests: ";

        public static readonly List<StageQuest> ForStage = new List<StageQuest>();
        public static readonly List<StageQuest> ForPlayerLevel = new List<StageQuest>();

        // Rebuilt from the quest log as a map opens (not per frame). Online the log holds the
        // session's quests as the server shares them, so both lists read the same log. A target
        // list's place is an area byte; the maps show it in that area's first level of the table.
        public static void Refresh(QuestLog log)
        {
            ForStage.Clear();
            ForPlayerLevel.Clear();
            if (log == null)
                return;
            foreach (QuestState state in log.active)
            {
                if (state.quest == null)
                    continue;
                foreach (KeyValuePair<string, PointList> place in state.GetTargets())
                {
                    PointList points = place.Value;
                    if (points == null || points.entries.Count == 0)
                        continue;
                    int stage = FirstLevelOf(points.value);
                    if (stage < 0)
                    {
                        Debug.LogWarning(kLog + "quest " + state.questId + " has targets in area " + points.value + ", which has no level");
                        continue;
                    }
                    var quest = new StageQuest { id = state.questId, kind = state.quest.kind, stage = stage };
                    foreach (PointEntry entry in points.entries)
                        quest.targets.Add(new StageQuest.Target { x = entry.point.x, z = entry.point.y, done = entry.value != 0 });
                    ForStage.Add(quest);
                    ForPlayerLevel.Add(quest);
                }
            }
        }

        // The level number of the area's first level in the table's order; -1 for none.
        static int FirstLevelOf(int area)
        {
            foreach (LevelConfig level in GameConfig.Instance.levels.Values)
                if (level.areaId == area)
                    return level.levelId;
            return -1;
        }

        public static List<StageQuest> List(bool online)
        {
            return online ? ForStage : ForPlayerLevel;
        }

        // The kind of the first quest listed; 0 when there is none.
        public static int OpenKind(bool online)
        {
            List<StageQuest> list = List(online);
            return list.Count == 0 ? 0 : list[0].kind;
        }

        public static bool Online
        {
            get
            {
                NetSessionState session = GameApp.Instance.netSession;
                return session != null && session.IsOnline();
            }
        }
    }
}
