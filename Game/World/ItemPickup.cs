using System.Globalization;

namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public static class ItemPickup
    {
        const string kKindTextPrefix = "item.kind.";

        // Kinds 1 to 11 have a name text "item.kind.<kind>"; any other kind gives the empty key's text.
        public static string GetKindText(int kind)
        {
            string key = kind >= 1 && kind <= 11 ? kKindTextPrefix + kind.ToString(CultureInfo.InvariantCulture) : "";
            return LocalizationManager.Instance.GetText(key);
        }
    }
}
