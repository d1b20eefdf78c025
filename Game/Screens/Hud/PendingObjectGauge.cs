using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // A ring that fills while the player interacts with the HUD state's pending object and tells
    // that object, every frame while full, that it is done.
    public class PendingObjectGauge : MonoBehaviour
    {
        public GameObject Root;
        public GameObject Ring;
        public UiSprite Fill;
        [System.NonSerialized] public GameObject Target;
        [System.NonSerialized] public bool Running;

        void Start()
        {
            WidgetTools.SetActiveState(Root, false);
            WidgetTools.SetActiveState(Ring, false);
        }

        void Update()
        {
            UserStateHUD state = UserStateHUD.Instance;
            if (!state.HasPendingObject)
            {
                RecoveryPanel.HideIfShown(Ring);
                RecoveryPanel.HideIfShown(Root);
                return;
            }
            RecoveryPanel.ShowIfHidden(Root);
            Target = state.PendingObject as GameObject;
            if (Target == null)
            {
                Running = false;
                RecoveryPanel.HideIfShown(Ring);
                return;
            }
            if (Running)
            {
                if (Fill != null)
                    Fill.fillAmount = state.GetBuffRatio();
                GameSoundManager sounds = GameSoundManager.Current;
                if (sounds != null)
                    sounds.PlayFor(GameLiterals.Hud.GaugeSound, gameObject);
                if (Fill != null && Fill.fillAmount == 1f)
                    Target.SendMessage(GameLiterals.Hud.GaugeFullMessage, SendMessageOptions.DontRequireReceiver);
                return;
            }
            WidgetTools.SetActiveState(Ring, true);
            if (Fill != null)
                Fill.fillAmount = 0f;
            Running = true;
        }
    }
}
