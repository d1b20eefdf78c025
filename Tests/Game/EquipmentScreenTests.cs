using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The equipment screen over a rig built in code: unlock prices and payments, the boxes that
    // lock its input, the locks other screens set, leaving it, and the preview's clock.
    public static class EquipmentScreenTests
    {
        static string Tag(PriceTag tag)
        {
            return tag.icon.spriteName + " " + tag.label.text + (tag.gameObject.activeSelf ? "" : " hidden");
        }

        static bool CollidersOn(Component c)
        {
            return c.GetComponent<Collider>().enabled;
        }

        public static void UnlocksCostTheBalanceThenMithrilAndAreSavedAtOnce()
        {
            using (var rig = new EquipmentRig("Unlock"))
            {
                string gold = GameLiterals.ItemScreens.BalanceIcon, mithril = GameLiterals.ItemScreens.MithrilIcon;
                Assert.Equal(gold + " 15000", Tag(rig.screen.tag2), "place 2 first costs the balance");
                Assert.Equal(gold + " 15000", Tag(rig.screen.tag8), "so does the first of 7-9");
                Assert.True(!rig.Place(3).active && rig.Place(0).active, "locked and open places");

                rig.data.SetGold(15000);
                rig.Place(3).ShowInfo();
                Assert.True(rig.bag.unlocked[1] && rig.Place(3).active, "exactly 15000 unlocks place 3");
                Assert.Equal(0, rig.data.GetGold(), "and leaves 0");
                Assert.True(!rig.screen.tag3.gameObject.activeSelf && !rig.Place(3).transform.Find(GameLiterals.ItemScreens.LockIconChild).gameObject.activeSelf,
                            "its tag and lock icon hide");
                Assert.Equal(mithril + " 1000", Tag(rig.screen.tag2), "place 2 now costs 1000 Mithril");

                // Saved at once: a fresh character read from the folder has the place open.
                SaveFixture.NewCharacter("Other");
                Assert.True(GameApp.Instance.LoadCharacter("Eq") && GameApp.Instance.playerData.itemBag.unlocked[1], "the unlock is on disk");
                GameApp.Instance.playerData = rig.data;

                rig.Place(2).ShowInfo();
                Assert.Equal("9", rig.ShownBox(), "no Mithril: box 9");
                Assert.True(rig.screen.inputLocked && !CollidersOn(rig.Place(0)) && !CollidersOn(rig.backpack[0]) && !CollidersOn(rig.screen.backButton.transform),
                            "the box locks the places, the backpack and the back button");
                Assert.True(!rig.bag.unlocked[0], "nothing unlocked");
                rig.screen.OnMessageBoxButton(rig.box.Current, 1);
                Assert.True(rig.ShownBox() == "none" && !rig.screen.inputLocked && CollidersOn(rig.Place(0)) && CollidersOn(rig.backpack[0]), "closing it restores them");
                Assert.Equal("", rig.screen.tappedName, "the tapped name is forgotten");

                rig.Place(0).ShowInfo();
                Assert.Equal("none", rig.ShownBox(), "an open place asks nothing");

                GameApp.Instance.profile.SetValue(1000);
                rig.Place(2).ShowInfo();
                Assert.True(rig.bag.unlocked[0] && GameApp.Instance.profile.GetValue() == 0, "1000 Mithril unlock place 2");
            }
        }

        public static void TheExtraGroupPricesByHowManyAreOpen()
        {
            using (var rig = new EquipmentRig("Extra", bag => { bag.unlocked[2] = true; bag.unlocked[4] = true; }))
            {
                string mithril = GameLiterals.ItemScreens.MithrilIcon;
                Assert.Equal(mithril + " 1000", Tag(rig.screen.tag8), "with 7 and 9 open, place 8 costs 1000 Mithril");
                Assert.True(!rig.screen.tag7.gameObject.activeSelf && !rig.screen.tag9.gameObject.activeSelf, "the open places' tags hide");
                GameApp.Instance.profile.SetValue(999);
                rig.Place(8).ShowInfo();
                Assert.True(!rig.bag.unlocked[3] && GameApp.Instance.profile.GetValue() == 999 && rig.ShownBox() == "9", "999 is short");
            }
            using (var rig = new EquipmentRig("ExtraOne", bag => bag.unlocked[3] = true))
            {
                Assert.Equal(GameLiterals.ItemScreens.MithrilIcon + " 200", Tag(rig.screen.tag7), "one open: 200");
            }
        }

        public static void TheBoxAnswersRestoreInputButBox33OnlyHides()
        {
            using (var rig = new EquipmentRig("Answers"))
            {
                rig.data.SetGold(14999);
                rig.Place(7).ShowInfo();
                Assert.Equal("99", rig.ShownBox(), "short of the balance: box 99");
                ShopPanel.CloseShop();
                rig.screen.OnMessageBoxButton(rig.box.Current, 0);
                Assert.True(ShopPanel.OpenPanel != null && ShopPanel.StartTab == 1, "the shop answer opens the shop at its exchange tab");
                ShopPanel.CloseShop();
                Assert.True(rig.ShownBox() == "none" && !rig.screen.inputLocked, "hidden, input back");
                Assert.Equal(14999, rig.data.GetGold(), "nothing spent");

                rig.screen.SetInputLocked(true);
                rig.box.Show(rig.screen, "notice", 2, MessageId.StatusNotice);
                rig.screen.OnMessageBoxButton(rig.box.Current, 0);
                Assert.True(rig.ShownBox() == "none" && rig.screen.inputLocked, "box 33 only hides");
            }
        }

        public static void PlacesLockedLeavePlaceFiveAndTheBackpack()
        {
            using (var rig = new EquipmentRig("PlacesLocked"))
            {
                rig.screen.SetPlacesLocked(true);
                Assert.True(rig.screen.inputLocked && !CollidersOn(rig.Place(0)) && !CollidersOn(rig.Place(9)) && !CollidersOn(rig.screen.backButton.transform),
                            "the other places and the back button are off");
                Assert.True(CollidersOn(rig.Place(5)) && CollidersOn(rig.backpack[3]), "place 5 and the backpack stay usable");
                rig.screen.SetPlacesLocked(false);
                Assert.True(CollidersOn(rig.Place(0)) && !rig.screen.inputLocked, "unlocked again");
            }
        }

        public static void LeavingDuringADragPutsTheItemBackBeforeTheSave()
        {
            SlotEntry weapon = EquipmentRig.Item(3, 7);
            using (var rig = new EquipmentRig("Leave", bag => bag.slots[2] = weapon))
            {
                rig.stage.Frames(1);
                rig.backpack[2].OnDrag(new Vector2(40f, 0f));
                Assert.True(ItemSlot.held == weapon && rig.screen.backpackGrid.GetItem(2) == null, "the weapon rides the cursor");
                rig.screen.Leave();
                Assert.True(ItemSlot.held == null && ItemSlot.source == null && rig.screen.backpackGrid.GetItem(2) == weapon, "put back");
                Assert.True(EquipmentScreen.current == null, "the screen is gone");
                SaveFixture.NewCharacter("Other");
                Assert.True(GameApp.Instance.LoadCharacter("Eq"), "read back");
                SlotEntry saved = GameApp.Instance.playerData.itemBag.slots[2];
                Assert.True(saved != null && saved.itemId == 7, "the save holds it in its slot");
                GameApp.Instance.playerData = rig.data;
            }
        }
    }
}
