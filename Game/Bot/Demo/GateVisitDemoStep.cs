using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame.Bot
{
    // The world gate walked into with no stage chosen (setting demo.gate, scripts/play's mapclose
    // leg): once the map the stone opened is closed with nothing chosen, the hero walks into the
    // gate, which brings the map up again; its close-all button closes it, and she walks back out
    // towards the stone, which frees the gate for the next visit. Beside the stage step (the
    // stageparty leg) the map the gate brought up is left to it. Each step is a flow line.
    public class GateVisitDemoStep : HubDemoWalk
    {
        const string kSetting = "demo.gate";
        const string kStone = "MapStone";
        const string kLog = "world: ";
        public const string GateMapShot = "MapClose-gate.png";
        // Metres from the gate's centre at which the walk in ends: well inside its 4 m box.
        const float kIntoTheGate = 0.5f;

        enum Phase { WaitingForTheStone, IntoTheGate, MapUp, OutOfTheGate, Done }

        Phase phase;
        bool sawTheMap;
        bool shot;
        bool closeTapped;
        int mapFrames;
        const int kShotFrames = 30;
        bool outStarted;

        protected override bool On { get { return GameSettings.Get(kSetting, "0") == "1"; } }
        protected override string Line
        {
            get { return phase == Phase.IntoTheGate ? kLog + "walking into the gate, no stage chosen" : kLog + "walking out of the gate to the stone"; }
        }

        protected override GameObject Target()
        {
            WorldGate gate = WorldGate.Instance;
            if (gate == null)
                return null;
            switch (phase)
            {
                case Phase.WaitingForTheStone:
                    // The stone's map seen and closed with nothing chosen, and the walk up to it over.
                    if (sawTheMap && !WorldMapScreen.IsOpen && gate.DestinationLevel == null && !Thumbs.Walking)
                        phase = Phase.IntoTheGate;
                    return null;
                case Phase.IntoTheGate:
                    return gate.gameObject;
                case Phase.OutOfTheGate:
                    if (!outStarted || Thumbs.Walking)
                    {
                        outStarted = true;
                        return GameObject.Find(kStone);
                    }
                    FlowLog.Write(kLog + "out of the gate, " + (gate.Busy ? "still busy" : "free for the next visit"));
                    phase = Phase.Done;
                    return null;
                default:
                    return null;
            }
        }

        protected override float Reach(GameObject target)
        {
            return phase == Phase.IntoTheGate ? kIntoTheGate : BodyReach;
        }

        // The map over the field: the one the gate brought up is shot and closed by its close-all
        // button; back in the field, the walk out follows.
        protected override void UnderAScreen()
        {
            if (phase == Phase.WaitingForTheStone && WorldMapScreen.IsOpen)
                sawTheMap = true;
            if (phase == Phase.IntoTheGate && WorldMapScreen.IsOpen)
            {
                FlowLog.Write(kLog + "the gate opened the map");
                // The stage leg chooses its stage on this map; the visit ends here.
                phase = StageDemoStep.Enabled ? Phase.Done : Phase.MapUp;
            }
            if (phase != Phase.MapUp || !WorldMapScreen.IsOpen)
                return;
            // The map slides in before its shot.
            if (!shot)
            {
                if (++mapFrames < kShotFrames)
                    return;
                shot = true;
                Application.CaptureScreenshot(GateMapShot);
                FlowLog.Write(kLog + "the gate's map (" + GateMapShot + ")");
            }
            // Tapped again should a tap land before the map takes it.
            if (TapOnce(TheCloseAll) && !closeTapped)
            {
                closeTapped = true;
                FlowLog.Write(kLog + "the gate's map: its close-all button tapped");
            }
        }

        void LateUpdate()
        {
            if (phase != Phase.MapUp || WorldMapScreen.IsOpen)
                return;
            phase = Phase.OutOfTheGate;
            FlowLog.Write(kLog + "the gate's map closed");
        }

        static bool TheCloseAll(out Vector2 at)
        {
            at = Vector2.zero;
            CloseAllButton close = CloseAllButton.Instance;
            return close != null && close.Button != null && BotScreen.CentreOf(close.Button, out at);
        }
    }
}
