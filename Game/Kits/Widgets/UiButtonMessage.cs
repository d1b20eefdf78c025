using TarneEngine;

namespace TarneKits.Widgets
{
    // Sends functionName (with this button's object as the argument) to the target on one of the
    // button's touch messages.
    public class UiButtonMessage : MonoBehaviour
    {
        public enum Trigger { OnClick, OnPress, OnRelease, OnDoubleClick }

        // The button's own object when unset.
        public GameObject target;
        public string functionName;
        public Trigger trigger = Trigger.OnClick;

        void OnClick()
        {
            if (trigger == Trigger.OnClick)
                Send();
        }

        void OnDoubleClick()
        {
            if (trigger == Trigger.OnDoubleClick)
                Send();
        }

        void OnPress(bool isPressed)
        {
            if (trigger == (isPressed ? Trigger.OnPress : Trigger.OnRelease))
                Send();
        }

        void Send()
        {
            if (enabled)
                WidgetTools.Notify(target, gameObject, functionName, gameObject);
        }
    }
}
