using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The appearance screen's two shops over catalogues of our own: one marker for the entry in
    // front by its state and the balance (equal to the price can pay), obtaining and buying that
    // pay first, equipping and selecting that tell the open screen.
    public static class CarouselAndVariantShopsTests
    {
        static GameObject[] Markers(CharacterStage stage, GameObject parent)
        {
            var markers = new GameObject[4];
            for (int i = 0; i < 4; ++i)
                markers[i] = stage.Child(parent, "Marker" + i);
            return markers;
        }

        static string Shown(GameObject[] markers)
        {
            var shown = new List<string>();
            string[] names = { "short", "buy", "owned", "in use" };
            for (int i = 0; i < 4; ++i)
                if (markers[i].activeSelf)
                    shown.Add(names[i]);
            return string.Join(",", shown.ToArray());
        }

        // An appearance screen that is only the open instance: its own start is not under test here.
        static AppearanceScreen OpenScreen(CharacterStage stage)
        {
            GameObject go = stage.Make("Appearance");
            go.SetActive(false);
            AppearanceScreen screen = go.AddComponent<AppearanceScreen>();
            AppearanceScreen.Instance = screen;
            return screen;
        }

        public static void TheItemShopPaysBeforeItOwnsAndTellsTheScreenOfEquipment()
        {
            UnlockCatalog lists = UnlockCatalog.Instance;
            var saved = new[] { new List<CatalogEntry>(lists.list0), new List<CatalogEntry>(lists.list1), new List<CatalogEntry>(lists.list2) };
            using (var stage = new CharacterStage("ItemShop", "Ann"))
            {
                try
                {
                    lists.list0.Clear();
                    lists.list0.Add(new CatalogEntry(0, "Hat", 50));
                    lists.list0.Add(new CatalogEntry(0, "Cap", 80));
                    stage.app.profile.SetValue(50);
                    AppearanceScreen screen = OpenScreen(stage);
                    GameObject go = stage.Make("ItemShop");
                    go.SetActive(false);
                    ItemCarouselShop shop = go.AddComponent<ItemCarouselShop>();
                    GameObject[] m = Markers(stage, go);
                    shop.NotEnoughMarker = m[0];
                    shop.ObtainMarker = m[1];
                    shop.OwnedMarker = m[2];
                    shop.EquippedMarker = m[3];
                    shop.carousel = stage.Child(go, "Carousel").AddComponent<ItemCarousel>();
                    shop.nameLabel = stage.Label(go, "Name");
                    shop.priceLabel = stage.Label(go, "Price");
                    shop.ObtainButton = stage.Child(go, "Obtain");
                    shop.EquipButton = stage.Child(go, "Equip");
                    shop.TakeOffButton = stage.Child(go, "TakeOff");
                    shop.GetCurrencyButton = stage.Child(go, "GetCurrency");
                    go.SetActive(true);
                    CharacterStage.Frames(1);
                    Assert.True(shop.catalog != null && Shown(m) == "", "a catalogue, nothing shown before a tab");

                    shop.ShowCategory0(true);
                    Assert.True(shop.carousel.items.Count == 2 && shop.requestedCategory == 0, "two places, missing models kept as empty ones");
                    CharacterStage.Frames(1);
                    Assert.Equal("buy", Shown(m), "balance 50 = price 50: the obtain marker");
                    Assert.True(shop.nameLabel.text == "Hat" && shop.priceLabel.text == GameLiterals.PricePrefix + "50" + GameLiterals.PriceClose, "its texts");

                    ItemCarousel.currentIndex = 1;
                    CharacterStage.Frames(1);
                    Assert.True(Shown(m) == "short" && shop.priceLabel.text == GameLiterals.PriceShortPrefix + "80" + GameLiterals.PriceClose,
                                "price 80 over balance 50: the not-enough marker");
                    shop.OnButtonClick(shop.ObtainButton);
                    Assert.True(lists.list0[1].State == 0 && stage.app.profile.GetValue() == 50 && Shown(m) == "short", "a refused payment owns nothing");

                    ItemCarousel.currentIndex = 0;
                    CharacterStage.Frames(1);
                    shop.OnButtonClick(shop.ObtainButton);
                    Assert.True(lists.list0[0].State == 1 && stage.app.profile.GetValue() == 0 && Shown(m) == "owned", "paid 50, owned");
                    Assert.True(!screen.EquipmentChanged, "obtaining changes no equipment");
                    shop.OnButtonClick(shop.EquipButton);
                    Assert.True(lists.list0[0].State == 2 && Shown(m) == "in use" && screen.EquipmentChanged, "equipped, the screen told");
                    screen.EquipmentChanged = false;
                    shop.OnButtonClick(shop.TakeOffButton);
                    Assert.True(lists.list0[0].State == 1 && Shown(m) == "owned" && screen.EquipmentChanged, "taken off, the screen told");

                    ItemCarousel.currentIndex = 5;
                    CharacterStage.Frames(1);
                    Assert.Equal("", Shown(m), "an index past the list shows no marker");
                    shop.ShowCategory1(true);
                    Assert.True(shop.carousel.items.Count == 0 && shop.requestedCategory == 1, "an empty category");

                    ItemCarousel.currentIndex = 1;
                    go.SetActive(false);
                    Assert.True(shop.catalog == null && ItemCarousel.currentIndex == 0,
                                "disabled on its second item: the shared index back at the first, where the looks panel shown next starts");
                }
                finally
                {
                    AppearanceScreen.Instance = null;
                    lists.list0.Clear();
                    lists.list0.AddRange(saved[0]);
                }
            }
        }

        public static void TheVariantShopBuysThenSelectsAndFollowsTheBalance()
        {
            List<SoundTableEntry> entries = SoundTable.Instance.entries;
            var saved = new List<SoundTableEntry>(entries);
            using (var stage = new CharacterStage("VariantShop", "Ann"))
            {
                try
                {
                    CharacterRecord record = stage.app.playerData.record;
                    entries.Clear();
                    entries.Add(new SoundTableEntry("Plain", 0, record.job, record.bodyType));
                    entries.Add(new SoundTableEntry("Gilded", 30, record.job, record.bodyType));
                    entries.Add(new SoundTableEntry("Other", 1, record.job + 1, record.bodyType));
                    stage.app.profile.SetValue(30);
                    AppearanceScreen screen = OpenScreen(stage);
                    GameObject go = stage.Make("VariantShop");
                    go.SetActive(false);
                    VariantShop shop = go.AddComponent<VariantShop>();
                    GameObject[] m = Markers(stage, go);
                    shop.NotEnoughMarker = m[0];
                    shop.BuyMarker = m[1];
                    shop.OwnedMarker = m[2];
                    shop.SelectedMarker = m[3];
                    shop.Carousel = stage.Child(go, "Carousel").AddComponent<ItemCarousel>();
                    shop.NameLabel = stage.Label(go, "Name");
                    shop.PriceLabel = stage.Label(go, "Price");
                    shop.BuyButton = stage.Child(go, "Buy");
                    shop.SelectButton = stage.Child(go, "Select");
                    shop.GetCurrencyButton = stage.Child(go, "GetCurrency");
                    go.SetActive(true);
                    CharacterStage.Frames(1);
                    Assert.True(shop.Catalog.Count == 2 && shop.Carousel.items.Count == 2, "the character's two variants, a place each");
                    Assert.True(Shown(m) == "in use" && shop.NameLabel.text == "Plain", "variant 0, the selected one");

                    ItemCarousel.currentIndex = 1;
                    CharacterStage.Frames(1);
                    Assert.Equal("buy", Shown(m), "balance 30 = price 30: the buy marker");
                    stage.app.profile.SetValue(29);
                    CharacterStage.Frames(1);
                    Assert.Equal("short", Shown(m), "a balance changed elsewhere: re-evaluated on the next frame");
                    stage.app.profile.SetValue(30);
                    CharacterStage.Frames(1);
                    shop.OnButtonClick(shop.BuyButton);
                    Assert.True(Shown(m) == "owned" && stage.app.profile.GetValue() == 0, "bought for 30");
                    Assert.True(!screen.ModelChanged, "buying changes no model");
                    shop.OnButtonClick(shop.SelectButton);
                    Assert.True(Shown(m) == "in use" && record.tier == 1 && screen.ModelChanged, "selected, stored, the screen told");
                    ItemCarousel.currentIndex = 0;
                    CharacterStage.Frames(1);
                    Assert.Equal("owned", Shown(m), "the first back to owned");

                    go.SetActive(false);
                    Assert.True(shop.Catalog == null && shop.Carousel.items.Count == 0 && ItemCarousel.currentIndex == 0, "disabled: emptied");
                    screen.ModelChanged = false;
                    shop.OnButtonClick(shop.SelectButton);
                    Assert.True(!screen.ModelChanged && record.tier == 1, "a tap without a catalogue is ignored");
                }
                finally
                {
                    AppearanceScreen.Instance = null;
                    entries.Clear();
                    entries.AddRange(saved);
                }
            }
        }
    }
}
