using System.Collections.Generic;
using System.Globalization;
using TarneEngine;

namespace TarneGame
{
    // The per-kind values a weapon's record does not carry: the scatter gun's and the crossbow's
    // full-damage range, the zone gun's damage share and zone life, the kinds with a view mode. Read once from the content's
    // table; a missing, zero or unreadable entry logs once and takes the built-in default, so that
    // no kind ever divides by zero or deals nothing.
    public static class WeaponKindConstants
    {
        const string kLog = "weapons: kind constants: ";
        const int kMaxRows = 256;
        const int kMaxText = 64 * 1024;

        public const string ValueD = "ValueD";
        public const string ZoneDamageFactor = "ZoneDamageFactor";
        public const string ZoneDuration = "ZoneDuration";
        // Not 0: the kind has the scoped view mode (the view panel's swap, the zoom's field of view).
        public const string ViewMode = "ViewMode";

        static Dictionary<string, float> s_Table;
        static readonly HashSet<string> s_Logged = new HashSet<string>();

        static string Key(int kind, string name)
        {
            return kind.ToString(CultureInfo.InvariantCulture) + "\t" + name;
        }

        // The positive values of the table's rows "kind<TAB>name<TAB>value"; comments (#), the
        // header and malformed rows are skipped, the last of repeated rows holds.
        public static Dictionary<string, float> Parse(string text, List<string> problems)
        {
            var table = new Dictionary<string, float>();
            if (text == null)
                return table;
            if (text.Length > kMaxText)
            {
                problems.Add("the table is longer than " + kMaxText + " characters");
                return table;
            }
            string[] lines = text.Split('\n');
            int rows = 0;
            for (int i = 0; i < lines.Length; ++i)
            {
                string line = lines[i].TrimEnd('\r');
                if (line.Length == 0 || line[0] == '#' || line.StartsWith("kind\t", System.StringComparison.Ordinal))
                    continue;
                if (++rows > kMaxRows)
                {
                    problems.Add("more than " + kMaxRows + " rows, the rest ignored");
                    break;
                }
                string[] cells = line.Split('\t');
                int kind;
                float value;
                if (cells.Length != 3 || !int.TryParse(cells[0], NumberStyles.Integer, CultureInfo.InvariantCulture, out kind) ||
                    !float.TryParse(cells[2], NumberStyles.Float, CultureInfo.InvariantCulture, out value) ||
                    float.IsNaN(value) || float.IsInfinity(value))
                {
                    problems.Add("line " + (i + 1) + " is not kind, name and a number");
                    continue;
                }
                table[Key(kind, cells[1])] = value;
            }
            return table;
        }

        static Dictionary<string, float> Table
        {
            get
            {
                if (s_Table != null)
                    return s_Table;
                var asset = Resources.Load(GameLiterals.Weapons.KindConstants) as TextAsset;
                var problems = new List<string>();
                if (asset == null)
                    Debug.LogError(kLog + "no table " + GameLiterals.Weapons.KindConstants);
                s_Table = Parse(asset == null ? null : asset.text, problems);
                foreach (string p in problems)
                    Debug.LogError(kLog + p);
                return s_Table;
            }
        }

        // The kind's value, or fallback (logged once per kind and name) when the table has none
        // above zero.
        public static float Get(int kind, string name, float fallback)
        {
            float value;
            string key = Key(kind, name);
            if (Table.TryGetValue(key, out value) && value > 0f)
                return value;
            if (s_Logged.Add(key))
                Debug.Log(kLog + "kind " + kind + " has no positive " + name + ", uses " + fallback.ToString(CultureInfo.InvariantCulture));
            return fallback;
        }

        // A flag of the kind: an entry above zero. Quiet, as most kinds have none.
        public static bool IsSet(int kind, string name)
        {
            float value;
            return Table.TryGetValue(Key(kind, name), out value) && value > 0f;
        }

        // A weapon's own value when positive, else the table's.
        public static float Fill(float own, int kind, string name, float fallback)
        {
            return own > 0f ? own : Get(kind, name, fallback);
        }
    }
}
