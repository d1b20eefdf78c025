using TarneEngine;

namespace TarneGame
{
    // A finger that turns the camera by dragging.
    public class DragTracker
    {
        // Pixels, at the last processed move.
        public Vector2 lastPosition;
        // 0 none, 1 dragging, 3 released.
        public int phase;
    }

    // MoveDirection: the move input's main direction, as other devices' run clips name it.
    public static class MoveDirection
    {
        public const int Forward = 0;
        public const int Back = 1;
        public const int Left = 2;
        public const int Right = 3;
    }

    // One frame's control state of the local hero, which his states read and his synchronisation
    // compares with the copy last sent.
    public class PlayerControl
    {
        // Not used by the input controller.
        public DragTracker spareDragA = new DragTracker();
        public DragTracker spareDragB = new DragTracker();
        public bool attackHeld;
        public bool stickActive;
        // World space, y 0.
        public Vector3 moveInput;
        // A MoveDirection value.
        public int moveDirection;
        // Desktop input only: the action button went down this frame.
        public bool actionPressed;

        public bool HasMoveInput()
        {
            return moveInput.x != 0f || moveInput.z != 0f;
        }

        // How fast the command moves the unit: the pull of its move input, 0 while standing.
        public float GetSpeed()
        {
            return Mathf.Sqrt(moveInput.x * moveInput.x + moveInput.z * moveInput.z);
        }
    }
}
