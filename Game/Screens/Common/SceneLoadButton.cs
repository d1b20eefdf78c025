using TarneEngine;

namespace TarneGame
{
    // A tap goes back to the launch scene.
    public class SceneLoadButton : MonoBehaviour
    {
        void OnClick()
        {
            Application.LoadLevel(GameLiterals.Levels.Launch);
        }
    }
}
