using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // Colours one of two variants of a widget group (four named parts each, both kept under the
    // first variant's transform) and an extra widget. A missing part is skipped.
    public class TintGroup : MonoBehaviour
    {
        static readonly string[] kFirstParts = { "Top", "Bottom", "Left", "Right" };
        static readonly string[] kSecondParts = { "TopAlt", "BottomAlt", "LeftAlt", "RightAlt" };

        public GameObject first;
        public GameObject second;
        public GameObject extra;

        void Start()
        {
            SetActive(extra, true);
            SetActive(first, true);
            SetActive(second, false);
        }

        public void SetColor(Color colour)
        {
            if (first != null && first.activeSelf)
                Tint(first.transform, kFirstParts, colour);
            else if (second != null && second.activeSelf && first != null)
                Tint(first.transform, kSecondParts, colour);
            if (extra != null)
            {
                UiWidget widget = extra.GetComponent<UiWidget>();
                if (widget != null)
                    widget.color = colour;
            }
        }

        static void Tint(Transform under, string[] names, Color colour)
        {
            foreach (string name in names)
            {
                Transform part = under.Find(name);
                UiWidget widget = part != null ? part.GetComponent<UiWidget>() : null;
                if (widget != null)
                    widget.color = colour;
            }
        }

        static void SetActive(GameObject go, bool active)
        {
            if (go != null)
                go.SetActive(active);
        }
    }
}
