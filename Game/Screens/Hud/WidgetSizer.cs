using TarneEngine;

namespace TarneGame
{
    // Sizes a widget through its transform's local scale, as the kit does.
    public class WidgetSizer : MonoBehaviour
    {
        public Component target;

        public void SetSize(float width, float height)
        {
            if (target == null)
                return;
            Transform t = target.transform;
            t.localScale = new Vector3(width, height, t.localScale.z);
        }
    }
}
