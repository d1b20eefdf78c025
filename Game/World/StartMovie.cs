using TarneEngine;

namespace TarneGame
{
    // Plays the opening movie when its scene starts; a touch cancels it.
    public class StartMovie : MonoBehaviour
    {
        const int kCancelOnTouch = 2;

        void Start()
        {
            iPhoneUtils.PlayMovie(GameLiterals.Movies.Opening, Color.black, kCancelOnTouch);
        }
    }
}
