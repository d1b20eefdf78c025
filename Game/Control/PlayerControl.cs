namespace TarneGame
{
    // Declared ahead of the player's control: the command record the input controller fills.
    public class PlayerControl
    {
        public bool attack;
        public bool jump;
    }
}
