using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The version page's text and its two close buttons.
    public static class VersionInfoTextTests
    {
        public static void TheSeparatorGoesTwoBeforeTheEndAndIntoShortVersionsAtTheStart()
        {
            string[][] cases = {
                new[] { "130", "1.30" }, new[] { "12", ".12" }, new[] { "2", ".2" }, new[] { "", "." }, new[] { "20481", "204.81" },
            };
            foreach (string[] c in cases)
                Assert.Equal(c[1], VersionInfoScreen.VersionText(c[0]), "version \"" + c[0] + "\"");
            Assert.Equal("v .2 and .2", VersionInfoScreen.InfoText("v {version} and {version}", "2"), "every placeholder replaced");
            Assert.Equal("no version here", VersionInfoScreen.InfoText("no version here", "2"), "a text without one unchanged");
        }

        public static void TheLabelShowsTheVersionAndOnlyTheCloseButtonsLeave()
        {
            using (var stage = new ScreenStage())
            {
                stage.flow.Set(2, false, false, false);
                ScreenStage.Frames(1, 0.1f);
                stage.flow.Set(20, false, false, false);
                ScreenStage.Frames(1, 0.1f);
                VersionInfoScreen page = stage.Panel<VersionInfoLayout>().Host.GetComponent<VersionInfoScreen>();
                // The build's version is one character: its separator at the start.
                Assert.Equal("Tarne version ." + PlayerProfile.currentFormatTag, page.infoLabel.text, "the version in the localized text");
                Assert.Equal(page.closeButton1.name, VersionInfoScreen.closeButton1Name, "the first button's name kept");

                var stranger = stage.Keep(new GameObject("Stranger"));
                page.OnButtonClick(stranger);
                ScreenStage.Frames(8, 0.1f);
                Assert.Equal(20, stage.flow.Current, "another object's click does nothing");
                page.OnButtonClick(page.closeButton2);
                Assert.Equal(20, stage.flow.Current, "the scene waits for the closing animation");
                ScreenStage.Frames(8, 0.1f);
                Assert.Equal(2, stage.flow.Current, "back to the scene that opened it");
            }
        }
    }
}
