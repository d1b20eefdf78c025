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
        // Never null.
        [System.NonSerialized] public IHudControlHandler Handler = new NullControlHandler();
        // Any occurrence of a number locks it.
        [System.NonSerialized] public List<int> LockedControls = new List<int>();

        void Start()
        {
            SetHandler(new NullControlHandler());
            if (HiddenAtStart != null)
                HiddenAtStart.SetActive(false);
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

        public void SetHandler(IHudControlHandler handler)
        {
            Handler = handler ?? new NullControlHandler();
        }

        public void OnControl(HudControlEvent e)
        {
            if (e == null || LockedControls.Contains(e.Control))
                return;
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
