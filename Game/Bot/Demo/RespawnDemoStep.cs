using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's respawn leg (settings demo.versus and demo.respawn 1, scripts/play's respawn
    // pass; the server's match target 3): the versus step's touches queue the match, and the
    // server's demo peer fells the hero before the match is over. This step watches her first
    // fall, the respawn countdown of her defeat running out and her return at her side's spawn
    // point (Respawn-Back.png); at her second fall it taps the countdown's Revive, which pays the
    // offer from her balance and brings her back at once (Respawn-Revive.png shows the offer),
    // and the peer's next kill ends the match. Each step is told ("respawn: ..."); a match over,
    // or a run ended, before the revive was paid fails the leg, which would pass without it.
    public sealed class RespawnDemoStep : MonoBehaviour
    {
        public const string BackShot = "Respawn-Back.png";
        public const string ReviveShot = "Respawn-Revive.png";
        // Frames the countdown and its offer are up before the tap, as a player's eye takes them in.
        const int kLookFrames = 60;

        bool fallen;
        bool back;
        float fellAt;
        bool paying;
        bool paid;
        bool failed;
        // The versus HUD hid her controls while she was down (its restricted state: the Menu among
        // them); told once they show again after her first return.
        bool hudHid;
        bool hudBackTold;
        float backAt;
        // Seconds after her return within which the HUD's probe gives the controls back.
        const float kHudBackSeconds = 3f;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoRespawn, "0") == "1"; }
        }

        // The versus step ends the run once the result shows; a tap under way finishes first.
        public static bool Paying
        {
            get
            {
                var step = (RespawnDemoStep)Object.FindObjectOfType(typeof(RespawnDemoStep));
                return step != null && step.enabled && step.paying && !step.paid && !step.failed;
            }
        }

        void Start()
        {
            if (!Enabled)
                enabled = false;
        }

        void Update()
        {
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world == null ? null : world.LocalPlayer;
            if (hero == null || hero.gameObject == null || !GameApp.Instance.netSession.IsVersusMode())
                return;
            bool dead = hero.state == Player.DeadState;
            GameObject menu = HudMenu();
            if (dead && !back && menu != null && !menu.activeInHierarchy)
                hudHid = true;
            if (back && !hudBackTold)
                TellHudBack(menu);
            if (dead && !fallen)
            {
                fallen = true;
                fellAt = Time.time;
                FlowLog.Write("respawn: the hero is felled " + (back ? "again" : "in the match") + ", her respawn countdown running");
            }
            else if (!dead && fallen && !back)
            {
                back = true;
                backAt = Time.time;
                FlowLog.Write("respawn: the hero is back after " + (Time.time - fellAt).ToString("0.0") + " s with " + hero.Health
                              + " health, " + (hero.state == Player.IdleState ? "on the move state" : "in " + hero.state.GetType().Name));
                Application.CaptureScreenshot(BackShot);
                FlowLog.Write("respawn: " + BackShot + " shows her back in the match");
                fallen = false;
            }
            else if (!dead && fallen)
                fallen = false;
            if (dead && back && !paying && !paid && CountdownOverlay.IsShowing())
            {
                paying = true;
                StartCoroutine(PayTheRevive(hero));
            }
            if (!paying && !paid && !failed && VersusResultDialog.Open != null && VersusResultDialog.Mode != VersusResultDialog.LocalEnd)
                Fail("the match was over " + (back ? "by her second fall" : "before her return") + ", no revive paid");
        }

        void Fail(string why)
        {
            failed = true;
            FlowLog.Write("respawn: failed: " + why);
        }

        void OnApplicationQuit()
        {
            LegBound.AtQuit(Enabled && !paid && !failed, "respawn");
        }

        // The HUD's Menu, one of the controls its restricted state hides.
        static GameObject HudMenu()
        {
            GameHudRoot root = GameHudRoot.Instance;
            return root != null && root.CurrentMode is VersusModeController && root.ControlPanel != null ? root.ControlPanel.Button7 : null;
        }

        void TellHudBack(GameObject menu)
        {
            bool shown = menu != null && menu.activeInHierarchy;
            if (hudHid && shown)
            {
                hudBackTold = true;
                FlowLog.Write("respawn: the versus HUD hid her controls while she was down and shows them again");
            }
            else if (Time.time - backAt > kHudBackSeconds)
            {
                hudBackTold = true;
                Fail("the versus HUD " + (hudHid ? "kept her controls hidden after her return" : "never hid her controls while she was down"));
            }
        }

        IEnumerator PayTheRevive(LocalHero hero)
        {
            var button = (ReviveButton)Object.FindObjectOfType(typeof(ReviveButton));
            for (int i = 0; i < kLookFrames && button == null; ++i)
            {
                yield return null;
                button = (ReviveButton)Object.FindObjectOfType(typeof(ReviveButton));
            }
            for (int i = 0; i < kLookFrames; ++i)
                yield return null;
            Vector2 at;
            if (button == null || !BotScreen.CentreOf(button.gameObject, out at))
            {
                Fail("no revive on the countdown");
                yield break;
            }
            PlayerProfile profile = GameApp.Instance.profile;
            int before = profile.GetValue();
            string cost = button.CostLabel != null ? button.CostLabel.text : "?";
            Application.CaptureScreenshot(ReviveShot);
            FlowLog.Write("respawn: " + ReviveShot + " shows the countdown's revive for " + cost + " of her " + before + " Mithril");
            IEnumerator tap = BotGestures.Tap(at);
            while (tap.MoveNext())
                yield return tap.Current;
            for (int i = 0; i < kLookFrames && hero.state == Player.DeadState; ++i)
                yield return null;
            paid = profile.GetValue() < before;
            if (!paid)
            {
                Fail("the revive's tap paid nothing");
                yield break;
            }
            FlowLog.Write("respawn: the revive is paid, her balance " + before + " -> " + profile.GetValue() + "; "
                          + (hero.state == Player.DeadState ? "she is still down" : "she is up again after " + (Time.time - fellAt).ToString("0.0")
                             + " s with " + hero.Health + " health")
                          + (CountdownOverlay.IsShowing() ? ", the countdown still up" : ", the countdown closed"));
        }
    }
}
