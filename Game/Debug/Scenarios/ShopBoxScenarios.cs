using System.Collections;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The shop panel from the not-enough boxes in Area1, by the click messages the widget camera
    // sends to touched objects: the skill tree's point bought without Mithril shows box 9, whose
    // first button opens the shop at tab 0; the equipment screen's unlock without balance shows box
    // 99, whose first button opens it at tab 1; offer 0 exchanged there raises the balance by level
    // × factor × price ("Shop-exchange.png": the six offers' amounts are drawn). Before them the
    // offers popup opened over the play view covers the HUD's controls beneath it.
    [Scenario("ShopFromBoxes")]
    public sealed class ShopFromBoxesScenario : Scenario
    {
        static void Tap(Component target)
        {
            if (target != null)
                target.gameObject.SendMessage("OnClick", SendMessageOptions.DontRequireReceiver);
        }

        static MessageBoxPanel Box()
        {
            MessageBox box = MessageBox.Instance;
            return box != null && box.Current != null && box.Current.gameObject.activeSelf ? box.Current : null;
        }

        // The box's button of the value, as its tap answers.
        static void Answer(ScenarioDriver driver, int value)
        {
            MessageBoxButton found = null;
            foreach (Component each in Box().gameObject.GetComponentsInChildren(typeof(MessageBoxButton)))
                if (((MessageBoxButton)each).Value == value)
                    found = (MessageBoxButton)each;
            driver.Check(found != null, "the box has its button " + value);
            Tap(found);
        }

        static ShopPanel Shop()
        {
            return ShopPanel.OpenPanel != null ? ShopPanel.OpenPanel.GetComponent<ShopPanel>() : null;
        }

        // Over the play view ("Offers-over-hud.png"): a HUD control that lies under the popup's face
        // does not show through it.
        static IEnumerator CoversTheHud(ScenarioDriver driver, OffersPopup popup)
        {
            ScreenshotCheck shot = driver.Shot("Offers-over-hud.png");
            yield return shot;
            var back = popup.CloseButton.transform.parent.Find("Back").GetComponent<UiSprite>();
            Rect face = shot.ScreenRect(back);
            int covered = 0;
            foreach (Component each in GameHudRoot.Instance.gameObject.GetComponentsInChildren(typeof(Collider)))
            {
                var sprite = (UiSprite)each.gameObject.GetComponentInChildren(typeof(UiSprite));
                if (sprite == null || !sprite.gameObject.activeInHierarchy || sprite.color.a < 1f)
                    continue;
                Rect at = shot.ScreenRect(sprite);
                if (at.width < 8f || at.xMin < face.xMin || at.xMax > face.xMax || at.yMin < face.yMin || at.yMax > face.yMax)
                    continue;
                ++covered;
                float shows = shot.Share(at, sprite.color, 24);
                driver.Check(shows < 0.2f, "the HUD's " + each.name + " does not show through the popup: " + shows + " of its colour, " + shot.DominantColour(at));
            }
            driver.Check(covered > 0, "HUD controls lie under the popup's face: " + covered);
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return ItemScreenSteps.InArea1(driver);
            PlayerData data = app.playerData;
            app.profile.SetValue(0);
            data.SetGold(0);

            yield return driver.WaitFor(() => Object.FindObjectOfType(typeof(SkillTreeOpenButton)) != null, 5, "the HUD's skill strip");
            OffersPopup.Open();
            yield return driver.WaitFor(() => OffersPopup.IsOpen && OffersPopup.Current.GetComponent<OffersLayout>().popup != null, 5, "the offers popup over the HUD");
            yield return null;
            yield return CoversTheHud(driver, OffersPopup.Current.GetComponent<OffersLayout>().popup);
            OffersPopup.Close();
            yield return null;
            Tap((Component)Object.FindObjectOfType(typeof(SkillTreeOpenButton)));
            yield return driver.WaitFor(() => SkillTreePanel.instance != null && SkillTreePanel.instance.contentOpen, 5, "the skill tree open");
            Tap(SkillTreePanel.instance.transform.Find("Buy"));
            yield return driver.WaitFor(() => Box() != null && Box().MessageId == MessageId.Message34, 5, "the point's question");
            Answer(driver, 0);
            yield return driver.WaitFor(() => Box() != null && Box().MessageId == MessageId.NotEnoughPremium, 5, "box 9 without Mithril");
            Answer(driver, 0);
            yield return driver.WaitFor(() => Shop() != null, 5, "the shop from box 9");
            yield return null;
            driver.Check(Shop().CurrentTab == 0, "box 9 opens tab 0: " + Shop().CurrentTab);
            FlowLog.Write("shop: tab 0 from the skill tree's box");
            ShopPanel.CloseShop();
            Tap(SkillTreePanel.instance.transform.Find("Close"));
            yield return driver.WaitFor(() => SkillTreePanel.instance == null && Shop() == null, 5, "the skill tree and the shop closed");

            ItemScreenButton bag = null;
            foreach (Object each in Object.FindObjectsOfType(typeof(ItemScreenButton)))
                if (((ItemScreenButton)each).screen == ItemScreenButton.Equipment)
                    bag = (ItemScreenButton)each;
            driver.Check(bag != null, "the HUD's Bag button");
            Tap(bag);
            yield return driver.WaitFor(() => EquipmentScreen.current != null, 5, "the equipment screen");
            yield return null;
            Tap(EquipmentScreen.current.place3);
            yield return driver.WaitFor(() => Box() != null && Box().MessageId == MessageId.NotEnoughGold, 5, "box 99 without balance");
            Answer(driver, 0);
            yield return driver.WaitFor(() => Shop() != null, 5, "the shop from box 99");
            yield return null;
            ShopPanel shop = Shop();
            driver.Check(shop.CurrentTab == 1, "box 99 opens tab 1: " + shop.CurrentTab);
            FlowLog.Write("shop: tab 1 from the equipment screen's box");

            app.profile.SetValue(ExchangeOffer.Offers[0].price);
            int level = data.record.level;
            Tap(shop.ExchangeButtons[0].transform);
            ExchangeOffer first = ExchangeOffer.Offers[0];
            driver.Check(data.GetGold() == level * first.goldRate * first.price && app.profile.GetValue() == 0,
                         "offer 0 gives " + level + " x " + first.goldRate + " x " + first.price + ": " + data.GetGold());
            FlowLog.Write("shop: offer 0 exchanged for " + data.GetGold());
            for (int i = 0; i < 10; ++i)
                yield return null;
            ScreenshotCheck shot = driver.Shot("Shop-exchange.png");
            yield return shot;
            for (int i = 0; i < shop.ExchangeAmountLabels.Length; ++i)
            {
                float glyphs = shot.GlyphShare(shop.ExchangeAmountLabels[i]);
                driver.Check(glyphs > 0.02f, "offer " + i + "'s amount is drawn: " + glyphs);
            }
            driver.Check(shop.ExchangeAmountLabels.Length == ExchangeOffer.Offers.Length, "six amounts");
            ShopPanel.CloseShop();

            // The offers popup's first social page: the settings' address opened, 35 credited
            // once, its button hidden. Without a network the page is not opened and pays nothing.
            app.profile.sharedFlagA = false;
            int before = app.profile.GetValue();
            OffersPopup.Open();
            yield return driver.WaitFor(() => OffersPopup.IsOpen && OffersPopup.Current.GetComponent<OffersLayout>().popup != null, 5, "the offers popup");
            yield return null;
            OffersPopup popup = OffersPopup.Current.GetComponent<OffersLayout>().popup;
            bool reachable = OffersPopup.Reachable();
            Tap(popup.SocialButton1.transform);
            Tap(popup.SocialButton1.transform);
            string page = GameSettings.Get(GameLiterals.Settings.Social1Url, "");
            int paid = app.profile.GetValue() - before;
            if (reachable)
                driver.Check(WebPage.LastOpened == page && paid == OffersPopup.SocialReward && !popup.SocialButton1.activeSelf && app.profile.sharedFlagA,
                             "the social page " + WebPage.LastOpened + " pays " + paid + " once");
            else
                driver.Check(paid == 0 && popup.SocialButton1.activeSelf, "no network: no page, no pay");
            FlowLog.Write("offers: social page " + (reachable ? "opened, " + paid + " credited" : "not reachable"));
            OffersPopup.Close();
        }
    }
}
