namespace TarneGame
{
    // The enemies' own texts: clip names (every enemy rig carries them), child names of the models,
    // resource paths of their effects and the per-kind bundle tables.
    public static class EnemyLiterals
    {
        public const string IdleClip = "idle";
        public const string WalkClip = "walk";
        public const string RunClip = "run";
        public const string AttackClip = "swing";
        public const string HurtClip = "hit";
        public const string DeathClip = "die";
        public const string AlertClip = "getup";
        public const string SpecialClip = "knockdown";

        // Unit name: prefix, group id, separator, member index.
        public const string UnitNamePrefix = GameLiterals.LevelKinds.EnemyNamePrefix;
        public const string UnitNameSeparator = GameLiterals.LevelKinds.EnemyNameSeparator;
        // The text key of an enemy's shown name: this prefix and its record's name.
        public const string NameTextPrefix = "enemy.";

        // The skin renderer's key among the fade renderers.
        public const string SkinKey = "skin";
        public const string SkinChild = BonePaths.skin;
        // Attach points of the rig: where effects sit and where the HUD numbers rise from.
        public const string EffectAnchorPath = BonePaths.deathAnchor;
        public const string SecondAnchorPath = BonePaths.eyeAnchor;
        // No enemy of the base kind carries an extra model.
        public const string AttachmentPath = "";

        // The effect a slowed enemy shows at its effect anchor, and its name there.
        public const string SlowEffectPrefab = "Effects/SlowEffect";
        public const string SlowEffectName = "SlowEffect";

        // Blends the material's colour by its alpha.
        public const string FadeShader = "LevelBlend";
        public const string FadeColourProperty = "_Color";
        public const string FadeTextureProperty = "_MainTex";

        public const string DeathSoundA = "enemy_death_a";
        public const string DeathSoundB = "enemy_death_b";
        public const string DeathEffect = "Effects/EnemyDeath";
        // A number 1 to 3 is appended.
        public const string DecalPrefix = "Effects/Decal";
        public const string SlowEffect = "Effects/Slowed";
        // The tag that stops FindRootObject's climb.
        public const string RootTag = GameLiterals.Tags.Enemy;

        // Main bundle by EnemyType value (0-29); null for a boss whose model is not made yet.
        // The champions wear their kind's model; 20 is a second smasher.
        static readonly string[] s_MainBundles = {
            BundleNames.charger, BundleNames.diver, BundleNames.trooper, BundleNames.trooper, BundleNames.trooper, BundleNames.trooper,
            BundleNames.brawler, BundleNames.berserker, BundleNames.shooter, BundleNames.knight, BundleNames.dasher, BundleNames.grenadier,
            BundleNames.drone,
            BundleNames.charger, BundleNames.diver, BundleNames.trooper, BundleNames.trooper, BundleNames.trooper, BundleNames.trooper,
            BundleNames.brawler, BundleNames.brawler, BundleNames.berserker, BundleNames.shooter, BundleNames.knight, BundleNames.dasher,
            BundleNames.grenadier, BundleNames.drone,
            BundleNames.gunnerBoss, BundleNames.bruiser, BundleNames.mech,
        };
        static readonly string[] s_NoExtras = new string[0];
        static readonly string[] s_ChampionChargerExtras = { BundleNames.chargerChampion };

        public static string MainBundle(int enemyType)
        {
            return enemyType >= 0 && enemyType < s_MainBundles.Length ? s_MainBundles[enemyType] : null;
        }

        // The kind's extra bundles, in the order they are checked; a champion's first is its skin texture.
        public static string[] ExtraBundles(int enemyType)
        {
            return enemyType == (int)EnemyType.ChampionCharger ? s_ChampionChargerExtras : s_NoExtras;
        }
    }
}
