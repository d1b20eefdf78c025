using TarneEngine;
using TarneKits.Widgets;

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
        // Online (demo.gatenet) the walk waits for the room's hub.
        protected override GameObject Target() { return StageDemoStep.Launched || GateNetDemoStep.Waiting ? null : GameObject.Find(kStone); }
        protected override string Line { get { return "world: walking to the map stone"; } }

        // The walk up to the stone passes a portal, whose question may stand over the map as it
        // opens: the player stays in the hub and says no. The stage leg's own step answers it there.
        protected override void UnderAScreen()
        {
            if (answered || !WorldMapScreen.IsOpen || StageDemoStep.Enabled)
                return;
            MessageBox box = MessageBox.Instance;
            if (box == null || !box.Exists() || box.Current == null)
                return;
            answered = TapOnce(TheQuestionsNo);
        }

        // Once: the one portal on the way asks once.
        bool answered;

        static bool TheQuestionsNo(out Vector2 at)
        {
            at = Vector2.zero;
            MessageBox box = MessageBox.Instance;
            Transform no = box != null && box.Current != null ? WidgetTools.FindChild(box.Current.transform, "No") : null;
            if (no == null || !BotScreen.CentreOf(no.gameObject, out at))
                return false;
            FlowLog.Write("world: a portal's question over the map, answered no");
            return true;
        }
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
