using System.Globalization;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // A balance read every frame and redrawn only when it changed.
    public abstract class LiveBalanceLabel : MonoBehaviour
    {
        public UiLabel Label;
        int mShown = int.MinValue;

        // False while there is nothing to read it from.
        protected abstract bool TryRead(out int balance);

        void Update()
        {
            int value;
            if (Label == null || !TryRead(out value) || value == mShown)
                return;
            mShown = value;
            Label.text = value.ToString(CultureInfo.InvariantCulture);
        }
    }
}
