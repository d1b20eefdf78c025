using TarneEngine;

namespace TarneGame
{
    // The gate the player leaves the walkable world through for the stage the world map chose:
    // online the server is asked to move the player, offline the exit fade runs with the gate as
    // its listener and the destination loads when it ends. One entry per visit: Busy holds until
    // the player leaves the gate.
    public class WorldGate : MonoBehaviour, ITransitionListener
    {
        const string kLog = "world gate: ";
        const float kIndicatorPeriod = 2f;
        const byte kMoveStatus = 2;

        public static WorldGate Instance;

        // Shown once the tutorial's first and fifth groups are done.
        public GameObject Indicator;
        // The scene name of the chosen level; null while none is pending.
        [System.NonSerialized] public string DestinationLevel;
        public int DestinationStage;
        public float LastCheck;
        public bool Busy;
        // The level the running exit fade leads to, taken as the player entered: the map opened
        // again during the fade clears the destination, not the level being left for.
        string mLeavingFor;

        public string LeavingFor { get { return mLeavingFor; } }

        void Awake()
        {
            Instance = this;
            LastCheck = Time.time;
        }

        void OnDestroy()
        {
            if (Instance == this)
                Instance = null;
        }

        static bool Allowed
        {
            get { return TutorialGates.IsFirstGroupDone() && TutorialGates.IsFifthGroupDone(); }
        }

        void Update()
        {
            if (Indicator == null || Time.time - LastCheck <= kIndicatorPeriod)
                return;
            LastCheck = Time.time;
            bool shown = Allowed;
            if (Indicator.activeSelf != shown)
                Indicator.SetActive(shown);
        }

        public void SetDestination(string level, int stage)
        {
            DestinationLevel = level;
            DestinationStage = stage;
            Debug.Log(kLog + "destination " + level);
            Debug.Log(kLog + "stage " + stage);
            WorldState world = GameApp.Instance.worldState;
            if (world != null)
                world.CurrentStage = stage;
        }

        public void OpenMap(object other)
        {
            if (!Allowed)
                return;
            Debug.Log(kLog + "map opened by " + other);
            DestinationLevel = null;
            WorldMapScreen.OpenMap();
        }

        public void Enter(object other)
        {
            if (DestinationLevel == null || Busy)
                return;
            Busy = true;
            PanelSwitcher switcher = PanelSwitcher.Live;
            if (switcher == null)
                return;
            GameApp app = GameApp.Instance;
            int stage = app.worldState != null ? app.worldState.CurrentStage : DestinationStage;
            // Taken at the entry, as the level is: a stage chosen on the map opened during the fade
            // is not the one being left for.
            BattleWaveManager.SelectedStage = stage;
            if (app.netSession != null && app.netSession.IsOnline())
            {
                LocalHero hero = app.worldState != null ? app.worldState.LocalPlayer : null;
                byte level = app.playerData.LevelIdForName(DestinationLevel);
                FlowLog.Write("world gate: asking the server for " + DestinationLevel + " (level " + level + ", stage " + stage + ")");
                if (app.netClient != null)
                    app.netClient.Send(new SceneStatusRequest(hero != null ? hero.playerId : 0, kMoveStatus, 0, level, (short)stage));
                return;
            }
            mLeavingFor = DestinationLevel;
            FlowLog.Write("world gate: leaving for " + DestinationLevel);
            switcher.ShowWithData(PanelSwitcher.ExitPanel, (ITransitionListener)this);
        }

        public void Leave(object other)
        {
            Busy = false;
        }

        // The hero's body walking in and out of the gate's trigger. Walked into with no stage
        // chosen (the map closed at the stone), the gate brings the map up to choose one.
        void OnTriggerEnter(Collider other)
        {
            if (other == null || other.gameObject.layer != LayerNumbers.playerBodyLayer)
                return;
            if (DestinationLevel == null && !WorldMapScreen.IsOpen)
                OpenMap(other);
            else
                Enter(other);
        }

        void OnTriggerExit(Collider other)
        {
            if (other != null && other.gameObject.layer == LayerNumbers.playerBodyLayer)
                Leave(other);
        }

        public void OnTransitionDone(bool entered)
        {
            PanelSwitcher.Instance.ClearData();
            string level = mLeavingFor;
            mLeavingFor = null;
            if (level == null)
            {
                Debug.LogError(kLog + "a transition ended with no level to leave for");
                return;
            }
            GameApp app = GameApp.Instance;
            if (app.levelContext != null)
                app.levelContext.SetupUnits();
            Debug.Log(kLog + "loading " + level);
            PanelSwitcher.EnterNextLevel();
            Application.LoadLevel(level);
        }
    }
}
