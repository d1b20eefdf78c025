using TarneEngine;

namespace TarneGame
{
    // Where the versus screens' prefabs are: "folder/variant/name" of ResourceLoader.LoadLocalized.
    public static class VersusPrefabs
    {
        public const string Folder = "Ui/Hud";
        public const string ResultDialog = "VersusResultDialog";
        public const string Countdown = "CountdownOverlay";

        // A copy of the prefab on the heads-up display (the interface root without one), so that
        // the interface camera draws it; null without a prefab.
        public static GameObject Open(string name)
        {
            GameObject prefab = ResourceLoader.LoadLocalized(Folder, name);
            if (prefab == null)
                return null;
            GameHudRoot hud = GameHudRoot.Instance;
            GameObject parent = hud == null ? GameObject.Find(GameLiterals.Managers.UiRoot)
                : hud.Anchor != null ? hud.Anchor : hud.gameObject;
            GameObject copy = ScreenParts.AddChild(parent, prefab, name);
            if (copy == null)
                return null;
            // A step nearer the interface camera than the display, as the message box stands: the
            // prefab's own depth puts it before the camera's near plane.
            if (parent != null)
                copy.transform.localPosition = new Vector3(prefab.transform.localPosition.x, prefab.transform.localPosition.y, -1f);
            return copy;
        }
    }
}
