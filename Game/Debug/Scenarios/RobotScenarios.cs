using System.Collections;
using System.Text.RegularExpressions;
using TarneEngine;

namespace TarneGame
{
    // Three robots from the launcher level against the loopback server's robot port: numbered
    // 100 to 102, each logs in on its own connection (the server counts three more robots) and
    // reaches its room state by the answer's event; a robot whose room timer made its room plays
    // it and sends its poses five times a second. A robot that looked for a room instead plays
    // only where a started room was listed and its die chose it, so the joiners are not awaited.
    [Scenario("Robots3")]
    public sealed class Robots3Scenario : Scenario
    {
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
            int before = Robots();
            driver.Check(before >= 0, "the server's robot count");
            RobotLauncher launcher = RobotLauncher.Instance;
            launcher.FirstNumberText = "100";
            launcher.CountText = "3";
            launcher.Press();
            driver.Check(launcher.Spawned && launcher.Robots.Count == 3, "three robots made");
            for (int i = 0; i < 3; ++i)
                driver.Check(launcher.Robots[i].RobotNumber == 100 + i && launcher.Robots[i].name == RobotLauncher.NamePrefix + (100 + i),
                             "robot " + i + " numbered " + launcher.Robots[i].RobotNumber);
            float start = Time.time;
            yield return driver.WaitFor(() => launcher.Robots.TrueForAll(r => r.Driver.loggedIn && !(r.State is RobotLoginState)), 40,
                                        "each robot logged in and past its login state");
            yield return driver.WaitFor(() => Robots() == before + 3, 5, "the server's three robots");
            yield return driver.WaitFor(() => launcher.Robots.TrueForAll(r => r.Room.CurrentStep == 2 || r.State is RobotPlayingState), 40 - (Time.time - start),
                                        "each robot's room request");
            yield return driver.WaitFor(() => launcher.Robots.TrueForAll(r => !r.Room.MakesRoom || (r.State is RobotPlayingState && r.PosesSent >= 10)),
                                        40 - (Time.time - start), "the room makers playing, ten poses each");
            int playing = launcher.Robots.FindAll(r => r.State is RobotPlayingState).Count;
            TarneEngine.Debug.Log("Robots3: " + playing + " of 3 playing after " + (Time.time - start) + " s");
            foreach (RobotUser robot in launcher.Robots)
                robot.Disconnect();
        }
    }
}
