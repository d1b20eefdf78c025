namespace TarneGame
{
    // Takes taps only while points are planned: with nothing planned a confirm does nothing, and
    // the button shows it is off.
    public class SkillPlanConfirmButton : TarneEngine.MonoBehaviour
    {
        TarneKits.Widgets.UiButton mLook;

        void OnClick()
        {
            Confirm();
        }

        void Update()
        {
            if (mLook == null)
                mLook = GetComponent<TarneKits.Widgets.UiButton>();
            PlayerData player = GameApp.Instance.playerData;
            if (mLook != null && player != null && player.skillTree != null)
                mLook.isEnabled = player.skillTree.TotalPending() > 0;
        }

        public void Confirm()
        {
            if (SkillTreePanel.instance != null)
                SkillTreePanel.instance.Confirm();
        }
    }

    public class SkillPlanCancelButton : TarneEngine.MonoBehaviour
    {
        void OnClick()
        {
            Cancel();
        }

        public void Cancel()
        {
            if (SkillTreePanel.instance != null)
                SkillTreePanel.instance.Cancel();
        }
    }

    // The skill tree panel's other buttons: 0 close the info, 1 refund, 2 buy a point, 3 close.
    public class SkillTreePanelButton : TarneEngine.MonoBehaviour
    {
        public int action;

        void OnClick()
        {
            SkillTreePanel panel = SkillTreePanel.instance;
            if (panel == null)
                return;
            switch (action)
            {
                case 0: panel.HideInfo(); break;
                case 1: panel.AskRefund(); break;
                case 2: panel.AskBuy(); break;
                case 3: panel.Close(); break;
            }
        }
    }

    // The HUD skill strip's "Skills": opens the skill tree panel as the HUD's other Skills and the
    // key do. While the player has points to spend and the tree is shut, it pulses now and then
    // to draw the eye.
    public class SkillTreeOpenButton : TarneEngine.MonoBehaviour
    {
        // Seconds of real time between two pulses.
        public const float kPulseSeconds = 1.5f;

        ScalePulseAlt mPulse;
        float mNextPulse;

        void Start()
        {
            mPulse = GetComponent<ScalePulseAlt>();
            mNextPulse = TarneEngine.Time.realtimeSinceStartup + kPulseSeconds;
        }

        void Update()
        {
            float now = TarneEngine.Time.realtimeSinceStartup;
            if (mPulse == null || now < mNextPulse)
                return;
            mNextPulse = now + kPulseSeconds;
            PlayerData player = GameApp.Instance.playerData;
            if (SkillTreePanel.instance == null && player != null && player.skillTree != null && player.skillTree.AvailablePoints > 0)
                mPulse.Pulse();
        }

        void OnClick()
        {
            GameScreenManager.RequestFromControl(GameLiterals.Buttons.SkillTreeScreen);
        }
    }
}
