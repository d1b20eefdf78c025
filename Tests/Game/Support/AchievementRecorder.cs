using System;
using System.Collections.Generic;

namespace TarneGame.Tests
{
    // Stands in for the achievements of the given ids for the length of a body and records each
    // request that reaches them as "id action amount subject", in order.
    public static class AchievementRecorder
    {
        sealed class Recording : Achievement
        {
            readonly List<string> m_Lines;

            public Recording(int id, List<string> lines)
                : base(id, "", "", 0, new List<int>(), new List<int>(), new List<int>(), true)
            {
                m_Lines = lines;
            }

            void Add(int action, int amount, int subject)
            {
                m_Lines.Add(Id + " " + action + " " + amount + " " + subject);
            }

            public override void OnBegin() { Add(AchievementProgress.kBegin, 0, 0); }
            public override void OnEnd() { Add(AchievementProgress.kEnd, 0, 0); }
            public override void ApplyAmount(int amount, int subject) { Add(AchievementProgress.kApply, amount, subject); }
        }

        public static List<string> Run(Action body, params int[] ids)
        {
            var lines = new List<string>();
            List<Achievement> achievements = AchievementManager.Instance.Achievements;
            var kept = new Dictionary<int, Achievement>();
            foreach (int id in ids)
            {
                while (achievements.Count <= id)
                    achievements.Add(null);
                kept[id] = achievements[id];
                achievements[id] = new Recording(id, lines);
            }
            try
            {
                body();
            }
            finally
            {
                foreach (KeyValuePair<int, Achievement> pair in kept)
                    achievements[pair.Key] = pair.Value;
            }
            return lines;
        }
    }
}
