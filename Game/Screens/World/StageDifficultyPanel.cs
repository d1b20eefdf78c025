using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // The launch panel of a map stage with its six difficulties; the player's level picks the
    // checkbox checked at start. Online the launch goes to the server, whose answer starts it. As a
    // choice of the level action dialog it launches the stage the dialog was opened for.
    public class StageDifficultyPanel : MonoBehaviour, ILevelAction
    {
        public UiCheckbox[] difficultyToggles = new UiCheckbox[0];
        public int difficulty;
        public bool enabledFlag = true;
        public int mode = 2;

        public int Difficulty { set { difficulty = value; } }

        // 1 for levels 1-10, 2 for 11-16, 3 for 17-22, 4 otherwise (0 and below too).
        public static int TierOf(int level)
        {
            if (level >= 1 && level <= 10)
                return 1;
            if (level >= 11 && level <= 16)
                return 2;
            if (level >= 17 && level <= 22)
                return 3;
            return 4;
        }

        void Start()
        {
            int tier = TierOf(GameApp.Instance.playerData.record.Level);
            if (tier - 1 < difficultyToggles.Length && difficultyToggles[tier - 1] != null)
                difficultyToggles[tier - 1].SetChecked(true);
        }

        void OnDifficulty1(bool isChecked) { Pick(isChecked, 1); }
        void OnDifficulty2(bool isChecked) { Pick(isChecked, 2); }
        void OnDifficulty3(bool isChecked) { Pick(isChecked, 3); }
        void OnDifficulty4(bool isChecked) { Pick(isChecked, 4); }
        void OnDifficulty5(bool isChecked) { Pick(isChecked, 5); }
        void OnDifficulty6(bool isChecked) { Pick(isChecked, 6); }

        void OnEmptyHandler()
        {
        }

        void Pick(bool isChecked, int value)
        {
            if (isChecked)
                difficulty = value;
        }

        public virtual void Launch(byte stage)
        {
            FlowLog.Write("level action: stage " + stage + " in mode " + mode + " at difficulty " + difficulty);
            LaunchStage(mode, stage, difficulty);
        }

        public void Apply(byte levelNumber)
        {
            Launch(levelNumber);
        }

        // Shared by the fixed-mode button: online modes ask the server, the rest start here.
        public static void LaunchStage(int stageMode, byte stage, int stageDifficulty)
        {
            GameApp app = GameApp.Instance;
            bool netMode = stageMode == 2 || stageMode == 3;
            if (netMode && app.netSession.IsOnline() && app.netClient != null)
            {
                Player player = app.worldState != null ? app.worldState.LocalPlayer : null;
                FlowLog.Write("level action: asking the server for stage " + stage + " in mode " + stageMode + ", the session's stage mode " + app.netSession.StageMode);
                app.netClient.Send(new SceneStatusRequest(player != null ? player.playerId : 0, 1, (byte)stageMode, (byte)app.netSession.StageMode, stage, (short)stageDifficulty));
                return;
            }
            MapProgressTracker.Instance.SetAndShow(stageMode, stage, stageDifficulty);
        }
    }
}
