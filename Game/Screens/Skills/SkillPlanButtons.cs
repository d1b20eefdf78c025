namespace TarneGame
{
    public class SkillPlanConfirmButton : TarneEngine.MonoBehaviour
    {
        public void Confirm()
        {
            if (SkillTreePanel.instance != null)
                SkillTreePanel.instance.Confirm();
        }
    }

    public class SkillPlanCancelButton : TarneEngine.MonoBehaviour
    {
        public void Cancel()
        {
            if (SkillTreePanel.instance != null)
                SkillTreePanel.instance.Cancel();
        }
    }
}
