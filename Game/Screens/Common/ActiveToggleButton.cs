using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // A tap shows or hides its target with its children.
    public class ActiveToggleButton : MonoBehaviour
    {
        public GameObject target;
        public bool activeState = true;

        void OnClick()
        {
            if (target != null)
                WidgetTools.SetActiveState(target, activeState);
        }
    }
}
