using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Bot
{
    // The solo HUD's target frame as the hero's aim finds enemies: offline play shows the enemy
    // frame, never the team frame. The first showing of each enemy kind and level difference is a
    // flow line with the colour its labels take; the first of all is photographed the next frame
    // (Shot). A label coloured otherwise than its level difference grades it, or the team frame
    // shown instead, fails the leg. It reads the HUD's widgets and the units' fields only.
    sealed class EnemyFrameWatch
    {
        public const string Shot = "Hud-enemy-frame.png";
        static readonly string[] kColourNames = { "grey", "green", "yellow", "orange", "red" };

        readonly string prefix;
        readonly HashSet<string> told = new HashSet<string>();
        float shotAt = -1f;
        bool shot;
        bool failed;

        public EnemyFrameWatch(string prefix)
        {
            this.prefix = prefix;
        }

        public void Look()
        {
            if (shotAt >= 0f && Time.time >= shotAt)
            {
                shotAt = -1f;
                Application.CaptureScreenshot(Shot);
                FlowLog.Write(prefix + Shot + " shows the enemy frame over the play");
            }
            GameHudRoot root = GameHudRoot.Instance;
            if (failed || root == null || root.ModeKind != GameHudRoot.ModeSolo || root.EnemyFrame == null)
                return;
            if (root.TeamFrame != null && root.TeamFrame.gameObject.activeInHierarchy)
            {
                Fail("the team frame shows in offline play");
                return;
            }
            EnemyTargetFrame frame = root.EnemyFrame;
            var enemy = UserStateHUD.Instance.CurrentTarget.Unit as Enemy;
            if (enemy == null || frame.root == null || !frame.root.activeInHierarchy || frame.levelLabel == null)
                return;
            PlayerData data = GameApp.Instance.playerData;
            if (data == null || data.record == null)
                return;
            // The frame draws in its Update: a label is the target's from the frame after the aim
            // found it, so only a label that names the target's level is judged.
            if (frame.levelLabel.text != GameLiterals.Hud.TargetPrefix + enemy.level)
                return;
            int difference = enemy.level - data.record.Level;
            int index = difference <= -2 ? 0 : difference >= 2 ? 4 : difference + 2;
            Color expected = LevelColours.colours[index];
            if (!frame.levelLabel.color.Equals(expected) || !frame.nameLabel.color.Equals(expected))
            {
                Fail("the frame of " + enemy.displayName + " (" + difference + " levels from the hero) is coloured "
                     + frame.levelLabel.color + ", not " + kColourNames[index]);
                return;
            }
            bool danger = frame.dangerMarker != null && frame.dangerMarker.gameObject.activeSelf;
            if (danger != difference > 2)
            {
                Fail("the danger marker is " + (danger ? "shown" : "hidden") + " " + difference + " levels above");
                return;
            }
            string kind = enemy.displayName + " " + difference;
            if (!told.Add(kind))
                return;
            FlowLog.Write(prefix + "the enemy frame shows " + frame.nameLabel.text + " at " + frame.levelLabel.text + ", "
                          + difference + " from the hero's level " + data.record.Level + ": its labels " + kColourNames[index]
                          + (danger ? ", the danger marker shown" : ""));
            if (!shot)
            {
                shot = true;
                shotAt = Time.time;
            }
        }

        void Fail(string why)
        {
            failed = true;
            FlowLog.Write(prefix + "failed: " + why);
        }
    }
}
