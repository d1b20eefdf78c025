using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The armoury's chip bought twice: the HUD's Shop, the armoury's tab, the chip's cell and Buy;
    // the Refresh, whose question's yes pays the restock that stocks the chip again; its cell and
    // Buy once more, which asks first since she owns a chip of its base, and the question's yes.
    public sealed partial class UnlockDemoStep
    {
        public const string ChipShot = "Unlock-chip.png";
        const int kYes = 0;

        // The chip of the first prefix: the page's magazine chip beside it is of another base.
        static ItemShopCell ArmouryChip()
        {
            return ArmouryTaps.ChipCell(ChipPickup.FirstChipKey);
        }

        static int ChipsHeld(ItemBag bag)
        {
            int n = 0;
            foreach (SlotEntry e in bag.slots)
                if (e != null && e.data != null && e.data.kind == ItemData.kChipKind)
                    ++n;
            for (int place = 6; place < ItemBag.kPlaces; ++place)
                if (bag.places[place] != null && bag.places[place].data != null && bag.places[place].data.kind == ItemData.kChipKind)
                    ++n;
            return n;
        }

        static MessageBoxPanel ShownBox(MessageId id)
        {
            MessageBoxPanel panel = MessageBox.Instance == null ? null : MessageBox.Instance.Current;
            return panel != null && panel.gameObject.activeInHierarchy && panel.MessageId == id ? panel : null;
        }

        IEnumerator BuyChip(LocalHero hero, string which)
        {
            ItemShopCell chip = ArmouryChip();
            if (chip == null)
            {
                Fail("the armoury shows no chip for the " + which + " purchase");
                yield break;
            }
            yield return StartCoroutine(Tap(chip.gameObject, "the armoury's chip"));
            yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kBuy));
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
        }

        IEnumerator SecondChip(LocalHero hero)
        {
            if (failed)
                yield break;
            ItemBag bag = hero.data.itemBag;
            PlayerProfile profile = GameApp.Instance.profile;
            yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kShop));
            yield return StartCoroutine(WaitFor(() => ItemShopScreen.Instance != null, "the HUD's Shop opened no shop"));
            if (failed)
                yield break;
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            yield return StartCoroutine(Tap(ArmouryTaps.Tab(ArmouryTaps.ArmouryPage), "the armoury's tab"));
            int held = ChipsHeld(bag), gold = hero.data.GetGold();
            yield return StartCoroutine(BuyChip(hero, "first"));
            if (failed)
                yield break;
            if (ChipsHeld(bag) != held + 1)
            {
                Fail("the armoury's chip not bought with " + gold + " gold");
                yield break;
            }
            Say("the armoury's chip bought for " + (gold - hero.data.GetGold()) + " gold, " + ChipsHeld(bag) + " held");

            int mithril = profile.GetValue();
            ItemShopScreen shop = ItemShopScreen.Instance;
            yield return StartCoroutine(Tap(shop == null ? null : shop.refreshButtonObject, "the Refresh"));
            MessageBoxPanel ask = ShownBox(MessageId.Message26);
            yield return StartCoroutine(Tap(ask == null ? null : DefeatDemoStep.ButtonOf(ask, kYes), "the restock question's yes"));
            if (failed)
                yield break;
            Say("the shop restocked for " + (mithril - profile.GetValue()) + " Mithril, the armoury " + (ArmouryChip() != null ? "showing its chip again" : "without its chip"));

            held = ChipsHeld(bag);
            gold = hero.data.GetGold();
            yield return StartCoroutine(BuyChip(hero, "second"));
            MessageBoxPanel duplicate = ShownBox(MessageId.BuyDuplicate);
            if (failed || duplicate == null || ChipsHeld(bag) != held)
            {
                Fail("Buy on a chip she owns the like of asked nothing");
                yield break;
            }
            Application.CaptureScreenshot(ChipShot);
            Say("Buy on the chip asks first: \"" + (duplicate.Label != null ? duplicate.Label.text : "") + "\" (" + ChipShot + ")");
            yield return StartCoroutine(Tap(DefeatDemoStep.ButtonOf(duplicate, kYes), "the question's yes"));
            yield return StartCoroutine(WaitFor(() => ShownBox(MessageId.BuyDuplicate) == null, "the question still open"));
            if (failed)
                yield break;
            Say("the question's yes bought the second chip for " + (gold - hero.data.GetGold()) + " gold, " + ChipsHeld(bag) + " held");
            yield return StartCoroutine(ArmouryTaps.CloseShop(this));
        }
    }
}
