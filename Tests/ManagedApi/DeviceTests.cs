using System;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // Movies, device facts, location and the on-screen keyboard as scripts reach them.
    public static class DeviceTests
    {
        public static void AMovieTakesItsColourAsBytesAndEndsItsPause()
        {
            Assert.True(Handheld.PlayFullScreenMovie("http://127.0.0.1:9/intro.mp4", new Color(2f, -1f, 0.5f, 1f),
                                                     FullScreenMovieControlMode.CancelOnInput), "answers true");
            Assert.True(Movies.IsPlaying(), "playing from the call on");
            MainLoop.RunFrames(1);
            Assert.Equal("http://127.0.0.1:9/intro.mp4", Movies.LastLocation(), "a URL is taken as it is");
            float[] expected = { 255f, 0f, 128f, 255f };
            for (int channel = 0; channel < 4; channel++)
                Assert.Near(expected[channel] / 255f, Movies.LastColor(channel), 1e-6f, "channel " + channel);
            Assert.Equal(0, Movies.LastControlStyle(), "cancel on input shows no controls");
            MainLoop.RunFrames(70);
            Assert.True(!Movies.IsPlaying(), "ended after its length");

            iPhoneUtils.PlayMovie("../mainData", Color.black, 0);
            Assert.True(!Movies.IsPlaying(), "a path leaving Data/Raw plays nothing");
        }

        public static void DeviceFactsAndTheLastLocation()
        {
            Assert.True(!string.IsNullOrEmpty(iPhoneSettings.model), "machine name");
            Assert.True(iPhoneSettings.systemVersion != null && iPhoneSettings.name != null, "texts");
            Assert.Equal(iPhone.generation, iPhoneSettings.generation, "both generations read one table");
            Assert.Equal(LocationServiceStatus.Stopped, iPhoneSettings.locationServiceStatus, "not started");
            LocationInfo last = iPhoneInput.lastLocation;
            Assert.Exactly(0f, last.latitude, "no fix yet");
        }

        public static void AKeyboardShowsItsTextUntilDone()
        {
            TouchScreenKeyboard keyboard = TouchScreenKeyboard.Open("hello", TouchScreenKeyboardType.EmailAddress, false,
                                                                    true, false, false, "your mail");
            Assert.Equal("hello", keyboard.text, "initial text");
            keyboard.text = "a@b";
            Assert.Equal("a@b", keyboard.text, "text set");
            Assert.True(!keyboard.done, "not done");
            keyboard.active = false;
        }
    }
}
