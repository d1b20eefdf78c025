using System.Collections;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The lottery scenarios' common steps: the input's "Aria" ready in the World hub.
    static class LotterySteps
    {
        public static IEnumerator InWorld(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => FlowLog.Contains("starting Aria"), 20, "the start with Aria");
            yield return driver.WaitFor(() => Application.loadedLevelName == "World" && WorldSceneController.IsReady, 15, "the World hub ready");
        }

        public static void Log(string what)
        {
            FlowLog.Write("lottery: " + what + " at frame " + Time.frameCount);
        }
    }

    // The World's lottery prop through LotteryPlay.input: tapped, it opens the balance machine over
    // the hub; the lever dragged to its bottom and released pays a play (level² × 40, or the free
    // play), the light runs round the ring and stops on the machine's pick ("Lottery-spin.png": the
    // prizes in the ring, the light at one slot), blinks, and the award is shown and in the bag.
    // Collected, the balance machine asks once for the web page (declined); the close button leads
    // back to World with the machines' timers running again.
    [Scenario("LotteryPlay")]
    public sealed class LotteryPlayScenario : Scenario
    {
        // The prize icons' quality frames and the lit light (the widget atlas's colours).
        static readonly Color[] FrameColours = {
            new Color(0x29 / 255f, 0xed / 255f, 0x73 / 255f), new Color(0x29 / 255f, 0xb8 / 255f, 0xed / 255f),
            new Color(0xc7 / 255f, 0x29 / 255f, 0xed / 255f), new Color(0xe8 / 255f, 0x78 / 255f, 0x29 / 255f),
            Color.white,
        };
        static readonly Color LightOn = new Color(0xff / 255f, 0xe1 / 255f, 0x4d / 255f);

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return LotterySteps.InWorld(driver);
            GameObject prop = GameObject.Find("LotteryProp");
            driver.Check(prop != null, "World has the lottery prop");
            Vector3 seen = Camera.main.WorldToScreenPoint(prop.transform.position);
            LotterySteps.Log("prop on the screen at " + seen.x + ", " + (Screen.height - seen.y));
            PlayerData data = app.playerData;
            int level = data.record.level;
            data.SetGold(level * level * 40 * 3);
            int gold = data.GetGold(), held = data.itemBag.HeldCount();
            var machine = (BalanceLotteryMachine)ElementRegistry.Instance.GetElement(1);

            yield return driver.WaitFor(() => Screen34() != null && Screen34().State == LotteryScreen.IdleState, 20, "the tapped prop's lottery");
            LotteryScreen screen = Screen34();
            LotterySteps.Log("open");
            driver.Check(LotteryScreen.IsOpen && screen.MachineIndex == 1 && screen.Machine == machine, "the balance machine's screen");
            driver.Check(!machine.ReshuffleTimer.counting, "the reshuffle timer waits while the screen is up");
            driver.Check(GameHudRoot.Instance == null || !GameHudRoot.Instance.gameObject.activeInHierarchy, "the HUD is put away");
            int free = machine.FreePlays;
            ScreenshotCheck open = driver.Shot("Lottery-open.png");
            yield return open;

            yield return driver.WaitFor(() => screen.State == LotteryScreen.SpinState, 15, "the lever pulled to its bottom and released");
            LotterySteps.Log("spinning");
            driver.Check(free > 0 ? machine.FreePlays == free - 1 && data.GetGold() == gold : data.GetGold() == gold - level * level * 40,
                         "the play paid: " + gold + " then " + data.GetGold() + ", free plays " + free + " then " + machine.FreePlays);
            LotterySpinSequencer spin = LotteryScreen.SpinState.CurrentSequencer;
            int target = spin.EndStep % LotteryLayout.kSlots;

            yield return driver.WaitFor(() => screen.State == LotteryScreen.RevealState, 20, "the light stopped");
            LotterySteps.Log("stopped at " + target);
            driver.Check(Lit(screen.SlotHighlightsA) == 1 && screen.SlotHighlightsA[target].isOn, "the light stands at the machine's pick " + target);
            ScreenshotCheck shot = driver.Shot("Lottery-spin.png");
            yield return shot;
            CheckRing(driver, shot, screen, target);

            yield return driver.WaitFor(() => screen.SlotHighlightsA[target].blinking, 3, "the pick blinking");
            yield return driver.WaitFor(() => screen.State == LotteryScreen.AwardState && screen.AwardPanel.activeSelf, 6, "the award shown");
            LotterySteps.Log("award");
            driver.Check(data.itemBag.HeldCount() == held + 1, "the prize is in the bag: " + held + " then " + data.itemBag.HeldCount());

            yield return driver.WaitFor(() => screen.State == LotteryScreen.LinkPromptState, 10, "the award collected, the link asked for");
            LotterySteps.Log("link prompt");
            yield return driver.WaitFor(() => screen.State == LotteryScreen.IdleState, 10, "the link declined");
            driver.Check(app.profile.linkPromptDone, "the link is not asked for again");
            LotterySteps.Log("idle again");

            yield return driver.WaitFor(() => !LotteryScreen.IsOpen && Screen34() == null, 10, "the close button back to World");
            driver.Check(Application.loadedLevelName == "World" && machine.ReshuffleTimer.counting, "World again, the timers running");
            yield return driver.WaitFor(() => GameHudRoot.Instance != null && GameHudRoot.Instance.gameObject.activeInHierarchy, 2, "the HUD back");
            driver.Check(GameScreenManager.Instance.Elements.Count == 0, "the screen closed with its panel: " + GameScreenManager.Instance.Elements.Count + " open");
            LotterySteps.Log("left");
        }

        static LotteryScreen Screen34()
        {
            return (LotteryScreen)Object.FindObjectOfType(typeof(LotteryScreen));
        }

        static int Lit(LotterySlotHighlight[] lights)
        {
            int n = 0;
            foreach (LotterySlotHighlight h in lights)
                if (h.isOn)
                    ++n;
            return n;
        }

        // At least ten of the twelve slots show a prize's frame, and only the pick's light is lit.
        static void CheckRing(ScenarioDriver driver, ScreenshotCheck shot, LotteryScreen screen, int target)
        {
            int framed = 0, lit = 0, litAt = -1;
            for (int i = 0; i < LotteryLayout.kSlots; ++i)
            {
                ItemIcon icon = screen.SlotHighlightsA[i].GetComponentInChildren<ItemIcon>();
                if (icon != null && icon.frameSprite != null)
                {
                    Rect r = shot.ScreenRect(icon.frameSprite);
                    float share = 0f;
                    foreach (Color c in FrameColours)
                        share += shot.Share(r, c, 24);
                    if (share > 0.05f)
                        ++framed;
                }
                Rect light = shot.ScreenRect(screen.SlotHighlightsA[i].sprite);
                if (shot.Share(light, LightOn, 24) > 0.2f)
                {
                    ++lit;
                    litAt = i;
                }
            }
            driver.Check(framed >= 10, "prize frames in " + framed + " of the 12 slots");
            driver.Check(lit == 1 && litAt == target, "the lit light's colour at " + lit + " slot(s), last " + litAt + ", pick " + target);
        }
    }

    // The World's prize board prop through PrizeBoardRound.input: tapped, it opens the board with a
    // new board dealt; stage 0 is paid free by the pay button, a drag within the carousel spins it,
    // the card it stops on is revealed and awarded into the bag, and once the award is collected
    // stage 1 asks 200 × level of the balance, which the pay button then takes. Left by the
    // close-all button, the board takes its decorations with it.
    [Scenario("PrizeBoardRound")]
    public sealed class PrizeBoardRoundScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return LotterySteps.InWorld(driver);
            PlayerData data = app.playerData;
            int level = data.record.level;
            data.SetGold(200 * level);
            int held = data.itemBag.HeldCount();
            PrizeBoard board = PrizeBoard.Instance;
            driver.Check(!board.IsDealt && board.Stage == 0, "a new character's board is not dealt yet, at stage 0");

            yield return driver.WaitFor(() => Board() != null && Board().Carousel != null && PrizeBoardScreen.IsOpen, 20, "the tapped prop's board");
            PrizeBoardScreen screen = Board();
            LotterySteps.Log("board open");
            driver.Check(board.IsDealt && board.Prizes.Count == PrizeBoard.kCards, "a board of five cards dealt");
            driver.Check(board.PriceText() == GameLiterals.ScreenTexts.BoardFreePrice, "stage 0 is free: " + board.PriceText());
            int cards = 0;
            foreach (Transform slot in screen.CardSlots)
                if (slot.GetComponentInChildren<ItemIcon>() != null)
                    ++cards;
            driver.Check(cards == PrizeBoard.kCards, "the carousel shows " + cards + " cards");

            yield return driver.WaitFor(() => board.Armed, 10, "the round paid");
            driver.Check(data.GetGold() == 200 * level, "free: the balance stays");
            LotterySteps.Log("paid");
            yield return driver.WaitFor(() => screen.Spinning, 10, "a drag within the carousel spinning it");
            LotterySteps.Log("spinning");
            yield return driver.WaitFor(() => screen.AwardPanel.activeSelf, 10, "the card revealed and awarded");
            driver.Check(data.itemBag.HeldCount() == held + 1, "the card's item in the bag");
            LotterySteps.Log("award");

            yield return driver.WaitFor(() => board.Stage == 1 && !screen.Spinning, 10, "the award collected, the next stage");
            driver.Check(board.PriceText() == GameLiterals.ScreenTexts.BoardBalancePrefix + 200 * level, "stage 1 asks 200 x level: " + board.PriceText());
            yield return driver.WaitFor(() => board.Armed, 10, "stage 1 paid");
            driver.Check(data.GetGold() == 0, "for the balance's " + 200 * level);
            LotterySteps.Log("stage 1 paid");

            // The close-all button's answer: back in World the board's status bar and close
            // button go with its screen.
            GameScreenManager screens = GameScreenManager.Instance;
            screens.CloseAll();
            yield return driver.WaitFor(() => !PrizeBoardScreen.IsOpen && app.MainController.Current == WorldSceneController.MainScreen, 5, "the board left");
            yield return null;
            driver.Check(screens.StatusBarObject == null && screens.CloseButtonObject == null && screens.Elements.Count == 0 && Time.timeScale == 1f,
                         "the board's decorations gone, the game running");
        }

        static PrizeBoardScreen Board()
        {
            return (PrizeBoardScreen)Object.FindObjectOfType(typeof(PrizeBoardScreen));
        }
    }
}
