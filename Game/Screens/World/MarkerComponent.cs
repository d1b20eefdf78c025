namespace TarneGame
{
    // Marks an object for the content that looks for it; it has no state of its own.
    public class MarkerComponent : TarneEngine.MonoBehaviour
    {
        public void Mark()
        {
        }
    }
}
