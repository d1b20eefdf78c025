using System;
using System.IO;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The profile's balance, options and save names, and the save data's mixing and digests.
    public static class PlayerProfileTests
    {
        public static void DefaultsAndTheBalance()
        {
            var p = new PlayerProfile();
            p.ResetDefaults();
            Assert.Equal(10, p.GetValue(), "10 after the defaults");
            Assert.True(Math.Abs((DateTime.Now - PlayerProfile.lastDate).TotalHours - 72) < 0.01, "the date 72 hours back");
            Assert.True(p.sliderValue == 0.5f && p.switch4 && p.saveNames.Count == 0, "the options");
            p.AddCapped(-50);
            Assert.Equal(0, p.GetValue(), "-50 on 10 gives 0");
            p.SetValue(999999999);
            p.AddCapped(1);
            Assert.Equal(999999999, p.GetValue(), "capped");
            p.SetValue(10);
            Assert.True(p.TrySpend(10) && p.GetValue() == 0, "spending exactly the balance");
            p.SetValue(10);
            Assert.True(!p.TrySpend(11) && p.GetValue() == 10, "11 of 10 refused");
            p.SetValue(-5);
            Assert.Equal(-5, p.GetValue(), "SetValue keeps a negative value");
            Assert.True(p.protectedBalance != "-5", "kept scrambled");
            var fresh = new PlayerProfile();
            Assert.Equal("0 1 2 0", fresh.CycleRotation3() + " " + fresh.CycleRotation3() + " " + fresh.CycleRotation3() + " " + fresh.CycleRotation3(),
                "rotation 3 from 2");
            fresh.rotation5 = 4;
            fresh.AdvanceRotation5(7);
            Assert.Equal((byte)1, fresh.rotation5, "7 from 4 gives 1");
        }

        public static void SaveNamesAreUniqueAndAtMost255()
        {
            var p = new PlayerProfile();
            for (int i = 0; i < 255; ++i)
                Assert.True(p.AddSaveName("n" + i), "name " + i);
            Assert.Equal(1, SaveFixture.Errors(() => Assert.True(!p.AddSaveName("n255"), "a 256th is refused")).Count, "logged");
            Assert.True(!p.AddSaveName("n3") && !p.AddSaveName("") && p.saveNames.Count == 255, "duplicates and empty names refused");
            Assert.True(p.RemoveSaveName("n3") && !p.RemoveSaveName("n3"), "removed once");
            Assert.True(!PlayerProfile.IsNonEmpty(null) && !PlayerProfile.IsNonEmpty("") && PlayerProfile.IsNonEmpty("a"), "IsNonEmpty");
        }

        public static void MixingAndBothDigests()
        {
            byte[] data = { 0, 0, 0, 0, 0 };
            byte[] mixed = PlayerProfile.XorCopy(data, "AB");
            Assert.Equal("65 66 65 66 65", string.Join(" ", Array.ConvertAll(mixed, b => b.ToString())), "key bytes 0, 1, 0, 1, 0");
            Assert.True(data[0] == 0, "a copy");
            Assert.True(PlayerProfile.XorInPlace(mixed, "AB") == mixed && mixed[4] == 0, "in place, undone");

            var body = new byte[64];
            for (int i = 0; i < body.Length; ++i)
                body[i] = (byte)(i * 7);
            byte[] digest = PlayerProfile.ComputeDigest(body, "key");
            Assert.Equal(16, digest.Length, "16 bytes");
            Assert.True(PlayerProfile.VerifyDigest(body, digest, "key"), "the new form, keyed by the text alone");
            byte[] device = PlayerProfile.ComputeDeviceDigest(body, "key");
            Assert.True(!Same(device, digest), "the old form keys the device's identifier");
            Assert.True(PlayerProfile.VerifyDigest(body, device, "key"), "the old form with this device's id still verifies");
            Assert.True(!PlayerProfile.VerifyDigest(body, digest, "other"), "another key fails");
            var cut = new byte[15];
            Array.Copy(digest, cut, 15);
            Assert.True(!PlayerProfile.VerifyDigest(body, cut, "key"), "a 15-byte digest fails");
            body[40] ^= 1;
            Assert.True(!PlayerProfile.VerifyDigest(body, digest, "key"), "a changed byte fails");
            Assert.True(!PlayerProfile.VerifyDigest(new byte[2], digest, "key") && !PlayerProfile.VerifyDigest(new byte[0], digest, "key"),
                "data shorter than the key, or none, answers false");
            Assert.Throws<ArgumentException>(() => PlayerProfile.ComputeDigest(new byte[2], "key"), "shorter data is an error to the caller");
            var stream = new MemoryStream(new byte[] { 1, 2, 3 });
            Assert.Equal(3, PlayerProfile.ReadAllBytes(stream).Length, "a whole stream");
        }

        public static void OptionSettersReachTheKitVolume()
        {
            var p = new PlayerProfile();
            p.SoundVolume = 0.5f;
            Assert.Exactly(0.5f, TarneKits.Widgets.WidgetTools.soundVolume, "the kit's volume");
            p.SoundOn = false;
            Assert.Exactly(0f, TarneKits.Widgets.WidgetTools.soundVolume, "silent while off");
            p.SoundOn = true;
            Assert.Exactly(0.5f, TarneKits.Widgets.WidgetTools.soundVolume, "and back when on");
            p.SoundVolume = 1f;
        }

        static bool Same(byte[] a, byte[] b)
        {
            if (a.Length != b.Length)
                return false;
            for (int i = 0; i < a.Length; ++i)
            {
                if (a[i] != b[i])
                    return false;
            }
            return true;
        }
    }
}
