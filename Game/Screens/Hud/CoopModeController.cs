using TarneEngine;

namespace TarneGame
{
    // Online co-operative play: shows the pair section's first object, aims at a downed ally
    // within 10 units to help them up (control 14) and counts a finished help.
    public class CoopModeController : OnlineModeController
    {
        const float kAssistRange = 10f;
        const byte kAssistStart = 0;
        const byte kAssistStop = 1;
        const int kAssistAchievement = 19;
        const string kLog = "hud assist: ";

        // The downed ally aimed at, or null.
        Player assistTarget;

        public Player AssistTarget { get { return assistTarget; } }

        protected override void OnModeActivated()
        {
            base.OnModeActivated();
            GameHudRoot root = Root;
            if (root != null && root.PairSection != null)
                SetActive(root.PairSection.First, true);
            // Versus play on the same display hid it; its team boards are versus play's, which
            // nothing here answers.
            if (root != null && root.ControlPanel != null)
            {
                SetActive(root.ControlPanel.GetControlObject(VersusModeController.AssistControl), true);
                SetActive(root.ControlPanel.GetControlObject(VersusModeController.BoardControl), false);
            }
        }

        public override void ProbeTargets(Ray ray)
        {
            base.ProbeTargets(ray);
            RaycastHit hit;
            Player ally = null;
            if (Physics.Raycast(ray, out hit, kAssistRange, BlockingMaskWith(UnitLayer)) && hit.collider.gameObject.layer == UnitLayer)
                ally = UnitByRootName(hit.collider.gameObject);
            TakeAssistTarget(ally);
        }

        // An ally who is down while the local player is not becomes the assist target; anything
        // else clears it.
        public void TakeAssistTarget(Player ally)
        {
            Player local = LocalPlayer();
            bool localDown = local != null && local.IsDown;
            if (ally != null && ally.IsDown && !localDown)
            {
                assistTarget = ally;
                State.SetPendingObject(ally.gameObject);
                return;
            }
            assistTarget = null;
            State.SetPendingObject(null);
        }

        public override void HandleControl(HudControlEvent e)
        {
            base.HandleControl(e);
            if (e.Control != VersusModeController.AssistControl)
                return;
            if (e.Phase == 1 && assistTarget != null)
            {
                Send(new RescueStateRequest(assistTarget.playerId, kAssistStart));
                Debug.Log(kLog + "start " + assistTarget.playerId);
            }
            else if (e.Phase == 2 && State.TakeStoredObject() && !AssistTimerReady() && assistTarget != null)
            {
                Send(new RescueStateRequest(assistTarget.playerId, kAssistStop));
                Debug.Log(kLog + "stop " + assistTarget.playerId);
            }
        }

        // The rescuer's own rescue time: once it ran out the rescue is the server's to complete.
        static bool AssistTimerReady()
        {
            Player local = LocalPlayer();
            return local == null || local.rescueTimer.IsReady();
        }

        static void Send(NetMessage message)
        {
            NetworkConnection link = GameApp.Instance.netClient;
            if (link != null)
                link.Send(message);
        }

        // Sent by name when the help is done.
        public void ReportAssistDone()
        {
            if (!State.TakeStoredObject())
                return;
            AchievementManager.Instance.AddProgress(AchievementProgress.Create(kAssistAchievement, 1));
            Debug.Log(kLog + "done");
        }
    }
}
