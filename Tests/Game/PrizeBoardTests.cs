using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The prize board: the deal, the card faces, the payments by stage, the first low-level pick and
    // the card items.
    public static class PrizeBoardTests
    {
        static PlayerData Setup(string test, short level)
        {
            HostClock.WarmUp();
            SaveFixture.LoadTables();
            SaveFixture.UseFolder("PrizeBoard." + test);
            SaveFixture.NewProfile();
            PlayerData data = SaveFixture.NewCharacter("Board");
            data.record.level = level;
            if (GameApp.Instance.DropGenerator == null)
                GameApp.Instance.CreateDropGenerator();
            return data;
        }

        public static void ADealShufflesFiveGrades()
        {
            Setup("Deal", 10);
            var board = new PrizeBoard();
            Assert.True(board.CreatePrizeItem(2) == null, "no card before a deal");
            board.Deal();
            Assert.Equal(5, board.Prizes.Count, "five cards");
            var seen = new bool[5];
            for (int i = 0; i < 5; ++i)
            {
                BoardPrize prize = board.Prizes[i];
                Assert.Equal(prize.Index, board.GeneratedIndex[i], "position " + i);
                Assert.Equal(5 - prize.Index, prize.Grade, "grade by generated position");
                int kind = prize.Kinds[0];
                Assert.True(kind >= 1 && kind <= 7 || kind == 9, "kind " + kind);
                seen[prize.Index] = true;
            }
            Assert.True(System.Array.TrueForAll(seen, s => s), "every position once");
            ItemPickup item = board.CreatePrizeItem(7);
            Assert.True(item != null && item.quality == board.Prizes[2].Grade, "position 7 is card 2");
            Object.DestroyImmediate(item.gameObject);
        }

        // Every face a dealt card can show (each kind in each of its counts, the bonus face) is a
        // sprite of the items' atlas in both languages: a missing one leaves the card blank.
        public static void EveryDealtCardShowsAFaceOfTheItemsAtlas()
        {
            Setup("Faces", 10);
            LocalizationManager texts = LocalizationManager.Instance;
            string language = texts.currentLanguage;
            var missing = new List<string>();
            var faces = new HashSet<string>();
            try
            {
                foreach (string variant in new[] { "English", "Chinese" })
                {
                    texts.currentLanguage = variant;
                    UiAtlas atlas = ItemIcons.AtlasOf(new ItemData { iconAtlas = ItemIcons.LoadAtlas() });
                    Assert.True(atlas != null, "the items atlas in " + variant);
                    var board = new PrizeBoard();
                    // Enough deals to draw every kind in every count many times over.
                    for (int deal = 0; deal < 400; ++deal)
                    {
                        board.Deal();
                        foreach (BoardPrize prize in board.Prizes)
                        {
                            string face = prize.GetSpriteName();
                            faces.Add(face);
                            if (atlas.GetSprite(face) == null && !missing.Contains(variant + ":" + face))
                                missing.Add(variant + ":" + face);
                        }
                    }
                }
            }
            finally
            {
                texts.currentLanguage = language;
            }
            // Seven weapon kinds in 19 counts, the armour and the bonus face.
            Assert.Equal(21, faces.Count, "the faces dealt: " + string.Join(", ", new List<string>(faces).ToArray()));
            Assert.True(missing.Count == 0, "the atlas lacks " + string.Join(", ", missing.ToArray()));
        }

        public static void StagesArePaidOnceEach()
        {
            PlayerData data = Setup("Pay", 10);
            var board = new PrizeBoard();
            PlayerProfile profile = GameApp.Instance.profile;
            data.SetGold(5000);
            profile.SetValue(15);
            Assert.Equal(GameLiterals.ScreenTexts.BoardFreePrice, board.PriceText(), "stage 0 free");
            Assert.True(board.TryPay(), "stage 0 paid free");
            Assert.True(!board.TryPay(), "a second pay of an armed round is refused");
            Assert.Equal(5000, data.GetGold(), "and takes nothing");
            board.NextStage();
            Assert.True(!board.Armed && board.Stage == 1, "disarmed at stage 1");
            Assert.Equal(GameLiterals.ScreenTexts.BoardBalancePrefix + "2000", board.PriceText(), "stage 1 price");
            Assert.True(board.TryPay(), "stage 1");
            Assert.Equal(3000, data.GetGold(), "200 x level");
            board.NextStage();
            Assert.True(!board.TryPay(), "stage 2 needs 4000");
            Assert.Equal(LocalizationManager.Instance.GetText(GameLiterals.TextKeys.LotteryNoBalance), board.CurrencyText(), "the balance's text");
            board.Stage = 3;
            Assert.Equal("10" + GameLiterals.ScreenTexts.BoardMithrilSuffix, board.PriceText(), "stage 3 in Mithril");
            Assert.True(board.TryPay() && profile.GetValue() == 5, "10 Mithril");
            board.NextStage();
            Assert.True(!board.TryPay() && profile.GetValue() == 5, "stage 4's 20 refused");
            board.RestartAtStageOne();
            Assert.True(board.Stage == 1 && !board.Armed, "a new board at stage 1");
        }

        public static void TheFirstLowLevelPickWinsCardThreeOnce()
        {
            PlayerData data = Setup("First", 5);
            var board = new PrizeBoard();
            Assert.Equal(3, board.PickWinningPosition(), "before a deal: the picked position itself");
            board.Deal();
            board.Stage = 1;
            data.record.firstLotteryDone = 0;
            int position = board.PickWinningPosition();
            Assert.Equal(3, board.GeneratedIndex[position], "the board position of generated 3");
            Assert.Equal(2, board.Prizes[position].Grade, "grade 2");
            for (int i = 0; i < 100; ++i)
            {
                int p = board.PickWinningPosition();
                Assert.True(p >= 0 && p < 5, "then the stage's weights pick a card");
            }
        }
    }
}
