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
        // The motion the last move-state report carried.
        public PlayerControl lastSent = new PlayerControl();
        // The frame's look input in screen units, which the touch controls fill; the cameras turn
        // by it while lookEnabled is set and the controller is not paused.
        public Vector2 lookDelta;
        public bool lookEnabled = true;
        // Set from an invitation's arrival until it is accepted or closed.
        public bool InviteBusy;

        public bool Paused { get { return paused; } set { paused = value; } }

        public void SetupForLevel()
        {
        }

        public void Update()
        {
        }
    }
}
