using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's walk up to the World hub's map stone (setting demo.map 1): the map opens on the
    // way; the stage is the demo's own taps.
    public class MapDemoStep : HubDemoWalk
    {
        const string kStone = "MapStone";

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoMap, "0") == "1"; }
        }

        protected override bool On { get { return Enabled; } }
        protected override GameObject Target() { return StageDemoStep.Launched ? null : GameObject.Find(kStone); }
        protected override string Line { get { return "world: walking to the map stone"; } }
    }

    // Then, once the map handed the gate a stage, the walk through the gate.
    public class GateDemoStep : HubDemoWalk
    {
        protected override bool On { get { return MapDemoStep.Enabled; } }

        protected override GameObject Target()
        {
            WorldGate gate = WorldGate.Instance;
            return gate != null && gate.DestinationLevel != null && !WorldMapScreen.IsOpen ? gate.gameObject : null;
        }

        protected override string Line { get { return "world: walking through the gate"; } }
    }
}
