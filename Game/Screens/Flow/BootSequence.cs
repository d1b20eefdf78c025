using System.IO;
using TarneEngine;
using TarneKits;

namespace TarneGame
{
    // The boot level's first step; the game's start-up replaces it.
    public class BootSequence : MonoBehaviour
    {
        void Awake()
        {
            // The cloud documents before anything asks for them.
            string folder = Path.Combine(Application.persistentDataPath, GameSettings.Get(GameLiterals.Settings.CloudFolder, "Cloud"));
            iCloudBinding.Configure(folder, GameSettings.Get(GameLiterals.Settings.CloudAvailable, "0") == "1");
        }

        void Start()
        {
            FlowLog.Write("boot");
        }
    }
}
