using System;
using System.Collections.Generic;
using System.IO;
using TarneEngine;
using TarneKits;

namespace TarneGame
{
    // The one shared request: callers fill it and hand it to AchievementManager.AddProgress at once.
    public class AchievementProgress
    {
        public const int kBegin = 0;
        public const int kEnd = 1;
        public const int kReset = 2;
        public const int kApply = 3;
        public const int kReport = 4;

        static readonly AchievementProgress s_Instance = new AchievementProgress();

        public int achievementId;
        // 0: no particular subject.
        public int subject;
        public int amount;
        public int action;

        public static AchievementProgress Create(int id, int action)
        {
            s_Instance.AchievementId = id;
            s_Instance.Action = action;
            s_Instance.amount = 0;
            s_Instance.subject = 0;
            return s_Instance;
        }

        public static AchievementProgress CreateDefault(int id)
        {
            return Create(id, kApply);
        }

        public int AchievementId { get { return achievementId; } set { achievementId = value; } }
        public int Action { get { return action; } set { action = value; } }
        public int Amount { get { return amount; } }
        public int Subject { get { return subject; } }

        public AchievementProgress SetAmount(int amount)
        {
            return SetAmount(amount, 0);
        }

        public AchievementProgress SetAmount(int amount, int subject)
        {
            this.amount = amount;
            this.subject = subject;
            return this;
        }
    }

    // The member names of the rows of table 49, for the completion line; a reserved row has none.
    public enum AchievementId
    {
        BigSpender = 0,
        Student = 1,
        SecondThoughts = 2,
        Lifeline = 3,
        BackOnYourFeet = 4,
        Matador = 5,
        LuckyStreak = 6,
        WellTrained = 7,
        NewBlood = 8,
        SecondWind = 9,
        Trapper = 10,
        QuickHands = 11,
        MarkedForDefeat = 12,
        Centurion = 13,
        WarningShots = 14,
        SnareMaster = 15,
        Apothecary = 16,
        FullHouse = 17,
        GoodCompany = 18,
        HelpingHand = 19,
        TriggerHappy = 20,
        Skewer = 23,
        JustInTime = 24,
        Skilled = 25,
        Medic = 26,
        Spotter = 27,
        LastStand = 28,
        Firestorm = 29,
        SwiftJustice = 30,
        Precision = 33,
        LongShot = 34,
        CrowdControl = 35,
        HuntersMark = 37,
        Unbroken = 38,
        Revived = 39,
        BossFight = 40,
        Seasoned = 41,
        ScrapMetal = 42,
    }

    // One row of table 49. Positions pair targets[i] with keys[i]; key 0 matches any subject.
    public abstract class Achievement
    {
        const string kLog = "achievements: ";
        const string kIdentifierPrefix = "tarne.achievement.";
        const string kShortNumberPrefix = "0";

        protected readonly string name;
        protected readonly string description;
        protected readonly List<int> extraValues;
        protected readonly List<int> targets;
        protected readonly List<int> keys;
        protected readonly byte group;
        protected readonly bool enabled;
        protected readonly int id;
        protected bool completed;

        protected Achievement(int id, string name, string description, byte group, List<int> extraValues, List<int> targets,
            List<int> keys, bool enabled)
        {
            this.id = id;
            this.name = name;
            this.description = description;
            this.group = group;
            this.extraValues = extraValues;
            this.targets = targets;
            this.keys = keys;
            this.enabled = enabled;
        }

        public string Name { get { return name; } }
        public string Description { get { return description; } }
        public byte Group { get { return group; } }
        public bool Completed { get { return completed; } }
        public bool Enabled { get { return enabled; } }
        public int Id { get { return id; } }

        // The list of "1|2|-3"; an empty cell or one that is not a number throws FormatException.
        public static List<int> ParseIntList(string text)
        {
            var list = new List<int>();
            foreach (string part in (text ?? "").Split('|'))
                list.Add(int.Parse(part, System.Globalization.NumberStyles.AllowLeadingSign, System.Globalization.CultureInfo.InvariantCulture));
            return list;
        }

        public virtual float GetPercent() { return completed ? 100f : 0f; }
        public virtual void OnReset() { }
        public virtual void OnEnd() { }
        public virtual void OnBegin() { }
        public virtual void ReadProgress(BinaryReader reader) { }
        public virtual void WriteProgress(BinaryWriter writer) { }
        public virtual void ApplyAmount(int amount, int subject) { }

        protected bool Matches(int position, int subject)
        {
            return keys[position] == 0 || keys[position] == subject;
        }

        public void HandleRequest(AchievementProgress request)
        {
            if (!enabled || request.AchievementId != id)
                return;
            switch (request.Action)
            {
                case AchievementProgress.kBegin: OnBegin(); break;
                case AchievementProgress.kEnd: OnEnd(); break;
                case AchievementProgress.kReset: OnReset(); break;
                case AchievementProgress.kApply: ApplyAmount(request.Amount, request.Subject); break;
                case AchievementProgress.kReport: ReportToGameCenter(); break;
            }
        }

        // Every qualifying call completes again; the line is written once, when the flag changes,
        // or a counter past its target would log each kill or shot.
        public void Complete()
        {
            if (completed)
                return;
            completed = true;
            Debug.Log(kLog + "completed " + (AchievementId)id);
        }

        // Ids are reported from 1, numbers below 10 with the short-number prefix.
        public string GameCenterIdentifier
        {
            get
            {
                int n = id + 1;
                return kIdentifierPrefix + (n < 10 ? kShortNumberPrefix + n : n.ToString());
            }
        }

        public void ReportToGameCenter()
        {
            if (GameCenterBinding.isPlayerAuthenticated())
                GameCenterBinding.reportAchievement(GameCenterIdentifier, GetPercent());
            else
                GameCenterBinding.authenticateLocalPlayer();
        }

        public void WriteState(BinaryWriter writer)
        {
            writer.Write(completed);
            WriteProgress(writer);
        }

        public void ReadState(BinaryReader reader)
        {
            completed = reader.ReadBoolean();
            ReadProgress(reader);
        }

        // Every position's counter has reached its target.
        protected bool AllReached(List<int> counters)
        {
            for (int i = 0; i < targets.Count; ++i)
            {
                if (counters[i] < targets[i])
                    return false;
            }
            return true;
        }

        protected void AddToMatching(List<int> counters, int amount, int subject)
        {
            for (int i = 0; i < targets.Count; ++i)
            {
                if (Matches(i, subject))
                    counters[i] += amount;
            }
        }

        protected static List<int> Zeros(int n)
        {
            var list = new List<int>(n);
            for (int i = 0; i < n; ++i)
                list.Add(0);
            return list;
        }
    }

    public class OneShotAchievement : Achievement
    {
        public OneShotAchievement(int id, string name, string description, byte group, List<int> extra, List<int> targets, List<int> keys, bool enabled)
            : base(id, name, description, group, extra, targets, keys, enabled)
        {
        }

        public override void ApplyAmount(int amount, int subject)
        {
            Complete();
        }
    }

    // Completes when one amount reaches every target and every position matches the subject.
    public class ThresholdAchievement : Achievement
    {
        public ThresholdAchievement(int id, string name, string description, byte group, List<int> extra, List<int> targets, List<int> keys, bool enabled)
            : base(id, name, description, group, extra, targets, keys, enabled)
        {
        }

        public override void ApplyAmount(int amount, int subject)
        {
            Debug.Log("achievements: " + id + " threshold amount " + amount);
            for (int i = 0; i < targets.Count; ++i)
            {
                if (!Matches(i, subject) || amount < targets[i])
                    return;
            }
            Complete();
        }
    }

    // Counts up per position and keeps counting after completion; the counters are saved.
    public class CumulativeAchievement : Achievement
    {
        public List<int> counters;

        public CumulativeAchievement(int id, string name, string description, byte group, List<int> extra, List<int> targets, List<int> keys, bool enabled)
            : base(id, name, description, group, extra, targets, keys, enabled)
        {
            counters = Zeros(targets.Count);
        }

        public override void ApplyAmount(int amount, int subject)
        {
            AddToMatching(counters, amount, subject);
            if (AllReached(counters))
                Complete();
        }

        public override float GetPercent()
        {
            if (completed)
                return 100f;
            int n = targets.Count;
            if (n == 0)
                return 0f;
            float sum = 0f;
            for (int i = 0; i < n; ++i)
            {
                if (targets[i] != 0)
                    sum += Math.Min(counters[i] * 100f / targets[i], 100f);
            }
            return sum / n;
        }

        public override void WriteProgress(BinaryWriter writer)
        {
            writer.Write(counters.Count);
            foreach (int counter in counters)
                writer.Write(counter);
        }

        // More counters than this achievement has fail before any is applied.
        public override void ReadProgress(BinaryReader reader)
        {
            int m = SaveStream.ReadCount(reader, 4, counters.Count, "achievement " + id + " counters");
            for (int i = 0; i < m; ++i)
                counters[i] = reader.ReadInt32();
        }
    }

    // Counts only between a begin and an end; nothing of a session is saved.
    public class SessionAchievement : Achievement
    {
        public List<int> counters;
        public bool active;

        public SessionAchievement(int id, string name, string description, byte group, List<int> extra, List<int> targets, List<int> keys, bool enabled)
            : base(id, name, description, group, extra, targets, keys, enabled)
        {
            counters = Zeros(targets.Count);
        }

        public override void OnBegin()
        {
            if (active)
                return;
            active = true;
            Clear();
        }

        public override void ApplyAmount(int amount, int subject)
        {
            if (!active)
                return;
            AddToMatching(counters, amount, subject);
            CheckComplete();
        }

        public override void OnEnd()
        {
            if (!active)
                return;
            active = false;
            CheckComplete();
        }

        public override void OnReset()
        {
            active = false;
            Clear();
        }

        void Clear()
        {
            for (int i = 0; i < counters.Count; ++i)
                counters[i] = 0;
        }

        public void CheckComplete()
        {
            if (AllReached(counters))
                Complete();
        }
    }

    // The achievements of table 49 by row: the list index is the id, a row that gives no object
    // keeps its place empty.
    public class AchievementManager
    {
        public const int kTable = 49;
        const string kLog = "achievements: ";
        static AchievementManager s_Instance;

        readonly List<Achievement> achievements = new List<Achievement>();

        public static AchievementManager Instance
        {
            get
            {
                if (s_Instance == null)
                    s_Instance = new AchievementManager();
                return s_Instance;
            }
        }

        public List<Achievement> Achievements { get { return achievements; } }

        public void Add(Achievement achievement) { achievements.Add(achievement); }
        public void Clear() { achievements.Clear(); }

        // A row whose list cells do not parse, or whose keys are fewer than its targets, gives no
        // object, logged; the rows after it still load.
        public void LoadTable()
        {
            achievements.Clear();
            PackedRecordTable[] tables = RecordTableStore.Instance.tables;
            PackedRecordTable table = tables != null && kTable < tables.Length ? tables[kTable] : null;
            if (table == null)
            {
                Debug.LogError(kLog + "table " + kTable + " not loaded");
                return;
            }
            LocalizationManager texts = LocalizationManager.Instance;
            for (int r = 0; r < table.rowCount; ++r)
            {
                Achievement achievement = null;
                try
                {
                    achievement = CreateAchievement((byte)table.AccessInt(r, 6, 0, false), r,
                        texts.GetText(table.AccessString(r, 1, "", false)), texts.GetText(table.AccessString(r, 3, "", false)),
                        (byte)table.AccessInt(r, 4, 0, false), table.AccessString(r, 5, "", false), table.AccessString(r, 7, "", false),
                        table.AccessString(r, 8, "", false), table.AccessInt(r, 9, 0, false) == 1);
                }
                catch (Exception e)
                {
                    if (!(e is FormatException) && !(e is OverflowException))
                        throw;
                    Debug.LogError(kLog + "row " + r + " of table " + kTable + ": a list cell is not numbers, left out: " + e.Message);
                }
                achievements.Add(achievement);
            }
        }

        // Null for a kind outside 0-3. Keys fewer than targets would be read past their end: such
        // a row is disabled.
        public Achievement CreateAchievement(byte kind, int id, string name, string description, byte group, string extra, string targetText,
            string keyText, bool enabled)
        {
            List<int> extraValues = Achievement.ParseIntList(extra);
            List<int> targets = Achievement.ParseIntList(targetText);
            List<int> keys = Achievement.ParseIntList(keyText);
            if (targets.Count != keys.Count)
            {
                Debug.LogError(kLog + "achievement " + id + " has " + targets.Count + " targets and " + keys.Count + " keys");
                if (keys.Count < targets.Count)
                    enabled = false;
            }
            switch (kind)
            {
                case 0: return new OneShotAchievement(id, name, description, group, extraValues, targets, keys, enabled);
                case 1: return new ThresholdAchievement(id, name, description, group, extraValues, targets, keys, enabled);
                case 2: return new CumulativeAchievement(id, name, description, group, extraValues, targets, keys, enabled);
                case 3: return new SessionAchievement(id, name, description, group, extraValues, targets, keys, enabled);
            }
            return null;
        }

        public void AddProgress(AchievementProgress request)
        {
            int id = request.AchievementId;
            if (id < 0 || id >= achievements.Count || achievements[id] == null)
                return;
            achievements[id].HandleRequest(request);
        }

        // An amount for one subject, through the shared request.
        public static void AddProgress(int achievement, int amount, int subject)
        {
            Instance.AddProgress(AchievementProgress.CreateDefault(achievement).SetAmount(amount, subject));
        }

        public void ResetAll()
        {
            ForEachRequest(AchievementProgress.kReset);
        }

        public void ReportAll()
        {
            ForEachRequest(AchievementProgress.kReport);
        }

        void ForEachRequest(int action)
        {
            foreach (Achievement achievement in achievements)
            {
                if (achievement != null)
                    AddProgress(AchievementProgress.Create(achievement.Id, action));
            }
        }
    }

    // The achievements' saved state at the end of the profile: the count, then per list position
    // the completed flag and the kind's progress. An empty position is written as not completed
    // and read and dropped.
    public class AchievementSaveSection
    {
        public virtual void Write(BinaryWriter writer)
        {
            List<Achievement> list = AchievementManager.Instance.Achievements;
            writer.Write(list.Count);
            foreach (Achievement achievement in list)
            {
                if (achievement == null)
                    writer.Write(false);
                else
                    achievement.WriteState(writer);
            }
        }

        // More records than achievements fail before any is applied; a cut stream fails with the
        // records read so far applied.
        public virtual void Read(BinaryReader reader)
        {
            List<Achievement> list = AchievementManager.Instance.Achievements;
            int n = SaveStream.ReadCount(reader, 1, list.Count, "achievements");
            for (int i = 0; i < n; ++i)
            {
                if (list[i] == null)
                    reader.ReadBoolean();
                else
                    list[i].ReadState(reader);
            }
        }
    }

    // The same layout; neither save format uses it.
    public class AchievementSaveSectionB : AchievementSaveSection
    {
    }
}
