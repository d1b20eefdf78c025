namespace TarneGame
{
    // The weapon kinds still to come, declared ahead so that the factory makes every kind: each
    // reports its kind and keeps the base's behaviour until built.
    public class LaserCannon : Weapon { public override int WeaponType { get { return 13; } } }
}
