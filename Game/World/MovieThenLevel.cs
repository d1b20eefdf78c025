using TarneEngine;

namespace TarneGame
{
    // Plays the opening movie without controls when its scene starts, then loads the next level;
    // the engine stands while the movie plays, so the level comes after it.
    public class MovieThenLevel : MonoBehaviour
    {
        const int kNoControls = 3;

        public string levelName = GameLiterals.SceneEffects.SplashLevel;

        void Start()
        {
            iPhoneUtils.PlayMovie(GameLiterals.Movies.Opening, Color.black, kNoControls);
            Application.LoadLevel(levelName);
        }
    }
}
