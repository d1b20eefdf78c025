using TarneEngine;

namespace TarneGame
{
    // Which battle-map stage the player is about to play, in which mode and at which difficulty;
    // it starts the stage through the exit transition and loads its level when the screen is black.
    // It also tells the game whether a level is a map level.
    public class MapProgressTracker : ITransitionListener
    {
        const string kLog = "map: ";

        static MapProgressTracker sInstance;

        public int stage = 1;
        public int difficulty;
        public int mode;
        // The last difficulty set, for the start's log line.
        public static int LastDifficulty;
        // The place an accepted map invitation moves the room to; invitedLevel is -1 until one.
        public int invitedArea;
        public int invitedLevel = -1;
        public int invitedPosition;
        bool mInvitedMove;

        public static MapProgressTracker Instance
        {
            get
            {
                if (sInstance == null)
                    sInstance = new MapProgressTracker();
                return sInstance;
            }
        }

        public int Stage { get { return stage; } }

        public void Set(int stageMode, int stageNumber, int stageDifficulty)
        {
            mode = stageMode;
            stage = stageNumber;
            difficulty = stageDifficulty;
            LastDifficulty = stageDifficulty;
        }

        public void Reinit(int stageMode)
        {
            Set(stageMode, stage, difficulty);
        }

        public void SetModeAndStage(int stageMode, int stageNumber)
        {
            Set(stageMode, stageNumber, difficulty);
        }

        public bool SetAndShow(int stageMode, int stageNumber, int stageDifficulty)
        {
            Set(stageMode, stageNumber, stageDifficulty);
            return TryShowLaunchPanel();
        }

        public bool ReinitAndShow(int stageMode)
        {
            Reinit(stageMode);
            return TryShowLaunchPanel();
        }

        public bool SetModeAndStageAndShow(int stageMode, int stageNumber)
        {
            SetModeAndStage(stageMode, stageNumber);
            return TryShowLaunchPanel();
        }

        // The stage comes from the server too: one that is no level, or that no level has as its
        // map stage, starts nothing (the screen would go black with no level to load behind it).
        public bool TryShowLaunchPanel()
        {
            if (FindLevel(stage) == null || FindLevelNumberForStage(stage) < 0)
            {
                Debug.LogWarning(kLog + "no level for stage " + stage);
                return false;
            }
            PanelSwitcher.Instance.ShowWithData(PanelSwitcher.ExitPanel, this);
            return true;
        }

        // An accepted map invitation: the room moves to the place; the wave manager starts its
        // battle there. A level without a configuration moves nobody.
        public void Start(int area, int level, int position)
        {
            invitedArea = area;
            invitedLevel = level;
            invitedPosition = position;
            BattleWaveManager.InvitedPosition = position;
            WorldState world = GameApp.Instance.GetWorldState();
            if (world == null || world.GetLevelConfig(level) == null)
                return;
            mInvitedMove = true;
            PanelSwitcher.Instance.ShowWithData(PanelSwitcher.ExitPanel, this);
        }

        public void OnTransitionDone(bool entered)
        {
            PanelSwitcher switcher = PanelSwitcher.Instance;
            switcher.ClearData();
            if (mInvitedMove)
            {
                mInvitedMove = false;
                MoveToInvitedLevel(switcher);
                return;
            }
            GameApp app = GameApp.Instance;
            app.netSession.StageMode = mode;
            if (app.levelContext != null)
                app.levelContext.SetupUnits();
            int number = FindLevelNumberForStage(stage);
            Debug.Log(kLog + "stage " + stage);
            Debug.Log(kLog + "level " + number);
            Debug.Log(kLog + "difficulty " + LastDifficulty);
            LevelConfig level = number >= 0 ? FindLevel(number) : null;
            if (level == null)
            {
                // Nothing to load: the scene stays and fades back in.
                Debug.LogWarning(kLog + "no level has stage " + stage);
                switcher.ShowEntry();
                return;
            }
            FlowLog.Write("map: stage " + stage + " in " + level.sceneName);
            PanelSwitcher.EnterNextLevel();
            Application.LoadLevel(level.sceneName);
        }

        // A place in the level the player is in needs no load: the screen fades back in.
        void MoveToInvitedLevel(PanelSwitcher switcher)
        {
            WorldState world = GameApp.Instance.GetWorldState();
            LevelConfig level = world != null ? world.ListFlaggedLevels((byte)invitedLevel) : null;
            if (level == null || world.LevelId == invitedLevel)
            {
                FlowLog.Write("map: the invited place, " + invitedPosition + ", is in this level");
                switcher.ShowEntry();
                return;
            }
            FlowLog.Write("map: invited to level " + invitedLevel + " in " + level.sceneName);
            PanelSwitcher.EnterNextLevel();
            Application.LoadLevel(level.sceneName);
        }

        // The first level in the table's order whose map stage it is; -1 for none.
        public static int FindLevelNumberForStage(int stageNumber)
        {
            foreach (LevelConfig level in GameConfig.Instance.levels.Values)
                if (level.mapStage == stageNumber)
                    return level.levelId;
            return -1;
        }

        public static bool IsMapLevel(int levelNumber)
        {
            foreach (LevelConfig level in GameConfig.Instance.levels.Values)
                if (level.levelId == levelNumber && level.mapStage != 0)
                    return true;
            return false;
        }

        public static bool IsCurrentLevelMapLevel()
        {
            WorldState world = GameApp.Instance.worldState;
            return world != null && IsMapLevel(world.levelId);
        }

        static LevelConfig FindLevel(int number)
        {
            WorldState world = GameApp.Instance.worldState;
            return world != null && number >= 0 && number <= byte.MaxValue ? world.ListFlaggedLevels((byte)number) : null;
        }
    }
}
