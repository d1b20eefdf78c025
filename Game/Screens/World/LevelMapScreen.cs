using TarneEngine;

namespace TarneGame
{
    // The level map window as a screen over the play view: opened by the heads-up strip's "Map",
    // closed by the shared close button. The level goes on under it (the other players' markers
    // follow their units), so it does not pause.
    public class LevelMapScreen : InteractiveElement
    {
        // The open window, or null.
        public static LevelMapScreen Current;

        // The layout object the window was built by, which goes with it when it is closed.
        public GameObject Layout;

        // Only where the current level has a map picture to show; once at a time.
        public static bool OpenFor(LevelConfig level)
        {
            if (Current != null || level == null || string.IsNullOrEmpty(level.mapPrefab))
                return false;
            var prefab = Resources.Load(GameLiterals.ResourcePaths.LevelMap) as GameObject;
            if (prefab == null)
            {
                Debug.LogError("level map: no prefab " + GameLiterals.ResourcePaths.LevelMap);
                return false;
            }
            Instantiate(prefab);
            FlowLog.Write("screen: LevelMap opened in " + level.sceneName);
            return true;
        }

        void Awake()
        {
            DecorationFlags = CloseButtonBit;
            Current = this;
        }

        public override bool PausesGame()
        {
            return false;
        }

        public override void RequestClose()
        {
            base.RequestClose();
            if (Current == this)
                Current = null;
            FlowLog.Write("screen: LevelMap closed");
            if (Layout != null)
                Destroy(Layout);
        }

        protected override void CloseIfPending()
        {
            base.CloseIfPending();
            if (Current == this)
                Current = null;
        }
    }

    // The heads-up strip's "Map" button.
    public class LevelMapButton : MonoBehaviour
    {
        void OnClick()
        {
            Press();
        }

        public static void Press()
        {
            if (GameScreenManager.Instance.InputLocked)
                return;
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world != null ? world.LocalPlayer : null;
            if (!LevelMapScreen.OpenFor(hero != null ? hero.GetCurrentLevelConfig() : null))
                Debug.Log("level map: none shown here");
        }
    }
}
