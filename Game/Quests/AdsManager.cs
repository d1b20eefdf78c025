using System;
using System.Collections.Generic;
using System.IO;
using TarneEngine;

namespace TarneGame
{
    // The kind of in-game video offer; Disabled and QuotaReached are only answers of ChooseVideoKind.
    public enum InGameVideoAds
    {
        QuotaReached = -2,
        Disabled = -1,
        CrossPromotion = 0,
        FlurryVideo = 1,
        AdcolonyVideo = 2,
    }

    // The maker's other games offered for cross-promotion.
    public enum VarnelGame
    {
        First = 0,
        Second = 1,
    }

    public class OtherAdsStatus
    {
        public InGameVideoAds Kind;
        public byte ViewsToday;
        public int Year;
        public int DayOfYear;
    }

    public class VarnelGameStatus
    {
        public VarnelGame Game;
        public byte TimesOffered;
        public int Year;
        public int DayOfYear;
        // 0 store page never opened, 1 opened (reward due), 2 reward credited.
        public int RewardState;
    }

    public class AdNetworkSetting
    {
        public string Name = "";
        public byte Enabled;
        public byte Weight;
    }

    public class RewardNotice
    {
        public string Source;
        public int Amount;

        public RewardNotice(string source, int amount)
        {
            Source = source;
            Amount = amount;
        }
    }

    // The single owner of advertising state: which video offer to show, the daily and lifetime caps,
    // the visited cross-promoted games and their rewards, the reward notices, and the configuration
    // the web service returns. Main thread only.
    public class AdsManager
    {
        const string kLog = "ads: ";
        public const int DailyViewCap = 3;
        public const int OfferCap = 3;
        public const int VisitReward = 70;
        // A saved record holds 2 of each; more than this is no record of ours.
        const int kMostSavedEntries = 16;
        // The networks' keys, as the web service names them.
        public const string FlurryKey = "flury";
        public const string SponsorPayKey = "spons";
        public const string ChartboostKey = "chart";

        static AdsManager s_Instance;

        public readonly List<RewardNotice> PendingRewardNotices = new List<RewardNotice>();
        // The server reward check's credits, appended by its thread; lock the list to read or take.
        public readonly List<RewardCredit> rewardCredits = new List<RewardCredit>();
        public readonly Dictionary<string, AdNetworkSetting> NetworkSettings = new Dictionary<string, AdNetworkSetting>();
        public readonly Dictionary<VarnelGame, VarnelGameStatus> GameStatus = new Dictionary<VarnelGame, VarnelGameStatus>();
        public readonly Dictionary<InGameVideoAds, OtherAdsStatus> VideoStatus = new Dictionary<InGameVideoAds, OtherAdsStatus>();
        // Lists beside the maps: their order is the saved order, which a map does not promise.
        readonly List<VarnelGameStatus> m_Games = new List<VarnelGameStatus>();
        readonly List<OtherAdsStatus> m_Videos = new List<OtherAdsStatus>();
        public byte AppStatus;

        // Today as (year, day of year); the local date unless a test fixes it.
        public Func<DateTime> Today = () => DateTime.Now;

        public static AdsManager Instance
        {
            get
            {
                if (s_Instance == null)
                    s_Instance = new AdsManager();
                return s_Instance;
            }
        }

        public AdsManager()
        {
            foreach (string key in new[] { FlurryKey, SponsorPayKey, ChartboostKey })
                NetworkSettings.Add(key, new AdNetworkSetting());
            foreach (VarnelGame game in new[] { VarnelGame.First, VarnelGame.Second })
            {
                VarnelGameStatus status = NewGameStatus(game);
                GameStatus.Add(game, status);
                m_Games.Add(status);
            }
            foreach (InGameVideoAds kind in new[] { InGameVideoAds.AdcolonyVideo, InGameVideoAds.FlurryVideo })
            {
                OtherAdsStatus status = NewVideoStatus(kind);
                VideoStatus.Add(kind, status);
                m_Videos.Add(status);
            }
        }

        public bool IsAdsEnabled()
        {
            return AppStatus != 0;
        }

        public static VarnelGameStatus NewGameStatus(VarnelGame game)
        {
            return new VarnelGameStatus { Game = game };
        }

        public static OtherAdsStatus NewVideoStatus(InGameVideoAds kind)
        {
            return new OtherAdsStatus { Kind = kind };
        }

        bool BeforeToday(int year, int dayOfYear)
        {
            DateTime today = Today();
            return year < today.Year || (year == today.Year && dayOfYear < today.DayOfYear);
        }

        public InGameVideoAds ChooseVideoKind()
        {
            bool crossPromotion = false;
            foreach (VarnelGameStatus status in m_Games)
            {
                if (CanOfferGame(status.Game) && !IsGameVisited(status.Game))
                    crossPromotion = true;
            }
            if (crossPromotion)
                return InGameVideoAds.CrossPromotion;
            if (AppStatus == 0)
                return InGameVideoAds.Disabled;
            int adcolony = Remaining(InGameVideoAds.AdcolonyVideo), flurry = Remaining(InGameVideoAds.FlurryVideo);
            if (adcolony == 0 && flurry == 0)
                return InGameVideoAds.QuotaReached;
            return (InGameVideoAds)(WeightedPick(new[] { flurry, adcolony }) + 1);
        }

        int Remaining(InGameVideoAds kind)
        {
            byte views = VideoStatus[kind].ViewsToday;
            return views < DailyViewCap ? DailyViewCap - views : 0;
        }

        // A random integer below the sum of the weights; the first index whose running sum exceeds it.
        public static int WeightedPick(int[] weights)
        {
            int sum = 0;
            foreach (int weight in weights)
                sum += weight;
            int r = TarneEngine.Random.Range(0, sum);
            int running = 0;
            for (int i = 0; i < weights.Length; ++i)
            {
                running += weights[i];
                if (running > r)
                    return i;
            }
            return weights.Length - 1;
        }

        public bool CanOfferAnyGame()
        {
            return CanOfferGame(VarnelGame.First) || CanOfferGame(VarnelGame.Second);
        }

        public bool CanOfferGame(VarnelGame game)
        {
            VarnelGameStatus status = GameStatus[game];
            return status.TimesOffered < OfferCap && BeforeToday(status.Year, status.DayOfYear);
        }

        public void CountGameOffer(VarnelGame game)
        {
            VarnelGameStatus status = GameStatus[game];
            ++status.TimesOffered;
            DateTime today = Today();
            status.Year = today.Year;
            status.DayOfYear = today.DayOfYear;
        }

        public bool IsGameVisited(VarnelGame game)
        {
            VarnelGameStatus status;
            return (int)game != -1 && GameStatus.TryGetValue(game, out status) && status.RewardState != 0;
        }

        public void MarkGameVisited(VarnelGame game)
        {
            VarnelGameStatus status;
            if ((int)game != -1 && GameStatus.TryGetValue(game, out status) && status.RewardState == 0)
                status.RewardState = 1;
        }

        // -1 when every game has been visited.
        public int PickUnrewardedGame()
        {
            var open = m_Games.FindAll(s => s.RewardState == 0);
            if (open.Count == 0)
                return -1;
            return (int)open[TarneEngine.Random.Range(0, open.Count)].Game;
        }

        public void GrantGameRewards()
        {
            PlayerProfile profile = GameApp.Instance.profile;
            foreach (VarnelGameStatus status in m_Games)
            {
                if (status.RewardState != 1)
                    continue;
                status.RewardState = 2;
                profile.AddCapped(VisitReward);
            }
        }

        public void OpenGameStorePage(VarnelGame game)
        {
            string key = game == VarnelGame.First ? GameLiterals.OffSettings.StoreFirst : GameLiterals.OffSettings.StoreSecond;
            WebPage.Open(key);
        }

        public void AddCredit(RewardCredit credit)
        {
            lock (rewardCredits)
                rewardCredits.Add(credit);
        }

        // Turns the reward check's delivered credits into notices for the title, oldest first, on
        // the main thread. A credit of nothing is no news and is dropped. Returns the notices added.
        public int DeliverCredits()
        {
            int added = 0;
            lock (rewardCredits)
            {
                foreach (RewardCredit credit in rewardCredits)
                {
                    if (credit.amount <= 0)
                        continue;
                    PendingRewardNotices.Add(new RewardNotice(credit.source, credit.amount));
                    ++added;
                }
                rewardCredits.Clear();
            }
            return added;
        }

        public void CountVideoView(InGameVideoAds kind)
        {
            OtherAdsStatus status;
            if (!VideoStatus.TryGetValue(kind, out status))
            {
                Debug.LogWarning(kLog + "no video kind " + (int)kind);
                return;
            }
            ++status.ViewsToday;
            DateTime today = Today();
            status.Year = today.Year;
            status.DayOfYear = today.DayOfYear;
        }

        public void ResetVideoDay(InGameVideoAds kind)
        {
            OtherAdsStatus status = VideoStatus[kind];
            if (BeforeToday(status.Year, status.DayOfYear))
                status.ViewsToday = 0;
        }

        public void PushAppStatus(ByteBuffer reply)
        {
            short code = reply.ReadInt16();
            if (code == 0)
            {
                AppStatus = reply.ReadByte();
                reply.ReadByte();
            }
            Debug.Log(kLog + "app status " + AppStatus + " (reply " + code + ")");
            FlurryScript.SendAppStatus(AppStatus);
        }

        public void PushNetworkWeights(ByteBuffer reply)
        {
            short code = reply.ReadInt16();
            Debug.Log(kLog + "network weights reply " + code);
            if (code == 0)
            {
                int count = reply.ReadByte();
                for (int i = 0; i < count; ++i)
                {
                    string key = reply.ReadString16();
                    byte enabled = reply.ReadByte(), weight = reply.ReadByte();
                    AdNetworkSetting setting;
                    if (key == null || !NetworkSettings.TryGetValue(key, out setting))
                        throw new InvalidDataException("ads: no network \"" + key + "\"");
                    setting.Name = key;
                    setting.Enabled = enabled;
                    setting.Weight = weight;
                    Debug.Log(kLog + key + " on " + enabled + " weight " + weight);
                }
            }
            AdNetworkSetting flurry = NetworkSettings[FlurryKey], sponsorPay = NetworkSettings[SponsorPayKey],
                             chartboost = NetworkSettings[ChartboostKey];
            FlurryScript.SendFlurrySize(flurry.Enabled, flurry.Weight);
            FlurryScript.SendSponsorPaySize(sponsorPay.Enabled, sponsorPay.Weight);
            FlurryScript.SendChartboostSize(chartboost.Enabled, chartboost.Weight);
        }

        // The network entries; the video quotas follow in the game's own newer profile formats.
        public void Save(BinaryWriter writer, bool videos)
        {
            writer.Write(m_Games.Count);
            foreach (VarnelGameStatus status in m_Games)
            {
                writer.Write((byte)status.Game);
                writer.Write((byte)status.RewardState);
                writer.Write(status.TimesOffered);
                writer.Write(status.Year);
                writer.Write(status.DayOfYear);
            }
            if (!videos)
                return;
            writer.Write(m_Videos.Count);
            foreach (OtherAdsStatus status in m_Videos)
            {
                writer.Write((byte)status.Kind);
                writer.Write(status.ViewsToday);
                writer.Write(status.Year);
                writer.Write(status.DayOfYear);
            }
        }

        // A record under a key we do not know is skipped (its size is fixed) rather than failing the
        // whole profile; a count beyond any we write fails the read.
        public void Load(BinaryReader reader, bool videos)
        {
            int games = Count(reader);
            for (int i = 0; i < games; ++i)
            {
                byte key = reader.ReadByte();
                byte rewardState = reader.ReadByte(), offered = reader.ReadByte();
                int year = reader.ReadInt32(), day = reader.ReadInt32();
                VarnelGameStatus status;
                if (!GameStatus.TryGetValue((VarnelGame)key, out status))
                {
                    Debug.LogWarning(kLog + "saved game " + key + " unknown, skipped");
                    continue;
                }
                status.RewardState = rewardState;
                status.TimesOffered = offered;
                status.Year = year;
                status.DayOfYear = day;
            }
            if (!videos)
                return;
            int videoCount = Count(reader);
            for (int i = 0; i < videoCount; ++i)
            {
                byte key = reader.ReadByte();
                byte views = reader.ReadByte();
                int year = reader.ReadInt32(), day = reader.ReadInt32();
                OtherAdsStatus status;
                if (!VideoStatus.TryGetValue((InGameVideoAds)key, out status))
                {
                    Debug.LogWarning(kLog + "saved video kind " + key + " unknown, skipped");
                    continue;
                }
                status.ViewsToday = views;
                status.Year = year;
                status.DayOfYear = day;
                ResetVideoDay(status.Kind);
            }
        }

        static int Count(BinaryReader reader)
        {
            int count = reader.ReadInt32();
            if (count < 0 || count > kMostSavedEntries)
                throw new InvalidDataException("ads: a saved count of " + count);
            return count;
        }
    }
}
