using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The item detail popup: the panel of the item's view, one open at a time, the backdrop's
    // close; the panels' level colour and comparison styles.
    public static class ItemDetailPopupTests
    {
        sealed class Opener : ItemDetailListener
        {
            public int actions;
            public void OnItemAction() { ++actions; }
        }

        static ItemDetailPopup Popup(ScreenStage stage)
        {
            return Popup(stage.Keep);
        }

        // A popup with a name panel per view and an options object, woken as a scene wakes it;
        // `keep` holds it for the stage that destroys it.
        internal static ItemDetailPopup Popup(System.Func<GameObject, GameObject> keep)
        {
            GameObject go = keep(new GameObject("ItemDetailPopup"));
            go.SetActive(false);
            ItemDetailPopup popup = go.AddComponent<ItemDetailPopup>();
            for (int v = 0; v < ItemDetailPopup.kViews; ++v)
            {
                var panel = new GameObject("View" + (v + 1));
                panel.transform.parent = go.transform;
                popup.panels[v] = panel.AddComponent<NameDetailPanel>();
            }
            popup.optionsObject = new GameObject("Options");
            popup.optionsObject.transform.parent = go.transform;
            go.SetActive(true);
            return popup;
        }

        static int ShownView(ItemDetailPopup popup)
        {
            int shown = 0;
            for (int v = 0; v < ItemDetailPopup.kViews; ++v)
                if (popup.panels[v].gameObject.activeSelf)
                {
                    Assert.Equal(0, shown, "one panel at a time");
                    shown = v + 1;
                }
            return shown;
        }

        public static void ViewsByKind()
        {
            var views = new[] {
                new { Kind = 1, View = 1 }, new { Kind = 7, View = 1 }, new { Kind = 8, View = 4 }, new { Kind = 9, View = 2 },
                new { Kind = 10, View = 6 }, new { Kind = 11, View = 3 }, new { Kind = 14, View = 5 },
                new { Kind = 0, View = 0 }, new { Kind = 12, View = 0 }, new { Kind = 13, View = 0 }, new { Kind = 15, View = 0 },
                new { Kind = 16, View = 0 }, new { Kind = 17, View = 0 },
            };
            foreach (var c in views)
                Assert.Equal(c.View, ItemDetailPopup.ViewForKind(c.Kind), "kind " + c.Kind);
        }

        public static void OneOpenAtATimeAndTheBackdropClosesIt()
        {
            using (var stage = new ScreenStage())
            {
                ItemDetailPopup popup = Popup(stage);
                Assert.True(ItemDetailPopup.Instance == popup && !popup.gameObject.activeSelf && ShownView(popup) == 0
                    && !popup.optionsObject.activeSelf, "woken hidden, the instance");
                foreach (int kind in new[] { 12, 13, 15, 16 })
                {
                    popup.OpenSimple(new ItemData { kind = kind }, true);
                    Assert.True(!popup.isOpen && !popup.gameObject.activeSelf, "kind " + kind + " has no view");
                }

                var opener = new Opener();
                var weapon = new ItemData { kind = 9 };
                popup.Open(weapon, true, opener);
                Assert.True(popup.isOpen && popup.gameObject.activeSelf && popup.optionsObject.activeSelf, "open with its options");
                Assert.Equal(2, ShownView(popup), "a weapon's view");
                Assert.True(popup.currentPanel.Shown == weapon && popup.currentPanel.listener == opener, "the panel shows the item and tells the opener");
                popup.currentPanel.NotifyListener();
                Assert.Equal(1, opener.actions, "the action reaches the opener");

                popup.OpenSimple(new ItemData { kind = 1 }, false);
                Assert.True(ShownView(popup) == 2 && popup.currentPanel.Shown == weapon, "a second open is ignored");
                var gear = new ItemData { kind = 1 };
                popup.Refresh(gear);
                Assert.True(ShownView(popup) == 1 && popup.currentPanel.Shown == gear, "a refresh switches the view");

                stage.Keep(new GameObject("Backdrop")).AddComponent<ItemDetailBackdrop>().SendMessage("OnClick", SendMessageOptions.RequireReceiver);
                Assert.True(!popup.isOpen && !popup.gameObject.activeSelf && ShownView(popup) == 0 && !popup.optionsObject.activeSelf
                    && popup.listener == null, "the backdrop's tap closes it");
                popup.Close();
                Assert.True(!popup.isOpen && !popup.gameObject.activeSelf, "closing a closed popup changes nothing");
                popup.Refresh(gear);
                Assert.True(!popup.isOpen && ShownView(popup) == 0, "a closed popup is not refreshed open");
                popup.OpenSimple(gear, false);
                Assert.True(popup.isOpen && ShownView(popup) == 1 && !popup.optionsObject.activeSelf, "it opens again, without options");
            }
        }

        // A screen's own popup over the HUD's: the instance while it lives, the HUD's again once it goes.
        public static void APopupThatGoesGivesTheInstanceBackToTheOneBeforeIt()
        {
            using (var stage = new ScreenStage())
            {
                ItemDetailPopup hud = Popup(stage);
                ItemDetailPopup screens = Popup(stage);
                Assert.True(ItemDetailPopup.Instance == screens, "the last woken is the instance");
                screens.ReleaseInstance();
                Assert.True(ItemDetailPopup.Instance == hud, "the one before it again once its owner lets it go");
                screens.ReleaseInstance();
                Assert.True(ItemDetailPopup.Instance == hud, "a popup that is not the instance gives nothing back");
            }
        }

        // The game's popup prefab: six panels by view behind its backdrop, each filled from the item;
        // the icon prefab the icon builders make, with its quality frame and name.
        public static void TheContentPopupAndIcon()
        {
            using (var stage = new ScreenStage())
            {
                GameObject prefab = ResourceLoader.LoadLocalized("Ui", "ItemDetailPopup");
                Assert.True(prefab != null, "the popup prefab");
                ItemDetailPopup popup = stage.Keep((GameObject)Object.Instantiate(prefab)).GetComponent<ItemDetailPopup>();
                Assert.True(ItemDetailPopup.Instance == popup && !popup.gameObject.activeSelf, "woken hidden");
                for (int v = 0; v < ItemDetailPopup.kViews; ++v)
                    Assert.True(popup.panels[v] != null && !popup.panels[v].gameObject.activeSelf, "view " + (v + 1) + " set and hidden");
                var weapon = new ItemData { kind = 9, level = 3, quality = 4, iconName = "icon_AC01" };
                weapon.SetPrice(120);
                for (int i = 0; i < 20; ++i)
                    weapon.stats.Add(new ItemStat(i, i == 2 ? 0.5f : 10f));
                popup.OpenSimple(weapon, false);
                var panel = popup.currentPanel as WeaponDetailPanel;
                Assert.True(panel != null && panel.gameObject.activeSelf, "a weapon opens the weapon panel");
                Assert.Equal("120", panel.priceLabel.text, "its price");
                Assert.True(panel.nameLabel.text.StartsWith("[") && panel.levelLabel.text.EndsWith("3"), "its coloured name and level");
                Assert.Equal("frame_purple", panel.frameSprite.spriteName, "quality 4's frame");
                Assert.True(panel.frameSprite.atlas != null && panel.frameSprite.atlas.GetSprite("frame_purple") != null, "from the items atlas");
                Assert.True(panel.indicators[0].activeSelf && panel.indicators[1].activeSelf, "stats 11 and 12 above 0 shown");
                var backdrop = popup.GetComponentInChildren<ItemDetailBackdrop>();
                ScreenStage.Frames(1, 0.02f);
                Assert.True(((BoxCollider)backdrop.GetComponent(typeof(BoxCollider))).size == new Vector3(Screen.width, Screen.height, ItemDetailBackdrop.kDepth), "the backdrop covers the screen");
                backdrop.SendMessage("OnClick", SendMessageOptions.RequireReceiver);
                Assert.True(!popup.isOpen && !popup.gameObject.activeSelf, "its tap closes the popup");
                var gear = new ItemData { kind = 2 };
                foreach (float v in new[] { 24.7f, 80f, float.PositiveInfinity })
                    gear.stats.Add(new ItemStat(gear.stats.Count, v));
                popup.OpenSimple(gear, false);
                var compared = (GearDetailPanel)popup.currentPanel;
                Assert.True(compared.compareLabels[0].text.Contains("24") && compared.compareLabels[2].text.Contains("-")
                    && !compared.compareLabels[2].text.Contains("2147483648"), "a stat without a finite value shows none: " + compared.compareLabels[2].text);
                popup.Close();

                // A usable item and a chip: the summary with the item's stat text.
                foreach (int kind in new[] { 11, ItemData.kChipKind })
                {
                    var item = new ItemData { kind = (byte)kind, level = 1, quality = 1, iconName = "icon_AC01" };
                    item.stats.Add(new ItemStat(0, 0.25f));
                    item.stats.Add(new ItemStat(1, 12f));
                    popup.OpenSimple(item, false);
                    var typed = popup.currentPanel as TypedDetailPanel;
                    var chip = popup.currentPanel as StatTextDetailPanel;
                    UiLabel stat = kind == 11 ? (typed != null ? typed.statLabel : null) : (chip != null ? chip.statLabel : null);
                    Assert.True(stat != null && stat.text.Length > 0 && stat.text == item.GetStatText(), "kind " + kind + ": its panel shows the stat text");
                    popup.Close();
                }

                if (GameApp.Instance.DropGenerator == null)
                    GameApp.Instance.CreateDropGenerator();
                GameObject icon = stage.Keep(GameApp.Instance.DropGenerator.CreateItemIcon(3, "Rifle"));
                ItemIcon shown = icon.GetComponent<ItemIcon>();
                Assert.True(shown.item == null && shown.nameLabel.text == "Rifle" && shown.frameSprite.spriteName == "frame_blue", "an icon by quality");
                shown.ShowPicture("no such sprite");
                Assert.True(!shown.pictureSprite.gameObject.activeSelf && shown.nameLabel.gameObject.activeSelf, "no picture of that name: the caption stays");
                ItemIcon launcher = stage.Keep(GameApp.Instance.DropGenerator.CreateItemIcon(3, "icon_RL02")).GetComponent<ItemIcon>();
                Assert.True(!launcher.pictureSprite.gameObject.activeSelf && launcher.nameLabel.text == "icon_RL02", "a name alone is a caption");
                launcher.ShowPicture("icon_RL02");
                Assert.True(launcher.pictureSprite.gameObject.activeSelf && launcher.pictureSprite.spriteName == "icon_RL02" && !launcher.nameLabel.gameObject.activeSelf,
                            "an item's icon key drawn as its picture, its caption gone");
                Assert.Equal(5, icon.layer, "on the widgets' layer");
                GameObject coin = stage.Keep(GameApp.Instance.DropGenerator.CreateCurrencyIcon());
                Assert.Equal("icon_currency", coin.GetComponent<ItemIcon>().frameSprite.spriteName, "the currency icon");
            }
        }

        public static void LevelColourAndComparisons()
        {
            PlayerData data = GameApp.Instance.playerData;
            short saved = data.record.level;
            try
            {
                data.record.level = 19;
                Assert.True(ItemDetailPanel.LevelColour(20).Equals(new Color(1f, 0f, 0f, 1f)), "level 20 at 19: red");
                data.record.level = 20;
                Assert.True(ItemDetailPanel.LevelColour(20).Equals(new Color(0f, 0f, 0f, 1f)), "level 20 at 20: black");
            }
            finally
            {
                data.record.level = saved;
            }
            string neutral = ItemDetailPanel.ColouredName(new ItemData { quality = 1 }, "x");
            string higher = ItemDetailPanel.CompareText("x", 1, 2, false);
            string lower = ItemDetailPanel.CompareText("x", 2, 1, false);
            Assert.True(higher != lower && higher != neutral && lower != neutral, "the three styles differ");
            Assert.Equal(lower, ItemDetailPanel.CompareText("x", 1, 2, true), "the flag swaps the pairs");
            Assert.Equal(higher, ItemDetailPanel.CompareText("x", 2, 1, true), "both ways");
            foreach (bool flag in new[] { false, true })
            {
                Assert.Equal(neutral, ItemDetailPanel.CompareText("x", 5, 5, flag), "equal values: neutral, flag " + flag);
                Assert.Equal(neutral, ItemDetailPanel.CompareText("x", double.NaN, 5, flag), "not a number: neutral, flag " + flag);
            }
            Assert.True(ItemDetailPanel.ColouredName(new ItemData { quality = 5 }, "x") != neutral, "quality 5 has its own colour");
        }

        // The compact panel compares stats 0 and 10 with the held weapon's damage and clip size, and
        // counts the stored stock of the item's kind alone.
        public static void TheCompactWeaponPanelComparesTwoStatsAndCountsTheStock()
        {
            using (var stage = new HudStage())
            {
                var panel = stage.Keep(new GameObject("compact")).AddComponent<CompactWeaponDetailPanel>();
                panel.compareLabels = new UiLabel[2];
                for (int i = 0; i < 2; ++i)
                    panel.compareLabels[i] = stage.Keep(new GameObject("compare" + i)).AddComponent<UiLabel>();
                panel.countLabel = stage.Keep(new GameObject("count")).AddComponent<UiLabel>();
                PlayerData data = GameApp.Instance.playerData;
                short stock = data.record.stock[2];
                try
                {
                    data.record.stock[2] = 4;
                    var item = new ItemData { kind = 3, level = 1, quality = 1 };
                    for (int i = 0; i < 11; ++i)
                        item.stats.Add(new ItemStat(i, i == 0 ? 30.9f : i == 10 ? 12f : 1f));
                    panel.ShowItem(item);
                    Assert.Equal(ItemDetailPanel.CompareText("30", 0, 30, false) + " " + ItemDetailPanel.CompareText("12", 0, 12, false),
                                 panel.compareLabels[0].text + " " + panel.compareLabels[1].text, "no weapon in hand: against 0");
                    Assert.Equal("4", panel.countLabel.text, "the stored stock of kind 3");
                    stage.player.currentWeapon = new Weapon { Damage = 45.7f, ClipSize = 12 };
                    panel.ShowItem(item);
                    Assert.Equal(ItemDetailPanel.CompareText("30", 45, 30, false) + " " + ItemDetailPanel.CompareText("12", 12, 12, false),
                                 panel.compareLabels[0].text + " " + panel.compareLabels[1].text, "against the held damage, truncated, and clip size");
                    item.stats.RemoveRange(1, 10);
                    panel.ShowItem(item);
                    Assert.Equal(ItemDetailPanel.CompareText("0", 12, 0, false), panel.compareLabels[1].text, "a missing stat 10 counts as 0");
                }
                finally
                {
                    data.record.stock[2] = stock;
                }
            }
        }
    }
}
