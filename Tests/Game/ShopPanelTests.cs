using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The shop panel from its prefab: one at a time, the starting tab, the six exchange offers at the
    // player's level and the buttons that are no offer's.
    public static class ShopPanelTests
    {
        static PlayerData Setup(string test)
        {
            HostClock.WarmUp();
            SaveFixture.LoadTables();
            SaveFixture.UseFolder("ShopPanel." + test);
            SaveFixture.NewProfile();
            PlayerData data = SaveFixture.NewCharacter("Shop");
            data.record.level = 10;
            ShopPanel.CloseShop();
            HostClock.Frames(1, 0.1f);
            return data;
        }

        static ShopPanel Open(int tab, bool hideTabs)
        {
            ShopPanel.OpenShopEx(tab, false, hideTabs);
            Assert.True(ShopPanel.OpenPanel != null, "the shop is open");
            HostClock.Frames(2, 0.1f);
            return ShopPanel.OpenPanel.GetComponent<ShopPanel>();
        }

        static void Click(GameObject button)
        {
            button.SendMessage("OnClick", null, SendMessageOptions.DontRequireReceiver);
        }

        static string Shown(ShopPanel shop)
        {
            return (shop.FirstTabContent.activeSelf ? "first" : "") + (shop.ExchangeContent.activeSelf ? "exchange" : "")
                + (shop.ExchangeExtra.activeSelf ? "+extra" : "") + " tab " + shop.CurrentTab;
        }

        public static void OneShopAtATimeOpenedAtItsTab()
        {
            Setup("Tabs");
            int requests = AssetUnloader.openCount;
            ShopPanel.Refresh(0);
            GameObject first = ShopPanel.OpenPanel;
            HostClock.Frames(2, 0.1f);
            ShopPanel shop = first.GetComponent<ShopPanel>();
            Assert.Equal("first tab 0", Shown(shop), "tab 0 first");
            Assert.True(shop.TabToggleA.gameObject.activeSelf && shop.TabToggleB.gameObject.activeSelf, "both toggles shown");
            ShopPanel.Refresh(1);
            HostClock.Frames(1, 0.1f);
            Assert.True(ShopPanel.OpenPanel == first, "a second request is ignored");
            Assert.Equal("first tab 0", Shown(shop), "and changes no tab");
            Assert.Equal(requests + 1, AssetUnloader.openCount, "one opening counted");
            Click(shop.TabToggleB.gameObject);
            Assert.Equal("exchange+extra tab 1", Shown(shop), "the exchange toggle shows its tab");
            Click(shop.CloseButton);
            Assert.True(ShopPanel.OpenPanel == null, "closed by its button");
            HostClock.Frames(1, 0.1f);
            Assert.True(first == null, "and destroyed");

            shop = Open(1, true);
            Assert.Equal("exchange+extra tab 1", Shown(shop), "tab 1 first");
            Assert.True(!shop.TabToggleA.gameObject.activeSelf && !shop.TabToggleB.gameObject.activeSelf, "no toggles with the tabs hidden");
            ShopPanel.CloseShop();
        }

        // The side blockers come from the prefab as legal boxes (no error when the panel opens),
        // take the room beside the panel, and stay off where the screen leaves none.
        public static void TheSideBlockersOpenLegalAndStayOffWithoutRoom()
        {
            Setup("Sides");
            ShopPanel shop = null;
            List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() => shop = Open(0, false));
            // (The test host's screen has no size, so the full-screen blocker's own sizing is refused
            // there; only the prefab's boxes are looked at.)
            Assert.True(log.FindAll(l => l.Value.Contains("illegal parameters")).Count == 0, "every collider of the prefab is legal");
            shop.LayoutSides(1000);
            Assert.True(shop.SideBlockerLeft.enabled && shop.SideBlockerRight.enabled && shop.SideBlockerRight.size.x == 125f, "1000 wide: both on, 125 wide");
            shop.LayoutSides(750);
            Assert.True(!shop.SideBlockerLeft.enabled && !shop.SideBlockerRight.enabled, "750 wide: no room, both off");
            ShopPanel.CloseShop();
        }

        // A finger's tap reaches a button only through a ray along the view: every button of the
        // prefab is the first collider such a ray meets at its centre.
        public static void RaysAlongTheViewMeetEveryButton()
        {
            Setup("Rays");
            ShopPanel shop = Open(1, false);
            var targets = new List<GameObject> { shop.CloseButton, shop.TabToggleA.gameObject, shop.TabToggleB.gameObject };
            targets.AddRange(shop.ExchangeButtons);
            foreach (GameObject target in targets)
            {
                Collider met = ViewRays.FirstMet(target.transform.position);
                Assert.True(met == target.GetComponent(typeof(Collider)), target.name + " is met first: " + (met != null ? met.name : "nothing"));
            }
            ShopPanel.CloseShop();
        }

        public static void TheWorldsPropIsBlockedWhileTheShopIsOpen()
        {
            Setup("Prop");
            var prop = new GameObject("Prop");
            prop.AddComponent<InteractiveProp>();
            Collider part = (Collider)prop.AddComponent(typeof(BoxCollider));
            try
            {
                Open(0, false);
                Assert.True(!part.enabled, "the prop behind the shop is blocked");
                ShopPanel.CloseShop();
                Assert.True(part.enabled, "and unblocked when it closes");
            }
            finally
            {
                ShopPanel.CloseShop();
                Object.DestroyImmediate(prop);
            }
        }

        public static void OffersExchangeMithrilAtTheLevelsRate()
        {
            PlayerData data = Setup("Exchange");
            ShopPanel shop = Open(1, false);
            string[] amounts = { "12000", "75000", "160000", "850000", "1800000", "20000000" };
            for (int i = 0; i < amounts.Length; ++i)
                Assert.Equal(amounts[i], shop.ExchangeAmountLabels[i].text, "offer " + i + " at level 10");
            PlayerProfile profile = GameApp.Instance.profile;
            data.SetGold(0);
            profile.SetValue(99);
            Click(shop.ExchangeButtons[0]);
            Assert.Equal("0 99", data.GetGold() + " " + profile.GetValue(), "99 Mithril: nothing");
            profile.SetValue(100);
            Click(shop.TabToggleA.gameObject);
            Assert.Equal(0, shop.CurrentTab, "the first tab");
            Click(shop.ExchangeButtons[0]);
            Assert.Equal("0 100", data.GetGold() + " " + profile.GetValue(), "no exchange from tab 0");
            Click(shop.TabToggleB.gameObject);
            // A button of the shop that is no offer's: offer -1 is ignored.
            var stray = new GameObject("Stray");
            shop.AddListeners(stray);
            List<string> errors = SaveFixture.Errors(() => Click(stray));
            Assert.True(errors.Count == 0 && data.GetGold() == 0 && profile.GetValue() == 100, "a stray button exchanges nothing");
            Object.DestroyImmediate(stray);
            Click(shop.ExchangeButtons[0]);
            Assert.Equal("12000 0", data.GetGold() + " " + profile.GetValue(), "offer 0: 100 Mithril for 12000");
            ShopPanel.CloseShop();
        }

        // The open shop takes every touch, as a box does; a box over it takes them for as long as
        // it is up and gives them back to the shop, which releases them as it closes.
        public static void TheShopTakesTheTouchesUntilItClosesAndABoxOverItGivesThemBack()
        {
            Setup("Modal");
            using (var stage = new ScreenStage())
            {
                ShopPanel shop = Open(0, false);
                Assert.True(WidgetCamera.modalRoot == shop.transform, "the open shop takes the touches");
                stage.box.Show(null, "over the shop", 2, MessageId.Message1);
                Assert.True(WidgetCamera.modalRoot == stage.box.transform, "a box over it takes them");
                stage.box.Hide();
                Assert.True(WidgetCamera.modalRoot == shop.transform, "and gives them back to the shop");
                ShopPanel.CloseShop();
                HostClock.Frames(1, 0.1f);
                Assert.True(WidgetCamera.modalRoot == null, "the closed shop releases them");
            }
        }
    }
}
