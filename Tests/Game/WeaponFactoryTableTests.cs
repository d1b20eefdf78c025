using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The factory's 22 kinds, each named by the kinds' enumeration, its fallback, grades from item
    // codes and the code fault.
    public static class WeaponFactoryTableTests
    {
        static readonly string[] s_Classes = {
            "SMG 1", "AssaultRifle 2", "Pistol 3", "Revolver 4", "ShotGun 5", "Sniper 6", "RocketLauncher 7", "AssaultRifle 2",
            "AssaultRifle 2", "GrenadeLauncher 10", "LaserRifle 11", "ZoneBoltGun 12", "LaserCannon 13", "LightBow 14", "Crossbow 15",
            "MachineGun 16", "Sword 17", "FanLauncher 18", "BurstLauncher 19", "ScatterGun 20", "WaveSword 21", "RocketLauncher 7",
        };

        static string Made(int kind)
        {
            Weapon w = WeaponFactory.Instance.Create(kind);
            return w.GetType().Name + " " + w.WeaponType;
        }

        public static void EveryKindMakesItsClassAndOthersAnAssaultRifle()
        {
            for (int kind = 1; kind <= 22; ++kind)
            {
                Assert.Equal(s_Classes[kind - 1], Made(kind), "kind " + kind);
                // The kind's name is its class's, with a letter more for the second and third
                // kinds of a class (AssaultRifleB, RocketLauncherB).
                string name = ((WeaponType)kind).ToString(), made = s_Classes[kind - 1].Split(' ')[0];
                Assert.True(name.StartsWith(made, System.StringComparison.Ordinal) && name.Length - made.Length <= 1, "kind " + kind + " named " + name);
            }
            foreach (int other in new[] { 0, -1, 23 })
                Assert.Equal("AssaultRifle 2", Made(other), "kind " + other);
            Assert.True(WeaponFactory.Instance.Create(21) is Sword, "the wave sword is a sword");
            Assert.True(WeaponFactory.Instance == WeaponFactory.Instance, "one factory");
        }

        public static void GradesComeFromTheCodeOrTheLowByte()
        {
            Weapon seven = WeaponFactory.Instance.CreateFromItemCode(3, "Pistol_07");
            Assert.Equal("Pistol 7", seven.GetType().Name + " " + seven.Grade, "a code ending in 07 is grade 7");
            Assert.Equal(12, WeaponFactory.Instance.CreateFromItemCode(3, "PT12").Grade, "grade 12");
            Weapon shotgun = WeaponFactory.Instance.CreateWithGrade(5, 300);
            Assert.Equal("ShotGun 44", shotgun.GetType().Name + " " + shotgun.Grade, "300 modulo 256");
            Assert.Equal("1.1 1 1.2", WeaponModelUtil.GetKindFactor(18) + " " + WeaponModelUtil.GetKindFactor(19) + " " + WeaponModelUtil.GetKindFactor(17), "kind factors");
        }

        public static void ACodeNotEndingInTwoDigitsMakesNothing()
        {
            foreach (string code in new[] { "P1x", "7", "", null, "Pistol_0a" })
                Assert.True(WeaponFactory.Instance.CreateFromItemCode(3, code) == null, "no weapon for \"" + code + "\"");
        }
    }
}
