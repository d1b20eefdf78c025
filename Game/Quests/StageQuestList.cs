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

    // The quests the quest manager offers with a place on the maps: by the session's current stage
    // online, by the character's level offline. The quest manager fills the two lists as it offers;
    // a quest with no place on a map is in neither.
    public static class StageQuestList
    {
        public static readonly List<StageQuest> ForStage = new List<StageQuest>();
        public static readonly List<StageQuest> ForPlayerLevel = new List<StageQuest>();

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
