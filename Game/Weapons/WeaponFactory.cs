using TarneEngine;

namespace TarneGame
{
    // Makes the weapon object of a WeaponType; kinds 8, 9 and 22 make the classes of 2, 2 and 7.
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
            switch (weaponType - 1)
            {
                case 0: return new SMG();
                case 1: return new AssaultRifle();
                case 2: return new Pistol();
                case 3: return new Revolver();
                case 4: return new ShotGun();
                case 5: return new Sniper();
                case 6: return new RocketLauncher();
                case 7: return new AssaultRifle();
                case 8: return new AssaultRifle();
                case 9: return new GrenadeLauncher();
                case 10: return new LaserRifle();
                case 11: return new ZoneBoltGun();
                case 12: return new LaserCannon();
                case 13: return new LightBow();
                case 14: return new Crossbow();
                case 15: return new MachineGun();
                case 16: return new Sword();
                case 17: return new FanLauncher();
                case 18: return new BurstLauncher();
                case 19: return new ScatterGun();
                case 20: return new WaveSword();
                case 21: return new RocketLauncher();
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
