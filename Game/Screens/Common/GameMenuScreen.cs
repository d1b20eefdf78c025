using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The in-game menu: a live preview of the character, a button that leaves for scene 19 with
    // the shared decorations hidden, and one that saves and quits to the title. The game is paused
    // while it is open, so the preview runs on the element's real-time clock. Its online buttons
    // open the co-op lobby (the world scene's state 9) and the mode match (37, or 38 while a
    // session is up), which nothing else in the world scene opens; the menu closes for them.
    public class GameMenuScreen : TappableElement
    {
        public const int SceneRequest = 19;
        const string kPreviewName = "MenuPreview";

        public GameObject SceneButton;
        public GameObject QuitButton;
        public GameObject CoopButton;
        public GameObject MatchButton;
        public GameObject ModelParent;
        public GameObject Model;
        public bool QuitRequested;
        // The layout object the menu was built by, which goes with it when it is closed.
        public GameObject Layout;

        // Set when the menu left for scene 19 with the decorations hidden; the next menu enabled
        // shows them again.
        public static bool HudHidden;

        // How the quit reaches the title's level; the player's own load unless a test replaces it.
        public static System.Action<string> LoadLevel = Application.LoadLevel;

        protected override void Open()
        {
            base.Open();
            foreach (GameObject button in new[] { SceneButton, QuitButton, CoopButton, MatchButton })
                if (button != null)
                    UiEventListener.Get(button).onClick = OnButton;
        }

        protected override void StartRealTime()
        {
            base.StartRealTime();
            PlayerData data = GameApp.Instance.playerData;
            if (data != null && ModelParent != null && Model == null)
            {
                Model = CharacterModelBuilder.SpawnPreview(data.record, ModelParent, GameLiterals.Layers.Preview, true);
                if (Model != null)
                    Model.name = kPreviewName;
            }
            if (HudHidden)
            {
                GameScreenManager screens = GameScreenManager.Instance;
                screens.ShowStatusBar();
                screens.ShowCloseButton();
                screens.ShowExtraPanel();
                HudHidden = false;
                FlowLog.Write("screen: GameMenu shown again with its decorations");
            }
        }

        public override void RequestClose()
        {
            base.RequestClose();
            if (Layout != null)
                Destroy(Layout);
        }

        public void OnButton(GameObject button)
        {
            if (button == null)
                return;
            if (button == SceneButton)
            {
                GameScreenManager.RequestScene(SceneRequest, false, false, false);
                GameScreenManager screens = GameScreenManager.Instance;
                screens.HideStatusBar();
                screens.HideCloseButton();
                screens.HideExtraPanel();
                HudHidden = true;
            }
            else if (button == CoopButton || button == MatchButton)
            {
                GameScreenManager.Instance.CloseAll(false);
                if (button == CoopButton)
                    GameScreenManager.RequestScene(CoopLobbyScreen.FlowState, false, true, false);
                else
                    MatchQueuePanel.RequestReturnState();
            }
            else if (button == QuitButton)
            {
                QuitRequested = true;
                // A cloud copy that came in while no sync ran is taken before the quit saves.
                if (!CloudSaveManager.syncActive && CloudSaveManager.syncPending && TarneKits.CloudStorage.IsAvailable())
                    GameApp.Instance.LoadAll();
            }
        }

        void Update()
        {
            if (QuitRequested)
            {
                QuitRequested = false;
                Quit();
                return;
            }
            float step = TickRealTime();
            if (step == 0f || Model == null)
                return;
            Transform child = Model.transform.Find(GameLiterals.PreviewAnimatedChild);
            Animation clips = child != null ? child.gameObject.animation : null;
            PlayerData data = GameApp.Instance.playerData;
            if (clips != null && data != null)
                RealTimeAnimator.Advance(clips[data.record.GetWeaponKindClipName()], step);
        }

        void Quit()
        {
            GameApp app = GameApp.Instance;
            GameScreenManager.Instance.CloseAll(false);
            TutorialManager.Instance.DestroyTutorialRoot();
            AutoClose = false;
            if (app.levelContext != null)
                app.levelContext.SetupUnits();
            // The room is left with its message while the session is still up.
            WorldState world = app.worldState;
            if (world != null)
            {
                world.ReleaseSceneObject();
                world.LeaveRoom();
                // The hero's body outlives level loads, and with it her weapons and their flashes:
                // the title has no hero, and the next level makes the one then chosen.
                world.DestroyPlayer();
            }
            app.EndNetworkSession();
            FlowLog.Write(app.SaveAll() ? "game menu: saved, quitting" : "game menu: not saved, quitting");
            if (app.levelContext != null)
                app.levelContext.SetPaused(false);
            if (app.netSession != null && app.netSession.IsOnline())
                app.EndNetworkSession();
            app.levelContext = null;
            // The UI root outlives the level: a box or a server wait up now (asked in the frame
            // between the tap and the quit, or by its steps) would stay over the title, answering to
            // the world's code, with the title's cover and menu under its blocker.
            if (MessageBox.Instance != null)
                MessageBox.Instance.Hide();
            ScreenWait.Hide();
            LoadLevel(GameLiterals.Levels.Launch);
        }
    }
}
