using System;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    [PureManaged]
    public static class KeyedValueBagTests
    {
        public static void SetReplacesAndRemoveForgets()
        {
            var bag = new KeyedValueBag();
            bag.Set("a", 1);
            bag.Set("a", 2);
            Assert.Equal(2, (int)bag.Get("a"), "the new value");
            bag.Set(7, "seven");
            bag.Set("b", true);
            bag.RemoveAll(new object[] { "a", "missing" });
            bag.RemoveAll(null);
            Assert.True(bag.Get("a") == null, "removed");
            Assert.Equal("seven", bag.Get(7), "keys by equality");
            bag.Clear();
            Assert.True(bag.Get(7) == null && bag.Get("b") == null, "cleared");
        }

        public static void TypedReadsTakeTheValueOrItsText()
        {
            var bag = new KeyedValueBag();
            bag.Set("text", "42");
            bag.Set("int", 42);
            bag.Set("long", 42L);
            bag.Set("float", "2.5");
            bag.Set("bool", "True");
            bag.Set("number", 3);
            bag.Set("null", null);
            Assert.Equal(42, bag.GetInt("text", 0), "a text");
            Assert.Equal(42, bag.GetInt("int", 0), "a boxed int");
            Assert.Throws<InvalidCastException>(() => bag.GetInt("long", 0), "a boxed long is no int");
            Assert.Equal(42L, bag.GetLong("text", 0), "a long from text");
            Assert.Equal(42L, bag.GetLong("long", 0), "a boxed long");
            Assert.Exactly(2.5f, bag.GetFloat("float", 0f), "a float from text");
            Assert.True(bag.GetBool("bool"), "a bool from text");
            Assert.Equal("3", bag.GetString("number"), "a number's text form");
            Assert.Equal(-1, bag.GetInt("null", -1), "a null value gives the default");
            Assert.Throws<FormatException>(() => bag.GetInt("bool", 0), "an unparsable text");
        }

        public static void AbsentKeysGiveTheDefaults()
        {
            var bag = new KeyedValueBag();
            Assert.True(!bag.GetBool("x"), "bool");
            Assert.Exactly(1.5f, bag.GetFloat("x", 1.5f), "float");
            Assert.Equal(9, bag.GetInt("x", 9), "int");
            Assert.Equal(9L, bag.GetLong("x", 9L), "long");
            Assert.Equal("", bag.GetString("x"), "string");
            Assert.True(bag.GetVector2("x") == new Vector2(0f, 0f), "(0, 0)");
            Assert.True(bag.GetVector3("x") == Vector3.zero, "the zero vector");
            Assert.True((object)bag.GetGameObject("x") == null, "no object");
        }

        public static void VectorsAndObjectsMustBeOfTheirType()
        {
            var bag = new KeyedValueBag();
            bag.Set("v2", new Vector2(1f, 2f));
            bag.Set("v3", new Vector3(1f, 2f, 3f));
            bag.Set("text", "(1, 2)");
            Assert.Exactly(2f, bag.GetVector2("v2").y, "a Vector2");
            Assert.Exactly(3f, bag.GetVector3("v3").z, "a Vector3");
            Assert.Throws<InvalidCastException>(() => bag.GetVector2("text"), "a text is no Vector2");
            Assert.Throws<InvalidCastException>(() => bag.GetVector3("v2"), "a Vector2 is no Vector3");
            Assert.Throws<InvalidCastException>(() => bag.GetGameObject("text"), "a text is no game object");
        }
    }
}
