using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The HUD's control buttons: hands each control event to the mode's handler unless its number
    // is locked; the tutorial locks and unlocks controls here. Fields 1-19 in the prefab's order.
    public class HudControlPanel : MonoBehaviour
    {
        // Controls 0-21 lock; 22 stays usable.
        public const int kLockable = 22;

        public GameObject Button1;
        public GameObject Button2;
        public GameObject Button3;
        // Carries the tween group of the slide-out sub-panel.
        public GameObject Button4;
        public GameObject Button5;
        public GameObject Button6;
        public GameObject Button7;
        public GameObject Button8;
        public GameObject Button9;
        public GameObject HiddenAtStart;
        public GameObject Unused1;
        public GameObject Unused2;
        public GameObject Unused3;
        public GameObject ExtraButton1;
        public GameObject ExtraButton2;
        // Switched without their children.
        public GameObject PlainObject1;
        public GameObject PlainObject2;
        public GameObject OnlineObject;
        public GameObject HiddenObject;
        // Says why the control just tapped did nothing; hidden until then, and again once the
        // locks change or a control acts. May be unset.
        public UiLabel Refusal;
        // Never null.
        [System.NonSerialized] public IHudControlHandler Handler = new NullControlHandler();
        // Any occurrence of a number locks it.
        [System.NonSerialized] public List<int> LockedControls = new List<int>();
        // The locks the buttons show (bit n: control n), and the buttons, found once.
        int mShownLocks;
        HudControlButton[] mButtons;

        void Start()
        {
            SetHandler(new NullControlHandler());
            if (HiddenAtStart != null)
                HiddenAtStart.SetActive(false);
            HideRefusal();
        }

        // A refusal is a passing word, not a panel: it goes after a while, so that it never
        // stays over the controls of a mode whose sections lie where it shows.
        public const float kRefusalSeconds = 2f;
        float mRefusalUntil;

        public void Refuse(string text)
        {
            if (Refusal == null)
                return;
            Refusal.text = text;
            mRefusalUntil = Time.realtimeSinceStartup + kRefusalSeconds;
            if (!Refusal.gameObject.activeSelf)
                Refusal.gameObject.SetActive(true);
        }

        public bool RefusalShown
        {
            get { return Refusal != null && Refusal.gameObject.activeSelf; }
        }

        public void HideRefusal()
        {
            if (Refusal != null && Refusal.gameObject.activeSelf)
                Refusal.gameObject.SetActive(false);
        }

        // Buttons 1-9 and the two extras with their children, then the three plain objects alone.
        public void Show(bool visible)
        {
            foreach (GameObject go in new[] { Button1, Button2, Button3, Button4, Button5, Button6, Button7, Button8, Button9, ExtraButton1, ExtraButton2 })
                SetTree(go, visible);
            foreach (GameObject go in new[] { PlainObject1, PlainObject2, OnlineObject })
                if (go != null)
                    go.SetActive(visible);
        }

        static void SetTree(GameObject go, bool visible)
        {
            if (go != null)
                go.SetActiveRecursively(visible);
        }

        // The lockers (the tutorial's hints, transitions, the round's countdown) change the list
        // itself: the buttons follow it each frame, touched only when it changed.
        void LateUpdate()
        {
            ShowLocks();
            if (RefusalShown && Time.realtimeSinceStartup >= mRefusalUntil)
                HideRefusal();
        }

        public void ShowLocks()
        {
            int locks = 0;
            foreach (int control in LockedControls)
                if (control >= 0 && control < kLockable)
                    locks |= 1 << control;
            if (locks == mShownLocks && mButtons != null)
                return;
            if (mButtons != null)
                HideRefusal();
            mShownLocks = locks;
            if (mButtons == null)
                mButtons = GetComponentsInChildren<HudControlButton>(true);
            foreach (HudControlButton button in mButtons)
                if (button != null)
                    button.SetLocked(button.control >= 0 && button.control < kLockable && (locks & (1 << button.control)) != 0);
        }

        public void SetHandler(IHudControlHandler handler)
        {
            Handler = handler ?? new NullControlHandler();
        }

        public void OnControl(HudControlEvent e)
        {
            if (e == null)
                return;
            if (LockedControls.Contains(e.Control))
            {
                // Dimmed, and a tap says so: a locked control that did nothing at all would look
                // broken.
                if (e.Phase == HudControlEvent.Tap)
                    ControlDimmer.TellWhy(GetControlObject(e.Control), GameLiterals.TextKeys.HudLocked);
                return;
            }
            if (e.Phase == HudControlEvent.Tap)
                HideRefusal();
            Handler.HandleControl(e);
        }

        public void LockAll()
        {
            for (int i = 0; i < kLockable; ++i)
                LockedControls.Add(i);
        }

        public void LockAllExcept(int[] keep)
        {
            // Called every frame while an overlay holds the HUD: a control already locked is not
            // added again.
            for (int i = 0; i < kLockable; ++i)
                if (System.Array.IndexOf(keep, i) < 0 && !LockedControls.Contains(i))
                    LockedControls.Add(i);
        }

        public void UnlockAll()
        {
            LockedControls.Clear();
        }

        TweenPlayer SubPanelTweens()
        {
            return Button4 != null ? Button4.GetComponent<TweenPlayer>() : null;
        }

        public void OpenSubPanel()
        {
            TweenPlayer tweens = SubPanelTweens();
            if (tweens != null)
                tweens.PlayForward();
        }

        public void CloseSubPanel()
        {
            TweenPlayer tweens = SubPanelTweens();
            if (tweens != null)
                tweens.PlayReverse();
        }

        public void SendNamedMessage()
        {
            if (Button4 != null)
                Button4.SendMessage(GameLiterals.Hud.SubPanelMessage, SendMessageOptions.DontRequireReceiver);
        }

        // The object of a control, for the tutorial's hints; null for a control no button carries.
        public GameObject GetControlObject(int control)
        {
            foreach (HudControlButton button in GetComponentsInChildren<HudControlButton>(true))
                if (button.control == control)
                    return button.gameObject;
            return null;
        }
    }
}
