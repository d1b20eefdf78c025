using System;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The prize board's screen built by hand: the carousel's spin allowed only for a paid round near
    // the ring, the reveal and award timing, the stage after it, and the new board's price.
    public static class PrizeBoardScreenTests
    {
        static DateTime s_Now;

        static void Frame(int ms)
        {
            s_Now = s_Now.AddMilliseconds(ms);
            EngineHost.RunFrame(0.016f);
        }



        public static void APaidRoundSpinsRevealsAwardsAndAdvances()
        {
            HostClock.WarmUp();
            s_Now = new DateTime(2026, 1, 1, 12, 0, 0);
            LotteryClock.Now = () => s_Now;
            SaveFixture.LoadTables(GameConfig.NpcTable, AchievementManager.kTable);
            AchievementManager.Instance.LoadTable();
            SaveFixture.UseFolder("PrizeBoardScreen");
            SaveFixture.NewProfile();
            PlayerData data = SaveFixture.NewCharacter("Board");
            data.record.level = 10;
            data.record.firstLotteryDone = 1;
            data.itemBag.Reset();
            if (GameApp.Instance.DropGenerator == null)
                GameApp.Instance.CreateDropGenerator();
            PrizeBoard board = PrizeBoard.Instance;
            board.Prizes.Clear();
            board.GeneratedIndex.Clear();
            board.Stage = 0;
            board.Armed = false;
            using (var stage = new ModalStage())
            {
                MessageBox box = MessageBoxRig.Make();
                stage.Keep(box.gameObject);
                GameObject root = stage.Keep(new GameObject("PrizeBoardScreen"));
                root.SetActive(false);
                PrizeBoardScreen screen = root.AddComponent<PrizeBoardScreen>();
                GameObject reset = LotteryFixture.Child(root, "Reset");
                screen.ResetButton = (Collider)reset.AddComponent(typeof(BoxCollider));
                screen.CardSlots = new Transform[5];
                screen.CardSprites = new UiSprite[5];
                for (int i = 0; i < 5; ++i)
                {
                    GameObject card = LotteryFixture.Child(root, "Card" + i);
                    screen.CardSlots[i] = card.transform;
                    screen.CardSprites[i] = card.AddComponent<UiSprite>();
                }
                screen.Carousel = LotteryFixture.Child(root, "Carousel").AddComponent<PrizeCarousel>();
                screen.Carousel.Centre = new Vector2(480f, 320f);
                screen.Carousel.Radius = 200f;
                screen.Carousel.Ring = screen.Carousel.transform;
                screen.RevealMarkA = LotteryFixture.Child(root, "MarkA");
                screen.RevealMarkB = LotteryFixture.Child(root, "MarkB");
                screen.ArmedHint = LotteryFixture.Child(root, "Hint");
                UiLabel hint = screen.ArmedHint.AddComponent<UiLabel>();
                screen.AwardPanel = LotteryFixture.Child(root, "Award");
                screen.AwardPanel.AddComponent<AwardPopup>();
                GameObject pay = LotteryFixture.Child(root, "Pay");
                PrizeBoardPayButton payButton = pay.AddComponent<PrizeBoardPayButton>();
                payButton.PayButton = LotteryFixture.Child(pay, "Button");
                payButton.PaidMark = LotteryFixture.Child(pay, "Paid");
                root.SetActive(true);
                Frame(16);

                Assert.Equal(5, board.Prizes.Count, "a never-dealt board is dealt before the cards show");
                Assert.True(screen.CardSlots[0].GetComponentInChildren<ItemIcon>() != null, "the prizes on the cards");
                AssertFacesIn(screen, board);
                Vector2 near = screen.Carousel.Centre + new Vector2(349f, 0f);
                Vector2 far = screen.Carousel.Centre + new Vector2(351f, 0f);
                Assert.True(!screen.CanSpin(near), "no spin before paying");
                Frame(250);
                Assert.True(screen.ArmedHint.activeSelf && screen.ResetButton.enabled, "the hint and the new-board button while unpaid");
                screen.Carousel.Drag(near, new Vector2(-30f, 0f));
                string payFirst = LocalizationManager.Instance.GetText(GameLiterals.Lottery.BoardPayFirstKey);
                Assert.True(!screen.Spinning && hint.text == payFirst, "a drag before paying turns nothing and says to pay first");
                Frame(2600);
                Frame(16);
                Assert.True(hint.text == LocalizationManager.Instance.GetText(GameLiterals.Lottery.BoardHintKey), "then the hint is back");

                payButton.OnButtonClick(payButton.PayButton);
                Assert.True(board.Armed, "stage 0 paid free");
                Frame(250);
                Assert.True(!screen.ArmedHint.activeSelf && !screen.ResetButton.enabled && payButton.PaidMark.activeSelf, "armed: no hint, the new board inert");
                payButton.OnButtonClick(payButton.PayButton);
                Assert.Equal(LotteryIdleState.kPaymentBox, box.Current.MessageId, "a second pay while armed shows the currency box");
                box.Hide();
                Assert.True(!screen.CanSpin(far), "radius + 150 is the reach");
                screen.OnButtonHover(reset, true);
                Assert.True(!screen.CanSpin(near), "not while a button is hovered");
                screen.OnButtonHover(reset, false);
                Assert.True(screen.CanSpin(near), "a touch within reach");

                int held = data.itemBag.HeldCount();
                screen.Carousel.Drag(near, new Vector2(-30f, 0f));
                Assert.True(screen.Spinning && GameScreenManager.Instance.InputLocked, "spinning, input locked");
                Frame(16);
                Frame(1500);
                Assert.Equal(held + 1, data.itemBag.HeldCount(), "the card's item in the bag");
                Assert.True(screen.PickPending, "the pick made");
                Frame(1001);
                Frame(16);
                Assert.True(screen.RevealMarkA.activeSelf && screen.RevealMarkB.activeSelf && !screen.AwardPanel.activeSelf, "revealed a second later");
                Frame(1501);
                Frame(16);
                Assert.True(screen.AwardPanel.activeSelf, "the award 1.5 s after");
                screen.OnItemAction();
                Assert.True(board.Stage == 1 && !board.Armed && !screen.Spinning && !GameScreenManager.Instance.InputLocked, "stage 1, unlocked");
                Assert.Equal(GameLiterals.ScreenTexts.BoardBalancePrefix + "2000", board.PriceText(), "stage 1 asks 200 x level");

                BoardPrize first = board.Prizes[0];
                GameApp.Instance.profile.SetValue(4);
                board.Stage = 3;
                screen.OnButtonClick(reset);
                Assert.Equal(PrizeBoardScreen.kNewBoardBox, box.Current.MessageId, "the new board asks first");
                screen.OnMessageBoxButton(box.Current, 0);
                Assert.True(box.Current.MessageId == LotteryIdleState.kPaymentBox && board.Stage == 3 && board.Prizes[0] == first, "4 Mithril: refused, nothing changed");
                GameApp.Instance.profile.SetValue(5);
                screen.OnButtonClick(reset);
                LocalizationManager texts = LocalizationManager.Instance;
                string language = texts.currentLanguage;
                texts.currentLanguage = OtherLanguage();
                try
                {
                    screen.OnMessageBoxButton(box.Current, 0);
                    Assert.True(board.Stage == 1 && GameApp.Instance.profile.GetValue() == 0 && board.Prizes.Count == 5, "5 Mithril: a new board at stage 1");
                    AssertFacesIn(screen, board);
                }
                finally
                {
                    texts.currentLanguage = language;
                }
            }
            LotteryClock.UseEngineClock();
        }

        static string OtherLanguage()
        {
            return ResourceLoader.Variant == ResourceLoader.VariantA ? "English" : "Chinese";
        }

        // Each card shows its prize's face from the items' atlas of the language it was dealt in,
        // which the new card widgets do not carry by themselves.
        static void AssertFacesIn(PrizeBoardScreen screen, PrizeBoard board)
        {
            string language = LocalizationManager.Instance.currentLanguage;
            UiAtlas atlas = ItemIcons.AtlasOf(new ItemData { iconAtlas = ItemIcons.LoadAtlas() });
            UiAtlas other = LanguageAtlas(OtherLanguage());
            Assert.True(atlas != null && other != null && atlas != other, "the items atlas of each language");
            for (int i = 0; i < screen.CardSprites.Length; ++i)
            {
                UiSprite card = screen.CardSprites[i];
                Assert.True(card.atlas == atlas, "card " + i + " in the " + language + " items atlas: " + (card.atlas != null ? card.atlas.name : "none"));
                Assert.Equal(board.Prizes[i % board.Prizes.Count].GetSpriteName(), card.spriteName, "card " + i + "'s face");
            }
        }

        static UiAtlas LanguageAtlas(string language)
        {
            LocalizationManager texts = LocalizationManager.Instance;
            string was = texts.currentLanguage;
            texts.currentLanguage = language;
            try
            {
                return ItemIcons.AtlasOf(new ItemData { iconAtlas = ItemIcons.LoadAtlas() });
            }
            finally
            {
                texts.currentLanguage = was;
            }
        }
    }
}
