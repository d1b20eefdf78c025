using TarneEngine;

namespace TarneGame
{
    // After `delay` seconds fades to black and loads the next level, once: `held` keeps a level
    // still loading from being asked for again every frame. Without a fader it loads unfaded.
    public class SplashTimer : MonoBehaviour
    {
        public float delay = 3f;
        public float startTime;
        public bool held;
        // The level to load: a setting of the component.
        public string levelName = GameLiterals.SceneEffects.SplashLevel;

        void Start()
        {
            startTime = Time.time;
        }

        void Update()
        {
            if (held || Time.time - startTime <= delay)
                return;
            held = true;
            ScreenFader fader = ScreenFader.Find();
            if (fader != null)
                fader.FadeToBlack();
            Application.LoadLevel(levelName);
        }
    }
}
