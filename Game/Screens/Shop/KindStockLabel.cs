using System.Globalization;
using TarneKits.Widgets;

namespace TarneGame
{
    // The held count and capacity of one kind, redrawn five times a second on real time.
    public class KindStockLabel : UiRealTimeBehaviour
    {
        public UiLabel stockLabel;
        public int kind = 1;
        public float elapsed;
        public float interval = 0.2f;
        public bool autoRefresh = true;

        void Start()
        {
            autoRefresh = true;
            Refresh();
        }

        void Update()
        {
            elapsed += UpdateRealTimeDelta();
            if (autoRefresh && elapsed > interval)
            {
                elapsed = 0f;
                Refresh();
            }
        }

        public void SetAutoRefresh(bool on)
        {
            autoRefresh = on;
        }

        // The numbers last written: the text is built only when one changes.
        int mShownHeld = -1;
        int mShownCapacity = -1;

        public void Refresh()
        {
            if (stockLabel == null)
                return;
            short held = (short)KindStock.Held(kind);
            short capacity = GameApp.Instance.playerData.GetCapacity(kind);
            if (held == mShownHeld && capacity == mShownCapacity)
                return;
            mShownHeld = held;
            mShownCapacity = capacity;
            stockLabel.text = held.ToString(CultureInfo.InvariantCulture) + GameLiterals.ItemScreens.StockSeparator
                              + capacity.ToString(CultureInfo.InvariantCulture);
        }
    }
}
