using System;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The lottery screen's states on a screen built by hand: the lever's play, the spin and its stop,
    // the reveal's timing, the award into the bag and the balance machine's link prompt.
    public static class LotteryScreenTests
    {
        static DateTime s_Now;

        sealed class Rig : IDisposable
        {
            public readonly ModalStage stage;
            public readonly MessageBox box;
            public readonly PlayerData data;
            public LotteryScreen screen;

            public Rig(string test, int machine, bool freshRegistry)
            {
                HostClock.WarmUp();
                s_Now = new DateTime(2026, 1, 1, 12, 0, 0);
                LotteryClock.Now = () => s_Now;
                SaveFixture.LoadTables(GameConfig.NpcTable, AchievementManager.kTable);
                AchievementManager.Instance.LoadTable();
                SaveFixture.UseFolder("LotteryScreen." + test);
                SaveFixture.NewProfile();
                data = SaveFixture.NewCharacter("Lottery");
                data.record.level = 3;
                data.itemBag.Reset();
                if (GameApp.Instance.DropGenerator == null)
                    GameApp.Instance.CreateDropGenerator();
                if (freshRegistry)
                    ElementRegistry.Instance.Load(SaveFixture.Reader(SaveFixture.Bytes(w => w.Write(0))));
                stage = new ModalStage();
                box = MessageBoxRig.Make();
                stage.Keep(box.gameObject);
                LotteryScreen.RequestedMachine = machine;
                screen = Build();
                Frame(16);
            }

            LotteryScreen Build()
            {
                GameObject root = stage.Keep(new GameObject("LotteryScreen"));
                root.SetActive(false);
                LotteryScreen s = root.AddComponent<LotteryScreen>();
                GameObject lever = LotteryFixture.Child(root, "Lever", 0f);
                s.Lever = lever.AddComponent<LotteryLever>();
                s.Lever.handle = LotteryFixture.Child(lever, "Handle", 100f);
                s.Lever.topMark = LotteryFixture.Child(lever, "Top", 100f).transform;
                s.Lever.bottomMark = LotteryFixture.Child(lever, "Bottom", -100f).transform;
                GameObject lights = LotteryFixture.Child(root, "Lights", 0f);
                s.SpinLight = lights.AddComponent<LotterySpinLight>();
                s.SlotRootA = Ring(root, "RingA");
                s.SlotRootB = Ring(root, "RingB");
                s.TierWidgetRoot = LotteryFixture.Child(root, "Tiers", 0f);
                for (int i = 0; i < 4; ++i)
                {
                    GameObject tier = LotteryFixture.Child(s.TierWidgetRoot, "Tier" + i, 0f);
                    tier.AddComponent(typeof(BoxCollider));
                    tier.AddComponent<LotteryTierWidget>().tier = i + 2;
                }
                s.CloseButton = LotteryFixture.Child(root, "Close", 0f);
                s.RerollButton = LotteryFixture.Child(root, "Reroll", 0f);
                s.StopButton = LotteryFixture.Child(root, "Stop", 0f);
                s.AwardPanel = LotteryFixture.Child(root, "Award", 0f);
                s.AwardPanel.AddComponent<AwardPopup>();
                s.PlayPriceLabel = LotteryFixture.Child(root, "Price", 0f).AddComponent<UiLabel>();
                s.LeverHint = LotteryFixture.Child(root, "LeverHint", 0f).AddComponent<UiLabel>();
                root.SetActive(true);
                return s;
            }

            static GameObject Ring(GameObject root, string name)
            {
                GameObject ring = LotteryFixture.Child(root, name, 0f);
                for (int i = 0; i < 12; ++i)
                    LotteryFixture.Child(ring, "Slot" + i, 0f).AddComponent<LotterySlotHighlight>();
                return ring;
            }

            public void Dispose()
            {
                LotteryClock.UseEngineClock();
                stage.Dispose();
                LotteryScreen.IsOpen = false;
            }
        }


        static void Frame(int ms)
        {
            s_Now = s_Now.AddMilliseconds(ms);
            EngineHost.RunFrame(0.016f);
        }

        static string Lit(LotterySlotHighlight[] ring)
        {
            var text = new char[ring.Length];
            for (int i = 0; i < ring.Length; ++i)
                text[i] = ring[i].isOn ? '1' : '0';
            return new string(text);
        }

        static void Pull(LotteryScreen screen)
        {
            screen.OnButtonDrag(screen.Lever.gameObject, new Vector2(0f, -500f));
            screen.OnButtonPress(screen.Lever.gameObject, false);
        }


        public static void EnteringTwiceKeepsTheFirstRequest()
        {
            LotteryScreen.IsOpen = false;
            LotteryScreen.EnterLottery(1);
            LotteryScreen.EnterLottery(0);
            Assert.True(LotteryScreen.IsLotteryOpen() && LotteryScreen.RequestedMachine == 1, "the second request is ignored");
            Assert.Equal((byte)6, LotteryScreen.ReturnScene, "back to the World");
            LotteryScreen.LeaveLottery();
            Assert.True(!LotteryScreen.IsLotteryOpen(), "left");
        }

        // Leaving either screen is the quest step of item 10502: a quest counting it gets one; with
        // none under way nothing is added.
        public static void LeavingCountsItem10502ForAQuestThatCountsIt()
        {
            GameApp app = GameApp.Instance;
            PlayerData data = app.playerData;
            QuestManager.Instance.Clear();
            data.itemBag.Reset();
            data.questLog = new QuestLog();
            LotteryScreen.IsOpen = true;
            LotteryScreen.LeaveLottery();
            Assert.Equal(0, data.itemBag.CountItems(LotteryQuestStep.kItem), "no quest counts it: nothing added");

            var quest = new Quest { id = 90, chainId = 9, kind = 5, chained = 1 };
            quest.objectives.Add(new QuestState.Conter("quest.counter.10502", LotteryQuestStep.kItem, 0, 0, 2));
            QuestManager.Instance.Add(quest);
            QuestState state = data.questLog.Accept(90);
            LotteryScreen.IsOpen = true;
            LotteryScreen.LeaveLottery();
            PrizeBoardScreen.IsOpen = true;
            PrizeBoardScreen.LeaveBoard();
            Assert.True(data.itemBag.CountItems(LotteryQuestStep.kItem) == 2 && state.counters[LotteryQuestStep.kItem].current == 2,
                        "each screen left adds one and counts it: " + state.counters[LotteryQuestStep.kItem].current);
            QuestManager.Instance.Clear();
            data.questLog = new QuestLog();
        }

        // The props' actions open the scene of their screen.
        public static void ThePropsActionsOpenTheirScreens()
        {
            LotteryScreen.IsOpen = false;
            PrizeBoardScreen.IsOpen = false;
            StatechartFSM fsm = ChartFixture.Make("machine Prop\nstart Open\nstate Open\n  do OpenLotteryAction machine=1\n  do OpenPrizeBoardAction\n");
            try
            {
                EngineHost.RunFrame(0.1f);
                Assert.True(LotteryScreen.IsLotteryOpen() && LotteryScreen.RequestedMachine == 1, "the lottery on machine 1");
                Assert.True(PrizeBoardScreen.IsBoardOpen(), "the prize board");
            }
            finally
            {
                ChartFixture.Destroy(fsm);
                LotteryScreen.IsOpen = false;
                PrizeBoardScreen.IsOpen = false;
            }
        }

        public static void ALeverPlayOfTheBalanceMachineSpinsStopsAndAwards()
        {
            using (var rig = new Rig("Play", 1, true))
            {
                LotteryScreen screen = rig.screen;
                Assert.Equal(12, screen.Machine.Prizes.Count, "a never-dealt board is dealt on opening");
                Assert.True(screen.State == LotteryScreen.IdleState, "idle");
                Assert.True(screen.TierWidgets[0].gameObject.activeSelf && screen.TierWidgets[1].gameObject.activeSelf
                    && !screen.TierWidgets[2].gameObject.activeSelf && !screen.TierWidgets[3].gameObject.activeSelf, "tiers 2 and 3 only");
                ItemIcon prize = screen.SlotHighlightsA[0].GetComponentInChildren<ItemIcon>();
                Assert.True(prize != null && !prize.GetComponent<Collider>().enabled, "the prizes on the ring, pictures that take no touch");
                Assert.True(!screen.LeverHint.gameObject.activeSelf, "no lever hint at first");

                var machine = (BalanceLotteryMachine)screen.Machine;
                machine.FreePlays = 0;
                rig.data.SetGold(1000);
                screen.OnButtonDrag(screen.Lever.gameObject, new Vector2(0f, 300f));
                Assert.Exactly(0f, screen.Lever.progress.GetProgress(), "an upward pull moves nothing");
                screen.OnButtonDrag(screen.Lever.gameObject, new Vector2(0f, -100f));
                screen.OnButtonPress(screen.Lever.gameObject, false);
                Assert.True(screen.State == LotteryScreen.IdleState && rig.data.GetGold() == 1000, "a half pull plays nothing");
                Assert.True(screen.LeverHint.gameObject.activeSelf && screen.LeverHint.text.Length > 0, "and says how to play");
                Frame(2600);
                Assert.True(!screen.LeverHint.gameObject.activeSelf, "the hint goes after a while");
                screen.OnButtonPress(screen.Lever.gameObject, false);
                Frame(16);
                Pull(screen);
                Assert.True(screen.State == LotteryScreen.SpinState, "a full pull spins");
                Assert.True(!screen.LeverHint.gameObject.activeSelf, "the spin hides the hint of a tap before");
                Assert.Equal(1000 - 3 * 3 * 40, rig.data.GetGold(), "level squared x 40 paid");

                Frame(16);
                Frame(400);
                screen.OnButtonClick(screen.StopButton);
                int before = rig.data.itemBag.HeldCount();
                int stopAt = LotteryScreen.SpinState.CurrentSequencer.EndStep % 12;
                Frame(16);
                Assert.True(screen.State == LotteryScreen.AwardState, "a stop goes straight to the award");
                Assert.True(Lit(screen.SlotHighlightsA)[stopAt] == '1', "the light on the winning slot");
                Assert.True(screen.AwardPanel.activeSelf, "the award panel shown");
                Assert.Equal(before + 1, rig.data.itemBag.HeldCount(), "the prize is in the bag");

                LotteryScreen.AwardState.OnAwardClosed();
                Assert.True(screen.State == LotteryScreen.LinkPromptState && rig.box.Current.MessageId == LotteryLinkPromptState.kLinkBox, "the link prompt after a balance award");
                LotteryScreen.LinkPromptState.OnMessageBoxButton(rig.box.Current, 1);
                Assert.True(screen.State == LotteryScreen.IdleState && GameApp.Instance.profile.linkPromptDone, "answered once");

                screen.ChangeState(LotteryScreen.AwardState, LotteryParams.With(LotteryParams.ItemKey, screen.Machine.CreatePrizeItem(0)));
                LotteryScreen.AwardState.OnAwardClosed();
                Assert.True(screen.State == LotteryScreen.IdleState, "no second prompt");
            }
        }

        // A tier's widget is a button only while its tier is full: then a tap claims the reward.
        public static void OnlyAFullTierTakesATapThatClaimsItsReward()
        {
            using (var rig = new Rig("Tier", 1, true))
            {
                LotteryScreen screen = rig.screen;
                var machine = (TieredLotteryMachine)screen.Machine;
                Collider tap = screen.TierWidgets[0].GetComponent<Collider>();
                Assert.True(!tap.enabled, "a tier not full takes no tap");
                for (int level = 0; level < machine.MaxTierLevel[2]; ++level)
                    machine.AddTierPoints(2, machine.PointsPerLevel[2]);
                Frame(16);
                Assert.True(tap.enabled && !screen.TierWidgets[1].GetComponent<Collider>().enabled, "the full tier's widget alone takes one");
                int before = rig.data.itemBag.HeldCount();
                screen.OnButtonClick(screen.TierWidgets[0].gameObject);
                Assert.True(screen.State == LotteryScreen.AwardState && rig.data.itemBag.HeldCount() == before + 1, "the tap claims the tier's reward");
                Frame(16);
                Assert.True(!tap.enabled && machine.TierLevel[2] == 0, "the claimed tier starts again, no button");
            }
        }

        public static void ASpinLeftToItselfRevealsBlinksAndAwards()
        {
            using (var rig = new Rig("Reveal", 0, false))
            {
                LotteryScreen screen = rig.screen;
                GameApp.Instance.profile.SetValue(3 * 8 + 20);
                Pull(screen);
                Assert.True(screen.State == LotteryScreen.SpinState, "a Mithril play spins");
                Assert.Equal(0, GameApp.Instance.profile.GetValue(), "level x 8 + 20 paid");
                int end = LotteryScreen.SpinState.CurrentSequencer.EndStep % 12;
                for (int i = 0; i < 2000 && screen.State == LotteryScreen.SpinState; ++i)
                    Frame(400);
                Assert.True(screen.State == LotteryScreen.RevealState, "the spin ends in the reveal");
                Assert.Equal(new string('0', end) + "1" + new string('0', 11 - end), Lit(screen.SlotHighlightsA), "one slot lit");
                Frame(900);
                Assert.True(!screen.SlotHighlightsA[end].blinking, "no blink in the first second");
                Frame(200);
                Assert.True(screen.SlotHighlightsA[end].blinking && screen.SlotHighlightsB[end].blinking, "then both rings blink");
                Frame(2500);
                Assert.True(screen.State == LotteryScreen.AwardState, "awarded after 3.5 s");
                Assert.True(!screen.SlotHighlightsA[end].blinking, "the blink ends with the reveal");
                LotteryScreen.AwardState.OnAwardClosed();
                Assert.True(screen.State == LotteryScreen.IdleState, "the Mithril machine asks for no link");

                Pull(screen);
                Assert.True(screen.State == LotteryScreen.IdleState && rig.box.Current.MessageId == LotteryIdleState.kPaymentBox, "no Mithril: box 9");
                LotteryScreen.IdleState.OnMessageBoxButton(rig.box.Current, 0);
                Assert.True(ShopPanel.OpenPanel != null && ShopPanel.StartTab == 0, "its first button opens the shop at tab 0");
                ShopPanel.CloseShop();
            }
        }

        // Mithril is money: its reshuffle asks before it pays, a No spends nothing, and a Yes it
        // cannot pay is the payment box.
        public static void TheMithrilReshuffleAsksBeforeItPays()
        {
            using (var rig = new Rig("Reshuffle", 0, false))
            {
                LotteryScreen screen = rig.screen;
                PlayerProfile profile = GameApp.Instance.profile;
                profile.SetValue(15);
                screen.Machine.PlaysOnBoard = 0;
                screen.OnButtonClick(screen.RerollButton);
                Assert.True(rig.box.Current != null && rig.box.Current.MessageId == LotteryIdleState.kReshuffleBox, "asked first");
                Assert.Equal(15, profile.GetValue(), "nothing spent while asking");
                LotteryScreen.IdleState.OnMessageBoxButton(rig.box.Current, 1);
                Assert.True(rig.box.Current == null && profile.GetValue() == 15 && screen.Machine.PlaysOnBoard == 0, "No: nothing spent or dealt");

                screen.OnButtonClick(screen.RerollButton);
                LotteryScreen.IdleState.OnMessageBoxButton(rig.box.Current, 0);
                Assert.True(profile.GetValue() == 5 && screen.Machine.PlaysOnBoard == 1, "Yes: 10 paid and the board dealt anew: " + profile.GetValue());
                Assert.True(screen.State == LotteryScreen.IdleState, "still idle");

                screen.OnButtonClick(screen.RerollButton);
                LotteryScreen.IdleState.OnMessageBoxButton(rig.box.Current, 0);
                Assert.True(rig.box.Current != null && rig.box.Current.MessageId == LotteryIdleState.kPaymentBox && profile.GetValue() == 5,
                            "a Yes short of Mithril: box 9, nothing spent");
            }
        }
    }
}
