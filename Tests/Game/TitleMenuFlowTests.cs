using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The title panel as the launch builds it, over a recording flow controller, 0.1 s frames.
    public static class TitleMenuFlowTests
    {
        static TitleMenu Title(ScreenStage stage, out TitleMenuLayout panel)
        {
            panel = stage.Panel<TitleMenuLayout>();
            TitleMenu title = panel.Host.GetComponent<TitleMenu>();
            Assert.True(title != null && title.transition != null, "the menu and its tween player on the host");
            return title;
        }

        static bool AtRest(TitleMenu title)
        {
            UiTweenPosition slide = title.menuGroup.GetComponent<UiTweenPosition>();
            return !slide.enabled && title.menuGroup.transform.localPosition == slide.to;
        }

        public static void TheCoverGivesWayOnceAndEveryLaterShowingOpensTheMenu()
        {
            TitleMenu.menuOpened = false;
            using (var stage = new ScreenStage())
            {
                TitleMenuLayout panel;
                TitleMenu title = Title(stage, out panel);
                Assert.True(title.startCover.activeSelf && !title.menuGroup.activeSelf, "the cover first");
                title.OnButtonClick(title.startCover);
                Assert.True(TitleMenu.menuOpened && !title.startCover.activeSelf && title.menuGroup.activeSelf, "the menu after the tap");
                Assert.Equal((int)MessageId.Message1, (int)stage.box.GetMessageId(), "the welcome box");
                ScreenStage.Frames(6, 0.1f);
                Assert.True(AtRest(title), "the menu slid into place");
                title.OnMessageBoxButton(stage.box.Current, 0);
                Assert.True(!stage.box.Exists(), "any button closes the box");

                // The launch hides the panel for another state and shows the same one again.
                panel.gameObject.SetActive(false);
                panel.gameObject.SetActive(true);
                Assert.True(!title.startCover.activeSelf && title.menuGroup.activeSelf, "no cover on the second showing");
                Assert.True(title.menuGroup.GetComponent<UiTweenPosition>().enabled, "the opening animation plays at once");

                TitleMenuLayout second;
                TitleMenu again = Title(stage, out second);
                Assert.True(!again.startCover.activeSelf && again.menuGroup.activeSelf, "a new title of the process opens the menu too");
            }
            TitleMenu.menuOpened = false;
        }

        public static void SceneButtonsRequestTheirSceneWhenTheWayOutHasPlayed()
        {
            TitleMenu.menuOpened = true;
            using (var stage = new ScreenStage())
            {
                TitleMenuLayout panel;
                TitleMenu title = Title(stage, out panel);
                ScreenStage.Frames(6, 0.1f);
                GameObject[] buttons = { title.sceneButton18, title.sceneButton19, title.sceneButton20 };
                int[] scenes = { 18, 19, 20 };
                for (int i = 0; i < scenes.Length; ++i)
                {
                    stage.flow.calls.Clear();
                    title.OnButtonClick(buttons[i]);
                    ScreenStage.Frames(2, 0.1f);
                    // A second tap during the way out plays it again: one request, when that run ends.
                    title.OnButtonClick(buttons[i]);
                    Assert.True(!stage.flow.calls.Contains("enter " + scenes[i]), scenes[i] + " not before the animation ends");
                    ScreenStage.Frames(8, 0.1f);
                    Assert.Equal(1, stage.flow.calls.FindAll(c => c == "enter " + scenes[i]).Count, scenes[i] + " requested once");
                    title.transition.PlayForward();
                    ScreenStage.Frames(6, 0.1f);
                }
            }
            TitleMenu.menuOpened = false;
        }

        public static void QueuedNoticesShowOneASecondOnlyWhileNoBoxIsOpen()
        {
            TitleMenu.menuOpened = true;
            List<RewardNotice> queue = AdsManager.Instance.PendingRewardNotices;
            queue.Clear();
            using (var stage = new ScreenStage())
            {
                TitleMenuLayout panel;
                TitleMenu title = Title(stage, out panel);
                // Another screen's box is open first: the notices wait for it.
                var other = new BoxAnswers();
                stage.box.Show(other, "other", 2, MessageId.StatusNotice);
                queue.Add(new RewardNotice("video", 25));
                queue.Add(new RewardNotice("offers", 40));
                queue.Add(new RewardNotice("daily", 5));
                ScreenStage.Frames(30, 0.1f);
                Assert.Equal(3, queue.Count, "nothing while another box is open");
                stage.box.Hide();

                var shown = new List<string>();
                var at = new List<float>();
                for (int frame = 0; frame < 60 && shown.Count < 3; ++frame)
                {
                    ScreenStage.Frames(1, 0.1f);
                    if (!stage.box.Exists())
                        continue;
                    shown.Add(stage.box.Current.Label.text);
                    at.Add(Time.time);
                    Assert.True(stage.box.GetMessageId() == MessageId.None && stage.box.Current.Kind == 2, "a simple box of kind 2");
                    // The next check comes a second after this one, whatever the box does.
                    ScreenStage.Frames(3, 0.1f);
                    Assert.Equal(2 - at.Count + 1, queue.Count, "one notice taken per showing");
                    title.OnMessageBoxButton(stage.box.Current, 0);
                }
                Assert.Equal(3, shown.Count, "all three shown");
                Assert.Equal("You received 25 Mithril: video", shown[0], "amount and source in the text");
                Assert.Equal("You received 5 Mithril: daily", shown[2], "in queue order");
                for (int i = 1; i < at.Count; ++i)
                    Assert.True(at[i] - at[i - 1] > 1f - 1e-3f, "a second apart: " + (at[i] - at[i - 1]));
            }
            queue.Clear();
            TitleMenu.menuOpened = false;
        }
    }
}
