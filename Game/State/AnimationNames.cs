namespace TarneGame
{
    // The clip names the units play and query; the content's clip map gives each a motion.
    public static class AnimationNames
    {
        public const string idle = "idle";
        public const string walk = "walk";
        public const string run = "run";
        public const string aim = "aim";
        public const string fire = "fire";
        public const string reload = "reload";
        public const string swing = "swing";
        public const string throwClip = "throw";
        public const string hit = "hit";
        public const string knockDown = "knockdown";
        public const string getUp = "getup";
        public const string die = "die";
        // The hero's stance per weapon kind (CharacterRecord.WeaponKindClipName).
        public const string stancePistol = "stance_pistol";
        public const string stanceRifle = "stance_rifle";
        public const string stanceLauncher = "stance_launcher";
        public const string stanceHeavy = "stance_heavy";
        public const string stanceMelee = "stance_melee";
    }
}
