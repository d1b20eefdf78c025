namespace TarneGame
{
    // Child-object paths of the attach points of character and enemy models (Transform.Find).
    public static class BonePaths
    {
        public const string rightHand = "Root/Spine/RightArm/RightHand";
        public const string leftHand = "Root/Spine/LeftArm/LeftHand";
        public const string head = "Root/Spine/Head";
        public const string weaponMount = "Root/Spine/RightArm/RightHand/WeaponMount";
        public const string muzzle = "Root/Spine/RightArm/RightHand/WeaponMount/Muzzle";
        public const string eyeAnchor = "Root/Spine/Head/Eye";
        public const string deathAnchor = "Root/DeathAnchor";
        public const string skin = "Skin";
    }
}
