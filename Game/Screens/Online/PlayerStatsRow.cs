using System;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // One line of a statistics table, filled on the frame after a record is given; the local
    // player's line is tinted apart and marked. Any widget left unset is skipped.
    public class PlayerStatsRow : MonoBehaviour
    {
        public static readonly Color LocalColour = new Color(1f, 228f / 255f, 0f, 1f);
        public static readonly Color OtherColour = new Color(0f, 1f, 234f / 255f, 1f);

        public UiLabel rankLabel;
        public UiLabel nameLabel;
        public UiSprite classIcon;
        public UiLabel count1Label;
        public UiLabel count2Label;
        public UiLabel count3Label;
        public UiLabel scoreLabel;
        public UiLabel matchValue1Label;
        public UiLabel matchValue2Label;
        public UiLabel matchValue3Label;
        public UiLabel winRateLabel;
        public GameObject localMarker;
        // Null when nothing waits to be shown.
        [NonSerialized] public PlayerStatsRecord pending;

        public void SetRecord(PlayerStatsRecord record)
        {
            pending = record;
        }

        public void SetRecordFromUser(VersusUser user)
        {
            pending = FromVersusUser(user);
        }

        // A user without a versus entry shows a line of zeros.
        public static PlayerStatsRecord FromVersusUser(VersusUser user)
        {
            var record = new PlayerStatsRecord();
            record.showScore = true;
            record.isLocalPlayer = user.kind == VersusUser.LocalKind;
            VersusEntry stats = user.records != null && user.records.Length > 0 ? user.records[0] as VersusEntry : null;
            if (stats != null)
            {
                record.count1 = stats.StatA;
                record.count2 = stats.StatB;
                record.count3 = stats.StatC;
                record.score = stats.Score;
            }
            else
            {
                Debug.LogWarning("stats: " + user.displayName + " has no versus entry; a line of zeros");
            }
            record.name = user.displayName ?? "";
            record.classIcon = user.classIcon ?? "";
            return record;
        }

        // The whole percent of count 1 in the three, or the fixed text when all are 0.
        public static string WinRate(int count1, int count2, int count3)
        {
            long sum = (long)count1 + count2 + count3;
            if (sum == 0)
                return LobbyLayout.WinRateNone;
            return (100L * count1 / sum) + LobbyLayout.WinRateSuffix;
        }

        void Update()
        {
            if (pending != null)
                Fill(pending);
        }

        public void Fill(PlayerStatsRecord record)
        {
            SetText(rankLabel, record.rank.ToString());
            SetText(nameLabel, record.name);
            if (classIcon != null)
                classIcon.spriteName = record.classIcon;
            SetText(count1Label, record.count1.ToString());
            SetText(count2Label, record.count2.ToString());
            SetText(count3Label, record.count3.ToString());
            SetText(matchValue1Label, record.matchValue1.ToString());
            SetText(matchValue2Label, record.matchValue2.ToString());
            SetText(matchValue3Label, record.matchValue3.ToString());
            SetText(scoreLabel, record.showScore ? record.score.ToString() : "");
            SetText(winRateLabel, WinRate(record.count1, record.count2, record.count3));
            Color tint = record.isLocalPlayer ? LocalColour : OtherColour;
            foreach (UiLabel label in new[] { rankLabel, nameLabel, count1Label, count2Label, count3Label, scoreLabel,
                                              matchValue1Label, matchValue2Label, matchValue3Label })
                if (label != null)
                    label.color = tint;
            if (localMarker != null)
                localMarker.SetActive(record.isLocalPlayer);
            pending = null;
        }

        static void SetText(UiLabel label, string text)
        {
            if (label != null)
                label.text = text;
        }
    }
}
