using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The small recovery indicator: while the player recovers, a skill-cooldown bar and the
    // recovery bar; its root shows for the first second only.
    public class RecoveryPanel : MonoBehaviour
    {
        const float kRootSeconds = 1f;

        public GameObject Root;
        public GameObject Frame;
        public GameObject SkillGroup;
        public UiSprite RecoveryBar;
        public UiSprite SkillBar;
        [System.NonSerialized] public bool Shown;
        [System.NonSerialized] public float ShownAt;

        void Start()
        {
            WidgetTools.SetActiveState(Root, false);
            WidgetTools.SetActiveState(Frame, false);
            WidgetTools.SetActiveState(SkillGroup, false);
        }

        public static void ShowIfHidden(GameObject go)
        {
            if (go != null && !go.activeSelf)
                WidgetTools.SetActiveState(go, true);
        }

        public static void HideIfShown(GameObject go)
        {
            if (go != null && go.activeSelf)
                WidgetTools.SetActiveState(go, false);
        }

        void Update()
        {
            UserStateHUD state = UserStateHUD.Instance;
            if (!state.IsPlayerRecovering())
            {
                Shown = false;
                HideIfShown(Root);
                HideIfShown(Frame);
                HideIfShown(SkillGroup);
                return;
            }
            if (!Shown)
            {
                Shown = true;
                WidgetTools.SetActiveState(Root, true);
                WidgetTools.SetActiveState(Frame, true);
                ShownAt = Time.time;
                return;
            }
            float r = state.GetSkillCooldownRatio();
            if (r > 0f)
            {
                ShowIfHidden(SkillGroup);
                if (SkillBar != null)
                    SkillBar.fillAmount = r;
            }
            else
                HideIfShown(SkillGroup);
            if (RecoveryBar != null)
                RecoveryBar.fillAmount = state.GetRecoveryRatio();
            if (Root != null && Root.activeSelf && Time.time - ShownAt > kRootSeconds)
                WidgetTools.SetActiveState(Root, false);
        }
    }
}
