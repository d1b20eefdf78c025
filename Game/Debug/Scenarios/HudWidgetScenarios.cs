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
            EnemyTargetFrame frame = root.EnemyFrame;
            driver.Check(frame != null && frame.gameObject.activeSelf && !root.TeamFrame.gameObject.activeSelf, "solo play shows the enemy frame");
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

    // The HUD's feeds on the HudGallery level: eight notices into the five-line feed arrive in
    // order, the oldest leaving over the top; a banner shows its text and number, then hides on
    // the hide text.
    [Scenario("HudFeeds")]
    public sealed class HudFeedsScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return HudGalleryStage.Open(driver, GameHudRoot.ModeSolo);
            GameHudRoot root = GameHudRoot.Instance;
            MessagePanel panel = root.GetComponentInChildren<MessagePanel>();
            MessageFeed feed = panel.noticeList;
            driver.Check(feed.capacity == 5, "a feed of five lines: " + feed.capacity);
            HudMessageQueue queue = UserStateHUD.Instance.MessageQueue;
            for (int i = 1; i <= 8; ++i)
                queue.PostText("notice " + i);
            var seen = new System.Collections.Generic.List<string>();
            float start = Time.time;
            while (seen.Count < 8)
            {
                driver.Check(Time.time - start < 20f, "all eight shown within 20 s: " + string.Join(",", seen.ToArray()));
                foreach (MessageFeedLine line in feed.shown)
                    if (!seen.Contains(line.label.text))
                        seen.Add(line.label.text);
                driver.Check(feed.shown.Count <= 5, "never more than five lines");
                for (int i = 1; i < feed.shown.Count; ++i)
                    driver.Check(feed.shown[i].transform.localPosition.y < feed.shown[i - 1].transform.localPosition.y, "older lines above newer ones");
                if (seen.Count == 6 && !FlowLog.Contains("hud feeds: the oldest left"))
                {
                    driver.Check(!ShownText(feed, "notice 1"), "the oldest left over the top before the sixth entered");
                    FlowLog.Write("hud feeds: the oldest left");
                }
                yield return null;
            }
            for (int i = 0; i < 8; ++i)
                driver.Check(seen[i] == "notice " + (i + 1), "in order: " + string.Join(",", seen.ToArray()));
            yield return driver.Shot("Hud-feeds.png");

            queue.Post("Wave", 3);
            CounterBanner banner = panel.banner;
            yield return driver.WaitFor(() => banner.textLabel.gameObject.activeSelf && banner.textLabel.text == "Wave", 1, "the banner");
            driver.Check(banner.valueLabel.gameObject.activeSelf && banner.valueLabel.text == "3", "its text and number");
            queue.Post(GameLiterals.Hud.HideBanner, 0);
            yield return driver.WaitFor(() => !banner.textLabel.gameObject.activeSelf, 1, "the hide text to hide it");
            FlowLog.Write("hud feeds: done");
        }

        static bool ShownText(MessageFeed feed, string text)
        {
            foreach (MessageFeedLine line in feed.shown)
                if (line.label.text == text)
                    return true;
            return false;
        }
    }

    // The hero's HUD on the HudGallery level at 30 % health: the health fill's colour over 30 % of
    // its bar and the back beyond, the heading strip's marker of the dummy ahead at its place, the
    // reticle red over that dummy, and the enemy frame's labels orange for the dummy a level above.
    [Scenario("HudStatus")]
    public sealed class HudStatusScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return HudGalleryStage.Open(driver, GameHudRoot.ModeSolo);
            GameHudRoot root = GameHudRoot.Instance;
            LocalHero hero = GameApp.Instance.worldState.LocalPlayer;
            UserStateHUD state = UserStateHUD.Instance;
            yield return null;
            hero.Health = (int)(hero.maxHealth * 0.3f);
            TrainingDummy ahead = HudGallery.Current.dummies[0];
            ahead.level = (byte)(state.GetCharacterLevel() + 1);
            yield return driver.WaitFor(() => state.CurrentTarget.Unit is TrainingDummy, 3, "the aim probe on the dummy ahead");
            TargetCompass compass = root.GetComponentInChildren<TargetCompass>();
            yield return driver.WaitFor(() => compass.enemyMarkers.ContainsKey(ahead.gameObject.name), 2, "the dummy's marker");
            AimingReticle reticle = root.GetComponentInChildren<AimingReticle>();
            UiWidget arm = reticle.armUp.GetComponent<UiWidget>();
            yield return driver.WaitFor(() => arm.color.Equals(Color.red), 1, "the reticle's colour check");
            yield return null;
            ScreenshotCheck shot = driver.Shot("Hud-status.png");
            yield return shot;

            PlayerStatusPanel status = root.GetComponentInChildren<PlayerStatusPanel>();
            Rect bar = shot.ScreenRect(status.healthFill);
            bar = new Rect(bar.x, bar.y + bar.height * 0.25f, bar.width, bar.height * 0.5f);
            Color fill = status.healthFill.color;
            // The level caption overlaps the bar's first tenth.
            Rect filled = new Rect(bar.x + 0.12f * bar.width, bar.y, 0.16f * bar.width, bar.height);
            Rect beyond = new Rect(bar.x + 0.32f * bar.width, bar.y, 0.66f * bar.width, bar.height);
            driver.Check(shot.Share(filled, fill, 12) > 0.9f, "the fill's colour over 30 % of the bar: " + shot.Share(filled, fill, 12) + " in " + filled);
            driver.Check(shot.Share(beyond, fill, 12) < 0.05f, "and the back beyond: " + shot.Share(beyond, fill, 12));

            CompassMarker marker = compass.enemyMarkers[ahead.gameObject.name];
            Rect at = shot.ScreenRect(marker.sprite);
            Rect strip = new Rect(at.x - 40f, at.y - 10f, at.width + 80f, at.height + 20f);
            System.Collections.Generic.List<ScreenshotBlob> blobs = shot.Blobs(strip, marker.sprite.color, 40, 4);
            driver.Check(blobs.Count >= 1 && Mathf.Abs(blobs[0].Centre.x - (at.x + at.width / 2f)) < 3f, "the marker's pixels at its x: " + (blobs.Count > 0 ? blobs[0].ToString() : "none") + " for " + at);
            float expected = shot.ScreenPoint(Vector3.zero).x;
            driver.Check(Mathf.Abs(at.x + at.width / 2f - shot.Width / 2f) < 0.02f * shot.Width, "the dummy ahead at the strip's middle: " + at + " (" + expected + ")");

            Rect armRect = shot.ScreenRect(arm);
            driver.Check(shot.Share(armRect, Color.red, 40) > 0.5f, "the reticle red over the dummy: " + shot.Share(armRect, Color.red, 40) + " in " + armRect);

            EnemyTargetFrame frame = root.EnemyFrame;
            driver.Check(frame.root.activeInHierarchy && !root.TeamFrame.gameObject.activeInHierarchy, "offline: the enemy frame, not the team frame");
            Color orange = LevelColours.colours[3];
            foreach (UiLabel label in new[] { frame.levelLabel, frame.nameLabel })
            {
                Rect text = shot.ScreenRect(label);
                float share = shot.Share(text, orange, 24);
                driver.Check(share > 0.05f, "a level above: " + label.name + " (" + label.text + ") drawn orange: " + share + " in " + text);
            }
            FlowLog.Write("hud status: checked");
        }
    }
}
