using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // One on-screen control: turns the kit's press, click and double-click of its object into
    // control events for the control panel above it (a tap 0, the press 1, the release 2 on the
    // button or 3 off it, a double tap 4). A locked control looks dimmed.
    public class HudControlButton : MonoBehaviour
    {
        public int control;
        HudControlPanel mPanel;
        readonly ControlDimmer mLock = new ControlDimmer();

        public void SetLocked(bool locked)
        {
            mLock.Set(gameObject, locked);
        }

        void Start()
        {
            mPanel = WidgetTools.FindInParents<HudControlPanel>(gameObject);
        }

        void Send(int phase)
        {
            if (mPanel == null)
                mPanel = WidgetTools.FindInParents<HudControlPanel>(gameObject);
            if (mPanel != null)
                mPanel.gameObject.SendMessage(GameLiterals.Hud.ControlMessage, new HudControlEvent(control, phase), SendMessageOptions.DontRequireReceiver);
        }

        void OnPress(bool pressed)
        {
            if (pressed)
            {
                Send(HudControlEvent.Press);
                return;
            }
            WidgetCamera.MouseOrTouch touch = WidgetCamera.currentTouch;
            bool over = touch == null || touch.current == gameObject;
            Send(over ? HudControlEvent.Release : HudControlEvent.ReleaseOff);
        }

        void OnClick()
        {
            Send(HudControlEvent.Tap);
        }

        void OnDoubleClick()
        {
            Send(HudControlEvent.DoubleTap);
        }
    }
}
