using TarneEngine;

namespace TarneGame
{
    // Shows the HUD state's floating entries, one a frame, in the order they came.
    public class FloatingEntryPump : MonoBehaviour
    {
        void Update()
        {
            FloatingEntry entry = UserStateHUD.Instance.UpdateEntries();
            if (entry != null)
                PrefabBatchLoader.Instance.ShowEntry(entry);
        }
    }
}
