using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The scripts a prefab carries come back with their stored fields, as in the player: the
    // prefab's file reaches the MonoScripts of mainData by the name the player gives it.
    public static class PrefabScriptsTests
    {
        public static void APrefabsScriptsReadTheirFieldsOnThePrefabAndOnACopy()
        {
            var root = Resources.Load(GameLiterals.ResourcePaths.UiRoot) as GameObject;
            Assert.True(root != null, "the UI root prefab");
            var scaler = root.GetComponent<UiRoot>();
            Assert.True(scaler != null, "the kit's UiRoot script of the prefab");
            Assert.Equal(640, scaler.manualHeight, "its stored manual height");

            var prefab = Resources.Load(GameLiterals.ResourcePaths.CloseAllButton) as GameObject;
            Assert.True(prefab != null, "the close-all button prefab");
            var button = prefab.GetComponent<CloseAllButton>();
            Assert.True(button != null, "the game's CloseAllButton script of the prefab");
            Assert.True(button.Button == prefab.transform.Find("Button").gameObject, "its reference to its child");

            var copy = (GameObject)Object.Instantiate(prefab);
            try
            {
                var copied = copy.GetComponent<CloseAllButton>();
                Assert.True(copied != null, "the copy's script");
                Assert.True(copied.Button == copy.transform.Find("Button").gameObject, "the copy's reference into the copy");
            }
            finally
            {
                Object.DestroyImmediate(copy);
            }
        }
    }
}
