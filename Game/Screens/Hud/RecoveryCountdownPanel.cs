using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The large recovery panel: a countdown and three stage icons while the player recovers, the
    // defeat text and the last stage once defeated.
    public class RecoveryCountdownPanel : MonoBehaviour
    {
        public GameObject Root;
        public GameObject Indicator;
        // Carries the tween group that opens the panel.
        public GameObject Frame;
        public UiLabel CountdownLabel;
        public GameObject SkillGroup;
        public UiSprite SkillBar;
        public GameObject Unused;
        public GameObject[] StageIcons = new GameObject[0];
        public GameObject DefeatObject;
        [System.NonSerialized] public bool Shown;
        [System.NonSerialized] public float ShownAt;

        void Start()
        {
            WidgetTools.SetActiveState(Root, false);
            WidgetTools.SetActiveState(Frame, false);
        }

        GameObject Stage(int i)
        {
            return StageIcons != null && i < StageIcons.Length ? StageIcons[i] : null;
        }

        public void HideStages()
        {
            for (int i = 0; i < StageIcons.Length; ++i)
                RecoveryPanel.HideIfShown(StageIcons[i]);
        }

        void Update()
        {
            UserStateHUD state = UserStateHUD.Instance;
            if (state.IsPlayerRecovering())
            {
                if (!Shown)
                {
                    WidgetTools.SetActiveState(Root, true);
                    WidgetTools.SetActiveState(Frame, true);
                    TweenPlayer tweens = Frame != null ? Frame.GetComponent<TweenPlayer>() : null;
                    if (tweens != null)
                        tweens.Play();
                    RecoveryPanel.HideIfShown(DefeatObject);
                    HideStages();
                    Shown = true;
                    RecoveryPanel.ShowIfHidden(Stage(0));
                    ShownAt = Time.time;
                    return;
                }
                float r = state.GetSkillCooldownRatio();
                if (r > 0f)
                {
                    GameSoundManager sounds = GameSoundManager.Current;
                    if (sounds != null)
                        sounds.PlayFor(GameLiterals.Hud.StageSound, gameObject);
                    RecoveryPanel.ShowIfHidden(SkillGroup);
                    if (SkillBar != null)
                        SkillBar.fillAmount = r;
                    RecoveryPanel.HideIfShown(Stage(1));
                    RecoveryPanel.ShowIfHidden(Stage(0));
                }
                else
                {
                    RecoveryPanel.HideIfShown(SkillGroup);
                    float q = state.GetRecoveryRatio();
                    if (q > 0.5f)
                    {
                        RecoveryPanel.HideIfShown(Stage(0));
                        RecoveryPanel.ShowIfHidden(Stage(1));
                    }
                    else if (q > 0f)
                        RecoveryPanel.ShowIfHidden(Stage(0));
                }
                if (CountdownLabel != null)
                    CountdownLabel.text = "" + state.GetRecoveryRemaining();
            }
            else if (state.IsPlayerDefeated())
            {
                if (CountdownLabel != null)
                    CountdownLabel.text = GameLiterals.Hud.DefeatText;
                RecoveryPanel.HideIfShown(Stage(0));
                RecoveryPanel.HideIfShown(Stage(1));
                RecoveryPanel.ShowIfHidden(Stage(2));
                RecoveryPanel.HideIfShown(Indicator);
            }
            else
            {
                Shown = false;
                RecoveryPanel.HideIfShown(Root);
                RecoveryPanel.HideIfShown(Frame);
            }
        }
    }
}
