using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // Marks the root of a frame prefab: the spawner reaches the frame's widget through it, never
    // fits a frame over a widget whose parent carries one, and removes frames by it.
    public class SpawnedFrame : MonoBehaviour
    {
        // The frame's own widget, a child of the prefab root.
        public UiWidget widget;
    }
}
