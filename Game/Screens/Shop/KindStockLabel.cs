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

        public void Refresh()
        {
            if (stockLabel == null)
                return;
            stockLabel.text = ((short)KindStock.Held(kind)).ToString(CultureInfo.InvariantCulture) + GameLiterals.ItemScreens.StockSeparator
                              + GameApp.Instance.playerData.GetCapacity(kind).ToString(CultureInfo.InvariantCulture);
        }
    }
}
