namespace TarneGame
{
    // The stored stock of the eight consumable kinds: what is held, the price of a bundle and of
    // filling every kind up.
    public static class KindStock
    {
        public const int kKinds = 8;

        static PlayerData Player { get { return GameApp.Instance.playerData; } }

        static LocalHero Hero()
        {
            WorldState world = GameApp.Instance.worldState;
            return world == null ? null : world.LocalPlayer;
        }

        static int Carried(LocalHero hero, int kind)
        {
            return hero == null ? 0 : hero.SumListedOfKind(kind);
        }

        public static int Held(int kind)
        {
            return Player.GetStock(kind) + Carried(Hero(), kind);
        }

        // Whether the kind is held to its capacity, as Held(kind) >= its capacity: the buy buttons
        // ask every frame, so the player's data is looked up once.
        public static bool IsFull(int kind)
        {
            PlayerData player = Player;
            return player.GetStock(kind) + Carried(Hero(), kind) >= player.GetCapacity(kind);
        }

        public static int BundlePrice(int kind)
        {
            return Player.GetUnitPrice(kind) * Player.record.level;
        }

        // Bundles are counted up (7 missing in bundles of 5 are 2 bundles); a bundle of 0 counts none.
        public static int RefillPrice()
        {
            bool allFull;
            return RefillPrice(out allFull);
        }

        // The same, and from the same pass whether every kind is held to its capacity (nothing of it
        // missing): nothing for a bundle or a refill to add.
        public static int RefillPrice(out bool allFull)
        {
            // Read every frame by the refill button: the hero and the record are looked up once.
            PlayerData p = Player;
            CharacterRecord record = p.record;
            LocalHero hero = Hero();
            int total = 0;
            allFull = true;
            for (int kind = 1; kind <= kKinds; ++kind)
            {
                int missing = record.capacity[kind - 1] - record.stock[kind - 1] - Carried(hero, kind);
                if (missing > 0)
                    allFull = false;
                int bundle = record.packSize[kind - 1];
                if (missing <= 0 || bundle <= 0)
                    continue;
                total += TarneEngine.Mathf.CeilToInt((float)missing / bundle) * record.unitPrice[kind - 1] * record.level;
            }
            return total;
        }

        public static string Unaffordable(int price)
        {
            return GameLiterals.ItemScreens.UnaffordableOpen + price.ToString(System.Globalization.CultureInfo.InvariantCulture) + GameLiterals.ItemScreens.UnaffordableClose;
        }
    }
}
