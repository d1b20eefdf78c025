using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // The in-game menu over a screen stage: the scene button's request and hidden decorations (shown
    // again by the next menu), the quit that runs once on the next frame, and the preview's clip on
    // the real clock.
    public static class GameMenuScreenTests
    {
        static GameObject Child(GameObject parent, string name)
        {
            var go = new GameObject(name);
            go.transform.parent = parent.transform;
            go.AddComponent(typeof(BoxCollider));
            return go;
        }

        static GameMenuScreen Menu(ScreenStage stage, string name)
        {
            GameObject root = stage.Keep(new GameObject(name));
            root.SetActive(false);
            GameMenuScreen menu = root.AddComponent<GameMenuScreen>();
            menu.SceneButton = Child(root, "Scene");
            menu.QuitButton = Child(root, "Quit");
            root.SetActive(true);
            ScreenStage.Frames(1, 0.01f);
            return menu;
        }

        static void Click(GameObject button)
        {
            button.SendMessage("OnClick", null, SendMessageOptions.DontRequireReceiver);
        }

        public static void TheSceneButtonHidesTheDecorationsUntilTheNextMenu()
        {
            SaveFixture.NewProfile();
            SaveFixture.NewCharacter("Menu");
            GameMenuScreen.HudHidden = false;
            using (var stage = new ScreenStage())
            {
                GameScreenManager screens = GameScreenManager.Instance;
                try
                {
                    GameMenuScreen menu = Menu(stage, "Menu");
                    Assert.True(screens.ExtraPanelObject != null && screens.ExtraPanelObject.activeSelf, "the menu shows the extra panel");
                    stage.flow.Take();
                    Click(menu.SceneButton);
                    Click(menu.SceneButton);
                    ScreenStage.Frames(1, 0.01f);
                    Assert.True(GameMenuScreen.HudHidden && !screens.ExtraPanelObject.activeSelf, "hidden, the flag set");
                    Assert.Equal(GameMenuScreen.SceneRequest, stage.flow.Current, "scene 19 requested");
                    Click(menu.gameObject);
                    Assert.True(GameMenuScreen.HudHidden, "another object does nothing");

                    menu.gameObject.SetActive(false);
                    menu.gameObject.SetActive(true);
                    Assert.True(!GameMenuScreen.HudHidden && screens.ExtraPanelObject.activeSelf, "the next enabling shows them again");
                }
                finally
                {
                    screens.CloseAll(false);
                    screens.DestroyAllDecorations();
                }
            }
        }

        // A new character's menu stage; whatever a test leaves open is closed after it.
        static void WithMenuStage(System.Action<ScreenStage, GameScreenManager> test)
        {
            SaveFixture.NewProfile();
            SaveFixture.NewCharacter("Menu");
            LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.English);
            using (var stage = new ScreenStage())
            {
                GameScreenManager screens = GameScreenManager.Instance;
                try
                {
                    test(stage, screens);
                }
                finally
                {
                    screens.InputLocked = false;
                    screens.CloseAll(false);
                    screens.DestroyAllDecorations();
                }
            }
        }

        public static void TheHudsMenuOpensOneFromItsPrefabThatClosingTakesAway()
        {
            WithMenuStage((stage, screens) => {
                var button = stage.Keep(new GameObject("MenuButton"));
                button.AddComponent<GameMenuButton>();
                Click(button);
                GameObject first = GameMenuLayout.Current;
                Click(button);
                Assert.True(first != null && GameMenuLayout.Current == first, "one menu at a time");
                ScreenStage.Frames(2, 0.01f);
                GameMenuScreen menu = first.GetComponent<GameMenuLayout>().menu;
                Assert.True(menu != null && menu.SceneButton != null && menu.QuitButton != null && menu.ModelParent != null, "built with its buttons");
                Assert.True(screens.Elements.Contains(menu), "open as a screen element");
                // The preview layer is drawn only by a preview camera: the menu's figure needs its own.
                var preview = (PreviewStage)menu.ModelParent.transform.parent.parent.GetComponent(typeof(PreviewStage));
                Assert.True(preview != null && preview.PreviewCamera != null, "the figure's preview camera");
                screens.CloseAll(false);
                ScreenStage.Frames(2, 0.01f);
                Assert.True(GameMenuLayout.Current == null && menu == null && !screens.Elements.Contains(menu), "closing takes it away");
            });
        }

        // The skill tree shows over the HUD on a panel of its own above the menu's: the HUD's Menu
        // closes it rather than opening the menu under it.
        public static void TheHudsMenuClosesTheSkillTreeRatherThanOpeningUnderIt()
        {
            WithMenuStage((stage, screens) => {
                GameObject treeObject = stage.Keep(new GameObject("Tree"));
                SkillTreePanel tree = treeObject.AddComponent<SkillTreePanel>();
                ScreenStage.Frames(1, 0.01f);
                Assert.True(SkillTreePanel.instance == tree, "the tree open over the play view");
                var button = stage.Keep(new GameObject("MenuButton"));
                button.AddComponent<GameMenuButton>();
                try
                {
                    Click(button);
                    ScreenStage.Frames(2, 0.01f);
                    Assert.True(tree == null && SkillTreePanel.instance == null, "the tree closed");
                    Assert.True(GameMenuLayout.Current != null, "the menu open in its place");
                }
                finally
                {
                    if (SkillTreePanel.instance != null)
                        Object.DestroyImmediate(SkillTreePanel.instance.gameObject);
                    SkillTreePanel.instance = null;
                    screens.CloseAll(false);
                    ScreenStage.Frames(2, 0.01f);
                }
            });
        }

        // The desktop's menu key: nothing without the HUD, the HUD's menu over the play view, the
        // close-all button's close while it is open; locked screens' input holds it.
        public static void TheMenuKeyOpensTheHudsMenuAndClosesWhatIsOpen()
        {
            WithMenuStage((stage, screens) => {
                GameMenuKey.Press();
                Assert.True(GameMenuLayout.Current == null, "no HUD, no menu");
                stage.Keep(new GameObject("Hud")).AddComponent<GameHudRoot>();
                screens.InputLocked = true;
                GameMenuKey.Press();
                Assert.True(GameMenuLayout.Current == null, "locked: no menu");
                screens.InputLocked = false;
                GameMenuKey.Press();
                Assert.True(GameMenuLayout.Current != null, "over the HUD it opens the menu");
                ScreenStage.Frames(2, 0.01f);
                Assert.Equal(1, screens.Elements.Count, "open as a screen element");
                LogLines.While(() => {
                    GameMenuKey.Press();
                    ScreenStage.Frames(2, 0.01f);
                });
                Assert.True(GameMenuLayout.Current == null && screens.Elements.Count == 0, "pressed again it closes the menu");
            });
        }

        // Online in a room, the quit leaves it with message 6 before the session ends; the world's
        // holder object goes with the scene. A box and a server wait asked in the frame between the
        // tap and the quit by something that outlives the level (the retry prompt here; an
        // invitation's question, whose yes puts up a wait panel without buttons, is another) would
        // stay on the UI root over the title, the box answering to the world's code and both
        // keeping every touch from the title's menu: the quit takes them with it.
        public static void QuitRunsOnTheNextFrameExactlyOnce()
        {
            SaveFixture.UseFolder("GameMenu.Quit");
            SaveFixture.NewProfile();
            SaveFixture.NewCharacter("Menu");
            var loads = new List<string>();
            GameMenuScreen.LoadLevel = loads.Add;
            GameApp app = GameApp.Instance;
            LevelContext before = app.levelContext;
            app.levelContext = new LevelContext();
            WorldState world = app.GetWorldState();
            GameObject holder = world.holder;
            RecordingConnection connection = RecordingConnection.Install(true);
            GameFlags.Instance.roomId = 4;
            try
            {
                using (var stage = new ScreenStage())
                {
                    GameMenuScreen menu = Menu(stage, "Menu");
                    int saves = app.profile.saveCount;
                    Click(menu.QuitButton);
                    Assert.True(menu.QuitRequested && app.levelContext != null && loads.Count == 0 && app.profile.saveCount == saves,
                                "the press only raises the flag");
                    Assert.Equal(0, connection.sent.Count, "nothing sent on the press");
                    stage.box.Show(RetryPrompt.Instance, "asked", 3, MessageId.RetryFree);
                    ScreenWait.Show("waiting", 60f, MessageId.Message12, RetryPrompt.Instance);
                    Assert.True(stage.box.Exists() && WidgetCamera.modalRoot == stage.box.transform && ScreenWait.IsShown, "a box and a wait up as it runs");
                    ScreenStage.Frames(1, 0.01f);
                    Assert.True(!menu.QuitRequested && app.levelContext == null && app.profile.saveCount > saves, "the next frame saves and leaves");
                    Assert.True(!stage.box.Exists() && WidgetCamera.modalRoot == null && !ScreenWait.IsShown, "no box or wait left for the title, the touches free");
                    Assert.Equal("6", string.Join(",", connection.sent.ConvertAll(m => m.opcode.ToString()).ToArray()), "the room left once");
                    Assert.True(world.holder == null && holder == null && !app.netSession.IsOnline(), "the holder released, the session ended");
                    // The level driver's updates later in the frame of the quit find no level.
                    app.Update(0.01f);
                    app.LateUpdate(0.01f);
                    ScreenStage.Frames(2, 0.01f);
                    Assert.Equal("Launch", string.Join(",", loads.ToArray()), "the title's level once");
                }
            }
            finally
            {
                if (WaitIndicator.Instance != null)
                    Object.DestroyImmediate(WaitIndicator.Instance.transform.root.gameObject);
                RetryPrompt.Instance.ClearFlags();
                RecordingConnection.Uninstall();
                GameFlags.Instance.roomId = -1;
                if (world.holder == null)
                {
                    world.holder = new GameObject(GameLiterals.LevelKinds.WorldHolder);
                    Object.DontDestroyOnLoad(world.holder);
                }
                GameMenuScreen.LoadLevel = Application.LoadLevel;
                app.levelContext = before;
                GameScreenManager.Instance.CloseAll(false);
                GameScreenManager.Instance.DestroyAllDecorations();
            }
        }

        public static void ThePreviewRunsOnTheRealClockAndLoopsToZero()
        {
            SaveFixture.NewProfile();
            SaveFixture.NewCharacter("Menu");
            using (var stage = new ScreenStage())
            {
                var rig = (GameObject)Object.Instantiate(Resources.Load("Rigs/" + GameLiterals.HudWidgets.AnimatedModelName));
                try
                {
                    GameMenuScreen menu = Menu(stage, "Menu");
                    var model = stage.Keep(new GameObject("Model"));
                    rig.name = GameLiterals.PreviewAnimatedChild;
                    rig.transform.parent = model.transform;
                    menu.Model = model;
                    // The clip of the character's weapon kind, the stance the preview stands in.
                    AnimationState state = rig.animation[GameApp.Instance.playerData.record.GetWeaponKindClipName()];
                    Assert.True(state != null, "the rig has the stance clip");
                    state.speed = 1f;
                    state.time = 0.5f;
                    ScreenStage.Frames(1, 0f);
                    Assert.Exactly(0.5f, state.time, "no real time: the pose stays");
                    state.time = state.length - 0.05f;
                    ScreenStage.Frames(1, 0.1f);
                    Assert.Exactly(0f, state.time, "past its length: back to 0, not the remainder");
                    menu.Model = null;
                    ScreenStage.Frames(1, 0.1f);
                    Assert.Exactly(0f, state.time, "no model: nothing moves");
                }
                finally
                {
                    GameScreenManager.Instance.CloseAll(false);
                    GameScreenManager.Instance.DestroyAllDecorations();
                }
            }
        }
    }
}
