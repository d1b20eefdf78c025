using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The HUD's feeds over the content's display: queued notices reaching the feed one a frame, the
    // banner showing a text and a number and hiding on the hide text, the quest hint's delay, the
    // buff indicator's slots and the scale pulse.
    public static class HudFeedsTests
    {
        sealed class Quests : IQuestTrackerSource
        {
            public string text;
            public bool update;
            public string GetQuestText() { return text; }
            public bool HasQuestUpdate() { bool u = update; update = false; return u; }
            public int GetQuestLogEntry() { return 1; }
        }

        public static void NoticesReachTheFeedOneAFrameAndTheBannerHidesOnItsText()
        {
            using (var stage = new HudStage())
            {
                MessagePanel panel = stage.root.GetComponentInChildren<MessagePanel>();
                HudMessageQueue queue = UserStateHUD.Instance.MessageQueue;
                for (int i = 1; i <= 5; ++i)
                    queue.PostText("notice " + i);
                for (int i = 1; i <= 5; ++i)
                {
                    stage.Frames(1);
                    Assert.Equal(5 - i, queue.Count(), "frame " + i + ": one taken");
                }
                MessageFeed feed = panel.noticeList;
                Assert.True(feed.queue.Count + feed.shown.Count == 5 && (feed.shown.Count == 0 || feed.shown[0].label.text == "notice 1"), "all five in the feed, the first first");

                queue.Post("Wave", 3);
                stage.Frames(1);
                CounterBanner banner = panel.banner;
                Assert.True(banner.textLabel.gameObject.activeSelf && banner.textLabel.text == "Wave" && banner.valueLabel.text == "3", "the banner's text and number");
                queue.Post(GameLiterals.Hud.HideBanner, 0);
                stage.Frames(1);
                Assert.True(!banner.textLabel.gameObject.activeSelf && !banner.valueLabel.gameObject.activeSelf, "the hide text hides it");
            }
        }

        public static void AChangedQuestIsAnnouncedAfterTheQuestTimer()
        {
            var quests = new Quests { text = "Find the key" };
            IQuestTrackerSource before = QuestTracker.source;
            QuestTracker.source = quests;
            try
            {
                using (var stage = new HudStage())
                {
                    QuestTracker tracker = stage.root.GetComponentInChildren<QuestTracker>();
                    DelayedHintPanel hint = tracker.hint;
                    stage.Frames(3);
                    Assert.True(hint.gameObject.activeSelf && hint.label.text == "Find the key", "shown at once while empty");
                    quests.text = "Open the gate";
                    stage.Frames(3);
                    Assert.True(hint.label.text == "Open the gate" && !hint.armed, "a different text: shown at once");
                    UserStateHUD.Instance.SetQuestTimer(1f);
                    UserStateHUD.Instance.MarkQuestChanged();
                    quests.text = "Talk to the smith";
                    stage.Frames(3);
                    Assert.True(hint.armed && hint.pendingText == "Talk to the smith" && hint.label.text == "Open the gate", "the quest changed: armed");
                    stage.Frames(8);
                    Assert.True(!hint.armed && hint.panel.activeSelf, "after the quest timer: announced");
                    stage.Frames(6);
                    Assert.True(hint.label.text == "Talk to the smith", "with the new text");
                    quests.text = null;
                    stage.Frames(3);
                    Assert.True(!hint.gameObject.activeSelf && hint.IsEmpty(), "no quest: reset and hidden");
                }
            }
            finally
            {
                QuestTracker.source = before;
                UserStateHUD.Instance.SetQuestTimer(0f);
            }
        }

        public static void TheBuffIndicatorShowsSlotOneAndIgnoresSlotsPastItsObjects()
        {
            using (var stage = new HudStage())
            {
                BuffIndicator indicator = stage.root.GetComponentInChildren<BuffIndicator>();
                indicator.Refresh(new[] { new HudBuffIcon { slot = 1 }, new HudBuffIcon { slot = 7 }, new HudBuffIcon { slot = -1 } });
                Assert.True(indicator.objectB.activeSelf && !indicator.objectA.activeSelf, "slot 1 shown, slot 7 ignored");
                indicator.Refresh(new HudBuffIcon[0]);
                Assert.True(!indicator.objectB.activeSelf, "no buff: hidden");
            }
        }

        // Both prefabs' pulses, the second a class of its own with the first's behaviour.
        public static void APulseHalvesTheScaleAndGrowsBackInNineFrames()
        {
            foreach (System.Type kind in new[] { typeof(ScalePulse), typeof(ScalePulseAlt) })
            {
                var go = new GameObject("pulsed");
                try
                {
                    var pulse = (ScalePulse)go.AddComponent(kind);
                    pulse.target = go;
                    HostClock.Frames(1, 0.1f);
                    pulse.Pulse();
                    Assert.True(go.transform.localScale == new Vector3(0.5f, 0.5f, 0.5f), kind.Name + ": halved at once");
                    HostClock.Frames(8, 0.1f);
                    Assert.True(go.transform.localScale != Vector3.one, kind.Name + ": not back after 8 frames");
                    HostClock.Frames(1, 0.1f);
                    Assert.True(go.transform.localScale == Vector3.one, kind.Name + ": back after 9");
                }
                finally
                {
                    Object.DestroyImmediate(go);
                }
            }
        }
    }
}
