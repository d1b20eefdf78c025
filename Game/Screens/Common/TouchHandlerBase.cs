using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The base of the game's touchable screen parts: the kit's event listener of each button is
    // bound to five hooks, so a subclass handles all its buttons in one place and tells them apart
    // by the object.
    public class TouchHandlerBase : MonoBehaviour
    {
        public virtual void OnButtonPress(GameObject button, bool pressed) { }
        public virtual void OnButtonDrag(GameObject button, Vector2 delta) { }
        public virtual void OnButtonHover(GameObject button, bool hovered) { }
        public virtual void OnButtonDoubleClick(GameObject button) { }
        public virtual void OnButtonClick(GameObject button) { }

        // An unassigned button (a prefab missing its reference) is logged with this handler's
        // name and skipped, so that the screen's start goes on.
        bool Assigned(GameObject button, string what)
        {
            if (button != null)
                return true;
            Debug.LogWarning("TouchHandlerBase " + name + " (" + GetType().Name + "): " + what + " of an unassigned button skipped");
            return false;
        }

        public void AddListeners(GameObject button)
        {
            if (!Assigned(button, "AddListeners"))
                return;
            UiEventListener listener = UiEventListener.Get(button);
            listener.onClick += OnButtonClick;
            listener.onDoubleClick += OnButtonDoubleClick;
            listener.onHover += OnButtonHover;
            listener.onDrag += OnButtonDrag;
            listener.onPress += OnButtonPress;
        }

        public void RemoveListeners(GameObject button)
        {
            if (button == null)
                return;
            UiEventListener listener = UiEventListener.Get(button);
            listener.onClick -= OnButtonClick;
            listener.onDoubleClick -= OnButtonDoubleClick;
            listener.onHover -= OnButtonHover;
            listener.onDrag -= OnButtonDrag;
            listener.onPress -= OnButtonPress;
        }

        public void RegisterButton(GameObject button, out string buttonName)
        {
            buttonName = null;
            if (!Assigned(button, "RegisterButton"))
                return;
            buttonName = button.name;
            AddListeners(button);
        }

        public static bool IsNamed(GameObject obj, string expected)
        {
            return obj != null && expected != null && string.Equals(obj.name, expected, System.StringComparison.Ordinal);
        }
    }
}
