using TarneEngine;

namespace TarneGame
{
    // The selection frames the item screens put on a slot or a cell and take off again. The HUD
    // widgets' frame spawner does the work once it is in the game; until then the marks are not
    // drawn and the screens behave the same without them.
    public static class SelectionMarks
    {
        public delegate GameObject SpawnFrame(GameObject parent, Vector2 margin, float depthOffset, int kind);
        public delegate void RemoveFrames(GameObject parent);

        public static SpawnFrame spawn;
        public static RemoveFrames remove;

        public static GameObject Spawn(GameObject parent, Vector2 margin, float depthOffset, int kind)
        {
            return spawn != null && parent != null ? spawn(parent, margin, depthOffset, kind) : null;
        }

        public static void DestroyChildren(GameObject parent)
        {
            if (remove != null && parent != null)
                remove(parent);
        }
    }
}
