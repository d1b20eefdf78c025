using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's walk up to the World hub's lottery prop (setting demo.tiers), and a player's long
    // sitting at the balance machine: plays, each stopped by Stop and collected (a full bag's box
    // answered), until one of its tiers reaches its top level and the tier's icon blinks; a tap on
    // that tier claims its reward, which is collected as a play's award. Its Close leads back to
    // World. Each step is a flow line; a screen that does not come says so and the step ends.
    public class TierDemoStep : LotteryDemoStep
    {
        const string kProp = "LotteryProp";
        public const string TierFullShot = "Lottery-tier-full.png";
        public const string TierAwardShot = "Lottery-tier-award.png";
        // Plays at most: the balance machine's tier 2 fills at 9 points, a play giving one to it
        // seven times in ten, so some thirteen plays fill it and twenty-five nearly always do.
        const int kMostPlays = 30;

        public static new bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoTiers, "0") == "1"; }
        }

        protected override bool On { get { return Enabled; } }
        protected override bool TakesWebPage { get { return true; } }
        protected override string Line { get { return "world: walking to the lottery for its tiers"; } }

        protected override IEnumerator Plays()
        {
            yield return StartCoroutine(TapProp(kProp));
            LotteryScreen screen = null;
            yield return StartCoroutine(Until(() => (screen = Lottery()) != null && screen.State == LotteryScreen.IdleState, "the lottery's screen"));
            if (Failed)
                yield break;
            yield return StartCoroutine(Settle());
            var machine = screen.Machine as BalanceLotteryMachine;
            PlayerData data = GameApp.Instance.playerData;
            if (machine == null)
            {
                Fail("the lottery prop opened no balance machine");
                yield break;
            }
            FlowLog.Write(kLog + "the balance machine holds " + data.GetGold() + " of the balance; a play costs " +
                          BalanceLotteryMachine.PlayPrice() + "; " + Levels(machine));
            int plays = 0;
            int full = FullTier(machine);
            while (full < 0 && plays < kMostPlays && (machine.FreePlays > 0 || data.GetGold() >= BalanceLotteryMachine.PlayPrice()))
            {
                yield return StartCoroutine(PullLever(screen));
                if (Failed)
                    yield break;
                yield return StartCoroutine(Frames(kSettleFrames));
                yield return StartCoroutine(TapControl(screen.StopButton, "the lottery's Stop"));
                if (Failed)
                    yield break;
                yield return StartCoroutine(Collect(screen, null));
                yield return StartCoroutine(BackToIdle(screen));
                if (Failed)
                    yield break;
                ++plays;
                full = FullTier(machine);
            }
            FlowLog.Write(kLog + plays + " plays stopped by Stop; " + Levels(machine) + "; " + data.GetGold() + " of the balance left");
            if (full < 0)
            {
                // The balance ran short of the plays: nothing to claim, which a longer sitting would.
                FlowLog.Write(kLog + "no tier at its top level; Close tapped");
                yield return StartCoroutine(Close(screen));
                yield break;
            }
            LotteryTierWidget widget = WidgetOf(screen, full);
            if (widget == null)
            {
                Fail("no widget shows tier " + full);
                yield break;
            }
            // The icon blinks between its two sprites while the tier waits to be claimed.
            string first = widget.icon.spriteName;
            yield return StartCoroutine(Until(() => widget.icon.spriteName != first, "the full tier's blink"));
            if (Failed)
                yield break;
            string second = widget.icon.spriteName;
            // Shot while the icon is lit.
            yield return StartCoroutine(Until(() => widget.icon.spriteName == widget.firstIconName, "the full tier's icon lit"));
            if (Failed)
                yield break;
            yield return null;
            Application.CaptureScreenshot(TierFullShot);
            FlowLog.Write(kLog + "tier " + full + " at its top level " + machine.LevelText(full) + ", its icon blinking (" +
                          first + " / " + second + "); the tier tapped");
            yield return StartCoroutine(TapControl(widget.gameObject, "tier " + full));
            if (Failed)
                yield break;
            yield return StartCoroutine(Until(() => screen.State == LotteryScreen.AwardState && screen.AwardPanel.activeInHierarchy, "the tier's award"));
            if (Failed)
                yield break;
            FlowLog.Write(kLog + "tier " + full + "'s reward awarded; the tier starts again at " + machine.LevelText(full));
            yield return StartCoroutine(Collect(screen, TierAwardShot));
            yield return StartCoroutine(BackToIdle(screen));
            if (Failed)
                yield break;
            FlowLog.Write(kLog + "the tier's reward collected; Close tapped");
            yield return StartCoroutine(Close(screen));
            if (!Failed)
                FlowLog.Write(kLog + "the tier claimed, frame " + Time.frameCount);
        }

        IEnumerator Close(LotteryScreen screen)
        {
            yield return StartCoroutine(TapControl(screen.CloseButton, "the lottery's Close"));
            yield return StartCoroutine(Until(() => !LotteryScreen.IsOpen && InTheHub(), "World after the lottery"));
        }

        // The first tier at its top level of those the balance machine's plays fill (2 and 3), or -1.
        static int FullTier(TieredLotteryMachine machine)
        {
            for (int tier = 2; tier <= 3; ++tier)
                if (machine.IsTierFull(tier))
                    return tier;
            return -1;
        }

        static LotteryTierWidget WidgetOf(LotteryScreen screen, int tier)
        {
            foreach (LotteryTierWidget w in screen.TierWidgets)
                if (w != null && w.tier == tier && w.gameObject.activeInHierarchy)
                    return w;
            return null;
        }

        static string Levels(TieredLotteryMachine machine)
        {
            return "tier 2 at " + machine.LevelText(2) + " (" + machine.TierPoints[2] + " points), tier 3 at " + machine.LevelText(3) +
                   " (" + machine.TierPoints[3] + " points)";
        }
    }
}
