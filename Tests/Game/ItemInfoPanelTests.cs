using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The item detail panel: redrawn the frame after its item changes, a sliding name put back,
    // level and price marking, and the element marks of a weapon.
    public static class ItemInfoPanelTests
    {
        sealed class Rig : System.IDisposable
        {
            public readonly GameObject root = new GameObject("Info");
            public readonly ItemInfoPanel panel;

            public Rig()
            {
                HostClock.WarmUp();
                LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.English);
                root.SetActive(false);
                panel = root.AddComponent<ItemInfoPanel>();
                panel.nameLabel = Label("Name");
                panel.levelLabel = Label("Level");
                panel.priceLabel = Label("Price");
                panel.kindLabel = Label("Kind");
                panel.levelRow = Child("LevelRow");
                panel.emptyMark = Child("Empty");
                panel.noElementIcon = Child("NoElement");
                panel.elementIconA = Child("ElementA");
                panel.elementIconB = Child("ElementB");
                panel.elementIconC = Child("ElementC");
                root.SetActive(true);
            }

            UiLabel Label(string name) { return Child(name).AddComponent<UiLabel>(); }

            GameObject Child(string name)
            {
                var go = new GameObject(name);
                go.transform.parent = root.transform;
                return go;
            }

            public void Frame() { EngineHost.RunFrame(0.1f); }

            public void Dispose() { Object.DestroyImmediate(root); }
        }

        static ItemData Weapon(int kind, byte level, int price, params float[] stats)
        {
            var d = new ItemData { bagSection = 1, kind = kind, level = level, quality = 2 };
            d.SetPrice(price);
            for (int i = 0; i < stats.Length; ++i)
                d.stats.Add(new ItemStat(i, stats[i]));
            return d;
        }

        public static void ItRedrawsOnlyAfterTheItemChanges()
        {
            SaveFixture.NewCharacter("Info");
            using (var rig = new Rig())
            {
                Assert.True(ItemInfoPanel.Instance == rig.panel && rig.panel.emptyMark.activeSelf, "awake: the instance, cleared");
                ItemData item = Weapon(1, 1, 10);
                rig.panel.SetItem(item);
                Assert.Equal("", rig.panel.nameLabel.text, "nothing until the next frame");
                rig.Frame();
                Assert.True(rig.panel.nameLabel.text.EndsWith(GameLiterals.ItemScreens.ColourEnd) && !rig.panel.emptyMark.activeSelf, "drawn");
                rig.panel.nameLabel.text = "marker";
                rig.panel.SetItem(item);
                rig.Frame();
                Assert.Equal("marker", rig.panel.nameLabel.text, "the same item again redraws nothing");
                rig.panel.SetItem(null);
                rig.Frame();
                Assert.True(rig.panel.nameLabel.text == "" && rig.panel.emptyMark.activeSelf, "null clears on the next frame");
            }
        }

        // A long name slides in its window; another item puts it back where it was placed, left of
        // the panel's origin.
        public static void ANewItemPutsASlidingNameBackWhereItWasPlaced()
        {
            SaveFixture.NewCharacter("Info");
            using (var rig = new Rig())
            {
                Transform name = rig.panel.nameLabel.transform;
                name.localPosition = new Vector3(-50, 180, 0);
                name.gameObject.AddComponent<UiLabelScroll>();
                rig.Frame();
                name.localPosition = new Vector3(-80, 180, 0);
                rig.panel.SetItem(Weapon(1, 1, 10));
                Assert.Equal(new Vector3(-50, 180, 0), name.localPosition, "back where it was placed");
            }
        }

        public static void LevelAndPriceAreMarkedWhenOutOfReach()
        {
            PlayerData data = SaveFixture.NewCharacter("Info");
            data.SetGold(50);
            using (var rig = new Rig())
            {
                string red = GameLiterals.ItemScreens.Red, end = GameLiterals.ItemScreens.ColourEnd;
                rig.panel.SetItem(Weapon(1, 9, 80));
                rig.Frame();
                Assert.Equal(red + GameLiterals.ItemScreens.LevelPrefix + "9" + end, rig.panel.levelLabel.text, "level 9 over level 1: red");
                Assert.Equal("80", rig.panel.priceLabel.text, "without showPrice the price is plain");
                rig.panel.showPrice = true;
                rig.panel.SetItem(Weapon(1, 1, 80));
                rig.Frame();
                Assert.Equal(GameLiterals.ItemScreens.LevelPrefix + "1", rig.panel.levelLabel.text, "an item of the hero's level is plain");
                Assert.Equal(red + "80" + end, rig.panel.priceLabel.text, "with showPrice a price over the balance is red");
                rig.panel.SetItem(Weapon(1, 1, 50));
                rig.Frame();
                Assert.Equal("50", rig.panel.priceLabel.text, "an affordable one is not");
            }
        }

        public static void AWeaponOfKindSevenWithoutElementsShowsOnlyTheNoElementMark()
        {
            SaveFixture.NewCharacter("Info");
            using (var rig = new Rig())
            {
                rig.panel.SetItem(Weapon(7, 1, 10, 40f));
                rig.Frame();
                Assert.True(rig.panel.noElementIcon.activeSelf && !rig.panel.elementIconA.activeSelf && !rig.panel.elementIconB.activeSelf, "no element");
                var fire = new float[14];
                fire[12] = 2f;
                rig.panel.SetItem(Weapon(7, 1, 10, fire));
                rig.Frame();
                Assert.True(!rig.panel.noElementIcon.activeSelf && rig.panel.elementIconB.activeSelf && !rig.panel.elementIconA.activeSelf, "stat 12 shows the second mark");
            }
        }
    }
}
