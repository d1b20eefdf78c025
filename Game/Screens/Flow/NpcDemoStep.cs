using TarneEngine;

namespace TarneGame
{
    // The demo's walk up to the World hub's NPC (setting demo.npc 1); the topic, the quest's
    // Accept and the talk's end are the demo's own taps.
    public class NpcDemoStep : HubDemoWalk
    {
        const string kNpc = "WorldNpc";

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoNpc, "0") == "1"; }
        }

        protected override bool On { get { return Enabled; } }
        protected override GameObject Target() { return GameObject.Find(kNpc); }
        protected override string Line { get { return "world: walking to the NPC"; } }
    }
}
