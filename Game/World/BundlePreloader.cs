using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Registers the bundles a scene needs from its start, as preloaded entries.
    public class BundlePreloader : MonoBehaviour
    {
        public string[] pieceNames = new string[0];
        public List<string> kind2Names = new List<string>();
        public List<string> kind4Names = new List<string>();
        public List<string> kind3Names = new List<string>();
        // The level it was made for: placed in another, it loads nothing.
        public int sceneId;
        public bool isDone;

        public bool IsDone { get { return isDone; } }

        void Start()
        {
            StartCoroutine(new BundleLoadRoutine(this));
        }
    }
}
