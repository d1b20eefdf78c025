using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // The labels, banner, fitter, blocker, spawner and text pairs, 0.1 s frames.
    public static class SmallScreenComponentsTests
    {
        public static void ALocalizedLabelKeepsItsKeyAcrossALanguageSwitch()
        {
            using (var stage = new ScreenStage())
            {
                GameObject go = stage.Keep(new GameObject("Label"));
                go.SetActive(false);
                UiLabel label = go.AddComponent<UiLabel>();
                label.text = GameLiterals.TextKeys.TitlePlay;
                LocalizedLabel localized = go.AddComponent<LocalizedLabel>();
                go.SetActive(true);
                Assert.Equal("Play", label.text, "the authored key's English text");
                Assert.Equal(GameLiterals.TextKeys.TitlePlay, localized.Key, "the key stored");
                LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.Chinese);
                try
                {
                    ScreenStage.Frames(1, 0.1f);
                    Assert.Equal("Kaishi", label.text, "the same key's text in the new language");
                    label.text = "changed";
                    ScreenStage.Frames(1, 0.1f);
                    Assert.Equal("changed", label.text, "once a language");
                }
                finally
                {
                    LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.English);
                }
                LocalizedLabel bare = stage.Keep(new GameObject("Bare")).AddComponent<LocalizedLabel>();
                Assert.Equal(LocalizationManager.Instance.GetLanguage(), bare.AppliedLanguage, "no label: the language still recorded");
            }
        }

        public static void ACameraFacingLabelWaitsForACameraAndKeepsItsColourOnABadIndex()
        {
            using (var stage = new ScreenStage())
            {
                Camera[] others = Camera.allCameras;
                foreach (Camera other in others)
                    other.enabled = false;
                try
                {
                    FacingChecks(stage);
                }
                finally
                {
                    foreach (Camera other in others)
                        if (other != null)
                            other.enabled = true;
                }
            }
        }

        static void FacingChecks(ScreenStage stage)
        {
            GameObject go = stage.Keep(new GameObject("Facing"));
            CameraFacingLabel facing = go.AddComponent<CameraFacingLabel>();
            facing.label = go.AddComponent<UiLabel>();
            go.transform.position = new Vector3(0, 0, 10);
            ScreenStage.Frames(2, 0.1f);
            Assert.True(facing.Target == null && go.transform.rotation == Quaternion.identity, "no main camera: no turn");
            GameObject camera = stage.Keep(new GameObject("Eye"));
            camera.AddComponent<Camera>();
            camera.tag = "MainCamera";
            camera.transform.position = new Vector3(10, 0, 10);
            ScreenStage.Frames(1, 0.1f);
            Assert.True(facing.Target == camera.transform && go.transform.rotation == Quaternion.identity, "the first frame only stores it");
            ScreenStage.Frames(1, 0.1f);
            Assert.True(Vector3.Dot(go.transform.forward, Vector3.right) < -0.99f, "turned from the camera: the label's front faces it");

            facing.SetText("Ann", 5);
            Assert.True(facing.label.text == "Ann" && facing.label.color.Equals(GameConstants.PlayerColours[5]), "text and player colour");
            facing.SetText("Bo", GameConstants.PlayerColours.Length);
            Assert.True(facing.label.text == "Bo" && facing.label.color.Equals(GameConstants.PlayerColours[5]), "an index past the table keeps the colour");
            facing.SetText("Cy", -1);
            Assert.True(facing.label.color.Equals(GameConstants.PlayerColours[5]), "a negative one too");
        }

        public static void TheSpawnerMakesOneCopyBetweenResets()
        {
            using (var stage = new ScreenStage())
            {
                GameObject parent = stage.Keep(new GameObject("Parent"));
                GameObject go = stage.Keep(new GameObject("Spawner"));
                OneShotPrefabSpawner spawner = go.AddComponent<OneShotPrefabSpawner>();
                spawner.Parent = parent;
                for (int i = 0; i < 3; ++i)
                    spawner.Trigger(null);
                Assert.Equal(1, parent.transform.childCount, "three triggers, one instance");
                Transform made = parent.transform.GetChild(0);
                Assert.True(made.localPosition == Vector3.zero && made.localScale == Vector3.one, "placed at the parent");
                go.SetActive(false);
                go.SetActive(true);
                spawner.Trigger(null);
                Assert.Equal(2, parent.transform.childCount, "a reset allows one more");
            }
        }

        public static void NumberAndTextListLabels()
        {
            using (var stage = new ScreenStage())
            {
                GameObject go = stage.Keep(new GameObject("Number"));
                NumberLabel number = go.AddComponent<NumberLabel>();
                number.label = go.AddComponent<UiLabel>();
                number.SetNumber(-1250);
                Assert.Equal("-1250", number.label.text, "the decimal text");

                GameObject field = stage.Keep(new GameObject("Field"));
                UiInput input = field.AddComponent<UiInput>();
                input.label = stage.Keep(new GameObject("Typed")).AddComponent<UiLabel>();
                input.text = "hello there";
                TextListAppender appender = field.AddComponent<TextListAppender>();
                appender.input = input;
                appender.textList = stage.Keep(new GameObject("List")).AddComponent<UiTextList>();
                appender.textList.textLabel = appender.textList.gameObject.AddComponent<UiLabel>();
                field.SendMessage("OnSubmit", "hello there", SendMessageOptions.DontRequireReceiver);
                Assert.Equal(1, appender.textList.paragraphCount, "the typed text added as a paragraph");
            }
        }

        public static void TheBannerHidesOnTheHideTextWithoutPlaying()
        {
            using (var stage = new ScreenStage())
            {
                GameObject go = stage.Keep(new GameObject("Banner"));
                CounterBanner banner = go.AddComponent<CounterBanner>();
                banner.textLabel = AwardLabel(go, "Text");
                banner.valueLabel = AwardLabel(go, "Value");
                var tween = banner.textLabel.gameObject.AddComponent<UiTweenScale>();
                tween.enabled = false;
                banner.player = go.AddComponent<TweenPlayer>();
                banner.player.tweenTarget = banner.textLabel.gameObject;
                ScreenStage.Frames(1, 0.1f);
                Assert.True(!banner.textLabel.gameObject.activeSelf && !banner.valueLabel.gameObject.activeSelf, "off at start");
                banner.Show("Wave", 3);
                Assert.True(banner.textLabel.text == "Wave" && banner.valueLabel.text == "3" && tween.enabled, "shown, its tweens played");
                ScreenStage.Frames(20, 0.1f);
                banner.Show(GameLiterals.ScreenTexts.BannerHideText, 4);
                Assert.True(!banner.textLabel.gameObject.activeSelf && !banner.valueLabel.gameObject.activeSelf, "the hide text hides");
                Assert.True(!tween.enabled && banner.valueLabel.text == "3", "without playing or drawing");
            }
        }

        static UiLabel AwardLabel(GameObject parent, string name)
        {
            var go = new GameObject(name);
            go.transform.parent = parent.transform;
            return go.AddComponent<UiLabel>();
        }

        public static void TheFitterFitsNarrowScreensAndANoWidthOne()
        {
            // mode, width, height, manual height
            int[][] cases = {
                new[] { 1, 1024, 768, 720 }, new[] { 2, 1024, 768, 720 }, new[] { 1, 1136, 640, 640 }, new[] { 1, 960, 640, 640 },
                new[] { 3, 1136, 640, 540 }, new[] { 3, 1024, 768, 720 }, new[] { 0, 1024, 768, 640 }, new[] { 1, 0, 768, 640 },
                new[] { 3, 0, 768, 640 }, new[] { 3, -5, 768, 640 }, new[] { 1, 1280, 720, 640 }, new[] { 1, 320, 480, 1440 },
            };
            foreach (int[] c in cases)
                Assert.Equal(c[3], ScreenFitter.ManualHeight(c[0], c[1], c[2]), "mode " + c[0] + " at " + c[1] + " x " + c[2]);
        }

        public static void TheSizerScalesItsTargetKeepingItsDepth()
        {
            using (var stage = new ScreenStage())
            {
                GameObject target = stage.Keep(new GameObject("Target"));
                target.transform.localScale = new Vector3(1f, 1f, 3f);
                WidgetSizer sizer = stage.Keep(new GameObject("Sizer")).AddComponent<WidgetSizer>();
                sizer.SetSize(10f, 20f);
                Assert.True(target.transform.localScale == new Vector3(1f, 1f, 3f), "no target: nothing");
                sizer.target = target.transform;
                sizer.SetSize(10f, 20f);
                Assert.True(target.transform.localScale == new Vector3(10f, 20f, 3f), "width and height, the depth kept");
            }
        }

        public static void TheBlockerCatchesTouchesForItsSeconds()
        {
            using (var stage = new ScreenStage())
            {
                GameObject go = stage.Keep(new GameObject("Blocker"));
                go.AddComponent(typeof(BoxCollider));
                TouchBlocker blocker = go.AddComponent<TouchBlocker>();
                ScreenStage.Frames(1, 0.1f);
                Vector3 size = blocker.boxCollider.size;
                Assert.True(TouchBlocker.Instance == blocker && !go.activeSelf && size.x == Screen.width && size.y == Screen.height,
                            "sized to the screen, then off: " + size);
                Assert.True(size.z > 0f, "the blocker has depth, or physics refuses it and nothing is blocked: " + size.z);
                blocker.Show(0f);
                Assert.True(go.activeSelf, "on");
                ScreenStage.Frames(1, 0.1f);
                Assert.True(!go.activeSelf, "Show (0): one frame");
                blocker.Show(0.25f);
                ScreenStage.Frames(2, 0.1f);
                Assert.True(go.activeSelf, "on within its seconds");
                ScreenStage.Frames(1, 0.1f);
                Assert.True(!go.activeSelf, "off after them");
            }
        }

        public static void TextPairsSplitAtTheFirstSeparator()
        {
            // line, first, second
            string[][] cases = {
                new[] { "name=Ann", "name", "Ann" }, new[] { "a=b=c\r", "a", "b=c" }, new[] { "no separator\r", "", "no separator" },
                new[] { "=lead", "", "lead" }, new[] { "tail=", "tail", "" }, new[] { "", "", "" },
            };
            foreach (string[] c in cases)
            {
                var pair = new TextPair();
                pair.Parse(c[0]);
                Assert.True(pair.First() == c[1] && pair.Second() == c[2], "\"" + c[0] + "\" gives \"" + pair.First() + "\", \"" + pair.Second() + "\"");
            }
            var store = new TextPairStore();
            store.SetFirstLines(new[] { "x=1", "y=2" });
            store.SetSecondLines(new[] { "z=3" });
            store.SetFirstLines(new[] { "w=4", "v=5" });
            List<TextPair> first = store.FirstPairs();
            Assert.True(first.Count == 2 && first[0].First() == "w" && first[1].Second() == "5", "set again replaces, in order");
            Assert.True(store.SecondPairs().Count == 1 && store.SecondPairs()[0].First() == "z", "the second list apart");
        }
    }
}
