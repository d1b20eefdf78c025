namespace TarneGame
{
    // Told once when a scene transition is done: false from the exit transition (the screen is
    // black), true from the entry transition (the tip panel finished; the fade-in still runs).
    public interface ITransitionListener
    {
        void OnTransitionDone(bool entered);
    }
}
