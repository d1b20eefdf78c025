namespace TarneGame
{
    // The stored stock of the eight consumable kinds: what is held, the price of a bundle and of
    // filling every kind up.
    public static class KindStock
    {
        public const int kKinds = 8;

        static PlayerData Player { get { return GameApp.Instance.playerData; } }

        static int Carried(int kind)
        {
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world == null ? null : world.LocalPlayer;
            return hero == null ? 0 : hero.SumListedOfKind(kind);
        }

        public static int Held(int kind)
        {
            return Player.GetStock(kind) + Carried(kind);
        }

        public static int BundlePrice(int kind)
        {
            return Player.GetUnitPrice(kind) * Player.record.level;
        }

        // Bundles are counted up (7 missing in bundles of 5 are 2 bundles); a bundle of 0 counts none.
        public static int RefillPrice()
        {
            PlayerData p = Player;
            int total = 0;
            for (int kind = 1; kind <= kKinds; ++kind)
            {
                int missing = p.GetCapacity(kind) - p.GetStock(kind) - Carried(kind);
                int bundle = p.GetPackSize(kind);
                if (missing <= 0 || bundle <= 0)
                    continue;
                total += TarneEngine.Mathf.CeilToInt((float)missing / bundle) * p.GetUnitPrice(kind) * p.record.level;
            }
            return total;
        }

        public static string Unaffordable(int price)
        {
            return GameLiterals.ItemScreens.UnaffordableOpen + price.ToString(System.Globalization.CultureInfo.InvariantCulture) + GameLiterals.ItemScreens.UnaffordableClose;
        }
    }
}
