using TarneEngine;

namespace TarneGame
{
    // Online play's additions to the solo controls: the chat toggle and the online object, the
    // chat log toggle (7), the view held still while Hold is down (15) and the leave question (20).
    public class OnlineModeController : SoloModeController, IMessageBoxHandler
    {
        const byte kQuestionKind = 3;

        protected override bool ShowsEnemyFrame { get { return false; } }

        protected override void OnModeActivated()
        {
            base.OnModeActivated();
            GameHudRoot root = Root;
            if (root == null)
                return;
            if (root.ChatToggle != null)
                root.ChatToggle.SetVisible(true);
            if (root.ControlPanel != null)
                SetActive(root.ControlPanel.OnlineObject, true);
        }

        public override void HandleControl(HudControlEvent e)
        {
            base.HandleControl(e);
            switch (e.Control)
            {
                case 7:
                    if (e.Phase == 0)
                        ToggleChat();
                    break;
                case 15:
                    if (e.Phase == 1)
                        SetLook(false);
                    else if (e.Phase == 2)
                        SetLook(true);
                    break;
                case 20:
                    if (e.Phase == 0)
                        AskLeave();
                    break;
            }
        }

        public void ToggleChat()
        {
            GameHudRoot root = Root;
            if (root != null && root.ChatToggle != null)
                root.ChatToggle.Toggle();
        }

        void AskLeave()
        {
            MessageBox box = MessageBox.Instance;
            if (box != null)
                box.Show(this, LocalizationManager.Instance.GetText(GameLiterals.Hud.LeaveQuestionKey), kQuestionKind, MessageId.LeaveOnlineMode);
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            LeavePromptAnswered(panel, value);
        }

        // Answers of other questions are not this controller's.
        public virtual void LeavePromptAnswered(MessageBoxPanel panel, int value)
        {
            if (panel == null || panel.MessageId != MessageId.LeaveOnlineMode)
                return;
            if (value == 0)
            {
                if (MapProgressTracker.IsCurrentLevelMapLevel())
                {
                    BattleWaveManager waves = BattleWaveManager.Instance;
                    if (waves != null)
                        waves.BeginWave();
                }
                else
                {
                    WorldState world = GameApp.Instance.worldState;
                    if (world != null)
                        world.EnterScene();
                }
            }
            MessageBox box = MessageBox.Instance;
            if ((value == 0 || value == 1) && box != null)
                box.Hide();
        }
    }
}
