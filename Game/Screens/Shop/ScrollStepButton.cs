using TarneEngine;

namespace TarneGame
{
    // Steps the shop's draggable panel forward (0) or back (1).
    public class ScrollStepButton : MonoBehaviour
    {
        public DragPanel panel;
        public int direction;

        void OnClick()
        {
            if (panel == null)
                return;
            if (direction == 0)
                panel.ScrollNext();
            else if (direction == 1)
                panel.ScrollPrevious();
        }
    }
}
