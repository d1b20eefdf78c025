using TarneEngine;

namespace TarneGame
{
    // Grows its object to cover the screen whatever its aspect; also picks which of two objects
    // shows for the hero's weapon (the scope view for the laser cannon).
    public class ScreenFitScaler : MonoBehaviour
    {
        public GameObject first;
        public GameObject second;

        void Start()
        {
            float scale = FitScale(Screen.width, Screen.height);
            transform.localScale = new Vector3(scale, scale, scale);
        }

        // Always at least 1.01: a screen of the design's aspect gets 1.01, a narrower one the
        // inverse of its ratio.
        public static float FitScale(int screenWidth, int screenHeight)
        {
            int expected = (int)((float)screenHeight * UiRootScaler.DesignWidth / UiRootScaler.DesignHeight);
            if (expected <= 0)
                return 1f;
            float ratio = screenWidth * 1.01f / expected;
            return ratio > 1f ? ratio : 1f / ratio;
        }

        public void SelectVariant()
        {
            if (GameApp.Instance.levelContext == null)
                return;
            Player player = GameApp.Instance.GetWorldState().LocalPlayer;
            if (player == null)
                return;
            bool scoped = player.currentWeapon != null && player.currentWeapon.GetType().Name == GameLiterals.HudWidgets.ScopedWeaponType;
            if (first != null)
                first.SetActive(!scoped);
            if (second != null)
                second.SetActive(scoped);
        }
    }
}
