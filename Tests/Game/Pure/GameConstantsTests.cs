using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The shared read-only values: exact fractions, the table lengths and the indexes.
    [PureManaged]
    public static class GameConstantsTests
    {
        static void Colour(Color c, float r, float g, float b, string what)
        {
            Assert.Exactly(r, c.r, what + " r");
            Assert.Exactly(g, c.g, what + " g");
            Assert.Exactly(b, c.b, what + " b");
            Assert.Exactly(1f, c.a, what + " a");
        }

        public static void ColoursAreTheExactFractions()
        {
            Color[] level = GameConstants.LevelDifferenceColours;
            Assert.Equal(5, level.Length, "five level colours");
            Colour(level[0], 191 / 255f, 191 / 255f, 191 / 255f, "grey");
            Colour(level[1], 146 / 255f, 208 / 255f, 80 / 255f, "green");
            Colour(level[2], 1, 1, 0, "yellow");
            Colour(level[3], 226 / 255f, 107 / 255f, 10 / 255f, "orange");
            Colour(level[4], 1, 0, 0, "red");
            Color[] players = GameConstants.PlayerColours;
            Assert.Equal(8, players.Length, "eight player colours");
            Colour(players[0], 1, 0.2f, 0, "first");
            Colour(players[5], 0, 0.6f, 1, "sixth");
            Colour(players[7], 0.6f, 0, 1, "last");
            Colour(GameConstants.SideColours[0], 1, 0, 135 / 255f, "side 0");
            Colour(GameConstants.SideColours[1], 0, 179 / 255f, 1, "side 1");
            Assert.Equal(2, GameConstants.SideColours.Length, "two sides");
        }

        public static void SizesTablesAndIndexes()
        {
            Assert.Exactly(960f, GameConstants.ReferenceScreenWidth, "width");
            Assert.Exactly(640f, GameConstants.ReferenceScreenHeight, "height");
            Assert.Equal("5 2 3 4", GameConstants.DailyRewardAmounts.Length + " " + GameConstants.QuestTypeIconNames.Length + " "
                + GameConstants.QuestStateIconNames.Length + " " + GameConstants.PlayerSlotIconNames.Length, "table lengths");
            Assert.Equal("0 1 2", GameConstants.QuestStateIndexA + " " + GameConstants.QuestStateIndexB + " " + GameConstants.QuestStateIndexC,
                         "the state indexes");
            Assert.Equal("quest_done", GameConstants.QuestStateIconNames[GameConstants.QuestStateIndexC], "index C names the third");
        }
    }
}
