using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Opens the full-screen menus by filing their scenes with the main scene controller, keeps the
    // closable elements open over the play view, and enters and leaves their modal state with the
    // shared decorations (status bar, close-all button, extra panel).
    public class GameScreenManager
    {
        public const int MainMenuScreen = 99;
        public const int DefaultScreen = 0;
        public const int ReturnSceneNumber = 6;
        public const int MainMenuScene = 28;

        static GameScreenManager sInstance;

        public GameObject CloseButtonObject;
        public GameObject StatusBarObject;
        public GameObject ExtraPanelObject;
        public readonly List<IClosableElement> Elements = new List<IClosableElement>();
        public bool ReturnPending;
        public int ReturnScene = ReturnSceneNumber;
        public bool Notifying;
        // The screens whose data LoadScreenData reloads, in registration order.
        readonly List<IScreenDataListener> mListeners = new List<IScreenDataListener>();
        bool mInputLocked;
        // The camera's blocker was found missing and said so.
        bool mWarnedBlocker;

        public static GameScreenManager Instance
        {
            get
            {
                if (sInstance == null)
                    sInstance = new GameScreenManager();
                return sInstance;
            }
        }

        public bool InputLocked
        {
            get { return mInputLocked; }
            set { mInputLocked = value; }
        }

        // The scene of a screen, or -1 for a number without one.
        public static int SceneOf(int screen)
        {
            switch (screen)
            {
                case 0: return 22;
                case 1: return 25;
                case 2: return 24;
                case 3: return 23;
                case 4: return 26;
                case 5: return 15;
                case MainMenuScreen: return MainMenuScene;
                default: return -1;
            }
        }

        // Whether the world's flow has a panel to show for the screen. A request for one without
        // leaves the flow in a screen's state with nothing on the screen, holding back the pop-ups
        // that wait for the play state, until something closes it.
        public static bool HasPanel(int screen)
        {
            int scene = SceneOf(screen);
            string[] panels = GameLiterals.WorldScene.Panels;
            return scene >= 0 && scene < panels.Length && !string.IsNullOrEmpty(panels[scene]);
        }

        // A screen asked for by a screen key or a HUD screen button: one the world's flow has a
        // panel for is asked of it. Three have screens of their own outside the flow: the
        // character's, screen 0, is the default screen, the equipment with her preview, opened as
        // the HUD's character button opens it; the skill tree opens over the play as its own panel
        // and is the tab strip's screen while it shows; the gear is the bag's equipment screen,
        // opened as the HUD's Bag opens it. Any other screen the game has no panel for is left
        // alone: its request would hold the flow in a state with nothing shown.
        public static void RequestFromControl(int screen)
        {
            if (HasPanel(screen))
                Instance.RequestScreen(screen);
            else if (screen == DefaultScreen)
                Instance.RequestDefaultScreen();
            else if (screen == GameLiterals.Buttons.SkillTreeScreen)
            {
                if (SkillTreePanel.OpenPanel() != null)
                    ScreenTabs.SelectedScreen = screen;
            }
            else if (screen == GameLiterals.Buttons.GearScreen)
                ItemScreenButton.Open(ItemScreenButton.Equipment);
            else
                Debug.Log(GameLiterals.Control.NoScreenLog + screen);
        }

        // Whether a screen opens at all: through the world's flow or by its own means.
        public static bool CanOpen(int screen)
        {
            return HasPanel(screen) || HasOwnScreen(screen);
        }

        static bool HasOwnScreen(int screen)
        {
            return screen == DefaultScreen || screen == GameLiterals.Buttons.SkillTreeScreen || screen == GameLiterals.Buttons.GearScreen;
        }

        void Arm()
        {
            ReturnScene = ReturnSceneNumber;
            ReturnPending = true;
        }

        public void RequestScreen(int screen)
        {
            if (screen == MainMenuScreen)
            {
                ReturnToMain();
                return;
            }
            ScreenTabs.SelectedScreen = screen;
            Arm();
            OpenScreen(screen);
        }

        // The default screen, the character's equipment. The world's flow has no panel for it: it
        // is the bag's equipment screen, opened over the play as the HUD's Bag opens it, with no
        // scene to return from, so no return is armed (one left armed would take the next close
        // of any screen back to the play state).
        public void RequestDefaultScreen()
        {
            ScreenTabs.SelectedScreen = DefaultScreen;
            if (HasPanel(DefaultScreen))
            {
                Arm();
                OpenScreen(DefaultScreen);
                return;
            }
            ItemScreens.OpenEquipment();
            PlayScreenSound();
        }

        public void ReturnToMain()
        {
            ScreenTabs.SelectedScreen = 0;
            Arm();
            SwitchTo(MainMenuScreen);
        }

        public void ArmReturn()
        {
            Arm();
        }

        public void OpenScreen(int screen)
        {
            int scene = SceneOf(screen);
            if (scene >= 0)
                RequestScene(scene, false, true, screen != MainMenuScreen);
            PlayScreenSound();
        }

        // The tab strip's switch. A screen outside the world's flow has no scene to switch to: the
        // menus close back to the play, over which that screen opens as its control opens it. The
        // skill tree shows the strip over the play, outside any menu scene: it closes, and the tab
        // opens its screen as that screen's control does (a switch of scenes would leave the play
        // with no return armed).
        public void SwitchFromTabs(int screen)
        {
            SkillTreePanel tree = SkillTreePanel.instance;
            if (tree == null && (HasPanel(screen) || !HasOwnScreen(screen)))
            {
                SwitchTo(screen);
                return;
            }
            if (tree != null)
                tree.Close();
            else
                CloseAll();
            RequestFromControl(screen);
        }

        public void SwitchTo(int screen)
        {
            int scene = SceneOf(screen);
            if (scene >= 0)
                RequestScene(scene, false, false, true);
            PlayScreenSound();
        }

        public static void RequestScene(int scene, bool noEnterStep, bool noExitStep, bool keepPrevious)
        {
            SceneChangeRequest controller = GameApp.Instance.MainController;
            if (controller == null)
            {
                Debug.LogWarning("GameScreenManager: no scene controller for scene " + scene);
                return;
            }
            controller.Set(scene, noEnterStep, noExitStep, keepPrevious);
        }

        public static void PlayScreenSound()
        {
            GameSoundManager sound = GameSoundManager.Current;
            if (sound != null)
                sound.PlayAtDefault(GameLiterals.Sounds.ScreenChange, sound.transform.position);
        }

        public void CloseAll()
        {
            CloseAll(true);
        }

        public void CloseAll(bool performReturn)
        {
            Notify(Elements, element => element.RequestClose());
            if (performReturn)
                TakeReturn();
            else
                ReturnPending = false;
        }

        // Each of a list, walked as a copy: while Notifying none leaves the list, but a reaction
        // may add to it (a close may open).
        void Notify<T>(List<T> list, System.Action<T> call)
        {
            Notifying = true;
            try
            {
                foreach (T item in list.ToArray())
                    call(item);
            }
            finally
            {
                Notifying = false;
            }
        }

        // The return a screen armed, once.
        void TakeReturn()
        {
            if (!ReturnPending)
                return;
            ReturnPending = false;
            RequestReturnScene();
        }

        public void RequestReturnScene()
        {
            RequestScene(ReturnScene, false, false, true);
        }

        public void Register(IScreenDataListener listener)
        {
            if (listener != null && !mListeners.Contains(listener))
                mListeners.Add(listener);
        }

        public void Unregister(IScreenDataListener listener)
        {
            if (!Notifying)
                mListeners.Remove(listener);
        }

        // Every listener reloads its data; then, with performReturn, the return a screen armed
        // is taken, as CloseAll takes it.
        public void LoadScreenData(bool performReturn)
        {
            Notify(mListeners, listener => listener.OnLoadScreenData());
            if (performReturn)
                TakeReturn();
        }

        public void LoadScreenDataDefault()
        {
            LoadScreenData(true);
        }

        public void AddElement(IClosableElement element)
        {
            if (element != null && !Elements.Contains(element))
                Elements.Add(element);
        }

        public void RemoveElement(IClosableElement element)
        {
            if (!Notifying)
                Elements.Remove(element);
        }

        public void ClearElements()
        {
            if (!Notifying)
                Elements.Clear();
        }

        static bool HudShown(out GameHudRoot hud)
        {
            hud = GameHudRoot.Instance;
            return hud != null && hud.ModeKind != 0;
        }

        // The main camera's touch blocker, or null (said once) when the camera or its child is
        // missing.
        Collider Blocker()
        {
            Camera main = Camera.main;
            Transform child = main != null ? main.transform.Find(GameLiterals.InputBlocker) : null;
            Collider collider = child != null ? child.GetComponent<Collider>() : null;
            if (collider == null && !mWarnedBlocker)
            {
                mWarnedBlocker = true;
                Debug.LogWarning("GameScreenManager: " + (main == null ? "no main camera" : "the main camera has no " + GameLiterals.InputBlocker + " collider") + "; the world's touches are not blocked");
            }
            return collider;
        }

        static Player LocalPlayer()
        {
            WorldState world = GameApp.Instance.worldState;
            return world != null ? world.LocalPlayer : null;
        }

        public void EnterModal()
        {
            EnterModal(true);
        }

        public void EnterModal(bool pauseGame)
        {
            GameHudRoot hud;
            if (!HudShown(out hud))
                return;
            Collider blocker = Blocker();
            if (blocker != null)
                blocker.enabled = true;
            hud.gameObject.SetActive(false);
            LevelContext level = GameApp.Instance.LevelContext;
            if (level != null)
                level.SetPaused(pauseGame);
            else if (pauseGame)
                Time.timeScale = 0f;
            else
                Time.timeScale = 1f;
            Player player = LocalPlayer();
            if (player != null)
                player.controlPaused = true;
        }

        public void LeaveModal()
        {
            GameHudRoot hud;
            if (!HudShown(out hud))
                return;
            if (Camera.main != null)
            {
                Collider blocker = Blocker();
                if (blocker != null)
                    blocker.enabled = false;
            }
            hud.gameObject.SetActive(true);
            LevelContext level = GameApp.Instance.LevelContext;
            if (level != null)
                level.SetPaused(false);
            else
                Time.timeScale = 1f;
            Player player = LocalPlayer();
            if (player != null)
                player.controlPaused = false;
        }

        static GameObject Instantiated(Object prefab)
        {
            return prefab != null ? Object.Instantiate(prefab) as GameObject : null;
        }

        // An instance of a language's prefab named "folder/name".
        static GameObject LoadLocalized(string folderAndName)
        {
            int slash = folderAndName.LastIndexOf('/');
            return Instantiated(ResourceLoader.LoadLocalized(folderAndName.Substring(0, slash), folderAndName.Substring(slash + 1)));
        }

        // The prefab's component, added when its content carries only the named parts.
        static void Carries<T>(GameObject go) where T : Component
        {
            if (go != null && go.GetComponent<T>() == null)
                go.AddComponent<T>();
        }

        public void EnsureStatusBar()
        {
            if (StatusBarObject != null)
                return;
            StatusBarObject = LoadLocalized(GameLiterals.LocalizedPrefabs.StatusBar);
            Carries<PlayerStatusBar>(StatusBarObject);
        }

        public void EnsureCloseButton()
        {
            if (CloseButtonObject != null)
                return;
            CloseButtonObject = Instantiated(Resources.Load(GameLiterals.ResourcePaths.CloseAllButton));
            Carries<CloseAllButton>(CloseButtonObject);
        }

        public void EnsureExtraPanel()
        {
            if (ExtraPanelObject == null)
                ExtraPanelObject = LoadLocalized(GameLiterals.LocalizedPrefabs.ExtraPanel);
        }

        public void EnsureExtraPanelAlt()
        {
            if (ExtraPanelObject == null)
                ExtraPanelObject = LoadLocalized(GameLiterals.LocalizedPrefabs.ExtraPanelAlt);
        }

        public void HideStatusBar()
        {
            if (StatusBarObject != null && PlayerStatusBar.Instance != null)
                PlayerStatusBar.Instance.Hide();
        }

        public void ShowStatusBar()
        {
            if (StatusBarObject != null && PlayerStatusBar.Instance != null)
                PlayerStatusBar.Instance.Show();
        }

        public void HideCloseButton()
        {
            if (CloseButtonObject != null && CloseAllButton.Instance != null && CloseAllButton.Instance.Button != null)
                CloseAllButton.Instance.Button.SetActiveRecursively(false);
        }

        public void ShowCloseButton()
        {
            if (CloseButtonObject != null && CloseAllButton.Instance != null && CloseAllButton.Instance.Button != null)
                CloseAllButton.Instance.Button.SetActiveRecursively(true);
        }

        public void HideExtraPanel()
        {
            if (ExtraPanelObject != null)
                ExtraPanelObject.SetActiveRecursively(false);
        }

        public void ShowExtraPanel()
        {
            if (ExtraPanelObject != null)
                ExtraPanelObject.SetActiveRecursively(true);
        }

        public void DestroyExtraPanel()
        {
            if (ExtraPanelObject != null)
                SceneUtil.DestroyTree(ExtraPanelObject);
            ExtraPanelObject = null;
        }

        public void DestroyStatusBar()
        {
            if (StatusBarObject != null)
                SceneUtil.DestroyTree(StatusBarObject);
            StatusBarObject = null;
        }

        public void DestroyCloseButton()
        {
            if (CloseButtonObject != null)
                SceneUtil.DestroyTree(CloseButtonObject);
            CloseButtonObject = null;
        }

        public void DestroyAllDecorations()
        {
            DestroyStatusBar();
            DestroyCloseButton();
            DestroyExtraPanel();
            LeaveModal();
        }
    }
}
