using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's tour (setting demo.tour 1, scripts/play's main demo): the legs' demo steps played
    // in one run, each asking here whether its turn has come. The errand at the hub's NPC and in
    // Area1 comes first, then the Arena's battle and a purchase in the hub's shop, then the portal walk into Area1 and the co-op
    // room there, and last the hub again. The marks outlive the level loads.
    public static class DemoTour
    {
        public const string ArenaPortal = "ArenaPortal";

        // Set as the Arena's reward pop-up closes: the co-op part's turn.
        public static bool BattleDone;
        // Set as the purchase in the hub's shop after the battle is done: the portal walk's turn.
        public static bool ShopDone;
        // Set as the co-op room is left: nothing more walks the hero.
        public static bool CoopDone;

        // Read once: the steps ask every frame.
        static int s_Enabled = -1;

        public static bool Enabled
        {
            get
            {
                if (s_Enabled < 0)
                    s_Enabled = GameSettings.Get(GameLiterals.Settings.DemoTour, "0") == "1" ? 1 : 0;
                return s_Enabled == 1;
            }
        }

        // The fighter acts in the battle level only: the errand fights its own way, and the co-op
        // room's hit is the server's to resolve.
        public static bool BattleTurn
        {
            get { return !Enabled || Application.loadedLevelName == GameLiterals.LevelKinds.Kind3; }
        }

        // The errand's quest handed in and none under way.
        public static bool ErrandDone()
        {
            QuestLog log = GameApp.Instance.playerData.questLog;
            return log.active.Count == 0 && log.completed.Count > 0;
        }
    }
}
