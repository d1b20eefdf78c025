using System.Collections.Generic;

namespace TarneGame
{
    // One card of the prize board: drop kinds with their counts, a grade and its generated position.
    public class BoardPrize
    {
        public List<int> Kinds = new List<int>();
        public List<byte> Counts = new List<byte>();
        public int Grade;
        public int Index;

        // The last generated positions show the bonus card's face.
        static bool ShowsBonus(int index)
        {
            return index >= 3 && index <= 5;
        }

        public string GetLabel()
        {
            if (ShowsBonus(Index))
                return GameLiterals.ScreenTexts.LotteryBonusLabel;
            if (Kinds.Count == 0)
                return "";
            return DropGenerator.WeaponItemCode(Kinds[0], Kinds[0] == 9 ? 1 : Counts[0]);
        }

        public string GetSpriteName()
        {
            return ShowsBonus(Index) ? GameLiterals.ScreenTexts.LotteryBonusLabel : GameLiterals.ScreenTexts.BoardSpritePrefix + GetLabel();
        }
    }
}
