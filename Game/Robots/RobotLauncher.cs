using System.Collections.Generic;
using System.Globalization;
using TarneEngine;

namespace TarneGame
{
    // The load test's screen: the first robot number and the count, and a button that makes that
    // many robots, each a session of its own, numbered from the first.
    public class RobotLauncher : MonoBehaviour
    {
        public const string PrefabPath = "Robots/Robot";
        public const string NamePrefix = "Robot_";
        public const int MaxCount = 200;
        const int kFieldLength = 5;
        const int kEnglish = 10;

        public static RobotLauncher Instance;

        public string FirstNumberText = "1";
        public string CountText = "10";
        public readonly List<RobotUser> Robots = new List<RobotUser>();
        public bool Spawned;

        void Awake()
        {
            Instance = this;
            LocalizationManager.Instance.LoadLanguage(StartupLoader.LanguageFor((SystemLanguage)kEnglish));
        }

        const int kLastStartupTable = 59;

        // The data the robots need: the spawn table, which each level asks for itself, and, when
        // the game's start-up has not loaded them yet, the tables and the configuration as it does.
        void Start()
        {
            RecordTableStore store = RecordTableStore.Instance;
            bool bootstrap = !PlayerProfile.StaticDataLoaded;
            try
            {
                store.EnsureLoaded();
                store.MarkSlotUsed(LevelContext.kSpawnTable);
                if (bootstrap)
                {
                    store.MarkSlotRangeUsed(0, kLastStartupTable);
                    store.MarkSlotRangeUsed(73, 74);
                }
                store.ResetHeader(true, 1);
                store.Step();
            }
            catch (RecordReadException e)
            {
                Debug.LogError("robot launcher: the record tables did not load: " + e.Message);
                return;
            }
            if (bootstrap)
                PlayerProfile.LoadStaticData();
        }

        void OnDestroy()
        {
            if (Instance == this)
                Instance = null;
        }

        void OnGUI()
        {
            GUI.Label(new Rect(10, 10, 120, 20), "First robot");
            FirstNumberText = GUI.TextField(new Rect(120, 10, 44, 20), FirstNumberText, kFieldLength);
            GUI.Label(new Rect(10, 50, 120, 20), "Robots");
            CountText = GUI.TextField(new Rect(120, 50, 44, 20), CountText, kFieldLength);
            if (GUI.Button(new Rect(10, 100, 110, 100), "Spawn"))
                Press();
        }

        // Once only; a press whose fields do not make robots leaves the button for another try.
        public void Press()
        {
            if (!Spawned)
                Spawned = Spawn();
        }

        // A first number and a count of 1 to 200, or nothing made (logged).
        public bool Spawn()
        {
            int first, count;
            if (!int.TryParse(FirstNumberText, NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out first)
                || !int.TryParse(CountText, NumberStyles.None, CultureInfo.InvariantCulture, out count))
            {
                Debug.LogError("robot launcher: \"" + FirstNumberText + "\" and \"" + CountText + "\" are not whole numbers; no robot made");
                return false;
            }
            if (count < 1 || count > MaxCount || (long)first + count - 1 > int.MaxValue)
            {
                Debug.LogError("robot launcher: " + count + " robots from " + first + " is outside 1 to " + MaxCount + "; no robot made");
                return false;
            }
            var prefab = Resources.Load(PrefabPath) as GameObject;
            for (int i = 0; i < count; ++i)
            {
                GameObject body = prefab != null ? (GameObject)Instantiate(prefab) : new GameObject();
                body.name = NamePrefix + (first + i).ToString(CultureInfo.InvariantCulture);
                RobotUser robot = body.AddComponent<RobotUser>();
                robot.RobotNumber = first + i;
                Robots.Add(robot);
            }
            Debug.Log("robot launcher: " + count + " robots from " + first);
            return true;
        }
    }
}
