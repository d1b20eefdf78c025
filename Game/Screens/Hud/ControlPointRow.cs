using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // One map point on the versus HUD: the two sides' capture bars, the owned and lost marks, a
    // blink on the attacked side, the capture effect and sound on an owner change, and the hint bar
    // while the local player stands on the point.
    public class ControlPointRow : MonoBehaviour
    {
        const byte kNoOwnerYet = 99;
        const float kBlinkSeconds = 2f;

        public GameObject CaptureEffect;
        public UiTween BlinkA;
        public UiTween BlinkB;
        public GameObject OwnedMark;
        public GameObject LostMarkA;
        public GameObject LostMarkB;
        public UiSprite FillA;
        public UiSprite FillB;
        public GameObject Hint;
        public UiSprite HintFillA;
        public UiSprite HintFillB;
        public bool Hidden;
        [System.NonSerialized] public CooldownTimer BlinkTimer = new CooldownTimer();
        [System.NonSerialized] public byte LastOwner = kNoOwnerYet;
        [System.NonSerialized] public float LastProgress;

        public void Start()
        {
            BlinkTimer = new CooldownTimer();
            BlinkTimer.Start(kBlinkSeconds, false);
            SetEnabled(BlinkA, false);
            SetEnabled(BlinkB, false);
            SetShown(OwnedMark, false);
            SetShown(LostMarkA, false);
            SetShown(LostMarkB, false);
            SetFill(FillA, 0f);
            SetFill(FillB, 0f);
            LastProgress = 0f;
            LastOwner = kNoOwnerYet;
            SetShown(Hint, false);
        }

        public void ApplyHidden()
        {
            if (Hidden)
                gameObject.SetActive(false);
        }

        // Progress over the maximum, clamped to 0..1; a maximum of 0 or less fills nothing.
        public static float Ratio(float progress, float maximum)
        {
            return maximum > 0f ? Mathf.Clamp01(progress / maximum) : 0f;
        }

        public void Refresh(VersusPoint p, bool silent)
        {
            if (Hidden || p == null)
                return;
            float a, b;
            if (p.Owner == 0)
            {
                SetShown(OwnedMark, false);
                SetShown(LostMarkA, false);
                SetShown(LostMarkB, false);
                a = Ratio(p.Progress, p.Maximum);
                b = Ratio(-p.Progress, p.Maximum);
                SetFill(FillA, a);
                SetFill(FillB, b);
                UpdateHint(p, a, b);
            }
            else if (!p.Flag)
            {
                SetShown(OwnedMark, true);
                SetShown(LostMarkA, false);
                SetShown(LostMarkB, false);
                SetFill(FillA, p.Owner == 1 ? 1f : 0f);
                SetFill(FillB, p.Owner == 2 ? 1f : 0f);
            }
            else
            {
                SetShown(OwnedMark, false);
                bool ownerA = p.Owner == 1;
                SetShown(LostMarkA, ownerA);
                SetShown(LostMarkB, !ownerA);
                float v = ownerA ? Ratio(-p.Progress, p.Maximum) : Ratio(p.Progress, p.Maximum);
                a = ownerA ? 1f - v : v;
                b = ownerA ? v : 1f - v;
                SetFill(FillA, a);
                SetFill(FillB, b);
                UiTween attacked = ownerA ? BlinkA : BlinkB;
                if (p.Progress != LastProgress && !silent)
                {
                    LastProgress = p.Progress;
                    SetEnabled(attacked, true);
                    SetEnabled(ownerA ? BlinkB : BlinkA, false);
                    BlinkTimer.Restart();
                }
                else if (BlinkTimer.IsReady() && attacked != null)
                {
                    attacked.Reset();
                    attacked.enabled = false;
                }
                UpdateHint(p, a, b);
            }
            ApplyOwnerChange(p, silent);
        }

        void ApplyOwnerChange(VersusPoint p, bool silent)
        {
            if (LastOwner == kNoOwnerYet || silent)
            {
                LastOwner = p.Owner;
                return;
            }
            if (p.Owner == LastOwner)
                return;
            LastOwner = p.Owner;
            if (CaptureEffect != null)
            {
                var copy = Object.Instantiate(CaptureEffect) as GameObject;
                if (copy != null)
                {
                    Transform t = copy.transform;
                    Transform source = CaptureEffect.transform;
                    t.parent = transform;
                    t.localPosition = source.localPosition;
                    t.localEulerAngles = source.localEulerAngles;
                    t.localScale = source.localScale;
                    foreach (Behaviour effect in copy.GetComponentsInChildren<Behaviour>(true))
                        effect.enabled = true;
                }
            }
            UserStateHUD state = UserStateHUD.Instance;
            VersusSounds.StopAndPlay(p.Owner - 1 == state.GetLocalTeam() ? VersusSounds.CaptureOwn : VersusSounds.CaptureOther);
            if (state.TouchedTriggerId > -1)
            {
                state.SetDialogState(p.Owner == 1 ? 0 : 1);
                state.TouchedTriggerId = -1;
            }
        }

        void UpdateHint(VersusPoint p, float a, float b)
        {
            UserStateHUD state = UserStateHUD.Instance;
            int touched = state.TouchedTriggerId;
            if (touched < 0)
            {
                SetShown(Hint, false);
                return;
            }
            if (touched != p.Id)
                return;
            int team = state.GetLocalTeam();
            if (team == 0 && a == 1f || team == 1 && b == 1f)
            {
                SetShown(Hint, false);
                return;
            }
            SetShown(Hint, true);
            SetFill(HintFillA, Mathf.Clamp01(a));
            SetFill(HintFillB, Mathf.Clamp01(b));
        }

        static void SetShown(GameObject o, bool shown)
        {
            if (o != null && o.activeSelf != shown)
                o.SetActive(shown);
        }

        static void SetEnabled(Behaviour b, bool enabled)
        {
            if (b != null)
                b.enabled = enabled;
        }

        static void SetFill(UiSprite sprite, float value)
        {
            if (sprite != null)
                sprite.fillAmount = value;
        }
    }
}
