using System.Collections;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Every level of the build settings loaded in turn: none logs a missing script, a component or
    // object that does not load or an "Unable to find" line. (Other errors belong to their levels'
    // own scenarios: a test level is loaded here outside the flow that gives it its kind.) The
    // portal table's rows are the levels' portal zones.
    [Scenario("LevelsClean")]
    public sealed class LevelsCleanScenario : Scenario
    {
        static readonly string[] Faults = {
            "script on this Behaviour is missing", "missing script", "Unable to find", "could not be loaded", "could not be instantiated",
            "could not be found", "does not reference component", "Could not produce class",
        };

        readonly List<string> m_Faults = new List<string>();
        string m_Level = "";

        // A portal zone as its level holds it.
        struct Zone
        {
            public string level;
            public Vector3 position;
            public string targetLevel;
            public int targetNumber;
        }

        readonly List<Zone> m_Zones = new List<Zone>();
        readonly List<string> m_LevelNames = new List<string>();

        void OnLog(string text, string stack, LogType type)
        {
            bool fault = false;
            foreach (string piece in Faults)
                fault = fault || text.Contains(piece);
            if (fault)
                m_Faults.Add(m_Level + ": " + text);
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => LaunchController.savesReady, 9, "the launch's save check");
            // The playable levels make the hero of the character in play.
            GameApp.Instance.playerData.record.ResetForNewGame();
            Application.RegisterLogCallback(OnLog);
            int count = Application.levelCount;
            for (int level = 0; level < count; ++level)
            {
                int index = level;
                m_Level = "level " + index;
                Application.LoadLevel(index);
                yield return driver.WaitFor(() => Application.loadedLevel == index, 10, "level " + index);
                m_Level += " " + Application.loadedLevelName;
                m_LevelNames.Add(Application.loadedLevelName);
                foreach (ScenePortalZone zone in (ScenePortalZone[])Object.FindObjectsOfType(typeof(ScenePortalZone)))
                    m_Zones.Add(new Zone { level = Application.loadedLevelName, position = zone.transform.position,
                                           targetLevel = zone.TargetLevelName, targetNumber = zone.TargetSceneNumber });
                for (int frame = 0; frame < 3; ++frame)
                    yield return null;
                FlowLog.Write("levels: " + m_Level + " loaded");
            }
            Application.RegisterLogCallback(null);
            driver.Check(count >= 6, "the build settings' levels: " + count);
            driver.Check(m_Faults.Count == 0, m_Faults.Count + " faults: " + string.Join(" | ", m_Faults.ToArray()));
            List<string> portals = UnresolvedPortals();
            driver.Check(portals.Count == 0, "the portal table: " + string.Join(" | ", portals.ToArray()));
        }

        // Each portal row (group, target, position) is a portal zone of a level of that area, standing
        // at that position, whose target number is the row's and whose target level is a level of the
        // build settings and the level table.
        List<string> UnresolvedPortals()
        {
            var faults = new List<string>();
            int rows = 0;
            foreach (KeyValuePair<byte, List<InstancePortalConfig>> group in GameConfig.Instance.portals)
                foreach (InstancePortalConfig row in group.Value)
                {
                    ++rows;
                    string what = "group " + group.Key + " target " + row.value1 + " at " + row.position;
                    bool found = false;
                    foreach (Zone zone in m_Zones)
                    {
                        LevelConfig level;
                        if (!GameConfig.Instance.levels.TryGetValue(zone.level, out level) || level.areaId != group.Key ||
                            (zone.position - row.position).magnitude > 0.5f || zone.targetNumber != row.value1)
                            continue;
                        found = true;
                        if (!m_LevelNames.Contains(zone.targetLevel) || !GameConfig.Instance.levels.ContainsKey(zone.targetLevel))
                            faults.Add(what + ": its zone in " + zone.level + " leads to " + zone.targetLevel + ", no level");
                    }
                    if (!found)
                        faults.Add(what + ": no portal zone of that area stands there with that target");
                }
            if (rows == 0)
                faults.Add("no portal rows");
            FlowLog.Write("levels: " + rows + " portal rows, " + m_Zones.Count + " portal zones");
            return faults;
        }
    }
}
