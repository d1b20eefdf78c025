namespace TarneGame
{
    // Asset bundle names, each with the one-entry list the bundle registry passes when it loads it.
    public static class BundleNames
    {
        public const string trooper = "enemy_trooper";
        public const string brawler = "enemy_brawler";
        public const string charger = "enemy_charger";
        public const string chargerChampion = "enemy_charger_champion";

        public static readonly string[] trooperAssets = { "Trooper" };
        public static readonly string[] brawlerAssets = { "Brawler" };
        public static readonly string[] chargerAssets = { "Charger" };
        public static readonly string[] chargerChampionAssets = { "ChargerChampion" };
    }
}
