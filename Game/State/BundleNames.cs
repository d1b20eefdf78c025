namespace TarneGame
{
    // Asset bundle names, each with the one-entry list the bundle registry passes when it loads it.
    public static class BundleNames
    {
        public const string trooper = "enemy_trooper";
        public const string brawler = "enemy_brawler";
        public const string charger = "enemy_charger";
        public const string chargerChampion = "enemy_charger_champion";
        public const string grenadier = "enemy_grenadier";
        public const string drone = "enemy_drone";
        public const string knight = "enemy_knight";
        public const string berserker = "enemy_berserker";
        public const string diver = "enemy_diver";
        public const string shooter = "enemy_shooter";
        public const string dasher = "enemy_dasher";
        public const string bruiser = "enemy_bruiser";

        public static readonly string[] trooperAssets = { "Trooper" };
        public static readonly string[] brawlerAssets = { "Brawler" };
        public static readonly string[] chargerAssets = { "Charger" };
        public static readonly string[] chargerChampionAssets = { "ChargerChampion" };

        // Every enemy model bundle and the model it holds, for the checks that walk them all.
        public static readonly string[,] enemyModels = {
            { trooper, trooperAssets[0] }, { brawler, brawlerAssets[0] }, { charger, chargerAssets[0] },
            { grenadier, "Grenadier" }, { drone, "Drone" }, { knight, "Knight" }, { berserker, "Berserker" },
            { diver, "Diver" }, { shooter, "Shooter" }, { dasher, "Dasher" }, { bruiser, "Bruiser" },
        };
    }
}
