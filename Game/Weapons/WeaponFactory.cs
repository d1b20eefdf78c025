using TarneEngine;

namespace TarneGame
{
    // The weapon kinds, as weapon items, stock entries and messages carry them (a weapon's own
    // WeaponType property answers the kind's number). 0 is no kind; 8, 9 and 22 make the classes
    // of 2, 2 and 7, which report those kinds.
    public enum WeaponType
    {
        None = 0,
        SMG = 1,
        AssaultRifle = 2,
        Pistol = 3,
        Revolver = 4,
        ShotGun = 5,
        Sniper = 6,
        RocketLauncher = 7,
        AssaultRifleB = 8,
        AssaultRifleC = 9,
        GrenadeLauncher = 10,
        LaserRifle = 11,
        ZoneBoltGun = 12,
        LaserCannon = 13,
        LightBow = 14,
        Crossbow = 15,
        MachineGun = 16,
        Sword = 17,
        FanLauncher = 18,
        BurstLauncher = 19,
        ScatterGun = 20,
        WaveSword = 21,
        RocketLauncherB = 22,
    }

    // Makes the weapon object of a WeaponType.
    public class WeaponFactory
    {
        static WeaponFactory s_Instance;

        public static WeaponFactory Instance
        {
            get
            {
                if (s_Instance == null)
                    s_Instance = new WeaponFactory();
                return s_Instance;
            }
        }

        // Any value outside 1-22 makes an AssaultRifle; the object has only run its constructor.
        public Weapon Create(int weaponType)
        {
            switch ((WeaponType)weaponType)
            {
                case WeaponType.SMG: return new SMG();
                case WeaponType.AssaultRifle: return new AssaultRifle();
                case WeaponType.Pistol: return new Pistol();
                case WeaponType.Revolver: return new Revolver();
                case WeaponType.ShotGun: return new ShotGun();
                case WeaponType.Sniper: return new Sniper();
                case WeaponType.RocketLauncher: return new RocketLauncher();
                case WeaponType.AssaultRifleB: return new AssaultRifle();
                case WeaponType.AssaultRifleC: return new AssaultRifle();
                case WeaponType.GrenadeLauncher: return new GrenadeLauncher();
                case WeaponType.LaserRifle: return new LaserRifle();
                case WeaponType.ZoneBoltGun: return new ZoneBoltGun();
                case WeaponType.LaserCannon: return new LaserCannon();
                case WeaponType.LightBow: return new LightBow();
                case WeaponType.Crossbow: return new Crossbow();
                case WeaponType.MachineGun: return new MachineGun();
                case WeaponType.Sword: return new Sword();
                case WeaponType.FanLauncher: return new FanLauncher();
                case WeaponType.BurstLauncher: return new BurstLauncher();
                case WeaponType.ScatterGun: return new ScatterGun();
                case WeaponType.WaveSword: return new WaveSword();
                case WeaponType.RocketLauncherB: return new RocketLauncher();
                default: return new AssaultRifle();
            }
        }

        // The grade is the code's last two characters; a code that does not end in two digits
        // makes no weapon and logs an error naming it.
        public Weapon CreateFromItemCode(int weaponType, string itemCode)
        {
            int grade;
            if (!TryGrade(itemCode, out grade))
            {
                Debug.LogError("weapons: the item " + (itemCode ?? "(none)") + " does not end in a two-digit grade, its slot stays empty");
                return null;
            }
            Weapon weapon = Create(weaponType);
            weapon.Grade = (byte)grade;
            return weapon;
        }

        public static bool TryGrade(string itemCode, out int grade)
        {
            grade = 0;
            if (itemCode == null || itemCode.Length < 2)
                return false;
            char a = itemCode[itemCode.Length - 2], b = itemCode[itemCode.Length - 1];
            if (a < '0' || a > '9' || b < '0' || b > '9')
                return false;
            grade = (a - '0') * 10 + (b - '0');
            return true;
        }

        // A remote player's weapon: the low 8 bits of the grade.
        public Weapon CreateWithGrade(int weaponType, int grade)
        {
            Weapon weapon = Create(weaponType);
            weapon.Grade = unchecked((byte)grade);
            return weapon;
        }

        // The weapon of a character without weapon items: a grade-1 pistol of the starter record,
        // its magazine full (a new game has no reserve yet to fill it from).
        public Weapon CreateStarter()
        {
            const int kPistol = 3;
            var item = new ItemData();
            item.subKind = kPistol;
            item.modelName = DropGenerator.WeaponItemCode(kPistol, 1);
            foreach (float v in GameLiterals.Weapons.StarterStats)
                item.stats.Add(new ItemStat(item.stats.Count, v));
            Weapon weapon = CreateFromItemCode(item.subKind, item.modelName);
            weapon.ApplyRecord(item);
            weapon.AddRounds(weapon.ClipSize);
            return weapon;
        }
    }
}
