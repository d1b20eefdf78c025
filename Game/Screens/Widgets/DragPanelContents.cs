using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Put on a touchable widget under a DragPanel: its presses, drags and scrolls move the panel.
    public class DragPanelContents : MonoBehaviour
    {
        public DragPanel draggablePanel;
        // Used once at start: the panel's object gives (or gets) the DragPanel.
        public UiPanel panel;

        void Start()
        {
            if (panel != null)
            {
                draggablePanel = WidgetTools.GetOrAddComponent<DragPanel>(panel.gameObject);
                panel = null;
            }
            if (draggablePanel == null)
                draggablePanel = WidgetTools.FindInParents<DragPanel>(gameObject);
        }

        bool live { get { return enabled && gameObject.activeInHierarchy && draggablePanel != null; } }

        void OnPress(bool pressed)
        {
            if (live)
                draggablePanel.Press(pressed);
        }

        void OnDrag(Vector2 delta)
        {
            if (live)
                draggablePanel.Drag(delta);
        }

        void OnScroll(float delta)
        {
            if (live)
                draggablePanel.Scroll(delta);
        }
    }
}
