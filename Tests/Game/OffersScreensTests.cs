using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The offers popup from its prefab (the promoted game, the social pages' one reward, the prop
    // under it blocked), the cross-promotion screen's trailer reward and prompt, the video-quota
    // screen's way to the popup and the heads-up button's rule.
    public static class OffersScreensTests
    {
        static readonly DateTime s_Today = new DateTime(2026, 6, 10);

        static void Click(GameObject button)
        {
            button.SendMessage("OnClick", null, SendMessageOptions.DontRequireReceiver);
        }

        // A profile and character of their own, both promoted games unvisited and never offered.
        static PlayerProfile Setup(string test)
        {
            HostClock.WarmUp();
            LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.English);
            SaveFixture.LoadTables();
            SaveFixture.UseFolder("OffersScreens." + test);
            PlayerProfile profile = SaveFixture.NewProfile();
            profile.SetValue(0);
            SaveFixture.NewCharacter("Offers");
            GameApp.Instance.profile.AddSaveName("Offers");
            GameApp.Instance.profile.saveName = "Offers";
            AdsManager ads = AdsManager.Instance;
            ads.Today = () => s_Today;
            ads.AppStatus = 1;
            foreach (VarnelGameStatus s in ads.GameStatus.Values)
            {
                s.RewardState = 0;
                s.TimesOffered = 0;
                s.Year = 2000;
                s.DayOfYear = 1;
            }
            OffersPopup.Reachable = () => true;
            OffersPopup.Close();
            return profile;
        }

        static OffersPopup OpenPopup()
        {
            OffersPopup.Open();
            Assert.True(OffersPopup.IsOpen, "the popup is open");
            HostClock.Frames(2, 0.1f);
            return OffersPopup.Current.GetComponent<OffersLayout>().popup;
        }

        static void Done()
        {
            OffersPopup.Close();
            OffersPopup.Reachable = GameApp.IsReachable;
            AdsManager.Instance.Today = () => DateTime.Now;
            HostClock.Frames(1, 0.1f);
        }

        public static void ThePopupPromotesAnUnvisitedGameAndBlocksTheProp()
        {
            Setup("Promoted");
            var prop = new GameObject("Prop");
            prop.AddComponent<InteractiveProp>();
            Collider part = (Collider)prop.AddComponent(typeof(BoxCollider));
            try
            {
                AdsManager.Instance.MarkGameVisited(VarnelGame.Second);
                OffersPopup popup = OpenPopup();
                Assert.Equal(0, popup.PromotedGame, "the unvisited game");
                Assert.True(popup.FirstGameArt.activeSelf && !popup.SecondGameArt.activeSelf && popup.InstallButton.activeSelf, "its art and the install button");
                Assert.True(!part.enabled, "the prop under the popup is blocked");
                Assert.True(popup.TouchBlocker.size.x == Screen.width && popup.TouchBlocker.size.y == Screen.height, "the blocker covers the screen");
                foreach (GameObject button in new[] { popup.CloseButton, popup.SocialButton1, popup.InstallButton })
                    Assert.True(ViewRays.FirstMet(button.transform.position) == button.GetComponent(typeof(Collider)), button.name + " is met before the blocker");

                OffersPopup.Open();
                Assert.True(OffersPopup.Current.GetComponent<OffersLayout>().popup == popup, "a second opening is ignored");
                Click(popup.SecondOfferWallButton);
                Assert.True(SponsorPay.IOSSponsorPayPlugin.Instance.Calls.Contains("LaunchOfferWall(" + GameLiterals.Offers.OfferWallCurrency + ")"), "the second offer wall");
                Click(popup.InstallButton);
                Assert.True(!popup.InstallButton.activeSelf && AdsManager.Instance.IsGameVisited(VarnelGame.First), "installing visits the game");
                Click(popup.CloseButton);
                Assert.True(!OffersPopup.IsOpen && part.enabled, "closed by its button, the prop unblocked");

                OpenPopup();
                popup = OffersPopup.Current.GetComponent<OffersLayout>().popup;
                Assert.True(popup.PromotedGame == -1 && !popup.InstallButton.activeSelf, "no unvisited game: no install button");
            }
            finally
            {
                Done();
                TarneEngine.Object.DestroyImmediate(prop);
            }
        }

        // The popup opens over the play view: drawn over the HUD's panel, and a tap on it meets its
        // own buttons and blocker before a HUD control beneath (laid out as the HUD's are).
        public static void ThePopupStandsOverTheHud()
        {
            Setup("OverHud");
            var hud = new GameObject("Hud");
            hud.layer = WidgetRig.UiLayer;
            hud.transform.localScale = new Vector3(0.003125f, 0.003125f, 1f);
            UiPanel hudPanel = hud.AddComponent<UiPanel>();
            hudPanel.depth = 5;
            try
            {
                OffersPopup popup = OpenPopup();
                // The host has no screen: the blocker as a 960 x 640 screen sizes it.
                WidgetTools.SizeBlocker(popup.TouchBlocker, GameLiterals.Ui.CanvasWidth, GameLiterals.Ui.CanvasHeight);
                Assert.True(UiPanel.Find(popup.CloseButton.transform, false).depth > hudPanel.depth, "the popup's panel is drawn over the HUD's");
                foreach (GameObject button in new[] { popup.SocialButton2, popup.CloseButton })
                {
                    var control = new GameObject("Control");
                    control.layer = WidgetRig.UiLayer;
                    control.transform.parent = hud.transform;
                    control.transform.position = new Vector3(button.transform.position.x, button.transform.position.y, 0f);
                    control.transform.localScale = new Vector3(84f, 56f, 1f);
                    control.AddComponent(typeof(BoxCollider));
                    Assert.True(ViewRays.FirstMet(button.transform.position) == button.GetComponent(typeof(Collider)), button.name + " is met before the HUD's control");
                    Vector3 beside = button.transform.position + new Vector3(0f, 0.1f, 0f);
                    control.transform.position = new Vector3(beside.x, beside.y, 0f);
                    Assert.True(ViewRays.FirstMet(beside) == popup.TouchBlocker, "beside " + button.name + " the popup's blocker is met before the HUD's control");
                    TarneEngine.Object.DestroyImmediate(control);
                }
            }
            finally
            {
                Done();
                TarneEngine.Object.DestroyImmediate(hud);
            }
        }

        public static void ASocialPagePaysOnceAlsoAfterARestart()
        {
            PlayerProfile profile = Setup("Social");
            try
            {
                OffersPopup popup = OpenPopup();
                OffersPopup.Reachable = () => false;
                Click(popup.SocialButton1);
                Assert.True(profile.GetValue() == 0 && popup.SocialButton1.activeSelf, "unreachable: nothing");
                OffersPopup.Reachable = () => true;
                var log = EngineHost.CaptureLog(() => Click(popup.SocialButton1));
                Assert.True(log.Exists(l => l.Value == "web: open " + GameSettings.Get(GameLiterals.Settings.Social1Url, "")), "the settings' page is opened");
                Assert.Equal(OffersPopup.SocialReward, profile.GetValue(), "35 credited");
                Assert.True(!popup.SocialButton1.activeSelf && popup.SocialButton2.activeSelf, "only its button hidden");
                Click(popup.SocialButton1);
                Assert.Equal(OffersPopup.SocialReward, profile.GetValue(), "a second press pays nothing");
                OffersPopup.Close();

                GameApp app = GameApp.Instance;
                SaveFixture.NewProfile();
                Assert.Equal(GameApp.LoadedCode, app.LoadProfile(), "the profile file reads");
                profile = app.profile;
                Assert.True(profile.GetValue() == OffersPopup.SocialReward && profile.sharedFlagA && !profile.sharedFlagB, "the reward and the flag were saved");
                popup = OpenPopup();
                Assert.True(!popup.SocialButton1.activeSelf && popup.SocialButton2.activeSelf, "after a restart the paid page's button stays hidden");
                Click(popup.SocialButton2);
                Assert.Equal(2 * OffersPopup.SocialReward, profile.GetValue(), "the other page pays its own 35");
            }
            finally
            {
                Done();
            }
        }

        // A cross-promotion screen made by hand over a screen stage, with its prompt.
        sealed class PromotionRig : IDisposable
        {
            public readonly ScreenStage stage = new ScreenStage();
            public readonly CrossPromotionScreen screen;
            public readonly InstallPrompt prompt;
            public DateTime now = s_Today.AddHours(12);

            public PromotionRig()
            {
                var root = stage.Keep(new GameObject("CrossPromotion"));
                root.SetActive(false);
                screen = root.AddComponent<CrossPromotionScreen>();
                screen.CloseButton = Child(root, "Close");
                screen.FirstTrailerButton = Child(root, "Trailer1");
                screen.SecondTrailerButton = Child(root, "Trailer2");
                screen.Buttons = new[] { screen.CloseButton };
                GameObject promptObject = Child(root, "Prompt");
                prompt = promptObject.AddComponent<InstallPrompt>();
                prompt.CloseButton = Child(promptObject, "PromptClose");
                prompt.InstallButton = Child(promptObject, "PromptInstall");
                prompt.TitleSprite = Child(promptObject, "Title").AddComponent<UiSprite>();
                prompt.BannerSprite = Child(promptObject, "Banner").AddComponent<UiSprite>();
                screen.Prompt = prompt;
                screen.Now = () => now;
                root.SetActive(true);
                HostClock.Frames(1, 0.1f);
            }

            static GameObject Child(GameObject parent, string name)
            {
                var go = new GameObject(name);
                go.transform.parent = parent.transform;
                go.AddComponent(typeof(BoxCollider));
                return go;
            }

            public void Dispose()
            {
                GameScreenManager.Instance.ClearElements();
                stage.Dispose();
            }
        }

        public static void ATrailerPaysAfterFifteenSecondsThenOffersItsStorePage()
        {
            var cases = new[] { new { status = (byte)1, prompt = true }, new { status = (byte)0, prompt = false } };
            foreach (var c in cases)
            {
                PlayerProfile profile = Setup("Trailer" + c.status);
                AdsManager ads = AdsManager.Instance;
                ads.AppStatus = c.status;
                // The second game visited and offered today: the first is the only one left.
                VarnelGameStatus second = ads.GameStatus[VarnelGame.Second];
                second.RewardState = 1;
                second.Year = s_Today.Year;
                second.DayOfYear = s_Today.DayOfYear;
                try
                {
                    using (var rig = new PromotionRig())
                    {
                        CrossPromotionScreen screen = rig.screen;
                        Assert.True(screen.FirstTrailerButton.activeSelf && !screen.SecondTrailerButton.activeSelf, "a visited game has no trailer");
                        Assert.True(!rig.prompt.IsShown(), "the prompt starts hidden");
                        Click(screen.FirstTrailerButton);
                        Assert.True(screen.TrailerRunning && !screen.FirstTrailerButton.activeSelf, "the trailer runs, its button hidden");
                        Assert.True(ads.GameStatus[VarnelGame.First].TimesOffered == 1 && !ads.CanOfferGame(VarnelGame.First), "an offer counted for today");
                        rig.now = rig.now.AddSeconds(15);
                        HostClock.Frames(1, 0.1f);
                        Assert.True(screen.TrailerRunning && profile.GetValue() == 0, "not at exactly 15 seconds");
                        rig.now = rig.now.AddMilliseconds(100);
                        HostClock.Frames(1, 0.1f);
                        Assert.True(!screen.TrailerRunning && profile.GetValue() == CrossPromotionScreen.TrailerReward, "15 paid after 15 seconds");
                        Assert.True(rig.prompt.IsShown() == c.prompt, "the prompt with ads enabled only (status " + c.status + ")");
                        HostClock.Frames(2, 0.1f);
                        Assert.True(screen.CloseButton.activeSelf != c.prompt, "the screen's buttons wait for the prompt");
                        Assert.Equal(CrossPromotionScreen.TrailerReward, profile.GetValue(), "paid once");
                        if (!c.prompt)
                            continue;
                        Assert.Equal(GameLiterals.Offers.TitleSprites[0], rig.prompt.TitleSprite.spriteName, "the game's title");
                        Click(rig.prompt.InstallButton);
                        Assert.True(!rig.prompt.IsShown() && ads.IsGameVisited(VarnelGame.First), "installing visits the game and hides the prompt");
                        HostClock.Frames(1, 0.1f);
                        Assert.Equal(CrossPromotionScreen.ReturnScreen, rig.stage.flow.Current, "no game left to offer today: back to the screen before");
                    }
                }
                finally
                {
                    Done();
                }
            }
        }

        public static void TheQuotaScreenLeadsToThePopupAndEndsWithIt()
        {
            Setup("Quota");
            try
            {
                using (var stage = new ScreenStage())
                {
                    var go = stage.Keep(new GameObject("Quota"));
                    VideoQuotaScreen quota = go.AddComponent<VideoQuotaScreen>();
                    HostClock.Frames(1, 0.1f);
                    Assert.True(quota.Shown && stage.box.Current != null && stage.box.Current.MessageId == VideoQuotaScreen.QuotaBox, "box 49 asks");
                    stage.flow.Take();
                    quota.OnMessageBoxButton(stage.box.Current, 0);
                    Assert.True(OffersPopup.IsOpen && quota.WaitingForPopup, "yes opens the popup");
                    HostClock.Frames(2, 0.1f);
                    Assert.True(quota.WaitingForPopup && !stage.flow.Take().Contains("enter"), "the screen stays while the popup is up");
                    OffersPopup.Close();
                    HostClock.Frames(2, 0.1f);
                    Assert.True(!quota.WaitingForPopup && stage.flow.Current == VideoQuotaScreen.ReturnScreen, "closing the popup ends the screen: " + stage.flow.Current);

                    stage.flow.Request(VideoQuotaScreen.Screen);
                    HostClock.Frames(1, 0.1f);
                    stage.box.Show(quota, "again", 3, VideoQuotaScreen.QuotaBox);
                    quota.OnMessageBoxButton(stage.box.Current, 1);
                    HostClock.Frames(1, 0.1f);
                    Assert.True(!OffersPopup.IsOpen && stage.flow.Current == VideoQuotaScreen.ReturnScreen, "no goes straight back");
                    GameScreenManager.Instance.ClearElements();
                }
            }
            finally
            {
                Done();
            }
        }

        public static void TheHudButtonShowsOfflineWithAdsEnabled()
        {
            Setup("Button");
            AdsManager ads = AdsManager.Instance;
            try
            {
                Assert.True(OffersButton.ShouldShow(), "offline with ads enabled");
                ads.AppStatus = 0;
                Assert.True(!OffersButton.ShouldShow(), "ads disabled");
                ads.AppStatus = 1;
                var go = new GameObject("OffersButton");
                go.AddComponent<OffersButton>();
                HostClock.Frames(1, 0.1f);
                Assert.True(go.activeSelf, "shown at its start");
                Click(go);
                Assert.True(OffersPopup.IsOpen, "a tap opens the popup");
                TarneEngine.Object.DestroyImmediate(go);
            }
            finally
            {
                Done();
            }
        }
    }
}
