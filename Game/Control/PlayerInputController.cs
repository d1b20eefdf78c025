using TarneEngine;

namespace TarneGame
{
    // Declared ahead of the player's control: the paused flag and the movement the controller
    // holds; its level-start set-up and frame do nothing until control is built.
    public class PlayerInputController
    {
        public bool paused;
        public Vector3 movement;
        public PlayerControl command = new PlayerControl();

        public bool Paused { get { return paused; } set { paused = value; } }

        public void SetupForLevel()
        {
        }

        public void Update()
        {
        }
    }
}
