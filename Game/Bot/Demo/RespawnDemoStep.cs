using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's respawn leg (settings demo.versus and demo.respawn 1, scripts/play's respawn
    // pass; the server's match target 2): the versus step's touches queue the match, and the
    // server's demo peer fells the hero before the match is over. This step only watches: her
    // fall, the respawn countdown of her defeat running out, her return at her side's spawn point
    // (Respawn-Back.png) and the next fall, each told ("respawn: ...").
    public sealed class RespawnDemoStep : MonoBehaviour
    {
        public const string BackShot = "Respawn-Back.png";

        bool fallen;
        bool back;
        float fellAt;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoRespawn, "0") == "1"; }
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
            if (dead && !fallen)
            {
                fallen = true;
                fellAt = Time.time;
                FlowLog.Write("respawn: the hero is felled " + (back ? "again" : "in the match") + ", her respawn countdown running");
            }
            else if (!dead && fallen && !back)
            {
                back = true;
                FlowLog.Write("respawn: the hero is back after " + (Time.time - fellAt).ToString("0.0") + " s with " + hero.Health
                              + " health, " + (hero.state == Player.IdleState ? "on the move state" : "in " + hero.state.GetType().Name));
                Application.CaptureScreenshot(BackShot);
                FlowLog.Write("respawn: " + BackShot + " shows her back in the match");
                fallen = false;
            }
            else if (!dead && fallen)
                fallen = false;
        }
    }
}
