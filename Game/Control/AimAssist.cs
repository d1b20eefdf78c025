namespace TarneGame
{
    // Declared ahead of the player's control; does nothing until it is built.
    public class AimAssist
    {
        public void SetupForLevel()
        {
        }

        public void Update()
        {
        }
    }
}
