using TarneEngine;

namespace TarneGame
{
    // The heads-up button that opens the offers popup: shown offline, outside a battle, while the
    // advertising service allows ads.
    public class OffersButton : MonoBehaviour
    {
        public static bool ShouldShow()
        {
            GameApp app = GameApp.Instance;
            if (app.netSession != null && app.netSession.IsOnline())
                return false;
            BattleWaveManager waves = BattleWaveManager.Instance;
            if (app.LevelContext != null && waves != null && waves.IsBattleOngoing())
                return false;
            return AdsManager.Instance.IsAdsEnabled();
        }

        void Start()
        {
            gameObject.SetActive(ShouldShow());
        }

        void OnClick()
        {
            if (PanelSwitcher.Instance.busy)
                return;
            OffersPopup.Open();
        }
    }
}
