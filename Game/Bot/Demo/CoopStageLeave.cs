using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The wave-stage leg's leave (setting demo.coop.stage): in a co-op room played on a map stage
    // whose waves run online, once the first wave is under way the hero taps the online HUD's
    // Leave and answers its question's yes, which on a map stage begins the next wave rather than
    // leaving: the leg waits for the next wave's number and fails when it does not come.
    public static class CoopStageLeave
    {
        public const float TimeoutSeconds = 90f;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoCoopStage, "0") == "1"; }
        }

        public static IEnumerator Play(System.Action<string> failed)
        {
            float since = Time.realtimeSinceStartup;
            BattleWaveManager waves;
            // Under way: past its countdown, which a yes would only cut short, its first enemy is
            // asked of the server or in the field, so that the yes leaves a wave being fought.
            while ((waves = BattleWaveManager.Instance) == null || (waves.PendingCount == 0 && waves.waveEnemies.Count == 0))
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    failed("no wave of " + Application.loadedLevelName + " under way");
                    yield break;
                }
                yield return null;
            }
            if (!MapProgressTracker.IsCurrentLevelMapLevel())
            {
                failed(Application.loadedLevelName + " is no map stage");
                yield break;
            }
            int wave = waves.waveNumber;
            FlowLog.Write("co-op: wave " + wave + " of map stage " + Application.loadedLevelName + " under way, the HUD's Leave tapped");
            IEnumerator leave = OnlineTaps.LeaveRoom();
            while (leave.MoveNext())
                yield return leave.Current;
            since = Time.realtimeSinceStartup;
            while (waves.waveNumber == wave && !waves.battleOver)
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    failed("the leave question's yes began no next wave in " + Application.loadedLevelName);
                    yield break;
                }
                yield return null;
            }
            if (waves.battleOver)
            {
                failed("the battle ended instead of its next wave beginning");
                yield break;
            }
            FlowLog.Write("co-op: the leave question's yes began wave " + waves.waveNumber + " of " + Application.loadedLevelName + ", still in the room "
                          + GameFlags.Instance.roomId);
        }
    }
}
