using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's walk up to the World hub's lottery prop (setting demo.lottery 1); the taps on the
    // prop, the lever, the prize board and their buttons are the demo's own.
    public class LotteryDemoStep : HubDemoWalk
    {
        const string kStand = "LotteryStand";

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoLottery, "0") == "1"; }
        }

        protected override bool On { get { return Enabled; } }
        protected override GameObject Target() { return GameObject.Find(kStand); }
        protected override string Line { get { return "world: walking to the lottery"; } }

    }
}
