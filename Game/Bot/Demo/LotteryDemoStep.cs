using System;
using System.Collections;
using TarneEngine;
using TarneKits.Widgets;
using Object = TarneEngine.Object;

namespace TarneGame.Bot
{
    // The demo's walk up to the World hub's lottery prop (setting demo.lottery 1), and a player's
    // play of the two screens its props open, each tap made once what it needs shows, as a player
    // waits for it. The lottery: a paid reshuffle when the balance holds its price, the lever pulled
    // down past its bottom and released, a finger on the lever while the light runs and on Stop
    // while the pick shows (neither does anything), the award collected, the web page declined;
    // then a second play stopped by Stop, awarded at once; a tap on the lever, which says how to
    // play, and plays stopped by Stop until a prize meets the full bag, whose box is answered; then
    // reshuffles until the balance cannot
    // pay one, whose refusal's box opens the shop by its OK, closed again by its X. Its Close leads
    // back to World. The prize
    // board: its new board is asked for and declined, the round paid, a drag below the cards spins
    // them, the card is awarded and collected, and the close-all button leads back to World. Each
    // step is a flow line; a screen that does not come says so and the step ends.
    public class LotteryDemoStep : HubDemoWalk
    {
        const string kStand = "LotteryStand";
        const string kLotteryProp = "LotteryProp";
        const string kBoardProp = "PrizeBoardProp";
        protected const string kLog = "lottery: ";
        const string kCollect = "Collect";
        const int kFinger = 0;
        // Metres from the stand at which the hero counts as standing there (the walk ends 2 m short).
        const float kAtStand = 2.5f;
        // Frames a screen or a state may take to come before the step gives up on it: the light's
        // run takes some 7 s, the reveal 3.5 s.
        const int kPatienceFrames = 1200;
        // Frames a screen is up before a player's tap on it lands (its widgets laid out).
        protected const int kSettleFrames = 30;
        // The drag below the board's cards that spins them, in canvas points.
        static readonly Vector2 kSpinFrom = new Vector2(420f, 420f);
        static readonly Vector2 kSpinTo = new Vector2(280f, 420f);
        const float kSpinSeconds = 0.4f;
        // Reshuffles the balance pays at most before one is refused (some twenty at the leg's start).
        const int kMaxReshuffles = 60;
        // Plays at most while the bag fills.
        const int kMaxBagPlays = 10;
        // The lever's pull runs a little past its bottom mark.
        const float kPullBeyond = 50f;
        const float kPullSeconds = 0.6f;

        public const string OpenShot = "Lottery-open.png";
        public const string SpinShot = "Lottery-spin.png";
        public const string AwardShot = "Lottery-award.png";
        public const string BoardShot = "PrizeBoard-award.png";
        public const string BagFullShot = "Lottery-bag-full.png";

        bool started;
        bool done;
        bool failed;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoLottery, "0") == "1"; }
        }

        protected override bool On { get { return Enabled; } }
        protected override GameObject Target() { return done ? null : GameObject.Find(Stand); }
        protected override string Line { get { return "world: walking to the lottery"; } }
        // Where the walk ends and the play starts.
        protected virtual string Stand { get { return kStand; } }
        protected bool Failed { get { return failed; } }

        // The play starts once the walk has ended at the stand, and holds the thumbs until it ends.
        protected override bool Busy()
        {
            if (started)
                return !done;
            if (Thumbs.Walking)
                return false;
            LocalHero hero = Hero;
            GameObject stand = GameObject.Find(Stand);
            if (hero == null || stand == null || StickWalk.Flat(stand.transform.position - hero.Position).magnitude > kAtStand)
                return false;
            started = true;
            StartCoroutine(Play());
            return true;
        }

        protected static LocalHero Hero
        {
            get { return GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer; }
        }

        // What the step plays at the stand; the flow line at its end says it all went.
        protected virtual IEnumerator Plays()
        {
            yield return StartCoroutine(PlayLottery());
            if (!failed)
                yield return StartCoroutine(PlayBoard(false, 1, BoardShot));
            if (!failed)
                FlowLog.Write(kLog + "the machine and the board played, frame " + Time.frameCount);
        }

        IEnumerator Play()
        {
            yield return StartCoroutine(Plays());
            done = true;
        }

        IEnumerator PlayLottery()
        {
            yield return StartCoroutine(TapProp(kLotteryProp));
            LotteryScreen screen = null;
            yield return StartCoroutine(Until(() => (screen = Lottery()) != null && screen.State == LotteryScreen.IdleState, "the lottery's screen"));
            if (failed)
                yield break;
            yield return StartCoroutine(Settle());
            Application.CaptureScreenshot(OpenShot);
            PlayerData data = GameApp.Instance.playerData;
            var machine = screen.Machine as BalanceLotteryMachine;
            int price = BalanceLotteryMachine.PlayPrice();
            FlowLog.Write(kLog + "the balance machine holds " + data.GetGold() + " of the balance, " +
                          (machine != null ? machine.FreePlays : 0) + " free plays; a play costs " + price);
            if (data.GetGold() >= price)
            {
                FlowLog.Write(kLog + "Reshuffle tapped");
                yield return StartCoroutine(TapControl(screen.RerollButton, "the lottery's Reshuffle"));
                if (failed)
                    yield break;
            }

            yield return StartCoroutine(PullLever(screen));
            if (failed)
                yield break;
            // A finger on the lever while the light runs moves nothing.
            yield return StartCoroutine(Frames(kSettleFrames));
            Vector2 lever = LeverPoint(0f);
            FlowLog.Write(kLog + "the lever tried again while the light runs");
            yield return StartCoroutine(BotGestures.Drag(kFinger, lever, lever + new Vector2(0f, 60f), 0.2f));
            yield return StartCoroutine(Until(() => screen.State == LotteryScreen.RevealState, "the light's stop"));
            if (failed)
                yield break;
            yield return StartCoroutine(Frames(2));
            Application.CaptureScreenshot(SpinShot);
            FlowLog.Write(kLog + "the light stopped; Stop tapped while the pick shows");
            yield return StartCoroutine(TapControl(screen.StopButton, "the lottery's Stop"));
            if (failed)
                yield break;
            yield return StartCoroutine(Collect(screen, AwardShot));
            yield return StartCoroutine(BackToIdle(screen));
            if (failed)
                yield break;

            bool payable = (machine != null && machine.FreePlays > 0) || data.GetGold() >= BalanceLotteryMachine.PlayPrice();
            yield return StartCoroutine(PullLever(screen, payable));
            if (failed)
                yield break;
            if (payable)
            {
                yield return StartCoroutine(Frames(kSettleFrames));
                FlowLog.Write(kLog + "Stop tapped while the light runs");
                yield return StartCoroutine(TapControl(screen.StopButton, "the lottery's Stop"));
                if (failed)
                    yield break;
                yield return StartCoroutine(Collect(screen, null));
            }
            else
                yield return StartCoroutine(Unpaid());
            if (failed)
                yield break;
            yield return StartCoroutine(Until(() => screen.State == LotteryScreen.IdleState, "the idle machine"));
            if (failed)
                yield break;

            yield return StartCoroutine(PlayUntilTheBagIsFull(screen, machine, data));
            if (failed)
                yield break;

            // Reshuffles until the balance cannot pay another, which is refused.
            int reshuffles = 0;
            while (data.GetGold() >= BalanceLotteryMachine.PlayPrice() && reshuffles < kMaxReshuffles)
            {
                yield return StartCoroutine(TapControl(screen.RerollButton, "the lottery's Reshuffle"));
                if (failed)
                    yield break;
                ++reshuffles;
            }
            FlowLog.Write(kLog + reshuffles + " reshuffles leave " + data.GetGold() + " of the balance; Reshuffle tapped once more");
            yield return StartCoroutine(TapControl(screen.RerollButton, "the lottery's Reshuffle"));
            yield return StartCoroutine(Until(() => Box(LotteryIdleState.kPaymentBox) != null, "the machine's payment box"));
            if (failed)
                yield break;
            yield return StartCoroutine(Unpaid());
            if (failed)
                yield break;
            FlowLog.Write(kLog + "Close tapped");
            yield return StartCoroutine(TapControl(screen.CloseButton, "the lottery's Close"));
            yield return StartCoroutine(Until(() => !LotteryScreen.IsOpen && InTheHub(), "World after the lottery"));
        }

        // A tap on the lever, short of a pull, says how to play; then plays, each stopped by Stop and
        // collected, until a prize meets the full bag (its box answered, the prize left beside the
        // hero), as long as the balance keeps two plays' worth for the reshuffles after.
        IEnumerator PlayUntilTheBagIsFull(LotteryScreen screen, BalanceLotteryMachine machine, PlayerData data)
        {
            FlowLog.Write(kLog + "the lever tapped");
            yield return StartCoroutine(BotGestures.Tap(kFinger, LeverPoint(0f)));
            yield return StartCoroutine(Until(() => screen.LeverHint.gameObject.activeInHierarchy, "the lever's hint"));
            if (failed)
                yield break;
            FlowLog.Write(kLog + "the lever's hint shows \"" + screen.LeverHint.text + "\"");
            int plays = 0;
            bool bagFull = false;
            while (!bagFull && plays < kMaxBagPlays &&
                   ((machine != null && machine.FreePlays > 0) || data.GetGold() >= 3 * BalanceLotteryMachine.PlayPrice()))
            {
                yield return StartCoroutine(PullLever(screen));
                if (failed)
                    yield break;
                yield return StartCoroutine(Frames(kSettleFrames));
                yield return StartCoroutine(TapControl(screen.StopButton, "the lottery's Stop"));
                if (failed)
                    yield break;
                yield return StartCoroutine(Until(() => screen.State == LotteryScreen.AwardState && screen.AwardPanel.activeInHierarchy, "the award"));
                if (failed)
                    yield break;
                bagFull = Box(LotteryAwardState.kBagFullBox) != null;
                yield return StartCoroutine(CollectAward(screen.AwardPanel, bagFull ? BagFullShot : null));
                yield return StartCoroutine(Until(() => screen.State == LotteryScreen.IdleState, "the idle machine"));
                if (failed)
                    yield break;
                ++plays;
            }
            FlowLog.Write(kLog + plays + " plays stopped by Stop; " + (bagFull ? "the last prize met the full bag" : "the bag still takes prizes"));
        }

        // The lever dragged from its top to past its bottom and released: a play, paid or refused.
        protected IEnumerator PullLever(LotteryScreen screen, bool paid = true)
        {
            FlowLog.Write(kLog + "the lever pulled");
            yield return StartCoroutine(BotGestures.Drag(kFinger, LeverPoint(0f), LeverPoint(LotteryLayout.LeverTravel + kPullBeyond), kPullSeconds));
            if (paid)
                yield return StartCoroutine(Until(() => screen.State == LotteryScreen.SpinState, "the spin"));
            else
                yield return StartCoroutine(Until(() => Box(LotteryIdleState.kPaymentBox) != null, "the machine's payment box"));
        }

        // The canvas point of the lever's track that far below its top mark.
        static Vector2 LeverPoint(float below)
        {
            Vector2 place = LotteryLayout.LeverPlace;
            return BotInput.Canvas(place.x, place.y - LotteryLayout.LeverTravel / 2f + below);
        }

        // The refused payment's box: its OK opens the shop over the machine, whose close button shuts it.
        protected IEnumerator Unpaid()
        {
            FlowLog.Write(kLog + "the payment refused; the box's OK tapped");
            yield return StartCoroutine(Answer(LotteryIdleState.kPaymentBox, 0));
            if (failed)
                yield break;
            ShopPanel shop = null;
            yield return StartCoroutine(Until(() => (shop = (ShopPanel)Object.FindObjectOfType(typeof(ShopPanel))) != null, "the shop"));
            if (failed)
                yield break;
            yield return StartCoroutine(Settle());
            FlowLog.Write(kLog + "the shop's X tapped");
            yield return StartCoroutine(TapControl(shop.CloseButton, "the shop's X"));
            yield return StartCoroutine(Until(() => Object.FindObjectOfType(typeof(ShopPanel)) == null, "the shop closed"));
        }

        // The award shown: a full bag's box answered first, then the award's Collect.
        protected IEnumerator Collect(LotteryScreen screen, string shot)
        {
            yield return StartCoroutine(Until(() => screen.State == LotteryScreen.AwardState && screen.AwardPanel.activeInHierarchy, "the award"));
            if (failed)
                yield break;
            yield return StartCoroutine(CollectAward(screen.AwardPanel, shot));
        }

        // Whether the web page the balance machine asks for once is taken: the leg that sits at
        // that machine opens it, the others decline it.
        protected virtual bool TakesWebPage { get { return false; } }

        // After an award's Collect: the web page it may ask for answered, then the machine idle again.
        protected IEnumerator BackToIdle(LotteryScreen screen)
        {
            yield return StartCoroutine(Until(() => screen.State != LotteryScreen.AwardState, "the award collected"));
            if (failed)
                yield break;
            if (screen.State == LotteryScreen.LinkPromptState)
            {
                FlowLog.Write(kLog + "the web page asked for; " + (TakesWebPage ? "Yes" : "No") + " tapped");
                yield return StartCoroutine(Answer(LotteryLinkPromptState.kLinkBox, TakesWebPage ? 0 : 1));
            }
            yield return StartCoroutine(Until(() => screen.State == LotteryScreen.IdleState, "the idle machine"));
        }

        IEnumerator CollectAward(GameObject award, string shot)
        {
            yield return StartCoroutine(Settle());
            if (shot != null)
                Application.CaptureScreenshot(shot);
            if (Box(LotteryAwardState.kBagFullBox) != null)
            {
                FlowLog.Write(kLog + "the bag is full; the box's OK tapped");
                yield return StartCoroutine(Answer(LotteryAwardState.kBagFullBox, 0));
                if (failed)
                    yield break;
            }
            Transform collect = WidgetTools.FindChild(award.transform, kCollect);
            FlowLog.Write(kLog + "the award's Collect tapped");
            yield return StartCoroutine(TapControl(collect != null ? collect.gameObject : null, "the award's Collect"));
        }

        // The board's new board asked for and answered (a deal for 5 Mithril or declined), then up to
        // that many rounds, each paid, spun by a drag below the cards, awarded (the first one shot) and
        // collected; a round the balance cannot pay ends them by its box's OK, which opens the shop,
        // closed by its X. The close-all button leads back to World.
        protected IEnumerator PlayBoard(bool deal, int rounds, string shot)
        {
            yield return StartCoroutine(TapProp(kBoardProp));
            PrizeBoardScreen screen = null;
            yield return StartCoroutine(Until(() => (screen = Board()) != null && PrizeBoardScreen.IsOpen, "the prize board's screen"));
            if (failed)
                yield break;
            yield return StartCoroutine(Settle());
            PrizeBoard board = PrizeBoard.Instance;
            FlowLog.Write(kLog + "the board's new board asked for at stage " + board.Stage + "; " + (deal ? "Yes" : "No") + " tapped");
            yield return StartCoroutine(TapControl(screen.ResetButton != null ? screen.ResetButton.gameObject : null, "the board's new board button"));
            if (failed)
                yield break;
            yield return StartCoroutine(Answer(PrizeBoardScreen.kNewBoardBox, deal ? 0 : 1));
            if (failed)
                yield break;
            if (deal)
                FlowLog.Write(kLog + "the board dealt anew at stage " + board.Stage + ", " + GameApp.Instance.profile.GetValue() + " Mithril left");

            var pay = (PrizeBoardPayButton)Object.FindObjectOfType(typeof(PrizeBoardPayButton));
            for (int round = 0; round < rounds && !failed; ++round)
            {
                FlowLog.Write(kLog + "the board's pay button tapped at stage " + board.Stage + ", asking " + board.PriceText());
                yield return StartCoroutine(TapControl(pay != null ? pay.PayButton : null, "the board's pay button"));
                yield return StartCoroutine(Until(() => board.Armed || Box(LotteryIdleState.kPaymentBox) != null, "the board's round paid"));
                if (failed)
                    yield break;
                if (!board.Armed)
                {
                    yield return StartCoroutine(Unpaid());
                    break;
                }
                FlowLog.Write(kLog + "the board's cards dragged");
                yield return StartCoroutine(BotGestures.Drag(kFinger, BotInput.Canvas(kSpinFrom.x, kSpinFrom.y), BotInput.Canvas(kSpinTo.x, kSpinTo.y), kSpinSeconds));
                yield return StartCoroutine(Until(() => screen.Spinning, "the board's spin"));
                if (failed)
                    yield break;
                int stage = board.Stage;
                yield return StartCoroutine(Until(() => screen.AwardPanel.activeInHierarchy, "the board's award"));
                if (failed)
                    yield break;
                yield return StartCoroutine(CollectAward(screen.AwardPanel, round == 0 ? shot : null));
                yield return StartCoroutine(Until(() => !screen.Spinning && board.Stage == stage + 1, "the board's next stage"));
            }
            if (failed)
                yield break;
            FlowLog.Write(kLog + "the board's close button tapped");
            CloseAllButton close = CloseAllButton.Instance;
            yield return StartCoroutine(TapControl(close != null ? close.Button : null, "the board's close button"));
            yield return StartCoroutine(Until(() => !PrizeBoardScreen.IsOpen && InTheHub(), "World after the board"));
        }

        // The prop in view (the look finger turns onto it when it is not) and tapped.
        protected IEnumerator TapProp(string name)
        {
            GameObject prop = GameObject.Find(name);
            Vector2 at;
            int frames = 0;
            while (!failed && (prop == null || !BotScreen.CentreOf(prop, out at)))
            {
                LocalHero hero = Hero;
                if (prop != null && hero != null)
                    PropsDemoStep.Facing(Thumbs, prop, hero);
                if (++frames > kPatienceFrames)
                    Fail("the " + name + " is not in view");
                yield return null;
            }
            if (failed)
                yield break;
            Thumbs.LetGo();
            yield return null;
            FlowLog.Write("world: tapping the " + name);
            yield return StartCoroutine(TapControl(prop, "the " + name));
        }

        // A tap on the control's centre once it shows.
        protected IEnumerator TapControl(GameObject control, string what)
        {
            Vector2 at = Vector2.zero;
            int frames = 0;
            while (!failed && !BotScreen.CentreOf(control, out at))
            {
                if (++frames > kPatienceFrames)
                    Fail(what + " is not on the screen");
                yield return null;
            }
            if (failed)
                yield break;
            yield return StartCoroutine(BotGestures.Tap(kFinger, at));
            yield return null;
        }

        // The box of that id, once up and settled, answered by its button of that value.
        protected IEnumerator Answer(MessageId id, int value)
        {
            yield return StartCoroutine(Until(() => Box(id) != null, "box " + (int)id));
            if (failed)
                yield break;
            yield return StartCoroutine(Settle());
            MessageBoxPanel box = Box(id);
            yield return StartCoroutine(TapControl(box != null ? DefeatDemoStep.ButtonOf(box, value) : null, "button " + value + " of box " + (int)id));
            yield return StartCoroutine(Until(() => Box(id) == null, "box " + (int)id + " answered"));
        }

        protected static MessageBoxPanel Box(MessageId id)
        {
            MessageBox box = MessageBox.Instance;
            MessageBoxPanel shown = box == null ? null : box.Current;
            return shown != null && shown.gameObject.activeInHierarchy && shown.MessageId == id ? shown : null;
        }

        protected IEnumerator Until(Func<bool> condition, string what)
        {
            int frames = 0;
            while (!failed && !condition())
            {
                if (++frames > kPatienceFrames)
                    Fail(what + " did not come");
                yield return null;
            }
        }

        protected static IEnumerator Frames(int count)
        {
            for (int i = 0; i < count; ++i)
                yield return null;
        }

        protected IEnumerator Settle()
        {
            return Frames(kSettleFrames);
        }

        protected void Fail(string why)
        {
            failed = true;
            FlowLog.Write(kLog + "failed: " + why);
        }

        protected static LotteryScreen Lottery()
        {
            return (LotteryScreen)Object.FindObjectOfType(typeof(LotteryScreen));
        }

        static PrizeBoardScreen Board()
        {
            return (PrizeBoardScreen)Object.FindObjectOfType(typeof(PrizeBoardScreen));
        }

        protected static bool InTheHub()
        {
            SceneChangeRequest controller = GameApp.Instance.mainController;
            return controller != null && controller.Current == WorldSceneController.MainScreen;
        }
    }
}
