using System;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The input controller over touch scripts on the host's 320 x 480 screen with a layout of the
    // HUD's shape on it (stick at (108, 120), attack zone at (212, 120), radius 45, the left 40 %
    // floating), and over the desktop's axes.
    // Runs a controller's desktop path inside the frame, where the keys that went down or up in
    // it read so.
    public class DesktopFrames : MonoBehaviour
    {
        public PlayerInputController control;

        void Update()
        {
            if (control != null)
                control.UpdateFor(RuntimePlatform.WindowsPlayer);
        }
    }

    // Runs the desktop's keys of the HUD's control panel inside the frame, as the hero camera does.
    public class HudKeyFrames : MonoBehaviour
    {
        public HudControlPanel panel;
        public bool viewControlled = true;

        void Update()
        {
            HudButtonKeys.Update(panel, viewControlled);
        }
    }

    public static class InputControllerTests
    {
        const int kBegan = 0, kMoved = 1, kEnded = 3;
        const float kRadius = 45f;
        static readonly Vector2 kStick = new Vector2(108f, 120f), kAttack = new Vector2(212f, 120f);

        sealed class Pad : IDisposable
        {
            public readonly CameraRig rig = new CameraRig();
            public readonly PlayerInputController control;
            readonly HudStickLayout previousLayout;
            readonly float previousSensitivity;

            public Pad(float radius = kRadius)
            {
                ScreenFixture.Install(320, 480);
                previousLayout = HudStickLayout.Current;
                var layout = new HudStickLayout { stickCentre = kStick, attackCentre = kAttack, radius = radius };
                HudStickLayout.Current = layout;
                // A sensitivity of exactly 1: 0.6 x 1.25 + 0.25.
                previousSensitivity = GameApp.Instance.profile.sliderValue;
                GameApp.Instance.profile.sliderValue = 0.6f;
                control = rig.hero.controller;
                control.Start();
                Frame();
            }

            public HudStickLayout Layout { get { return HudStickLayout.Current; } }
            public PlayerControl Command { get { return control.command; } }

            // A finger event at a screen pixel, origin bottom left.
            public void Finger(int id, int phase, float x, float y)
            {
                EngineHost.Touch(id, phase, x, 480f - y);
            }

            public void Frame()
            {
                EngineHost.StepFrame(1 / 30f);
                control.Update();
            }

            public void Dispose()
            {
                for (int id = 1; id <= 3; ++id)
                    Finger(id, kEnded, 0f, 0f);
                Frame();
                Frame();
                HudStickLayout.Current = previousLayout;
                GameApp.Instance.profile.sliderValue = previousSensitivity;
                ScreenFixture.Remove();
                rig.Dispose();
            }
        }

        // Each case: a touch script and what the controller reports after it.
        static readonly Tuple<string, Action<Pad>, Func<Pad, string>>[] Cases = {
            Case("a third touch is never processed", p => {
                p.Finger(1, kBegan, 250f, 400f);
                p.Finger(2, kBegan, 250f, 450f);
                p.Finger(3, kBegan, kAttack.x, kAttack.y);
                p.Frame();
                p.Frame();
            }, p => Expect(!p.control.attackZonePressed && !p.Command.attackHeld, "the attack zone under finger 3 is not pressed")),
            Case("a new touch in the floating area re-centres the stick", p => {
                p.Finger(1, kBegan, 60f, 300f);
                p.Frame();
                p.Finger(1, kMoved, 60f + kRadius / 2f, 300f);
                p.Frame();
            }, p => Expect(Near(p.control.stickCentre, new Vector2(60f, 300f)) && p.Layout.stickCentre == p.control.stickCentre &&
                           p.control.stickPressed && Near(p.control.stickVector, new Vector2(0.5f, 0f)) && p.Command.stickActive,
                           "centre (60, 300), deflection (0.5, 0): " + p.control.stickCentre + " " + p.control.stickVector)),
            Case("a fixed stick stays; a touch outside both circles presses nothing", p => {
                p.Layout.fixedStick = true;
                p.Finger(1, kBegan, 60f, 300f);
                p.Frame();
                p.Finger(2, kBegan, 250f, 300f);
                p.Frame();
            }, p => Expect(Near(p.control.stickCentre, kStick) && !p.control.stickPressed && !p.control.attackZonePressed, "nothing pressed")),
            Case("beyond the circle the deflection lies on the unit square; the rim counts outside", p => {
                p.Finger(1, kBegan, kStick.x, kStick.y);
                p.Frame();
                // A still frame inside makes it the stick's finger.
                p.Frame();
                p.Finger(1, kMoved, kStick.x + 2f * kRadius, kStick.y + kRadius);
                p.Frame();
                Assert.True(Near(p.control.stickVector, new Vector2(1f, 0.5f)), "(2r, r) gives (1, 0.5): " + p.control.stickVector);
                p.Finger(1, kMoved, kStick.x + kRadius, kStick.y);
                p.Frame();
            }, p => Expect(Near(p.control.stickVector, new Vector2(1f, 0f)) && Near(p.Command.moveInput.magnitude, 0.8f),
                           "(r, 0) gives (1, 0), a side step at 0.8: " + p.control.stickVector + " " + p.Command.moveInput)),
            Case("the attack zone: Began only presses, a still finger holds the attack", p => {
                p.Finger(1, kBegan, kAttack.x, kAttack.y);
                p.Frame();
                Assert.True(p.control.attackZonePressed && !p.Command.attackHeld, "the first frame only marks the zone");
                p.Frame();
                Assert.True(p.Command.attackHeld, "stationary: held");
                p.Frame();
            }, p => Expect(p.Command.attackHeld && p.control.attackFinger == Input.GetTouch(0).fingerId, "still held")),
            Case("a pull under a fifth of the radius turns nothing; beyond it turns and moves the knob", p => {
                p.Finger(1, kBegan, kAttack.x, kAttack.y);
                p.Frame();
                p.Finger(1, kMoved, kAttack.x + 8f, kAttack.y);
                p.Frame();
                Assert.True(p.control.lookDelta == Vector2.zero && Near(p.control.attackKnob, kAttack), "8 px (under 9): nothing: " + p.control.lookDelta);
                p.Finger(1, kMoved, kAttack.x + 20f, kAttack.y);
                p.Frame();
            // A moving finger drags the view as well: 12 px x 0.3 from its last move, plus the pull.
            }, p => Expect(Near(p.control.lookDelta.x, 12f * 0.3f + 20f * 0.002f) && Near(p.control.attackKnob, kAttack + new Vector2(20f, 0f)) &&
                           p.Command.attackHeld, "20 px: 3.6 + 0.04 and the knob under the finger: " + p.control.lookDelta.x)),
            Case("a free drag turns the view from its second move, three tenths in the stance", p => {
                p.Finger(1, kBegan, 250f, 350f);
                p.Frame();
                p.Finger(1, kMoved, 265f, 350f);
                p.Frame();
                p.Finger(1, kMoved, 280f, 370f);
                p.Frame();
                Assert.True(Near(p.control.lookDelta, new Vector2(15f * 0.3f, 20f * 0.16f)), "(4.5, 3.2): " + p.control.lookDelta);
                p.rig.hero.viewMode = true;
                p.Finger(1, kMoved, 295f, 390f);
                p.Frame();
            }, p => Expect(Near(p.control.lookDelta, new Vector2(15f * 0.3f * 0.3f, 20f * 0.16f * 0.3f)), "x 0.3: " + p.control.lookDelta)),
            Case("knocked out: no movement, but the look and the attack", p => {
                p.rig.hero.ChangeState(Player.ProtectedState);
                p.Finger(1, kBegan, kStick.x, kStick.y);
                p.Finger(2, kBegan, kAttack.x, kAttack.y);
                p.Frame();
                p.Finger(1, kMoved, kStick.x + 20f, kStick.y);
                p.Finger(2, kMoved, kAttack.x + 20f, kAttack.y);
                p.Frame();
            }, p => Expect(p.Command.moveInput == Vector3.zero && p.Command.attackHeld && p.control.lookDelta.x > 0f,
                           "zero movement, attack and turn: " + p.Command.moveInput + " " + p.control.lookDelta)),
            Case("paused: nothing is read and every output is zero", p => {
                p.Finger(1, kBegan, kStick.x, kStick.y);
                p.Finger(2, kBegan, kAttack.x, kAttack.y);
                p.Frame();
                p.Finger(1, kMoved, kStick.x + 30f, kStick.y);
                p.Frame();
                p.control.paused = true;
                p.Frame();
            }, p => Expect(p.Command.moveInput == Vector3.zero && !p.Command.attackHeld && !p.Command.stickActive &&
                           p.control.lookDelta == Vector2.zero, "all zero")),
        };

        static Tuple<string, Action<Pad>, Func<Pad, string>> Case(string name, Action<Pad> script, Func<Pad, string> check)
        {
            return Tuple.Create(name, script, check);
        }

        // null when the condition holds, else the reason.
        static string Expect(bool ok, string what) { return ok ? null : what; }

        static bool Near(float a, float b) { return Mathf.Abs(a - b) < 1e-3f; }
        // Pixels pass through the host's view points and back: within a hundredth.
        static bool Near(Vector2 a, Vector2 b) { return (a - b).magnitude < 1e-2f; }

        public static void TouchScripts()
        {
            foreach (var c in Cases)
                using (var pad = new Pad())
                {
                    c.Item2(pad);
                    string failure = c.Item3(pad);
                    Assert.True(failure == null, c.Item1 + ": " + failure);
                }
        }

        public static void ALayoutWithoutARadiusRegistersNothingAndSaysSoOnce()
        {
            using (var pad = new Pad(0f))
            {
                var log = LogLines.While(() => {
                    pad.Finger(1, kBegan, kStick.x, kStick.y);
                    pad.Finger(2, kBegan, kAttack.x, kAttack.y);
                    pad.Frame();
                    pad.Finger(1, kMoved, kStick.x + 30f, kStick.y);
                    pad.Frame();
                    pad.Frame();
                });
                Assert.True(!pad.control.stickPressed && !pad.control.attackZonePressed && !pad.Command.attackHeld, "no press");
                Assert.True(pad.Command.moveInput == Vector3.zero && pad.control.stickVector == Vector2.zero, "no motion");
                Assert.Equal(1, LogLines.Count(log, "control: the stick layout has no radius"), "one log line");
            }
        }

        // Keys held for a second of 0.05 s frames: the axes have settled.
        static void Hold(PlayerInputController control, params KeyCode[] keys)
        {
            foreach (KeyCode key in keys)
                EngineHost.SetKey((int)key, true);
            for (int i = 0; i < 20; ++i)
                EngineHost.StepFrame(0.05f);
            control.UpdateFor(RuntimePlatform.WindowsPlayer);
            foreach (KeyCode key in keys)
                EngineHost.SetKey((int)key, false);
            for (int i = 0; i < 20; ++i)
                EngineHost.StepFrame(0.05f);
        }

        public static void DesktopAxesGiveAUnitDiagonalAndSlowerSideSteps()
        {
            using (var rig = new CameraRig())
            {
                PlayerInputController control = rig.hero.controller;
                control.Start();
                Hold(control, KeyCode.D, KeyCode.W);
                Assert.Near(new Vector3(1f, 0f, 1f).normalized, control.command.moveInput, 1e-3f, "(1, 0, 1) becomes a unit vector");
                Assert.Equal(MoveDirection.Forward, control.command.moveDirection, "a tie counts as vertical: forward");
                Hold(control, KeyCode.A);
                Assert.Equal(MoveDirection.Left, control.command.moveDirection, "(-1, 0, 0) is left");
                Assert.Near(new Vector3(-0.8f, 0f, 0f), control.command.moveInput, 1e-3f, "at 0.8");
                control.UpdateFor(RuntimePlatform.WindowsPlayer);
                Assert.Equal(MoveDirection.Back, control.command.moveDirection, "no input counts as back");
                Assert.Equal(Vector3.zero, control.command.moveInput, "and moves nothing");
            }
        }

        // One press of a key between frames, read by the desktop path in the frame it went down
        // and in the one it went up (the weapon and skill buttons act on release).
        static void Press(KeyCode key)
        {
            EngineHost.SetKey((int)key, true);
            EngineHost.RunFrame(0.05f);
            EngineHost.SetKey((int)key, false);
            EngineHost.RunFrame(0.05f);
        }

        // The hero's controller on the desktop path inside each frame, and the screen state put back.
        sealed class Desk : IDisposable
        {
            public readonly CameraRig rig = new CameraRig();
            public readonly PlayerInputController control;
            readonly GameObject driver = new GameObject("DesktopFrames");
            readonly int selected = ScreenTabs.SelectedScreen;

            public Desk()
            {
                control = rig.hero.controller;
                control.Start();
                driver.AddComponent<DesktopFrames>().control = control;
            }

            public void Dispose()
            {
                EngineHost.SetKey((int)KeyCode.Mouse0, false);
                if (SkillTreePanel.instance != null)
                    TarneEngine.Object.DestroyImmediate(SkillTreePanel.instance.gameObject, false);
                SkillTreePanel.instance = null;
                TarneEngine.Object.Destroy(driver);
                EngineHost.RunFrame(0.05f);
                control.paused = false;
                rig.hero.viewMode = false;
                ScreenTabs.SelectedScreen = selected;
                GameScreenManager.Instance.ReturnPending = false;
                rig.Dispose();
            }
        }

        // The desktop's buttons by the game's bindings: attack and action in the command, the
        // stance flipped; paused, no key does anything.
        public static void DesktopButtonsDriveTheirShortcuts()
        {
            using (var desk = new Desk())
            {
                CameraRig rig = desk.rig;
                PlayerInputController control = desk.control;
                EngineHost.SetKey((int)KeyCode.Mouse0, true);
                EngineHost.SetKey((int)KeyCode.E, true);
                EngineHost.RunFrame(0.05f);
                Assert.True(control.command.attackHeld, "the left button holds the attack");
                Assert.True(control.command.actionPressed, "E is the action");
                EngineHost.SetKey((int)KeyCode.Mouse0, false);
                EngineHost.SetKey((int)KeyCode.E, false);
                EngineHost.RunFrame(0.05f);
                Assert.True(!control.command.attackHeld && !control.command.actionPressed, "let go, neither");

                bool stance = rig.hero.viewMode;
                Press(KeyCode.Mouse1);
                Assert.Equal(!stance, rig.hero.viewMode, "the right button flips the stance");
                Press(KeyCode.Mouse1);
                Assert.Equal(stance, rig.hero.viewMode, "and back");

                control.paused = true;
                ScreenTabs.SelectedScreen = -1;
                EngineHost.SetKey((int)KeyCode.Mouse0, true);
                using (new BuiltScreen(4))
                    Press(KeyCode.N);
                Press(KeyCode.Mouse1);
                Assert.True(ScreenTabs.SelectedScreen == -1 && rig.hero.viewMode == stance && !control.command.attackHeld, "paused: nothing");
            }
        }

        // Q leaves the level in the HUD's solo mode: no shortcut may be bound to it as well, or its
        // press would leave the level along with the shortcut.
        public static void NoShortcutIsBoundToTheLeaveKey()
        {
            string[] buttons = {
                GameLiterals.Buttons.Attack, GameLiterals.Buttons.Action, GameLiterals.Buttons.Stance, GameLiterals.Buttons.Reload,
                GameLiterals.Buttons.Grenade, GameLiterals.Buttons.Sweep, GameLiterals.Buttons.Skills, GameLiterals.Buttons.QuickSlot1,
                GameLiterals.Buttons.QuickSlot2, GameLiterals.Buttons.Menu, GameLiterals.Buttons.Bag, GameLiterals.Buttons.Shop,
                GameLiterals.Buttons.SkillA, GameLiterals.Buttons.SkillB, GameLiterals.Buttons.Summon, GameLiterals.Buttons.LevelMap,
                GameLiterals.Buttons.Retry, GameLiterals.Buttons.QuestSummary, GameLiterals.Buttons.QuickUse, GameLiterals.Buttons.HoldView,
                GameLiterals.Buttons.HelpUp, GameLiterals.Buttons.Board, GameLiterals.Buttons.Leave,
            };
            EngineHost.SetKey((int)KeyCode.Q, true);
            try
            {
                EngineHost.RunFrame(0.05f);
                var held = new System.Collections.Generic.List<string>();
                foreach (string[] group in new[] { buttons, GameLiterals.Buttons.Weapons, GameLiterals.Buttons.Screens })
                    foreach (string button in group)
                        if (Input.GetButton(button))
                            held.Add(button);
                Assert.True(held.Count == 0, "Q holds " + string.Join(", ", held.ToArray()));
                Assert.True(Input.GetAxis(GameLiterals.Axes.Horizontal) == 0f && Input.GetAxis(GameLiterals.Axes.Vertical) == 0f, "and moves nothing");
            }
            finally
            {
                EngineHost.SetKey((int)KeyCode.Q, false);
                EngineHost.RunFrame(0.05f);
            }
        }

        // The panel shown, what it sends recorded.
        static RecordingControlHandler Listened(HudControlPanel panel)
        {
            var heard = new RecordingControlHandler();
            panel.SetHandler(heard);
            panel.Show(true);
            return heard;
        }

        // The desktop's keys of the control panel's buttons over the content's HUD send what a touch
        // of the button sends: a tap, or for Hold and Help the press and, once the key is up, the
        // release, owed even after the view stopped being steered (Hold's own press stops it). A
        // key does nothing while its button hides or its collider is off, or off the play view; a
        // locked button's key says so, as its tap does.
        public static void TheHudKeysPressTheirButtonsAsATouchDoes()
        {
            LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.English);
            using (var stage = new HudStage())
            {
                HudControlPanel panel = stage.Panel;
                RecordingControlHandler heard = Listened(panel);
                HudKeyFrames keys = stage.Keep(new GameObject("Keys")).AddComponent<HudKeyFrames>();
                keys.panel = panel;
                EngineHost.RunFrame(0.05f);
                System.Func<KeyCode, string> press = key =>
                {
                    heard.heard.Clear();
                    Press(key);
                    return string.Join(",", heard.heard.ToArray());
                };
                var cases = new[] {
                    new { key = KeyCode.Backspace, sent = "1:0" }, new { key = KeyCode.U, sent = "19:0" },
                    new { key = KeyCode.Z, sent = "22:0" }, new { key = KeyCode.Tab, sent = "21:0" },
                    new { key = KeyCode.F10, sent = "20:0" }, new { key = KeyCode.H, sent = "15:1,15:2" },
                    new { key = KeyCode.Y, sent = "14:1,14:2" },
                };
                foreach (var c in cases)
                    Assert.Equal(c.sent, press(c.key), c.key + " sends its button's events");

                panel.GetControlObject(20).SetActive(false);
                Assert.Equal("", press(KeyCode.F10), "Leave hidden: F10 sends nothing");
                panel.GetControlObject(21).GetComponent<Collider>().enabled = false;
                Assert.Equal("", press(KeyCode.Tab), "Board's collider off: Tab sends nothing");
                keys.viewControlled = false;
                Assert.Equal("", press(KeyCode.Backspace), "off the play view: nothing");

                keys.viewControlled = true;
                heard.heard.Clear();
                EngineHost.SetKey((int)KeyCode.H, true);
                EngineHost.RunFrame(0.05f);
                keys.viewControlled = false;
                EngineHost.RunFrame(0.05f);
                EngineHost.SetKey((int)KeyCode.H, false);
                EngineHost.RunFrame(0.05f);
                Assert.Equal("15:1,15:2", string.Join(",", heard.heard.ToArray()), "Hold's release sent with the view off");

                keys.viewControlled = true;
                panel.LockedControls.Add(19);
                panel.ShowLocks();
                Assert.Equal("", press(KeyCode.U), "a locked Quest hears nothing");
                Assert.True(panel.RefusalShown && panel.Refusal.text == "Quest is locked for now.", "and U says so: " + panel.Refusal.text);
                panel.UnlockAll();
            }
        }

        // A player typing into a focused text field (the chat line) presses nothing with the
        // letters: "reload" neither acts nor walks, and the HUD's keys among them
        // (Backspace, U, Z, Tab, H, Y) send nothing; once the field lets go, E and Backspace act.
        public static void TypingIntoAFocusedFieldPressesNoKey()
        {
            LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.English);
            using (var stage = new HudStage())
            {
                HudControlPanel panel = stage.Panel;
                RecordingControlHandler heard = Listened(panel);
                PlayerInputController control = stage.player.controller;
                control.Start();
                GameObject keys = stage.Keep(new GameObject("Keys"));
                keys.AddComponent<DesktopFrames>().control = control;
                keys.AddComponent<HudKeyFrames>().panel = panel;
                var field = stage.Keep(new GameObject("Chat")).AddComponent<TarneKits.Widgets.UiInput>();
                EngineHost.RunFrame(0.05f);
                var acted = new System.Collections.Generic.List<string>();
                System.Action<KeyCode> type = key =>
                {
                    EngineHost.SetKey((int)key, true);
                    EngineHost.RunFrame(0.05f);
                    if (control.command.actionPressed)
                        acted.Add(key + " acted");
                    if (control.command.moveInput != Vector3.zero)
                        acted.Add(key + " walked");
                    EngineHost.SetKey((int)key, false);
                    EngineHost.RunFrame(0.05f);
                };
                try
                {
                    field.selected = true;
                    Assert.True(TarneKits.Widgets.UiInput.KeyboardTaken, "the selected field takes the keyboard");
                    foreach (KeyCode key in new[] { KeyCode.R, KeyCode.E, KeyCode.L, KeyCode.O, KeyCode.A, KeyCode.D, KeyCode.W, KeyCode.Backspace,
                                                    KeyCode.U, KeyCode.Z, KeyCode.Tab, KeyCode.H, KeyCode.Y })
                        type(key);
                    Assert.Equal("", string.Join(", ", acted.ToArray()), "no letter typed acts or walks");
                    Assert.Equal("", string.Join(",", heard.heard.ToArray()), "and no HUD key sends its button");

                    field.selected = false;
                    type(KeyCode.E);
                    type(KeyCode.Backspace);
                    Assert.Equal("E acted", string.Join(", ", acted.ToArray()), "the field let go, E acts");
                    Assert.Equal("1:0", string.Join(",", heard.heard.ToArray()), "and Backspace retries");
                }
                finally
                {
                    field.selected = false;
                }
            }
        }

        // A panel path for the screen's flow scene while it lasts, as a built screen has.
        sealed class BuiltScreen : IDisposable
        {
            readonly int scene;
            readonly string previous;

            public BuiltScreen(int screen)
            {
                scene = GameScreenManager.SceneOf(screen);
                previous = GameLiterals.WorldScene.Panels[scene];
                GameLiterals.WorldScene.Panels[scene] = "Flow/Panel" + scene;
            }

            public void Dispose()
            {
                GameLiterals.WorldScene.Panels[scene] = previous;
            }
        }

        // The shortcuts that meet the game's screens and states: a screen key requests a screen the
        // world's flow has a panel for and leaves the flow alone for one it lacks, but for the
        // character's and the gear, whose keys open the equipment screen; T opens the skill tree, K shows and hides its
        // skills, a click on it fires nothing and the menu key closes it; the stance key waits out
        // a reload.
        public static void DesktopShortcutsMeetTheScreensAndStates()
        {
            using (var desk = new Desk())
            {
                CameraRig rig = desk.rig;
                PlayerInputController control = desk.control;
                GameScreenManager screens = GameScreenManager.Instance;
                var keys = new[] {
                    new { key = KeyCode.C, screen = 0 }, new { key = KeyCode.J, screen = 1 }, new { key = KeyCode.I, screen = 2 },
                    new { key = KeyCode.N, screen = 4 }, new { key = KeyCode.M, screen = 5 },
                };
                foreach (var c in keys)
                {
                    ScreenTabs.SelectedScreen = -1;
                    screens.ReturnPending = false;
                    var log = LogLines.While(() => Press(c.key));
                    if (GameScreenManager.HasPanel(c.screen))
                    {
                        // The quests screen is built: its key asks for it at once.
                        Assert.True(ScreenTabs.SelectedScreen == c.screen && screens.ReturnPending, c.key + " requests screen " + c.screen + ", built");
                        continue;
                    }
                    // The character's screen is the default one: it shows as screen 0, over the play.
                    bool character = c.screen == GameScreenManager.DefaultScreen;
                    Assert.True(ScreenTabs.SelectedScreen == (character ? 0 : -1) && !screens.ReturnPending,
                                c.key + (character ? " shows screen 0, arming no return" : " without a panel leaves the flow alone"));
                    var gear = (EquipmentScreen)TarneEngine.Object.FindObjectOfType(typeof(EquipmentScreen));
                    if (c.screen == GameLiterals.Buttons.GearScreen || character)
                    {
                        Assert.True(gear != null && LogLines.Count(log, GameLiterals.Control.NoScreenLog) == 0, c.key + " opens the equipment screen");
                        // Closed as its close request closes it, at once.
                        gear.ClosePending = true;
                        TarneEngine.Object.DestroyImmediate(gear.gameObject);
                    }
                    else
                        Assert.True(gear == null && LogLines.Count(log, GameLiterals.Control.NoScreenLog + c.screen) == 1, c.key + " says why");
                    using (new BuiltScreen(c.screen))
                        LogLines.While(() => Press(c.key));
                    Assert.True(ScreenTabs.SelectedScreen == c.screen && screens.ReturnPending, c.key + " with a panel requests screen " + c.screen);
                }
                screens.ReturnPending = false;

                Assert.True(SkillTreePanel.instance == null, "no skill tree before T");
                LogLines.While(() => Press(KeyCode.K));
                Press(KeyCode.T);
                SkillTreePanel tree = SkillTreePanel.instance;
                Assert.True(tree != null && tree.gameObject.activeInHierarchy, "T opens the skill tree");
                Assert.True(tree.contentOpen, "with its skills shown");
                Press(KeyCode.K);
                Assert.True(!tree.contentOpen, "K hides them");
                Press(KeyCode.K);
                Assert.True(tree.contentOpen, "and shows them again");
                EngineHost.SetKey((int)KeyCode.Mouse0, true);
                EngineHost.RunFrame(0.05f);
                Assert.True(!control.command.attackHeld, "a click on the open tree is no attack");
                GameMenuKey.Press();
                EngineHost.RunFrame(0.05f);
                Assert.True(SkillTreePanel.instance == null, "the menu key closes the tree");
                EngineHost.RunFrame(0.05f);
                Assert.True(control.command.attackHeld, "and the button attacks again");
                EngineHost.SetKey((int)KeyCode.Mouse0, false);
                EngineHost.RunFrame(0.05f);

                rig.hero.ChangeState(Player.ReloadState);
                Press(KeyCode.Mouse1);
                Assert.True(!rig.hero.viewMode, "the stance key does nothing while she reloads");
                rig.hero.ChangeState(Player.IdleState);
                Press(KeyCode.Mouse1);
                Assert.True(rig.hero.viewMode, "and takes the stance once she is done");
            }
        }
    }
}
