using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's errand at the World hub's NPC (setting demo.npc 1): the hero walks up to the NPC
    // while its marker offers a quest or calls for one to be handed in, and out through the hub's
    // portal while the quest is under way, and again once it is handed in and its point learned a
    // summon, to show the summon in the field. On the demo's tour the handed-in quest sends her
    // through the Arena portal instead. The topic, the quest's Accept or Complete, the portal's
    // question and the talk's end are the demo's own taps.
    public class NpcDemoStep : HubDemoWalk
    {
        const string kNpc = "WorldNpc";
        // NpcQuestIndicator.MarkerState of a quest taken and not yet done.
        const int kUnderWay = 2;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoNpc, "0") == "1"; }
        }

        bool toPortal;
        bool toArena;
        bool toMap;
        bool mapLooked;
        const string kStone = "MapStone";

        protected override bool On { get { return Enabled; } }

        protected override GameObject Target()
        {
            toArena = DemoTour.Enabled && DemoTour.ErrandDone();
            if (toArena)
                return DemoTour.BattleDone ? null : GameObject.Find(DemoTour.ArenaPortal);
            // Back in the hub with the summon shown and a quest under way, she looks the quest up
            // on the map stone's map first.
            toMap = false;
            if (WorldMapScreen.IsOpen)
                mapLooked = true;
            if (!mapLooked && QuestFieldDemoStep.SummonToShow() && GameApp.Instance.playerData.questLog.active.Count > 0)
            {
                toMap = true;
                return GameObject.Find(kStone);
            }
            GameObject npc = GameObject.Find(kNpc);
            NpcQuestIndicator marker = npc == null ? null : npc.GetComponent<NpcQuestIndicator>();
            toPortal = marker != null && marker.MarkerState == kUnderWay || QuestFieldDemoStep.SummonToShow();
            return toPortal ? GameObject.FindWithTag(GameLiterals.Tags.Portal) : npc;
        }

        protected override string Line
        {
            get
            {
                return toArena ? "world: walking to the Arena portal" : toMap ? "world: walking to the map stone for the quest under way"
                    : toPortal ? "world: walking to the portal" : "world: walking to the NPC";
            }
        }
    }
}
