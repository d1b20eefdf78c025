namespace TarneGame
{
    // What the server's unit messages set on a player that the player's own play does not.
    public partial class Player
    {
        // Set while the server holds the figure's motion.
        public bool MotionLocked;
        public byte Grade;
        public byte GradeTier;
        public float NetScale;
        // The six combat attributes, numbered 1 to 6 in this order.
        public int[] Attributes = new int[6];
        public float RescueValue;

        // Neither dead nor down: the player can be asked to follow an invitation.
        public bool CanReceiveInvite()
        {
            return state != DeadState && !IsDown;
        }

        public void SetGrade(byte grade)
        {
            Grade = grade;
            GradeTier = (byte)(grade / 4);
        }
    }
}
