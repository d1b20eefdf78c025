using System.Collections.Generic;

namespace TarneGame
{
    // One card of a machine's board: drop kinds (1-16) with their counts, a grade and the position it
    // was generated at.
    public class LotteryPrize
    {
        public List<int> Kinds = new List<int>();
        public List<byte> Counts = new List<byte>();
        public int Grade;
        public int Index;
        public bool IsBonus;

        // Kind 9's count is not a number of items but a variant.
        public string GetLabel()
        {
            if (IsBonus)
                return GameLiterals.ScreenTexts.LotteryBonusLabel;
            if (Kinds.Count == 0)
                return "";
            int count = Kinds[0] == 9 ? 1 : Counts[0];
            return DropGenerator.WeaponItemCode(Kinds[0], count);
        }
    }
}
