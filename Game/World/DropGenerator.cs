namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class DropGenerator
    {
        // The drop generator of a level starts empty.
        public void Init()
        {
        }
    }
}
