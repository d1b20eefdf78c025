using TarneEngine;

namespace TarneGame
{
    // The in-game menu's widgets, built in code on the UI root: the preview's parent on the left,
    // the co-op, scene, quit and match buttons on the right. The heads-up strip's "Menu" button opens one at a
    // time.
    public class GameMenuLayout : KitPanel
    {
        public GameMenuScreen menu;

        public static GameObject Current;

        public static void Open()
        {
            if (Current != null)
                return;
            // The skill tree is an overlay of the play view outside the screens' list, on a panel
            // drawn over the UI root's, whose nodes outrank the menu's buttons for a touch: a menu
            // opened over it would lie under it. It closes first, as the desktop's menu key closes it.
            if (SkillTreePanel.instance != null)
                SkillTreePanel.instance.Close();
            GameObject prefab = ResourceLoader.LoadLocalized(GameLiterals.Offers.Folder, GameLiterals.Offers.MenuPrefab);
            if (prefab == null)
            {
                Debug.LogError("game menu: no prefab " + GameLiterals.Offers.Folder + "/" + GameLiterals.Offers.MenuPrefab);
                return;
            }
            Current = (GameObject)Instantiate(prefab);
            FlowLog.Write("screen: GameMenu opened");
        }

        // Hides or shows the open menu; whether there was one to change. Shown again, its screen is
        // enabled anew, which brings back the decorations it hid when it left for scene 19.
        public static bool SetShown(bool shown)
        {
            if (Current == null || Current.activeSelf == shown)
                return false;
            Current.SetActive(shown);
            return true;
        }

        protected override void Build(KitBuilder kit, GameObject host)
        {
            GameObject g = kit.Place(null, "GameMenu", 480, 320);
            g.AddComponent(typeof(BoxCollider));
            // The panel's face twice over: the paused play view hardly shows through.
            LotteryLayout.Sprite(kit, g, "Shade", "panel", 480, 320, 700, 480, 0);
            LotteryLayout.Sprite(kit, g, "Back", "panel", 480, 320, 700, 480, 0);
            GameObject parent = kit.Place(g, "ModelParent", 330, 360);
            GameMenuScreen screen = host.AddComponent<GameMenuScreen>();
            // The figure stands at the figures' scale and is drawn by a preview camera of its own.
            screen.ModelParent = PreviewStage.Holder(parent, 60f);
            PreviewStage.Attach(g, g.transform.Find("Back"));
            screen.SceneButton = LotteryLayout.ButtonNode(kit, g, "Scene", GameLiterals.Offers.MenuSceneKey, 640, 260, 220, 56, 2);
            screen.QuitButton = LotteryLayout.ButtonNode(kit, g, "Quit", GameLiterals.Offers.MenuQuitKey, 640, 360, 220, 56, 2);
            screen.CoopButton = LotteryLayout.ButtonNode(kit, g, "Coop", GameLiterals.Offers.MenuCoopKey, 640, 160, 220, 56, 2);
            screen.MatchButton = LotteryLayout.ButtonNode(kit, g, "Match", GameLiterals.Offers.MenuMatchKey, 640, 460, 220, 56, 2);
            screen.Layout = gameObject;
            menu = screen;
        }
    }

    // The heads-up strip's "Menu" button.
    public class GameMenuButton : MonoBehaviour
    {
        void OnClick()
        {
            Press();
        }

        // What a tap on the button does; the desktop's menu key does the same.
        public static void Press()
        {
            if (GameScreenManager.Instance.InputLocked)
                return;
            GameMenuLayout.Open();
        }
    }
}
