using TarneEngine;

namespace TarneGame
{
    // The demo's way into the first level (setting demo.level 1, as scripts/play sets it), once the
    // visit to the game server is over. A stand-in for the character screen's Start until that screen
    // is on the launch: it makes the character the demo plays, then makes the request that Start makes.
    public class DemoLevelStep : MonoBehaviour
    {
        // Seconds after the title card's start when the demo plays offline.
        const float kOfflineDelay = 2f;
        public const string DemoCharacter = "Aria";
        const int kDemoJob = 1;

        bool titleStarted;
        float startedAt;
        bool done;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoLevel, "0") == "1"; }
        }

        void OnEnable()
        {
            TitleCard.Started += OnTitleStarted;
        }

        void OnDisable()
        {
            TitleCard.Started -= OnTitleStarted;
        }

        void OnTitleStarted()
        {
            titleStarted = true;
            startedAt = Time.time;
        }

        void Update()
        {
            if (done || !titleStarted || !Enabled)
                return;
            var online = GetComponent<OnlineDemoStep>();
            bool visitOver = online == null || !OnlineDemoStep.Enabled
                ? Time.time - startedAt > kOfflineDelay
                : online.Current == OnlineDemoStep.Phase.Offline || online.Current == OnlineDemoStep.Phase.Failed;
            if (!visitOver)
                return;
            done = true;
            CharacterRecord record = GameApp.Instance.playerData.record;
            record.ResetForNewGame();
            record.SetIdentity(DemoCharacter, kDemoJob, 0);
            GameApp.Instance.RequestFirstLevel();
        }
    }
}
