using System;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The content's element tables parse into the fourteen arrays; bad rows name their array.
    [PureManaged]
    public static class WeaponElementTablesLoadTests
    {
        static string ContentText()
        {
            return SourceTree.ReadText("Game/Content/Weapons/ElementTables.txt");
        }

        public static void TheContentFileGivesTheFourteenArrays()
        {
            float[][] arrays = ElementTableText.Parse(ContentText());
            var lengths = new string[arrays.Length];
            for (int i = 0; i < arrays.Length; ++i)
                lengths[i] = arrays[i].Length.ToString();
            Assert.Equal("7 7 7 7 7 7 4 4 4 4 4 8 8 8", string.Join(" ", lengths), "the lengths in order");
            foreach (float[] a in arrays)
                foreach (float v in a)
                    Assert.True(v >= 0f, "no negative value");
        }

        public static void AWrongRowFailsNamingItsArray()
        {
            string good = ContentText();
            var cases = new[] {
                new { text = good.Replace("ValueByLevel3: 3 3 4 4 5 5 6", "ValueByLevel3: 3 3 4 4 5 5"), name = "ValueByLevel3" },
                new { text = good.Replace("GuardFactor: 1.2 1.2 1.2 1.2", "GuardFactor: 1.2 1.2 x 1.2"), name = "GuardFactor" },
                new { text = good.Replace("ElementCharges: 7 6 12 3 5 30 30 1", "ElementCharges: 7 6 12 3.5 5 30 30 1"), name = "ElementCharges" },
                new { text = good.Replace("DamageFactorB: 1.25 1.25 1.25 1.25\n", ""), name = "DamageFactorB" },
            };
            foreach (var c in cases)
            {
                Assert.True(c.text != good, c.name + ": the case changes the text");
                string message = "";
                try
                {
                    ElementTableText.Parse(c.text);
                }
                catch (FormatException e)
                {
                    message = e.Message;
                }
                Assert.True(message.StartsWith(c.name), c.name + ": " + message);
            }
        }
    }
}
