using TarneEngine;

namespace TarneGame
{
    // A collider that takes every tap on the screen: centred, as wide and high as the screen, and
    // 1 deep, since a box without depth is missed by the widget camera's rays.
    public static class TapCatcher
    {
        public static void CoverScreen(GameObject go)
        {
            var box = go != null ? go.GetComponent<BoxCollider>() : null;
            if (box == null)
                return;
            box.center = Vector3.zero;
            box.size = new Vector3(Screen.width, Screen.height, 1f);
        }
    }
}
