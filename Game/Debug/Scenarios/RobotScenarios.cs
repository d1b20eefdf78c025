using System.Collections;
using System.Collections.Generic;
using System.Text.RegularExpressions;
using TarneEngine;

namespace TarneGame
{
    // Three robots from the launcher level against the loopback server's robot port: numbered
    // 100 to 102, each logs in on its own connection (the server counts three more robots), finds
    // its way into a room (one of its own or a listed one, asking afresh when a request leads
    // nowhere) and plays within 120 s of game time, its poses five times a second. Then the server
    // moves robot 100 into field scene 33, whose tagged spawn points the robot sets up from the
    // spawn table, and asks it for area 0's enemies: its spawn point reports them.
    [Scenario("Robots3")]
    public sealed class Robots3Scenario : Scenario
    {
        const byte FieldScene = 33;
        // A robot whose group has no room to join makes one only when its random make timer comes
        // due before its join timer, about one try in three, each try some 4-6 s: 40 s left a
        // robot without a room about one run in fifteen.
        const float PlayingSeconds = 120f;

        static int Robots()
        {
            Match counted = Regex.Match(ServerControl.Send("stats"), @"robots=(\d+)");
            return counted.Success ? int.Parse(counted.Groups[1].Value) : -1;
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => Application.loadedLevelName == GameLiterals.Levels.Launch, 5, "the Launch level");
            Application.LoadLevel("RobotLauncher");
            yield return driver.WaitFor(() => RobotLauncher.Instance != null, 5, "the launcher");
            foreach (KeyValuePair<byte, Dictionary<string, byte>> scene in RobotNavigator.SpawnNames)
                foreach (string name in scene.Value.Keys)
                {
                    GameObject point = GameObject.Find(name);
                    driver.Check(point != null && point.tag == TagNames.enemySpawn && point.GetComponent<EnemySpawnPointScript>() != null,
                                 "scene " + scene.Key + "'s spawn point " + name + " tagged in the launcher level");
                }
            int before = Robots();
            driver.Check(before >= 0, "the server's robot count");
            RobotLauncher launcher = RobotLauncher.Instance;
            // The input script types the fields and taps Spawn.
            yield return driver.WaitFor(() => launcher.Spawned, 15, "the fields typed and Spawn tapped");
            driver.Check(launcher.FirstNumberText == "100" && launcher.CountText == "3" && launcher.Robots.Count == 3,
                         "the fields at " + launcher.FirstNumberText + " and " + launcher.CountText + ", " + launcher.Robots.Count + " robots made");
            for (int i = 0; i < 3; ++i)
                driver.Check(launcher.Robots[i].RobotNumber == 100 + i && launcher.Robots[i].name == RobotLauncher.NamePrefix + (100 + i),
                             "robot " + i + " numbered " + launcher.Robots[i].RobotNumber);
            float start = Time.time;
            yield return driver.WaitFor(() => launcher.Robots.TrueForAll(r => r.Driver.loggedIn && !(r.State is RobotLoginState)), PlayingSeconds,
                                        "each robot logged in and past its login state");
            yield return driver.WaitFor(() => Robots() == before + 3, 5, "the server's three robots");
            yield return driver.WaitFor(() => launcher.Robots.TrueForAll(r => r.State is RobotPlayingState && r.PosesSent >= 10),
                                        PlayingSeconds - (Time.time - start), "each robot playing, ten poses each");
            TarneEngine.Debug.Log("Robots3: 3 playing after " + (Time.time - start) + " s");

            RobotUser first = launcher.Robots[0];
            RobotNavigator navigator = first.Navigator;
            string robot = RobotCreateState.NamePrefix + first.RobotNumber;
            // 31: room 1, the scene in its second byte, play mode 0.
            LobbyStage.Control(driver, "send " + robot + " 31 0001002100000000");
            yield return driver.WaitFor(() => navigator.Scene == FieldScene && navigator.SpawnPoints.Count == 4, 10, "robot 100 in scene 33 with its four spawn points");
            driver.Check(navigator.Zone == 1 && navigator.AreaKeys.Contains(0), "a field scene, area 0 seen");
            foreach (KeyValuePair<string, byte> name in RobotNavigator.SpawnNames[FieldScene])
            {
                EnemySpawnPointScript point = navigator.SpawnPoints[name.Value];
                driver.Check(point.name == name.Key && point.groupId == name.Value && point.entries.Count > 0,
                             "area " + name.Value + ": " + point.name + " with " + point.entries.Count + " of the spawn table's entries");
            }
            int reported = navigator.StatesReported;
            LobbyStage.Control(driver, "send " + robot + " 139 0000");
            yield return driver.WaitFor(() => navigator.StatesReported > reported, 10, "robot 100 reporting area 0's enemies");
            foreach (RobotUser each in launcher.Robots)
                each.Disconnect();
        }
    }
}
