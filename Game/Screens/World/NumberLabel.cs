using System.Globalization;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // A label that shows a number.
    public class NumberLabel : MonoBehaviour
    {
        public UiLabel label;

        public void SetNumber(int value)
        {
            if (label != null)
                label.text = value.ToString(CultureInfo.InvariantCulture);
        }
    }
}
