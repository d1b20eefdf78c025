using System;
using System.Collections;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The heads-up display on the HudGallery level, its mode opened by the driver as the world
    // scene's start-up opens it elsewhere.
    public static class HudGalleryStage
    {
        public static IEnumerator Open(ScenarioDriver driver, int mode)
        {
            // The level makes the hero of the character in play.
            GameApp.Instance.playerData.record.ResetForNewGame();
            Application.LoadLevel("HudGallery");
            yield return driver.WaitFor(() => HudGallery.Current != null && GameHudRoot.Instance != null, 10, "the HudGallery level");
            // Its start behind it, which hides everything again.
            yield return null;
            // The widget stick: the touches are not the stick here, so its knob shows.
            UserStateHUD.Instance.StickState.StickDisabled = true;
            GameHudRoot.Instance.OpenMode(mode);
        }

        // The game's flow standing in its play state, recording what it is asked.
        public static SpineSceneRecord FlowInPlay()
        {
            var record = new GameObject("SceneRecord").AddComponent<SpineSceneRecord>();
            record.currentState = 6;
            GameApp.Instance.MainController = record;
            return record;
        }
    }

    // Tests/Game/Scenarios/HudSolo.input: a drag on the first stick, the menu button (the
    // default screen), then item A twice. With TARNE_HUD_SHOT set (the screenshot runs) it checks the solo HUD's look instead.
    [Scenario("HudSolo")]
    public sealed class HudSoloScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return HudGalleryStage.Open(driver, GameHudRoot.ModeSolo);
            if (Environment.GetEnvironmentVariable("TARNE_HUD_SHOT") == "1")
                yield return HudSoloLook.Check(driver);
            else
                yield return Play(driver);
        }

        static IEnumerator Play(ScenarioDriver driver)
        {
            GameHudRoot root = GameHudRoot.Instance;
            HudControlPanel panel = root.ControlPanel;
            UserStateHUD state = UserStateHUD.Instance;
            SpineSceneRecord flow = HudGalleryStage.FlowInPlay();
            driver.Check(root.CurrentMode is SoloModeController && !(root.CurrentMode is OnlineModeController), "solo play");
            driver.Check(root.StickPanel.FirstStick.gameObject.activeSelf && root.StickPanel.SecondStick.gameObject.activeSelf, "both sticks show");
            driver.Check(panel.Button6.activeSelf && panel.Button7.activeSelf && !panel.OnlineObject.activeSelf, "the control panel shows without its online part");
            driver.Check(root.AuxSection.Object3.activeSelf && !root.AuxSection.Object1.activeSelf && root.EffectSection.Object1.activeSelf
                && !root.EffectSection.Object9.activeSelf && root.PairSection.Second.activeSelf && !root.PairSection.First.activeSelf, "the sections as solo play shows them");
            yield return driver.WaitFor(() => state.CurrentTarget.Unit is TrainingDummy, 3, "the aim probe to find the dummy ahead");

            VirtualStick stick = root.StickPanel.FirstStick;
            Vector2 start = stick.StartPosition;
            Func<float> reach = () => (new Vector2(stick.Knob.transform.localPosition.x, stick.Knob.transform.localPosition.y) - start).magnitude;
            yield return driver.WaitFor(() => state.StickState.StickHeld, 5, "the drag on the first stick");
            float furthest = 0f;
            while (state.StickState.StickHeld)
            {
                furthest = Mathf.Max(furthest, reach());
                driver.Check(reach() <= stick.Radius + 1e-3f, "the knob within 60 units: " + reach());
                yield return null;
            }
            driver.Check(furthest >= stick.Radius - 0.5f, "the knob reached its rim: " + furthest);
            driver.Check(reach() == 0f, "released, it is back at its start");

            // Control 6 opens the default screen, the equipment screen, over the play: the flow is
            // asked for no scene and no return is armed. Closed again before item A's taps.
            yield return driver.WaitFor(() => EquipmentScreen.current != null && EquipmentScreen.current.IsOpen, 5, "control 6's equipment screen");
            driver.Check(FlowLog.Contains("hud screen 0") && flow.requests.Count == 0 && ScreenTabs.SelectedScreen == GameScreenManager.DefaultScreen
                         && !GameScreenManager.Instance.ReturnPending, "the default screen opened over the play, no scene asked, no return armed");
            GameScreenManager.Instance.CloseAll();
            yield return driver.WaitFor(() => EquipmentScreen.current == null && GameScreenManager.Instance.Elements.Count == 0, 2, "the equipment screen closed");

            LocalHero hero = GameApp.Instance.worldState.LocalPlayer;
            var entry = new QuickUseEntry { duration = 10f };
            hero.quickUseEntries.Add(entry);
            driver.Check(state.QuickSlotA.HasEntry(), "item A bound");
            panel.LockAll();
            yield return driver.WaitFor(() => Time.frameCount >= 306, 5, "the locked tap");
            driver.Check(state.QuickSlotA.GetCooldownRatio() == 0f, "locked, control 4 does nothing");
            panel.UnlockAll();
            yield return driver.WaitFor(() => state.QuickSlotA.GetCooldownRatio() > 0f, 5, "the unlocked tap to use item A");

            PrefabBatchLoader labels = PrefabBatchLoader.Instance;
            HudGallery.Current.dummies[0].PostEntry(25);
            yield return driver.WaitFor(() => labels.primaryLabels.Exists(l => l != null && l.gameObject.activeSelf), 2, "a floating label");
            FloatingTextLabel label = labels.primaryLabels.Find(l => l != null && l.gameObject.activeSelf);
            driver.Check(labels.primaryLabels.FindAll(l => l != null && l.gameObject.activeSelf).Count == 1, "one label");
            driver.Check(label.label.text == PrefabBatchLoader.DecorateByKind("25", 0), "it shows 25: " + label.label.text);
            yield return driver.WaitFor(() => !label.gameObject.activeSelf, 3, "the label to hide");
            // Hidden on the first frame past 1.3 s.
            float lasted = Time.time - label.shownAt;
            driver.Check(lasted > FloatingTextLabel.ShowSeconds && lasted < FloatingTextLabel.ShowSeconds + 0.05f, "hidden after 1.3 s: " + lasted);
        }
    }

    // Tests/Game/Scenarios/HudChat.input: the chat button, then the leave button and the
    // question's No.
    [Scenario("HudChat")]
    public sealed class HudChatScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return HudGalleryStage.Open(driver, GameHudRoot.ModeOnline);
            GameHudRoot root = GameHudRoot.Instance;
            ChatLogPanel chat = root.ChatToggle.Panel;
            driver.Check(root.CurrentMode is CoopModeController && chat.gameObject.activeSelf && root.ControlPanel.OnlineObject.activeSelf,
                "online play shows the chat log and the online controls");
            yield return null;
            TrainingDummy dummy = HudGallery.Current.dummies[0];
            for (int i = 1; i <= 3; ++i)
                dummy.PostLine("line " + i);
            yield return null;
            driver.Check(chat.TextList.paragraphCount == 3 && chat.TextList.textLabel.text.Contains("line 1"), "three lines in the panel: " + chat.TextList.textLabel.text);
            driver.Check(chat.Blinkers.Count == chat.BlinkItems.Length && chat.BlinkItems.Length == 2, "both markers blink");
            UiSprite marker = chat.BlinkItems[0].Sprite;
            string first = marker.spriteName;
            yield return driver.WaitFor(() => marker.spriteName != first, 2, "a marker to change");
            yield return driver.WaitFor(() => chat.Blinkers.Count == 0, 4, "the blink to end");
            driver.Check(marker.spriteName == chat.BlinkItems[0].SecondName, "it ends on its second name");

            float x = chat.transform.localPosition.x;
            float arrow = chat.Arrow.transform.localEulerAngles.z;
            yield return driver.WaitFor(() => chat.transform.localPosition.x < x - 250f, 5, "the chat button to slide the log out");
            driver.Check(Mathf.Abs(Mathf.DeltaAngle(arrow + 180f, chat.Arrow.transform.localEulerAngles.z)) < 0.5f, "the arrow turned half round");

            MessageBox box = MessageBox.Instance;
            yield return driver.WaitFor(() => box != null && box.IsShowing() != 0, 5, "the leave button's question");
            driver.Check(box.IsShowing() == 3 && box.GetMessageId() == MessageId.LeaveOnlineMode, "question 47: " + (int)box.GetMessageId());
            yield return driver.WaitFor(() => box.IsShowing() == 0, 5, "No to close it");
            driver.Check(Application.loadedLevelName == "HudGallery", "the level stays");
        }
    }

    // The solo HUD as drawn: the knobs' colours where the sticks sit, each button's face colour,
    // and the glyphs of a floating label over the hero.
    public static class HudSoloLook
    {
        static readonly Color MoveKnob = new Color(0.2f, 0.85f, 0.35f);
        static readonly Color AimKnob = new Color(0.95f, 0.45f, 0.15f);

        public static IEnumerator Check(ScenarioDriver driver)
        {
            GameHudRoot root = GameHudRoot.Instance;
            LocalHero hero = GameApp.Instance.worldState.LocalPlayer;
            UserStateHUD.Instance.AddFloatingEntry(25, false, 0, hero.Position + new Vector3(0f, 2.4f, 0f));
            PrefabBatchLoader labels = PrefabBatchLoader.Instance;
            yield return driver.WaitFor(() => labels.primaryLabels.Exists(l => l != null && l.gameObject.activeSelf), 2, "the floating label");
            yield return null;
            FloatingTextLabel label = labels.primaryLabels.Find(l => l != null && l.gameObject.activeSelf);
            ScreenshotCheck shot = driver.Shot("Hud.png");
            yield return shot;

            CheckFace(driver, shot, root.StickPanel.FirstStick.Knob, MoveKnob, "the move knob");
            CheckFace(driver, shot, root.StickPanel.SecondStick.Knob, AimKnob, "the aim knob");
            Rect move = shot.ScreenRect(root.StickPanel.FirstStick.Knob.GetComponent<UiSprite>());
            // Canvas (144, 160) from the bottom left, as the shot's pixels count from the bottom.
            float scale = shot.Height / 640f, left = (shot.Width - 960f * scale) / 2f;
            float cx = move.x + move.width / 2f, cy = move.y + move.height / 2f;
            driver.Check(Mathf.Abs(cx - (left + 144f * scale)) < 2f && Mathf.Abs(cy - 160f * scale) < 2f, "the move knob at canvas (144, 160): " + cx + ", " + cy);
            // A button's face is its own sprite, or its first child's where the face pulses apart
            // from the button's collider.
            foreach (HudControlButton button in root.ControlPanel.GetComponentsInChildren<HudControlButton>())
            {
                UiSprite face = button.GetComponentInChildren<UiSprite>();
                CheckFace(driver, shot, face.gameObject, face.color, "control " + button.control);
            }

            Vector2 above = shot.ScreenPoint(hero.Position + new Vector3(0f, 2.4f, 0f));
            Rect glyphs = shot.ScreenRect(label.label);
            // The label rises from the entry's place, spread sideways by at most 0.75 m.
            float gx = glyphs.x + glyphs.width / 2f;
            driver.Check(Mathf.Abs(gx - above.x) < 0.1f * shot.Width && glyphs.y + glyphs.height >= above.y - 10f && glyphs.y <= above.y + 0.15f * shot.Height,
                "the label over the hero: " + glyphs + " " + above);
            driver.Check(shot.GlyphShare(label.label) > 0.03f, "its glyphs drawn: " + shot.GlyphShare(label.label));
        }

        static void CheckFace(ScenarioDriver driver, ScreenshotCheck shot, GameObject face, Color colour, string what)
        {
            Rect rect = shot.ScreenRect(face.GetComponent<UiSprite>());
            Color seen = shot.DominantColour(rect);
            bool near = Mathf.Abs(seen.r - colour.r) < 0.04f && Mathf.Abs(seen.g - colour.g) < 0.04f && Mathf.Abs(seen.b - colour.b) < 0.04f;
            driver.Check(near, what + " shows " + colour + ": " + seen + " in " + rect);
        }
    }
}
