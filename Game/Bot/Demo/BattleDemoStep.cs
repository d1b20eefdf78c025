using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's fighter (setting demo.battle 1, scripts/play's kinds and waves legs): where enemies
    // stand, the hero fights the nearest as a player's thumbs do (Fighter): up to it by the move
    // stick, then the attack zone held and the look area dragged onto it. Each new foe and each
    // kill is a flow line. A wave battle's reward pop-up is photographed (PopupShot) and left to the leg's
    // touch on its button; its closing and the return to the World are told. On the demo's tour it
    // fights in the Arena only. It outlives the level loads, as the launch's other demo steps do.
    public sealed class BattleDemoStep : MonoBehaviour
    {
        public const string PopupShot = "ArenaWaves-popup.png";
        const string kHub = "World";

        public bool carrier;
        Fighter fighter;
        bool popupShot;
        bool popupSeen;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoBattle, "0") == "1"; }
        }

        // The setting is read once: with the fighter off the step costs nothing.
        void Start()
        {
            if (carrier)
                return;
            if (Enabled)
            {
                var go = new GameObject("BattleDemoStep");
                DontDestroyOnLoad(go);
                go.AddComponent<BattleDemoStep>().carrier = true;
                go.AddComponent<StickWalk>();
            }
            enabled = false;
        }

        void Update()
        {
            if (!carrier || !WorldSceneController.IsReady)
                return;
            if (fighter == null)
                fighter = new Fighter(GetComponent<StickWalk>(), "battle: ", true);
            if (popupSeen && popupShot && WaveRewardPopup.Shown == null)
            {
                FlowLog.Write("battle: the reward pop-up closed");
                popupShot = false;
                DemoTour.BattleDone = true;
            }
            if (popupSeen && WaveRewardPopup.Shown == null && Application.loadedLevelName == kHub)
            {
                FlowLog.Write("battle: back in the " + kHub);
                popupSeen = false;
            }
            if (WaveRewardPopup.Shown != null)
            {
                fighter.Stop();
                Popup();
                return;
            }
            if (DemoTour.BattleTurn)
                fighter.Fight(float.MaxValue, -1);
            else
                fighter.Stop();
        }

        void Popup()
        {
            if (!popupSeen)
            {
                popupSeen = true;
                popupShot = false;
                FlowLog.Write("battle: the reward pop-up shows " + WaveRewardPopup.AmountA + " exp, " + WaveRewardPopup.AmountB + " gold, " + WaveRewardPopup.AmountC + " Mithril");
                return;
            }
            // A frame after its start its labels carry the amounts. It stays until a touch on its
            // button closes it.
            if (!popupShot)
            {
                popupShot = true;
                Application.CaptureScreenshot(PopupShot);
            }
        }
    }
}
