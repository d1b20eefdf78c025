using System.Collections;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The HUD's heading strip on the HudGallery level: dummies ahead, at 90° and at -30° put their
    // markers at the top of the arc, the right edge and -30°; a removed dummy's marker hides within
    // 0.1 s; the focused dummy two levels above the character shows red labels without the danger
    // marker.
    [Scenario("HudCompass")]
    public sealed class HudCompassScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return HudGalleryStage.Open(driver, GameHudRoot.ModeSolo);
            GameHudRoot root = GameHudRoot.Instance;
            LevelContext context = GameApp.Instance.levelContext;
            LocalHero hero = GameApp.Instance.worldState.LocalPlayer;
            hero.transform.position = Vector3.zero;
            hero.transform.rotation = Quaternion.identity;
            TrainingDummy ahead = HudGallery.Current.dummies[0];
            TrainingDummy left = HudGallery.Current.dummies[1];
            ahead.transform.position = new Vector3(0f, 1f, 8f);
            left.transform.position = new Vector3(-8f * Mathf.Sin(30f * Mathf.PI / 180f), 1f, 8f * Mathf.Cos(30f * Mathf.PI / 180f));
            var body = GameObject.CreatePrimitive(PrimitiveType.Cube);
            body.name = "Dummy3";
            body.transform.position = new Vector3(8f, 1f, 0f);
            TrainingDummy right = TrainingDummy.Place(body, "Dummy", 3, 100);

            TargetCompass compass = root.GetComponentInChildren<TargetCompass>();
            driver.Check(compass != null && compass.gameObject.activeInHierarchy, "the HUD's compass");
            yield return driver.WaitFor(() => compass.enemyMarkers.Count == 3, 2, "three enemy markers");
            yield return null;
            CompassMarker a = compass.enemyMarkers[ahead.gameObject.name];
            CompassMarker r = compass.enemyMarkers[right.gameObject.name];
            CompassMarker l = compass.enemyMarkers[left.gameObject.name];
            Vector3 at = a.transform.localPosition;
            driver.Check(Mathf.Abs(at.x - a.origin.x) < 0.01f && Mathf.Abs(at.y - (a.origin.y + 50f)) < 0.01f, "ahead: at (ox, oy + 50): " + at + " from " + a.origin);
            float edge = 50f * Mathf.Sin(50f * Mathf.PI / 180f) * r.horizontalScale;
            driver.Check(Mathf.Abs(r.transform.localPosition.x - (r.origin.x + edge)) < 0.01f, "90°: the right edge: " + r.transform.localPosition);
            float thirty = -50f * Mathf.Sin(30f * Mathf.PI / 180f) * l.horizontalScale;
            driver.Check(Mathf.Abs(l.transform.localPosition.x - (l.origin.x + thirty)) < 0.05f, "-30°: " + l.transform.localPosition);
            FlowLog.Write("hud compass: three dummies placed");

            context.UnregisterEnemy(right.gameObject.name);
            float removed = Time.time;
            yield return driver.WaitFor(() => !r.gameObject.activeSelf, 1, "the removed dummy's marker to hide");
            driver.Check(Time.time - removed <= 0.1f + 1e-3f, "hidden within 0.1 s: " + (Time.time - removed));

            UserStateHUD state = UserStateHUD.Instance;
            ahead.level = (byte)(state.GetCharacterLevel() + 2);
            yield return driver.WaitFor(() => state.CurrentTarget.Unit == ahead, 3, "the aim probe on the dummy ahead");
            TargetFrame frame = root.GetComponentInChildren<TargetFrame>();
            yield return null;
            Color red = LevelColours.colours[4];
            driver.Check(frame.root.activeSelf && frame.levelLabel.color.Equals(red) && frame.nameLabel.color.Equals(red), "two levels above: red labels");
            driver.Check(!frame.dangerMarker.gameObject.activeSelf, "and no danger marker");
            FlowLog.Write("hud compass: target two levels above");
        }
    }

    // The retry prompt on the HudGallery level: with the refresh timer running, the retry button at
    // a balance of 4 asks the paid question and yes gives the notice; at 5 yes spends them, the
    // exit transition fades out with the controls locked, its end respawns the hero and the
    // controls unlock; the entry transition then keeps its tip at least 2 s.
    [Scenario("HudRetry")]
    public sealed class HudRetryScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return HudGalleryStage.Open(driver, GameHudRoot.ModeSolo);
            GameApp app = GameApp.Instance;
            GameHudRoot root = GameHudRoot.Instance;
            HudControlPanel panel = root.ControlPanel;
            UserStateHUD state = UserStateHUD.Instance;
            // The gallery has no UI root of its own screens: the box goes on the HUD's.
            MessageBox box = MessageBox.Instance ?? MessageBoxBuilder.Build(root.gameObject);
            driver.Check(box != null, "the game's message box");
            state.RestartRefresh();
            app.profile.SetValue(4);
            yield return driver.WaitFor(() => box.Exists(), 8, "the retry tap");
            driver.Check(box.Current.MessageId == MessageId.RetryPaid, "the paid question: " + box.Current.MessageId);
            RetryPrompt.Instance.OnMessageBoxButton(box.Current, 0);
            driver.Check(box.Exists() && box.Current.MessageId == MessageId.NotEnoughPremium && app.profile.GetValue() == 4, "yes at 4: the notice, nothing spent");
            RetryPrompt.Instance.Close();

            app.profile.SetValue(5);
            driver.Check(RetryPrompt.Instance.Ask() && box.Current.MessageId == MessageId.RetryPaid, "asked again");
            RetryPrompt.Instance.OnMessageBoxButton(box.Current, 0);
            PanelSwitcher switcher = PanelSwitcher.Live;
            driver.Check(app.profile.GetValue() == 0, "yes at 5: spent");
            driver.Check(switcher.exit.gameObject.activeSelf && panel.LockedControls.Count == HudControlPanel.kLockable, "the exit fades out, the controls locked");
            yield return driver.WaitFor(() => FlowLog.Contains("retry: hero respawned"), 6, "the exit's end to respawn the hero");
            driver.Check(panel.LockedControls.Count == 0, "the controls unlocked");
            ScreenFader fader = ScreenFader.Find();
            if (fader != null)
                fader.FadeFromBlack();

            float shown = Time.realtimeSinceStartup;
            switcher.ShowWithData(PanelSwitcher.EntryPanel, (ITransitionListener)null);
            LoadingTipPanel tips = switcher.entry.tipPanel;
            driver.Check(tips.gameObject.activeSelf && tips.tipLabel.text.Length > 0, "the tip: " + tips.tipLabel.text);
            yield return driver.Shot("Hud-retry-tip.png");
            yield return driver.WaitFor(() => !tips.gameObject.activeSelf, 6, "the tip panel to finish");
            driver.Check(Time.realtimeSinceStartup - shown >= 2f, "the tip kept at least 2 s: " + (Time.realtimeSinceStartup - shown));
            yield return driver.WaitFor(() => !switcher.entry.gameObject.activeSelf, 4, "the fade-in to end");
            driver.Check(panel.LockedControls.Count == 0, "unlocked after the entry");
            FlowLog.Write("hud retry: done");
        }
    }
}
