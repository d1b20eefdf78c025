using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits;

namespace TarneGame.Tests
{
    // The options panel as the launch builds it, over a recording flow controller and the saves of
    // two characters with their cloud documents.
    public static class OptionsScreenSettingsTests
    {
        static OptionsScreen Options(ScreenStage stage)
        {
            OptionsScreen options = stage.Panel<OptionsLayout>().Host.GetComponent<OptionsScreen>();
            Assert.True(options != null && options.sliderC != null && WaitIndicator.Instance != null, "the screen and its wait indicator");
            return options;
        }

        public static void TwoPositionSlidersTakeTheirHalfAndSoundOnlyWhenItChanges()
        {
            SaveFixture.NewProfile();
            using (var stage = new ScreenStage())
            {
                OptionsScreen options = Options(stage);
                // option before, the value dropped, option after, the slider's value, a sound
                object[][] cases = {
                    new object[] { false, 0.5f, true, 0.25f, true },
                    new object[] { true, 0.51f, false, 0.75f, true },
                    new object[] { true, 0.3f, true, 0.25f, false },
                    new object[] { false, 0.9f, false, 0.75f, false },
                    new object[] { false, 0f, true, 0.25f, true },
                };
                foreach (object[] c in cases)
                {
                    string what = c[0] + " dropped at " + c[1];
                    options.optionD = (bool)c[0];
                    int before = stage.Plays(GameLiterals.Sounds.Switch);
                    options.OnSliderD((float)c[1]);
                    Assert.Equal((bool)c[2], options.optionD, what + ": the option");
                    Assert.Exactly((float)c[3], options.sliderD.sliderValue, what + ": the slider");
                    Assert.Equal((bool)c[4], stage.Plays(GameLiterals.Sounds.Switch) > before, what + ": the sound");
                    Assert.Equal((bool)c[2] ? "On" : "Off", options.labelD.text, what + ": the value beside it");
                }
            }
        }

        // A finger on the thumb reaches the bar at either end: built with the thumb at the value 0,
        // the bar's box once reached half a thumb past the left end and fell short of the right.
        public static void ASlidersBoxReachesHalfAThumbPastBothEnds()
        {
            SaveFixture.NewProfile();
            using (var stage = new ScreenStage())
            {
                OptionsScreen options = Options(stage);
                foreach (TarneKits.Widgets.UiSlider slider in new[] { options.sliderC, options.sliderD })
                {
                    var box = (BoxCollider)slider.GetComponent<Collider>();
                    Bounds bar = TarneKits.Widgets.WidgetTools.CalculateRelativeWidgetBounds(slider.transform, slider.foreground);
                    Bounds thumb = TarneKits.Widgets.WidgetTools.CalculateRelativeWidgetBounds(slider.transform, slider.thumb);
                    Assert.Near(bar.center.x, box.center.x, 1e-3f, slider.name + ": centred on the bar");
                    Assert.Near(bar.size.x + thumb.size.x, box.size.x, 1e-3f, slider.name + ": half a thumb past each end");
                    Assert.Near(thumb.size.y, box.size.y, 1e-3f, slider.name + ": as deep as the thumb");
                }
            }
        }

        // The shown page's tab looks chosen and takes no tap; the other's leads to its page.
        public static void OnlyTheOtherPagesTabTakesATap()
        {
            SaveFixture.NewProfile();
            using (var stage = new ScreenStage())
            {
                OptionsScreen options = Options(stage);
                System.Func<GameObject, string> look = tab => tab.GetComponent<TarneKits.Widgets.UiSprite>().spriteName + " " +
                                                             tab.GetComponent<Collider>().enabled;
                string chosen = GameLiterals.ScreenTexts.ChosenTab + " False", open = GameLiterals.ScreenTexts.OpenTab + " True";
                Assert.True(look(options.firstTabButton) == chosen && look(options.secondTabButton) == open && options.firstPage[0].activeSelf,
                            "the first page's tab chosen: " + look(options.firstTabButton) + ", " + look(options.secondTabButton));
                options.OnButtonClick(options.secondTabButton);
                Assert.True(look(options.firstTabButton) == open && look(options.secondTabButton) == chosen && !options.firstPage[0].activeSelf
                            && options.secondPage[0].activeSelf, "the second page's: " + look(options.firstTabButton) + ", " + look(options.secondTabButton));
            }
        }

        public static void VolumesApplyAtOnceAndEverythingIsSavedOnLeaving()
        {
            GameApp app = CloudSavesTests.Saved("OptionsLeave");
            PlayerProfile profile = app.profile;
            profile.switch1 = true;
            profile.sliderValue = 0.4f;
            using (var stage = new ScreenStage())
            {
                stage.flow.Set(2, false, false, false);
                ScreenStage.Frames(1, 0.1f);
                stage.flow.Set(19, false, false, false);
                ScreenStage.Frames(1, 0.1f);
                OptionsScreen options = Options(stage);
                Assert.True(options.optionA && options.valueE == 0.4f && options.sliderE.sliderValue == 0.4f, "the profile's values shown");
                Assert.Equal(GameLiterals.ScreenTexts.SwitchOn, options.switchA.normalSprite, "switch A shows on");
                Assert.Equal("40%", options.labelE.text, "value E beside its slider");
                options.OnSliderF(0.2f);
                Assert.Exactly(0.2f, profile.MusicVolume, "volume F applied as it moves");
                Assert.Equal("20%", options.labelF.text, "volume F beside its slider as it moves");
                options.OnButtonClick(options.toggleA);
                Assert.Equal(GameLiterals.ScreenTexts.SwitchOffPressed, options.switchA.pressedSprite, "switch A shows off");
                options.OnSliderE(0.75f);
                Assert.Exactly(0.4f, profile.sliderValue, "value E waits for the leaving");
                options.OnButtonClick(options.backButton);
                Assert.True(!profile.switch1 && profile.sliderValue == 0.75f, "saved at once on leaving");
                ScreenStage.Frames(8, 0.1f);
                Assert.Equal(2, stage.flow.Current, "back to the scene before once the way out has played");

                profile.switch1 = true;
                profile.MusicVolume = 1f;
                Assert.Equal(GameApp.LoadedCode, app.LoadProfile(), "the profile file reads");
                Assert.True(!profile.switch1 && profile.MusicVolume == 0.2f && profile.sliderValue == 0.75f, "the file holds them: " + profile.switch1 + " " + profile.MusicVolume + " " + profile.sliderValue);
            }
        }

        static void Answer(ScreenStage stage, OptionsScreen options, MessageId id, int value)
        {
            stage.box.Hide();
            stage.box.ShowModal(options, "", id == MessageId.ConfirmCloudRestore ? (byte)3 : (byte)2, id);
            options.OnMessageBoxButton(stage.box.Current, value);
        }

        static MessageId Shown(ScreenStage stage)
        {
            return stage.box.Exists() ? stage.box.GetMessageId() : MessageId.None;
        }

        public static void CloudBoxesFromOfflineToRestoredAndReset()
        {
            GameApp app = CloudSavesTests.Saved("OptionsCloud");
            string[] accepted = PlayerProfile.knownFormatTags;
            using (var stage = new ScreenStage())
            {
                OptionsScreen options = Options(stage);
                iCloudBinding.Configure(SaveFixture.TestFolder("OptionsCloud.off"), false);
                options.OnButtonClick(options.cloudRestoreButton);
                Assert.Equal(MessageId.CloudUnavailable, Shown(stage), "restore offline: box 53");
                options.OnMessageBoxButton(stage.box.Current, 0);
                options.OnButtonClick(options.cloudLoadButton);
                Assert.Equal(MessageId.CloudUnavailable, Shown(stage), "reload offline: box 53");
                options.OnMessageBoxButton(stage.box.Current, 0);
                Assert.True(!stage.box.Exists(), "53 closes");

                iCloudBinding.Configure(SaveFixture.TestFolder("OptionsCloud.on"), true);
                options.OnButtonClick(options.cloudLoadButton);
                Assert.Equal(MessageId.CloudLoaded, Shown(stage), "the saves reload: box 55");
                Answer(stage, options, MessageId.ConfirmCloudRestore, 1);
                Assert.True(!stage.box.Exists() && CloudSaveManager.restoreIdle, "no to the question does nothing");

                Answer(stage, options, MessageId.ConfirmCloudRestore, 0);
                Assert.True(WaitIndicator.Instance.Active && WaitIndicator.Instance.Modal && CloudSaveManager.restorePending, "waiting");
                ScreenStage.Frames(1, 0.1f);
                Assert.Equal(MessageId.CloudNoFiles, Shown(stage), "an empty cloud: box 44");
                Assert.True(!WaitIndicator.Instance.Active && CloudSaveManager.restoreIdle && !CloudSaveManager.restorePending, "idle again");

                Assert.True(app.BackupToCloud(), "a cloud copy");
                app.profile.switch2 = !app.profile.switch2;
                bool backedUp = !app.profile.switch2;
                app.SaveAll();
                Answer(stage, options, MessageId.ConfirmCloudRestore, 0);
                ScreenStage.Frames(1, 0.1f);
                Assert.Equal(MessageId.CloudRestored, Shown(stage), "restored: box 56");
                Assert.True(app.profile.switch2 == backedUp && options.optionB == backedUp, "the copy's profile, shown");

                PlayerProfile.knownFormatTags = new[] { SaveFormatV1.formatKey };
                Answer(stage, options, MessageId.ConfirmCloudRestore, 0);
                ScreenStage.Frames(1, 0.1f);
                Assert.Equal(MessageId.CloudRestoredNeedsReset, Shown(stage), "a copy of a version no longer accepted: box 59");
                app.profile.switch3 = false;
                options.OnMessageBoxButton(stage.box.Current, 0);
                Assert.True(!stage.box.Exists() && app.profile.switch3 && app.profile.saveNames.Count == 0, "its answer resets the profile");
                PlayerProfile.knownFormatTags = accepted;

                // A query that never answers: the wait indicator's box 43 ends it, and a late answer
                // finds nothing pending.
                CloudSaveManager.restoreIdle = false;
                CloudSaveManager.restorePending = CloudSaveManager.queryStarted = CloudSaveManager.queryAnswered = true;
                CloudSaveManager.queryTimedOut = false;
                CloudSaveManager.restoreStatus = 0;
                iCloudBinding.MarkNotDownloaded("sv_2/1/Ann");
                stage.box.Hide();
                ScreenStage.Frames(2, 0.1f);
                Assert.True(!stage.box.Exists() && CloudSaveManager.restorePending, "answered without a ready copy: still waiting");
                Answer(stage, options, MessageId.CloudRestoreWait, 0);
                Assert.True(!CloudSaveManager.restorePending && !CloudSaveManager.queryStarted && CloudSaveManager.restoreIdle, "43 clears it");
                ScreenStage.Frames(15, 0.1f);
                Assert.True(!stage.box.Exists() && CloudSaveManager.restoreStatus == 0, "the late download changes nothing");
            }
            PlayerProfile.knownFormatTags = accepted;
            iCloudBinding.Configure(null, false);
        }
    }
}
