using System;
using System.Collections.Generic;
using System.IO;
using System.Text;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // Advertising state: the offer choice and its caps, visits and rewards, replies and the saved record.
    public static class AdsManagerTests
    {
        static readonly DateTime s_Today = new DateTime(2026, 6, 10);

        static AdsManager Fresh()
        {
            return new AdsManager { Today = () => s_Today };
        }

        static void Stamp(VarnelGameStatus s, DateTime day)
        {
            s.Year = day.Year;
            s.DayOfYear = day.DayOfYear;
        }

        public static void TheChoiceFollowsOffersStatusAndViews()
        {
            AdsManager ads = Fresh();
            Assert.Equal(InGameVideoAds.CrossPromotion, ads.ChooseVideoKind(), "a game never offered comes first");
            foreach (VarnelGameStatus s in ads.GameStatus.Values)
                Stamp(s, s_Today);
            Assert.True(!ads.CanOfferAnyGame(), "offered today: not again today");
            Assert.Equal(InGameVideoAds.Disabled, ads.ChooseVideoKind(), "status 0: no offer though videos remain");
            ads.AppStatus = 1;
            ads.VideoStatus[InGameVideoAds.FlurryVideo].ViewsToday = 3;
            ads.VideoStatus[InGameVideoAds.AdcolonyVideo].ViewsToday = 1;
            for (int i = 0; i < 50; ++i)
                Assert.Equal(InGameVideoAds.AdcolonyVideo, ads.ChooseVideoKind(), "weights [0, 2]");
            ads.VideoStatus[InGameVideoAds.AdcolonyVideo].ViewsToday = 3;
            Assert.Equal(InGameVideoAds.QuotaReached, ads.ChooseVideoKind(), "both at 3");

            VarnelGameStatus first = ads.GameStatus[VarnelGame.First];
            Stamp(first, s_Today.AddDays(-1));
            Assert.True(ads.CanOfferGame(VarnelGame.First), "the next day");
            ads.MarkGameVisited(VarnelGame.First);
            Assert.True(ads.IsGameVisited(VarnelGame.First) && first.RewardState == 1, "visited");
            Assert.Equal(InGameVideoAds.QuotaReached, ads.ChooseVideoKind(), "a visited game is no candidate");
            first.RewardState = 0;
            first.TimesOffered = 2;
            ads.CountGameOffer(VarnelGame.First);
            Assert.True(first.TimesOffered == 3 && first.Year == 2026 && first.DayOfYear == s_Today.DayOfYear, "counted, stamped");
            Stamp(first, s_Today.AddYears(-1));
            Assert.True(!ads.CanOfferGame(VarnelGame.First), "never after the third");
            Assert.True(!ads.IsGameVisited((VarnelGame)(-1)), "-1: no game");
            ads.MarkGameVisited((VarnelGame)(-1));
        }

        public static void VisitsAreRewardedOnceAndPickedAmongTheUnvisited()
        {
            AdsManager ads = Fresh();
            PlayerProfile profile = GameApp.Instance.profile;
            profile.SetValue(10);
            ads.MarkGameVisited(VarnelGame.Second);
            for (int i = 0; i < 20; ++i)
                Assert.Equal(0, ads.PickUnrewardedGame(), "only the first is unvisited");
            ads.GrantGameRewards();
            ads.GrantGameRewards();
            Assert.Equal(80, profile.GetValue(), "70 once");
            Assert.Equal(2, ads.GameStatus[VarnelGame.Second].RewardState, "credited");
            ads.MarkGameVisited(VarnelGame.First);
            Assert.Equal(-1, ads.PickUnrewardedGame(), "all visited");
            var log = EngineHost.CaptureLog(() => ads.OpenGameStorePage(VarnelGame.First));
            Assert.True(log.Count == 1 && log[0].Value == "web: ads.storeFirst not set", "an empty address opens nothing");
        }

        static ByteBuffer Reply(Action<ByteBuffer> write)
        {
            var buffer = new ByteBuffer(64);
            write(buffer);
            var written = new byte[buffer.position];
            Array.Copy(buffer.Data, written, written.Length);
            return new ByteBuffer(written);
        }

        public static void RepliesSetStatusAndWeights()
        {
            AdsManager ads = Fresh();
            ads.PushAppStatus(Reply(b => { b.WriteInt16(0); b.WriteByte(1); b.WriteByte(9); }));
            Assert.True(ads.IsAdsEnabled(), "status 1");
            ads.PushAppStatus(Reply(b => b.WriteInt16(5)));
            Assert.Equal((byte)1, ads.AppStatus, "a failed reply keeps the status");
            ads.PushNetworkWeights(Reply(b =>
            {
                b.WriteInt16(0);
                b.WriteByte(2);
                b.WriteString16(AdsManager.SponsorPayKey); b.WriteByte(1); b.WriteByte(40);
                b.WriteString16(AdsManager.ChartboostKey); b.WriteByte(0); b.WriteByte(60);
            }));
            AdNetworkSetting sponsorPay = ads.NetworkSettings[AdsManager.SponsorPayKey];
            Assert.Equal("spons 1 40", sponsorPay.Name + " " + sponsorPay.Enabled + " " + sponsorPay.Weight, "applied");
            Assert.Equal("", ads.NetworkSettings[AdsManager.FlurryKey].Name, "one not in the reply unchanged");
            Assert.Throws<InvalidDataException>(() => ads.PushNetworkWeights(Reply(b =>
            {
                b.WriteInt16(0);
                b.WriteByte(2);
                b.WriteString16(AdsManager.FlurryKey); b.WriteByte(1); b.WriteByte(7);
                b.WriteString16("other"); b.WriteByte(1); b.WriteByte(7);
            })), "ads: no network \"other\"", "an unknown key");
            Assert.Equal((byte)7, ads.NetworkSettings[AdsManager.FlurryKey].Weight, "entries before it keep their values");
            Assert.Throws<ArgumentOutOfRangeException>(() => ads.PushNetworkWeights(Reply(b => { b.WriteInt16(0); b.WriteByte(1); })), "a short reply");
        }

        public static void TheRecordRoundTripsAndSkipsUnknownKeys()
        {
            AdsManager ads = Fresh();
            ads.GameStatus[VarnelGame.Second].RewardState = 1;
            ads.GameStatus[VarnelGame.Second].TimesOffered = 2;
            Stamp(ads.GameStatus[VarnelGame.Second], s_Today.AddDays(-3));
            ads.CountVideoView(InGameVideoAds.FlurryVideo);
            ads.CountVideoView(InGameVideoAds.FlurryVideo);
            ads.VideoStatus[InGameVideoAds.AdcolonyVideo].ViewsToday = 2;
            ads.VideoStatus[InGameVideoAds.AdcolonyVideo].Year = 2025;
            var stream = new MemoryStream();
            ads.Save(new BinaryWriter(stream), true);
            byte[] bytes = stream.ToArray();
            Assert.Equal(4 + 2 * 11 + 4 + 2 * 10, bytes.Length, "the record's size");
            Assert.Equal("1 1 2", bytes[4 + 11] + " " + bytes[4 + 12] + " " + bytes[4 + 13], "game, reward state, times offered");
            Assert.Equal(2, (int)bytes[4 + 22 + 4], "video kinds in map order: 2 first");

            AdsManager back = Fresh();
            back.Load(new BinaryReader(new MemoryStream(bytes)), true);
            VarnelGameStatus second = back.GameStatus[VarnelGame.Second];
            Assert.Equal("1 2 " + s_Today.AddDays(-3).DayOfYear, second.RewardState + " " + second.TimesOffered + " " + second.DayOfYear, "read back");
            Assert.Equal(2, (int)back.VideoStatus[InGameVideoAds.FlurryVideo].ViewsToday, "today's views kept");
            Assert.Equal(0, (int)back.VideoStatus[InGameVideoAds.AdcolonyVideo].ViewsToday, "an earlier day's cleared at load");

            // The first game's key byte made unknown: that record skipped, the rest read.
            byte[] tampered = (byte[])bytes.Clone();
            tampered[4] = 9;
            AdsManager skipped = Fresh();
            List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() => skipped.Load(new BinaryReader(new MemoryStream(tampered)), true));
            Assert.True(log.Count == 1 && log[0].Value == "ads: saved game 9 unknown, skipped", "logged: " + (log.Count > 0 ? log[0].Value : ""));
            Assert.Equal(2, (int)skipped.GameStatus[VarnelGame.Second].TimesOffered, "the next record read");
            Assert.Equal(2, (int)skipped.VideoStatus[InGameVideoAds.FlurryVideo].ViewsToday, "and the videos");
            byte[] huge = (byte[])bytes.Clone();
            huge[0] = 17;
            Assert.Throws<InvalidDataException>(() => Fresh().Load(new BinaryReader(new MemoryStream(huge)), true), "ads: a saved count of 17", "a count over 16");
        }
    }
}
