namespace TarneGame
{
    // Child-object paths of the attach points of character and enemy models (Transform.Find); the
    // arms are two-bone chains (arm, forearm, hand). Game/Content/Rigs/BonePaths.tsv names each
    // entry's rigs.
    public static class BonePaths
    {
        public const string rightHand = "Root/Spine/RightArm/RightForearm/RightHand";
        public const string leftHand = "Root/Spine/LeftArm/LeftForearm/LeftHand";
        public const string head = "Root/Spine/Head";
        public const string weaponMount = "Root/Spine/RightArm/RightForearm/RightHand/WeaponMount";
        public const string muzzle = "Root/Spine/RightArm/RightForearm/RightHand/WeaponMount/Muzzle";
        public const string eyeAnchor = "Root/Spine/Head/Eye";
        public const string deathAnchor = "Root/DeathAnchor";
        public const string skin = "Skin";
    }
}
