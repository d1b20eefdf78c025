using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // A debug button that activates the listed objects one press at a time; a missing entry blocks
    // it.
    public class DebugActivator : MonoBehaviour
    {
        const string kCaption = "Activate {0}";

        public List<GameObject> objects = new List<GameObject>();
        public int nextIndex;
        public int buttonY;

        void OnGUI()
        {
            if (GUI.Button(new Rect(0, buttonY, 100, 100), string.Format(kCaption, nextIndex)))
                Press();
        }

        public void Press()
        {
            if (nextIndex >= objects.Count || objects[nextIndex] == null)
                return;
            objects[nextIndex].SetActive(true);
            ++nextIndex;
        }
    }
}
