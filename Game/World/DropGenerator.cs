namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class DropGenerator
    {
        // A weapon kind's item code followed by the grade in two digits; kinds outside 1-22 use kind 1's.
        public static string GetDropKindName(int weaponType, int grade)
        {
            return KindCode(weaponType) + (grade < 10 ? "0" : "") + grade;
        }

        public static string KindCode(int weaponType)
        {
            string[] codes = GameLiterals.Weapons.KindCodes;
            return codes[weaponType >= 1 && weaponType <= codes.Length ? weaponType - 1 : 0];
        }

        // The drop generator of a level starts empty.
        public void Init()
        {
        }
    }
}
