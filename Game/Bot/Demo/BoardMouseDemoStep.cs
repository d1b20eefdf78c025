using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's board mouse leg (setting demo.boardmouse 1, the desktop player, in the World hub):
    // the mouse turns the crosshair onto the prize board and the action key opens it, as a person at
    // a desktop does; over the board, with the cursor free, the mouse rests on the new board button
    // (which holds the board's spin while it is over it) and moves off it again; the close-all
    // button's click leads back to the hub. Each step is a "board mouse: ..." line.
    public sealed class BoardMouseDemoStep : MonoBehaviour
    {
        public const string HoverShot = "BoardMouse-hover.png";
        const string kLog = "board mouse: ";
        const string kBoardProp = "PrizeBoardProp";
        // Frames a screen is given to come up and lay out, and a move of the mouse to be seen.
        const int kScreenFrames = 30;
        const int kPatienceFrames = 600;
        const int kSettleFrames = 10;
        const string kActionKey = "e";

        bool failed;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoBoardMouse, "0") == "1"; }
        }

        void Start()
        {
            if (Enabled)
                StartCoroutine(Run());
        }

        IEnumerator Run()
        {
            yield return StartCoroutine(Until(() => Hero() != null && WorldSceneController.IsReady && Screen.lockCursor, "the hub's play view"));
            GameObject prop = GameObject.Find(kBoardProp);
            Collider target = prop == null ? null : prop.GetComponent<Collider>();
            if (failed)
                yield break;
            if (target == null)
            {
                Fail("no prize board in the hub");
                yield break;
            }
            FlowLog.Write(kLog + "the crosshair turned onto the prize board, the action key pressed");
            yield return StartCoroutine(Crawler.AimAndAct(target));
            // The aim's own press can come a frame before the view has settled on the board: the
            // key again, as a person presses it once more when nothing opened.
            yield return StartCoroutine(Frames(kSettleFrames));
            if (!PrizeBoardScreen.IsOpen)
            {
                FlowLog.Write(kLog + "nothing opened; the action key pressed again");
                yield return StartCoroutine(BotGestures.Key(kActionKey));
            }
            PrizeBoardScreen screen = null;
            yield return StartCoroutine(Until(() => PrizeBoardScreen.IsOpen && (screen = (PrizeBoardScreen)Object.FindObjectOfType(typeof(PrizeBoardScreen))) != null
                                                    && !Screen.lockCursor, "the prize board open, the cursor free"));
            if (failed)
                yield break;
            yield return StartCoroutine(Frames(kScreenFrames));
            Vector2 over;
            if (screen.ResetButton == null || !BotScreen.CentreOf(screen.ResetButton.gameObject, out over))
            {
                Fail("the new board button is not on the screen");
                yield break;
            }
            BotInput.MouseMove(0, over);
            yield return StartCoroutine(Frames(2));
            Application.CaptureScreenshot(HoverShot);
            FlowLog.Write(kLog + "the mouse over the new board button: " + (screen.Hovered ? "the board holds its spin" : "no hover seen"));
            if (!screen.Hovered)
                Fail("the board saw no hover over its new board button");
            BotInput.MouseMove(0, new Vector2(Screen.width * 0.5f, Screen.height * 0.1f));
            yield return StartCoroutine(Frames(2));
            FlowLog.Write(kLog + "the mouse moved off it: " + (screen.Hovered ? "still held" : "the board may spin again"));
            if (screen.Hovered)
                Fail("the board still holds its spin after the mouse left its button");
            if (failed)
                yield break;
            CloseAllButton close = CloseAllButton.Instance;
            Vector2 at;
            if (close == null || !BotScreen.CentreOf(close.Button, out at))
            {
                Fail("the close-all button is not on the screen");
                yield break;
            }
            FlowLog.Write(kLog + "the close-all button clicked");
            yield return StartCoroutine(BotGestures.Tap(at));
            yield return StartCoroutine(Until(() => !PrizeBoardScreen.IsOpen && Hero() != null && WorldSceneController.IsReady, "the hub after the board"));
            if (!failed)
                FlowLog.Write(kLog + "back in the hub");
        }

        static LocalHero Hero()
        {
            return GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
        }

        void Fail(string why)
        {
            if (failed)
                return;
            failed = true;
            FlowLog.Write(kLog + "failed: " + why);
        }

        static IEnumerator Frames(int count)
        {
            for (int i = 0; i < count; ++i)
                yield return null;
        }

        IEnumerator Until(System.Func<bool> done, string what)
        {
            for (int frame = 0; !done(); ++frame)
            {
                if (frame > kPatienceFrames)
                {
                    Fail("no " + what + " within " + kPatienceFrames + " frames");
                    yield break;
                }
                yield return null;
            }
        }
    }
}
