using TarneEngine;

namespace TarneGame
{
    // Declared ahead of the player's control: the command record the input controller fills, and
    // its motion (a direction on the ground plane and the run flag) as the move-state report reads it.
    public class PlayerControl
    {
        public bool attack;
        public bool jump;
        public Vector3 direction;
        public bool run;
        // The way a network-driven figure is walking in its own space: 0 forward, 1 back (and
        // standing), 2 left, 3 right.
        public int directionCode;
        // The second action happens only while set; the HUD clears it while its slide-out part is
        // open and while online control 15 is held.
        public bool SecondActionEnabled = true;

        // Moving: the direction has a part on the ground plane.
        public bool GetSpeed()
        {
            return direction.x != 0f || direction.z != 0f;
        }
    }
}
