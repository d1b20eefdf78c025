using System.Collections;
using TarneEngine;

namespace TarneGame
{
    // The desktop player in Area1, played by the keys, mouse and gamepad of an input file
    // (DesktopControls.input, GamepadControls.input): 1.6 s forward walk the hero over 3 m along
    // the view, a turn of the look axes turns it 90 degrees, the attack button held brings a
    // training dummy ahead down (its 60 points of health taken), and, with the keyboard, each
    // weapon slot's key takes its weapon, R reloads, T opens the skill tree (Escape closing it)
    // while the other screen keys, whose screens the game has no panel for, leave the play view as
    // it was, B and O open the bag and the item shop, 5, 6 and 7 press the skill strip's skills
    // and summon, L opens the level map, and the control panel's keys press its buttons while
    // they show (Z, Backspace) and nothing while they hide (H, Tab, Y, F10 in solo play). The
    // fixture only stands the dummy ahead and fills the magazine.
    public abstract class DesktopControlsScenarioBase : Scenario
    {
        const int kDummyHealth = 60;
        static readonly Color Tracer = new Color(0.1f, 1f, 1f);

        protected abstract string Device { get; }
        protected abstract bool Walking();
        protected abstract bool Attacking();

        protected LocalHero hero;
        protected FirstPersonCamera view;

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            // Only the game's state is read: these runs count towards what play reaches.
            yield return driver.WaitFor(() => Application.loadedLevelName == "Area1" && app.levelContext != null &&
                                        app.worldState != null && app.worldState.LocalPlayer != null, 40,
                                        "Area1, started with Aria by the mouse's clicks");
            driver.Check(Application.platform == RuntimePlatform.WindowsPlayer, "the desktop player: " + Application.platform);
            hero = app.worldState.LocalPlayer;
            view = app.levelContext.cameraController;
            PlayerInputController control = hero.controller;
            yield return driver.WaitFor(() => Screen.lockCursor && !Screen.showCursor, 5, "the cursor locked over the play view");

            yield return driver.WaitFor(Walking, 20, "the " + Device + "'s walk");
            Vector3 from = hero.Position;
            Vector3 along = Flat(view.CameraTransform.forward);
            yield return driver.WaitFor(() => !Walking(), 5, "the walk's end");
            yield return driver.WaitFor(() => hero.state == Player.IdleState && hero.controller.command.moveInput == Vector3.zero, 2, "standing");
            float walked = Vector3.Dot(hero.Position - from, along);
            driver.Check(walked >= 3f, "the " + Device + " walked the hero 3 m forward: " + walked + " m");
            FlowLog.Write("desktop: " + Device + " walked " + walked.ToString("0.0") + " m");

            float yaw = view.yaw;
            float expected = view.InvertYaw() ? -90f : 90f;
            yield return driver.WaitFor(() => Mathf.Abs(Mathf.DeltaAngle(yaw, view.yaw)) >= 80f, 5, "the turn");
            for (int i = 0; i < 20; ++i)
                yield return null;
            float turned = Mathf.DeltaAngle(yaw, view.yaw);
            driver.Check(Mathf.Abs(turned - expected) <= 3f, "the " + Device + " turned the view by " + turned + " degrees, expected " + expected);
            FlowLog.Write("desktop: " + Device + " turned " + turned.ToString("0") + " degrees");

            // A training dummy 10 m ahead of the view, at the crosshair's height.
            Transform eye = view.CameraTransform;
            var body = GameObject.CreatePrimitive(PrimitiveType.Cube);
            body.transform.position = eye.position + Flat(eye.forward) * 10f;
            body.transform.localScale = new Vector3(0.8f, 1.8f, 0.8f);
            TrainingDummy dummy = TrainingDummy.Place(body, "Dummy", 1, kDummyHealth);
            driver.Check(hero.currentWeapon != null, "the hero holds her loadout weapon");
            hero.currentWeapon.AddRounds(hero.currentWeapon.ClipSize);

            yield return driver.WaitFor(Attacking, 10, "the " + Device + "'s attack");
            yield return driver.WaitFor(() => control.command.attackHeld, 1, "the attack held");
            for (int i = 0; i < 30; ++i)
                yield return null;
            ScreenshotCheck shot = driver.Shot("Desktop-" + Device + "-fire.png");
            yield return shot;
            // The tracers run from the weapon at the lower right towards the crosshair.
            float tracer = shot.Share(new Rect(shot.Width / 2, shot.Height / 4, shot.Width / 2, shot.Height / 4 + 1), Tracer, 40);
            driver.Check(tracer > 0f, "the tracer's colour between the weapon and the crosshair");
            yield return driver.WaitFor(() => !Attacking(), 5, "the attack let go");
            int taken = 0;
            foreach (HitReport hit in dummy.hits)
                taken += hit.Amount;
            driver.Check(taken >= kDummyHealth, "the dummy brought down: " + taken + " of its " + kDummyHealth + " in " + dummy.hits.Count + " hits");
            FlowLog.Write("desktop: " + Device + " brought the dummy down in " + dummy.hits.Count + " hits");

            IEnumerator rest = More(driver);
            while (rest.MoveNext())
                yield return rest.Current;
        }

        protected virtual IEnumerator More(ScenarioDriver driver)
        {
            yield break;
        }

        protected static Vector3 Flat(Vector3 v)
        {
            return Vector3.Scale(v, new Vector3(1f, 0f, 1f)).normalized;
        }

        // Waits for the key's press and its release.
        protected static IEnumerator Pressed(ScenarioDriver driver, KeyCode key, string what)
        {
            yield return driver.WaitFor(() => Input.GetKeyDown(key), 10, what);
            yield return driver.WaitFor(() => !Input.GetKey(key), 2, what + " let go");
            yield return null;
        }
    }

    [Scenario("DesktopControls")]
    public sealed class DesktopControlsScenario : DesktopControlsScenarioBase
    {
        protected override string Device { get { return "keyboard"; } }
        protected override bool Walking() { return Input.GetKey(KeyCode.W); }
        protected override bool Attacking() { return Input.GetMouseButton(0); }

        static readonly KeyCode[] s_SlotKeys = { KeyCode.Alpha1, KeyCode.Alpha2, KeyCode.Alpha3, KeyCode.Alpha4, KeyCode.Alpha1 };
        static readonly string[] s_ScreenKeys = { "c", "j", "i", "n", "m", "t" };

        protected override IEnumerator More(ScenarioDriver driver)
        {
            // Each slot's key takes the weapon in its place; a place without one leaves the weapon.
            int held = 0;
            foreach (KeyCode key in s_SlotKeys)
            {
                int place = key - KeyCode.Alpha1;
                Weapon before = hero.currentWeapon;
                yield return Pressed(driver, key, "the slot key " + (place + 1));
                Weapon wanted = place < hero.items.Count && hero.items[place] != null ? hero.items[place] : before;
                yield return driver.WaitFor(() => hero.currentWeapon == wanted && hero.state == Player.IdleState, 3,
                                            "weapon place " + place + " taken by its key");
                if (wanted != before)
                    ++held;
            }
            driver.Check(held >= 1, "the slot keys changed the weapon " + held + " times");
            FlowLog.Write("desktop: the slot keys took " + held + " weapons");

            Weapon weapon = hero.currentWeapon;
            weapon.AddRounds(-1);
            yield return driver.WaitFor(() => Input.GetKeyDown(KeyCode.R), 5, "R");
            yield return driver.WaitFor(() => hero.state == Player.ReloadState, 1, "the reload R starts");
            yield return driver.WaitFor(() => hero.state != Player.ReloadState, 5, "the reload's end");
            FlowLog.Write("desktop: R reloaded " + weapon.GetType().Name);

            // Each screen key asks for its screen, as the HUD's buttons do, and Escape closes what
            // opened; the bot presses them, since what a key opens decides whether Escape follows.
            // T opens the skill tree as the HUD's Skills does, C and I the equipment screen as the
            // HUD's character button and Gear do; a key of a screen the game has no panel for leaves
            // the play view and the flow as they were.
            int opened = 0;
            SceneChangeRequest flow = GameApp.Instance.MainController;
            for (int i = 0; i < s_ScreenKeys.Length; ++i)
            {
                int number = GameLiterals.Buttons.ScreenNumbers[i];
                string key = s_ScreenKeys[i];
                int state = flow.Current;
                yield return PressKey(key);
                if (number == GameLiterals.Buttons.SkillTreeScreen)
                {
                    yield return driver.WaitFor(() => SkillTreePanel.instance != null && !Screen.lockCursor && Screen.showCursor, 3,
                                                "the skill tree opened by " + key + ", the cursor free");
                    yield return PressKey("escape");
                    yield return driver.WaitFor(() => SkillTreePanel.instance == null && HeroCamera.ViewControlled(hero) && Screen.lockCursor, 3,
                                                "back in the play view after " + key);
                    FlowLog.Write("desktop: " + key + " opened the skill tree and Escape closed it");
                    ++opened;
                    continue;
                }
                if (number == GameLiterals.Buttons.GearScreen || number == GameScreenManager.DefaultScreen)
                {
                    yield return driver.WaitFor(() => EquipmentScreen.current != null && EquipmentScreen.current.IsOpen && !Screen.lockCursor,
                                                3, "the bag's equipment screen opened by " + key + ", the cursor free");
                    driver.Check(flow.Current == state, key + " left the flow in state " + state + ": " + flow.Current);
                    yield return PressKey("escape");
                    yield return driver.WaitFor(() => HeroCamera.ViewControlled(hero) && Screen.lockCursor, 3, "back in the play view after " + key);
                    FlowLog.Write("desktop: " + key + " opened the bag's equipment screen and Escape closed it");
                    ++opened;
                    continue;
                }
                if (!GameScreenManager.HasPanel(number))
                {
                    for (int f = 0; f < 40; ++f)
                        yield return null;
                    driver.Check(HeroCamera.ViewControlled(hero) && flow.Current == state && !flow.pending,
                                 key + " left the play view and the flow in state " + state + ": " + flow.Current);
                    FlowLog.Write("desktop: " + key + " asked for screen " + number + ", which the game has no panel for");
                    continue;
                }
                yield return driver.WaitFor(() => ScreenTabs.SelectedScreen == number, 2, "screen " + number + " asked for by " + key);
                for (int f = 0; f < 40; ++f)
                    yield return null;
                if (HeroCamera.ViewControlled(hero))
                {
                    FlowLog.Write("desktop: " + key + " asked for screen " + number + ", which shows nothing over the play view");
                    continue;
                }
                driver.Check(!Screen.lockCursor && Screen.showCursor, "the cursor freed over screen " + number);
                yield return PressKey("escape");
                yield return driver.WaitFor(() => HeroCamera.ViewControlled(hero) && Screen.lockCursor, 3, "back in the play view after " + key);
                FlowLog.Write("desktop: " + key + " opened screen " + number + " and Escape closed it");
                ++opened;
            }
            foreach (string key in new[] { "b", "o" })
            {
                yield return PressKey(key);
                yield return driver.WaitFor(() => GameScreenManager.Instance.Elements.Count > 0 && !Screen.lockCursor, 3, "an item screen opened by " + key + ", the cursor free");
                string screen = ItemShopScreen.Instance != null ? "the item shop" : "the bag";
                yield return PressKey("escape");
                yield return driver.WaitFor(() => HeroCamera.ViewControlled(hero) && Screen.lockCursor, 3, "back in the play view after " + key);
                FlowLog.Write("desktop: " + key.ToUpperInvariant() + " opened " + screen + " and Escape closed it");
            }
            FlowLog.Write("desktop: " + opened + " of the six screen keys opened a screen");

            // The skill strip's keys press its buttons as a tap does: 5 and 6 the button skills and
            // 7 the summon, one the hero lacks saying why on the refusal line, and L the level map.
            yield return StripKey(driver, "5", SkillHudButtonA.instance, SkillHudButtonA.instance != null ? SkillHudButtonA.instance.skill : null,
                                  GameLiterals.TextKeys.HudNoSkill);
            yield return StripKey(driver, "6", SkillHudButtonB.instance, SkillHudButtonB.instance != null ? SkillHudButtonB.instance.skill : null,
                                  GameLiterals.TextKeys.HudNoSkill);
            WorldState world = GameApp.Instance.worldState;
            ActiveSkill summon = world.LocalPlayer.skillBar.FindByEffectCode(PlayerUi.kSummonEffectCode);
            yield return StripKey(driver, "7", SummonHudButton.instance, summon, GameLiterals.TextKeys.HudNoSummon);
            yield return PressKey("l");
            yield return driver.WaitFor(() => LevelMapScreen.Current != null && !Screen.lockCursor, 3, "the level map opened by L, the cursor free");
            yield return PressKey("escape");
            yield return driver.WaitFor(() => LevelMapScreen.Current == null && HeroCamera.ViewControlled(hero) && Screen.lockCursor, 3,
                                        "back in the play view after L");
            FlowLog.Write("desktop: L opened the level map and Escape closed it");

            // The control panel's keys press its buttons as a tap does, each only while its button
            // shows: Z the bag's quick use, H holds the view (online), Tab the team board (versus),
            // Y the help (co-operative), and Backspace and F10 ask the retry and the leave (online)
            // questions, answered No. U's quest summary shows nothing while Area1 tracks no quest.
            HudControlPanel panel = GameHudRoot.Instance.ControlPanel;
            ItemBag bag = hero.data.itemBag;
            SlotEntry potion = bag.FindFirstInSection(ItemBag.kPotionSection);
            string empty = TellWhy(GameLiterals.TextKeys.HudBagNothing, panel.GetControlObject(22));
            yield return PressKey("z");
            yield return driver.WaitFor(() => potion != null ? bag.FindFirstInSection(ItemBag.kPotionSection) != potion
                                                             : panel.RefusalShown && panel.Refusal.text == empty, 2,
                                        potion != null ? "the potion Z drank" : "\"" + empty + "\" told by Z");
            FlowLog.Write("desktop: Z " + (potion != null ? "drank a potion" : "told \"" + empty + "\""));

            PlayerInputController control = hero.controller;
            bool holdShown = HudButtonKeys.Shown(panel.GetControlObject(15));
            TarneGame.Bot.BotInput.KeyDown("h");
            if (holdShown)
                yield return driver.WaitFor(() => !control.LookEnabled && !Screen.lockCursor && Screen.showCursor, 2, "the view held and the cursor free while H is down");
            else
                yield return Frames(10);
            driver.Check(holdShown || control.LookEnabled, "H holds nothing while Hold hides");
            TarneGame.Bot.BotInput.KeyUp("h");
            yield return driver.WaitFor(() => control.LookEnabled && Screen.lockCursor, 2, "the view steered again once H is up");
            FlowLog.Write("desktop: H " + (holdShown ? "held the view and freed the cursor while down" : "did nothing, Hold hidden"));

            // Area1 is solo play: Board, Help and Leave hide, and their keys open nothing.
            bool leaveShown = HudButtonKeys.Shown(panel.GetControlObject(20));
            foreach (string key in leaveShown ? new[] { "tab", "y" } : new[] { "tab", "y", "f10" })
            {
                yield return PressKey(key);
                yield return Frames(10);
                driver.Check(VersusResultDialog.Open == null && !GameMenuKey.MessageShown() && HeroCamera.ViewControlled(hero),
                             key + " opened nothing while its button hides");
            }
            FlowLog.Write("desktop: Tab, Y" + (leaveShown ? "" : " and F10") + " did nothing, their buttons hidden");

            yield return Question(driver, "backspace", MessageId.RetryFree, MessageId.RetryPaid);
            if (leaveShown)
                yield return Question(driver, "f10", MessageId.LeaveOnlineMode, MessageId.LeaveOnlineMode);
        }

        static string TellWhy(string key, GameObject button)
        {
            return LocalizationManager.Instance.GetText(key).Replace(GameLiterals.Hud.NamePlaceholder, ControlDimmer.CaptionOf(button).text);
        }

        static IEnumerator Frames(int count)
        {
            for (int i = 0; i < count; ++i)
                yield return null;
        }

        // The key's question shows, with the cursor free to answer it: No is clicked where it
        // shows, and the view is steered again.
        IEnumerator Question(ScenarioDriver driver, string key, MessageId one, MessageId other)
        {
            yield return PressKey(key);
            yield return driver.WaitFor(() => MessageBox.Instance != null && MessageBox.Instance.Current != null && !Screen.lockCursor, 3,
                                        "the question of " + key + ", the cursor free");
            MessageId id = MessageBox.Instance.Current.MessageId;
            driver.Check(id == one || id == other, key + " asked question " + (int)id);
            GameObject no = TarneGame.Bot.DefeatDemoStep.ButtonOf(MessageBox.Instance.Current, 1);
            driver.Check(no != null, "the question of " + key + " has a No");
            if (no == null)
                yield break;
            Vector2 at = Vector2.zero;
            yield return driver.WaitFor(() => TarneGame.Bot.BotScreen.CentreOf(no, out at), 5, "No on screen");
            yield return driver.StartCoroutine(TarneGame.Bot.BotGestures.Tap(at));
            yield return driver.WaitFor(() => MessageBox.Instance.Current == null && HeroCamera.ViewControlled(hero) && Screen.lockCursor, 5,
                                        "No answered, back in the play view after " + key);
            FlowLog.Write("desktop: " + key + " asked question " + (int)id + " and No closed it");
        }

        // The key of a skill strip's button: the skill it casts is used (its cooldown starts), or
        // the refusal line names the button and says it has none.
        IEnumerator StripKey(ScenarioDriver driver, string key, Component button, ActiveSkill skill, string lacking)
        {
            driver.Check(button != null && button.gameObject.activeInHierarchy, "the skill strip's button of " + key + " shows");
            if (button == null)
                yield break;
            HudControlPanel panel = GameHudRoot.Instance.ControlPanel;
            float used = skill != null ? skill.lastUseTime : 0f;
            string why = LocalizationManager.Instance.GetText(lacking).Replace(GameLiterals.Hud.NamePlaceholder,
                                                                              ControlDimmer.CaptionOf(button.gameObject).text);
            yield return PressKey(key);
            if (skill != null)
            {
                yield return driver.WaitFor(() => skill.lastUseTime != used, 2, "the skill of " + key + " used");
                FlowLog.Write("desktop: " + key + " used " + skill.name);
                yield break;
            }
            yield return driver.WaitFor(() => panel.RefusalShown && panel.Refusal.text == why, 2, "\"" + why + "\" told by " + key);
            FlowLog.Write("desktop: " + key + " told \"" + why + "\"");
        }

        static IEnumerator PressKey(string name)
        {
            return TarneGame.Bot.BotGestures.Key(name, 3);
        }
    }

    [Scenario("GamepadControls")]
    public sealed class GamepadControlsScenario : DesktopControlsScenarioBase
    {
        protected override string Device { get { return "gamepad"; } }
        protected override bool Walking() { return Input.GetAxis(GameLiterals.Axes.Vertical) > 0.5f; }
        protected override bool Attacking() { return Input.GetKey(KeyCode.Joystick1Button16); }

        protected override IEnumerator More(ScenarioDriver driver)
        {
            Weapon weapon = hero.currentWeapon;
            weapon.AddRounds(-1);
            yield return driver.WaitFor(() => Input.GetKeyDown(KeyCode.Joystick1Button2), 5, "the pad's X");
            yield return driver.WaitFor(() => hero.state == Player.ReloadState, 1, "the reload X starts");
            FlowLog.Write("desktop: the pad's X reloaded " + weapon.GetType().Name);
        }
    }
}
