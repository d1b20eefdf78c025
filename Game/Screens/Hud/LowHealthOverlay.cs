using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // Darkens the screen's edge as the hero's health drops below half (energy left softens it),
    // and flashes once when the hero falls.
    public class LowHealthOverlay : MonoBehaviour
    {
        public UiWidget overlay;
        public TweenPlayer fallFlash;
        // The flash's starting alpha.
        public UiTweenAlpha flashTween;
        public GameObject unused;
        public bool wasAlive;

        void Update()
        {
            UserStateHUD state = UserStateHUD.Instance;
            if (state.GetPlayerHealth() != 0)
            {
                wasAlive = true;
                UpdateAlpha();
            }
            else if (wasAlive)
            {
                if (fallFlash != null)
                    fallFlash.Play();
                if (flashTween != null)
                    flashTween.from = 0.8f;
                wasAlive = false;
            }
        }

        public void UpdateAlpha()
        {
            if (overlay != null)
                overlay.alpha = AlphaFor(UserStateHUD.Instance);
        }

        // 0 at half health or more, 1 at none; a maximum of 0 (no hero yet) shows nothing rather
        // than dividing by it.
        public static float AlphaFor(UserStateHUD state)
        {
            int maxHealth = state.GetPlayerMaxHealth();
            if (maxHealth <= 0)
                return 0f;
            float x = 2f * state.GetPlayerHealth() / maxHealth;
            int energy = state.GetPlayerEnergy();
            int maxEnergy = state.GetPlayerMaxEnergy();
            if (energy > 0 && maxEnergy > 0)
                x += (1f - x) * energy / maxEnergy;
            return Mathf.Clamp01(1f - x);
        }

        // On a fall: opaque once defeated, otherwise a stronger flash.
        public void OnFallen()
        {
            UserStateHUD state = UserStateHUD.Instance;
            if (state.GetPlayerHealth() != 0)
                return;
            if (state.IsPlayerDefeated())
            {
                if (overlay != null)
                    overlay.alpha = 1f;
                return;
            }
            if (flashTween != null)
                flashTween.from += 0.1f;
            if (fallFlash != null)
                fallFlash.Play();
        }
    }
}
