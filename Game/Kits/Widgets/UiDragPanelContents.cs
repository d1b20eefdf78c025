using TarneEngine;

namespace TarneKits.Widgets
{
    // Put on a touchable child of a draggable panel: its presses, drags and the mouse wheel over it
    // move the panel.
    public class UiDragPanelContents : MonoBehaviour
    {
        // The draggable panel above when unset.
        public UiDraggablePanel draggablePanel;

        void Start()
        {
            if (draggablePanel == null)
                draggablePanel = WidgetTools.FindInParents<UiDraggablePanel>(gameObject);
        }

        void OnPress(bool pressed)
        {
            if (enabled && draggablePanel != null)
                draggablePanel.Press(pressed);
        }

        void OnDrag(Vector2 delta)
        {
            if (enabled && draggablePanel != null)
                draggablePanel.Drag();
        }

        void OnScroll(float delta)
        {
            if (enabled && draggablePanel != null)
                draggablePanel.Scroll(delta);
        }
    }
}
