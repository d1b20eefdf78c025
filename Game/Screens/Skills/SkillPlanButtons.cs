namespace TarneGame
{
    public class SkillPlanConfirmButton : TarneEngine.MonoBehaviour
    {
        void OnClick()
        {
            Confirm();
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

    // The HUD skill strip's "Skills": opens the skill tree panel.
    public class SkillTreeOpenButton : TarneEngine.MonoBehaviour
    {
        void OnClick()
        {
            SkillTreePanel.OpenPanel();
        }
    }
}
