using System;
using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The versus ranking: the server's top list, the local player's own line with a rank estimated
    // when the player is not in the list, and a pending ranking reward paid out with a box.
    public class RankingPanel : MonoBehaviour, IMessageBoxHandler
    {
        // The top list's length that the estimate is made against.
        public const int TopCount = 20;
        // Beyond the top list but not estimated: fewer than TopCount ranked.
        public const int UnrankedRank = 2000;
        // The most a ranking reward pays, as the reward receiver caps its amounts.
        public const int MaxReward = 2000;

        public UiGrid grid;
        public PlayerStatsList list;
        public PlayerStatsRow ownRow;
        // What its Close takes down: the panel's own screen under the shared interface root, or
        // the root it was built with when there was none. Null: its own object.
        public GameObject owner;

        // The panel shown now, which the server's ranking replies rebuild; null when none is.
        public static RankingPanel Current;

        void Start()
        {
            Build();
        }

        void OnEnable()
        {
            Current = this;
        }

        void OnDisable()
        {
            if (Current == this)
                Current = null;
        }

        public void Close()
        {
            Destroy(owner != null ? owner : gameObject);
        }

        // The ranking goes with the match panel it was opened over: left alone, a close of all
        // the screens would leave it over the play, holding the HUD's controls under it.
        public static void CloseOpen()
        {
            if (Current != null)
                Current.Close();
        }

        public static PlayerStatsRecord MakeRecord(VersusEntry entry)
        {
            var record = new PlayerStatsRecord();
            record.showScore = true;
            record.classIcon = UserStateHUD.GetPortraitSpriteOfClass(entry.ClassId);
            record.name = entry.Name ?? "";
            record.count1 = entry.StatA;
            record.count2 = entry.StatB;
            record.count3 = entry.StatC;
            record.score = entry.Score;
            return record;
        }

        // The local player's rank against the top list (best first) and the number ranked.
        public static int OwnRank(VersusEntry own, List<VersusEntry> top, int total)
        {
            for (int i = top.Count - 1; i >= 0; --i)
                if (top[i].PlayerId == own.PlayerId)
                    return i + 1;
            if (top.Count < TopCount)
                return UnrankedRank;
            if (total == 0)
                return 0;
            int score = own.Score;
            int last = top[TopCount - 1].Score;
            if (score >= last)
            {
                int lo = 0, hi = TopCount - 1, mid = 0;
                while (true)
                {
                    mid = (lo + hi) / 2;
                    if (score >= top[mid].Score)
                        hi = mid;
                    if (score <= top[mid].Score)
                        lo = mid;
                    if (hi - lo == 1 || lo == hi)
                        break;
                }
                return mid + 1;
            }
            if (last <= 0)
            {
                Debug.LogWarning("ranking: the 20th score is " + last + "; rank " + total + " of " + total);
                return total;
            }
            float others = total - TopCount;
            float ratio = (float)score / (float)last;
            float estimate = (float)(others * (1.0 - ratio));
            Debug.Log("ranking: " + total + " ranked, own score " + score + ", 20th score " + last);
            return TopCount + (int)Math.Round(estimate, MidpointRounding.ToEven);
        }

        public void Build()
        {
            List<VersusEntry> top = VersusRanking.Entries;
            var records = new List<PlayerStatsRecord>(top.Count);
            for (int i = 0; i < top.Count; ++i)
            {
                PlayerStatsRecord record = MakeRecord(top[i]);
                record.rank = i + 1;
                records.Add(record);
            }
            if (list != null)
            {
                if (list.rows.Length == 0)
                    list.FindRows();
                list.Fill(records);
            }
            if (grid != null)
                grid.repositionNow = true;

            INetRecord[] entries = GameApp.Instance.playerData.netRecords;
            VersusEntry own = entries != null && entries.Length > 0 ? entries[0] as VersusEntry : null;
            if (own == null)
            {
                Debug.LogWarning("ranking: the local player has no versus entry; the own line stays hidden");
                if (ownRow != null)
                    ownRow.gameObject.SetActive(false);
                return;
            }
            PlayerStatsRecord mine = MakeRecord(own);
            mine.isLocalPlayer = true;
            mine.rank = OwnRank(own, top, VersusRanking.TotalPlayers);
            if (ownRow != null)
                ownRow.SetRecord(mine);
            PayReward(own);
        }

        void PayReward(VersusEntry own)
        {
            int reward = own.PendingReward;
            if (reward <= 0)
                return;
            if (reward > MaxReward)
            {
                Debug.LogWarning("ranking: a reward of " + reward + " cut to " + MaxReward);
                reward = MaxReward;
            }
            own.PendingReward = 0;
            GameApp app = GameApp.Instance;
            app.profile.AddCapped(reward);
            app.SaveAll();
            string text = LocalizationManager.Instance.GetText(GameLiterals.TextKeys.LobbyRankingReward)
                .Replace(LobbyLayout.RewardPlaceholder, reward.ToString());
            if (MessageBox.Instance != null)
                MessageBox.Instance.ShowSimple(this, text, 2);
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            if (value == 0)
                RoomListPanel.HideBox();
        }
    }
}
