using System;
using System.Collections.Generic;
using System.Globalization;

namespace TarneGame
{
    // The element tables' content text: one array a line, "Name: v v ...", "#" comments. Reads no
    // engine state, so that it also runs outside the player.
    public static class ElementTableText
    {
        // The fourteen arrays in order: their names and lengths; the float ones are marked.
        public static readonly string[] Names = {
            "StrengthByLevel2", "ValueByLevel2", "StrengthByLevel3", "ValueByLevel3", "StrengthByLevel4", "ValueByLevel4",
            "OverflowFactorA", "OverflowFactorB", "GuardFactor", "DamageFactorA", "DamageFactorB",
            "ElementCharges", "ElementBaseChance", "ElementChancePerLevel",
        };
        public static readonly int[] Lengths = { 7, 7, 7, 7, 7, 7, 4, 4, 4, 4, 4, 8, 8, 8 };
        public static readonly bool[] IsInt = { false, true, false, true, false, true, false, false, false, false, false, true, false, false };

        // The arrays by index in Names, each of its length, as floats; every array once. A missing,
        // repeated or unknown array, a row of the wrong length or a bad number throws a
        // FormatException naming the array.
        public static float[][] Parse(string text)
        {
            var arrays = new float[Names.Length][];
            string[] lines = text.Replace("\r", "").Split('\n');
            for (int n = 0; n < lines.Length; ++n)
            {
                string line = lines[n].Trim();
                if (line.Length == 0 || line[0] == '#')
                    continue;
                int colon = line.IndexOf(':');
                string name = colon < 0 ? line : line.Substring(0, colon).Trim();
                int i = Array.IndexOf(Names, name);
                if (i < 0)
                    throw new FormatException("line " + (n + 1) + ": no element table named " + name);
                if (arrays[i] != null)
                    throw new FormatException(name + ": a second row");
                string[] cells = colon < 0 ? new string[0] : line.Substring(colon + 1).Split(new[] { ' ', '\t' }, StringSplitOptions.RemoveEmptyEntries);
                if (cells.Length != Lengths[i])
                    throw new FormatException(name + ": " + cells.Length + " values, not " + Lengths[i]);
                var values = new float[cells.Length];
                for (int c = 0; c < cells.Length; ++c)
                {
                    NumberStyles style = IsInt[i] ? NumberStyles.AllowLeadingSign : NumberStyles.Float;
                    double v;
                    if (!double.TryParse(cells[c], style, CultureInfo.InvariantCulture, out v) || double.IsInfinity(v) || double.IsNaN(v) ||
                        IsInt[i] && (v < int.MinValue || v > int.MaxValue))
                        throw new FormatException(name + ": value " + (c + 1) + " \"" + cells[c] + "\" is not a" + (IsInt[i] ? "n integer" : " number"));
                    values[c] = (float)v;
                }
                arrays[i] = values;
            }
            for (int i = 0; i < arrays.Length; ++i)
                if (arrays[i] == null)
                    throw new FormatException(Names[i] + ": missing");
            return arrays;
        }

        public static int[] ToInts(float[] values)
        {
            var ints = new int[values.Length];
            for (int i = 0; i < values.Length; ++i)
                ints[i] = (int)values[i];
            return ints;
        }
    }
}
