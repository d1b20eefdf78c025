using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's paid unlock of a bag place (setting demo.unlock, scripts/play's unlock leg, the
    // veteran with the Mithril the reward server grants at the start): in Area1 the HUD's Bag opens
    // the bag, and a tap on the locked place 2 asks its gold, more than she has; the notice's OK
    // opens the shop's coin page, where the first exchange buys her level's gold for Mithril, and its
    // X leads back. A second tap on the place pays for it: the place opens, its lock and price tag
    // gone (Unlock-open.png). Then the shop's armoury sells her its chip, a restock bought for
    // Mithril stocks it again, and Buy on it asks first, as she owns its like (Unlock-chip.png); the
    // yes buys the second. Each step is a flow line ("unlock: ...").
    public sealed partial class UnlockDemoStep : TellingDemoStep
    {
        const string kSetting = "demo.unlock";
        const int kLockedPlace = 2;
        const int kExchange = 0;
        const int kSettleFrames = 30;
        public const string OpenShot = "Unlock-open.png";

        bool started;

        protected override string Topic { get { return "unlock"; } }

        // The setting is read once; the director carrying the step outlives the level loads.
        void Start()
        {
            enabled = GameSettings.Get(kSetting, "0") == "1";
        }

        void Update()
        {
            WorldState world = started || !WorldSceneController.IsReady ? null : GameApp.Instance.GetWorldState();
            if (world == null || world.LocalPlayer == null)
                return;
            started = true;
            StartCoroutine(Run(world.LocalPlayer));
        }

        IEnumerator Tap(GameObject control, string what)
        {
            Vector2 at;
            if (failed)
                yield break;
            if (control == null || !control.activeInHierarchy || !BotScreen.CentreOf(control, out at))
            {
                Fail(what + " is not on the screen");
                yield break;
            }
            yield return StartCoroutine(BotGestures.Tap(at));
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
        }

        static GameObject LockIcon(EquipmentPlaceSlot place)
        {
            Transform icon = place == null ? null : place.transform.Find(GameLiterals.ItemScreens.LockIconChild);
            return icon == null ? null : icon.gameObject;
        }

        IEnumerator Run(LocalHero hero)
        {
            ItemBag bag = hero.data.itemBag;
            PlayerProfile profile = GameApp.Instance.profile;
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kBag));
            yield return StartCoroutine(WaitFor(() => EquipmentScreen.current != null && EquipmentScreen.current.IsOpen, "no equipment screen open by the HUD's Bag"));
            if (failed)
                yield break;
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            EquipmentPlaceSlot locked = EquipmentScreen.current.Place(kLockedPlace);
            if (bag.IsPlaceOpen(kLockedPlace))
            {
                Fail("place " + kLockedPlace + " is open already");
                yield break;
            }
            int gold = hero.data.GetGold(), mithril = profile.GetValue();
            Say("the bag open with " + gold + " gold and " + mithril + " Mithril, place " + kLockedPlace + " locked");
            yield return StartCoroutine(Tap(locked != null ? locked.gameObject : null, "the locked place " + kLockedPlace));
            MessageBoxPanel box = null;
            yield return StartCoroutine(WaitFor(() => MessageBox.Instance != null && (box = MessageBox.Instance.Current) != null && box.gameObject.activeInHierarchy,
                "no notice for the locked place"));
            if (failed)
                yield break;
            Say("its price is more than her gold: \"" + (box.Label != null ? box.Label.text : "") + "\"");
            yield return StartCoroutine(Tap(DefeatDemoStep.ButtonOf(box, 0), "the notice's OK"));
            ShopPanel coins = null;
            yield return StartCoroutine(WaitFor(() => (coins = (ShopPanel)Object.FindObjectOfType(typeof(ShopPanel))) != null, "no coin page opened by the notice's OK"));
            if (failed)
                yield break;
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            GameObject exchange = kExchange < coins.ExchangeButtons.Length ? coins.ExchangeButtons[kExchange] : null;
            yield return StartCoroutine(Tap(exchange, "the coin page's first exchange"));
            if (failed)
                yield break;
            Say("the coin page's first exchange: " + mithril + " -> " + profile.GetValue() + " Mithril, " + gold + " -> " + hero.data.GetGold() + " gold");
            yield return StartCoroutine(Tap(coins.CloseButton, "the coin page's X"));
            yield return StartCoroutine(WaitFor(() => Object.FindObjectOfType(typeof(ShopPanel)) == null, "the coin page still open"));
            if (failed)
                yield break;
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            if (EquipmentScreen.current == null || !EquipmentScreen.current.IsOpen)
            {
                yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kBag));
                yield return StartCoroutine(WaitFor(() => EquipmentScreen.current != null && EquipmentScreen.current.IsOpen, "no equipment screen open again"));
                if (failed)
                    yield break;
                yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            }
            locked = EquipmentScreen.current.Place(kLockedPlace);
            gold = hero.data.GetGold();
            yield return StartCoroutine(Tap(locked != null ? locked.gameObject : null, "the locked place " + kLockedPlace + " again"));
            yield return StartCoroutine(WaitFor(() => bag.IsPlaceOpen(kLockedPlace), "the second tap opened no place"));
            if (failed)
                yield break;
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            GameObject lockIcon = LockIcon(EquipmentScreen.current.Place(kLockedPlace));
            Application.CaptureScreenshot(OpenShot);
            Say("place " + kLockedPlace + " unlocked for " + (gold - hero.data.GetGold()) + " gold, its lock "
                + (lockIcon == null || !lockIcon.activeSelf ? "gone" : "still shown") + " (" + OpenShot + ")");
            yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kBack));
            yield return StartCoroutine(WaitFor(() => EquipmentScreen.current == null || !EquipmentScreen.current.IsOpen, "the equipment screen still open"));
            yield return StartCoroutine(SecondChip(hero));
            if (!failed)
                Say("done at frame " + Time.frameCount);
        }
    }
}
