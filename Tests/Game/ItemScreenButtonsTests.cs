using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // The equipment screen's discard and use buttons, the pickup prompt and the preview's drag spinner.
    public static class ItemScreenButtonsTests
    {
        static T Button<T>(EquipmentRig rig, string name) where T : Component
        {
            var go = new GameObject(name);
            go.transform.parent = rig.screen.transform;
            go.AddComponent(typeof(BoxCollider));
            return go.AddComponent<T>();
        }

        // The button takes taps only while the selected slot holds an item; a tap asks, and only a
        // yes to the question throws the item asked about (one that makes no pickup stays).
        public static void DiscardAsksFirstAndKeepsAnItemThatMakesNoPickup()
        {
            var lost = new SlotEntry(3, new ItemData { bagSection = 5, modelName = "NoSuchModel" });
            using (var rig = new EquipmentRig("Discard", bag => bag.slots[0] = lost))
            {
                MessageBox box = MessageBoxRig.Make();
                rig.stage.Keep(box.gameObject);
                DiscardButton discard = Button<DiscardButton>(rig, "Discard");
                Collider c = discard.GetComponent<Collider>();
                rig.stage.Frames(1);
                Assert.True(!c.enabled, "nothing selected: the button takes no tap");
                rig.backpack[1].OnPress(true);
                rig.stage.Frames(1);
                Assert.True(!c.enabled, "an empty slot selected: still none");
                rig.backpack[0].OnPress(true);
                rig.stage.Frames(1);
                Assert.True(c.enabled, "the item's slot selected: it takes taps");
                rig.screen.SetInputLocked(true);
                discard.gameObject.SendMessage("OnClick", null);
                Assert.True(box.Current == null, "input locked: nothing asked");
                rig.screen.SetInputLocked(false);
                discard.gameObject.SendMessage("OnClick", null);
                Assert.True(box.Current != null && box.GetMessageId() == MessageId.DiscardItem, "a tap asks first");
                box.Current.NotifyHandler(1);
                Assert.True(box.Current == null && rig.screen.backpackGrid.GetItem(0) == lost, "no: the item stays");
                discard.gameObject.SendMessage("OnClick", null);
                List<string> log = LogLines.While(() => box.Current.NotifyHandler(0));
                Assert.True(rig.screen.backpackGrid.GetItem(0) == lost && rig.bag.slots[0] == lost, "yes, but no pickup made: the item stays");
                Assert.True(LogLines.Count(log, "made no pickup") == 1, "and the error is logged");
            }
        }

        // A finger held still on a slot opens its item's details; a drag that starts after the wait
        // closes them again, so that the drop lands on a slot and not on the popup's backdrop.
        public static void AHoldOnASlotOpensItsItemsDetailsAndALaterDragClosesThem()
        {
            SlotEntry gear = EquipmentRig.Item(1, 61);
            using (var rig = new EquipmentRig("Hold", bag => bag.slots[0] = gear))
            {
                ItemDetailPopup popup = ItemDetailPopupTests.Popup(rig.stage.Keep);
                BackpackSlot slot = rig.backpack[0];
                ItemIcon hold = slot.gameObject.AddComponent<ItemIcon>();
                slot.dirty = true;
                System.Func<System.DateTime> saved = ItemIcon.clock;
                System.DateTime now = System.DateTime.Now;
                ItemIcon.clock = () => now;
                try
                {
                    rig.stage.Frames(1);
                    Assert.True(hold.item == gear.data, "the slot hands its icon the item");
                    hold.OnPress(true);
                    now = now.AddMilliseconds(250);
                    rig.stage.Frames(1);
                    Assert.True(popup.IsOpen && popup.currentPanel.Shown == gear.data, "held past the wait: the item's details");
                    slot.OnDrag(new Vector2(50f, 0f));
                    Assert.True(!popup.IsOpen && ItemSlot.held == gear, "a drag after it: the popup goes, the item rides the cursor");
                    ItemSlot.source.CancelDrag();
                }
                finally
                {
                    ItemIcon.clock = saved;
                }
            }
        }

        public static void TheUseButtonTakesTapsOnlyForAUsableItem()
        {
            SlotEntry potion = EquipmentRig.Item(5, 60), gear = EquipmentRig.Item(1, 61);
            using (var rig = new EquipmentRig("Use", bag => { bag.slots[0] = potion; bag.slots[1] = gear; }))
            {
                UseButton use = Button<UseButton>(rig, "Use");
                Collider c = use.GetComponent<Collider>();
                rig.stage.Frames(1);
                Assert.True(!c.enabled, "nothing selected: off");
                rig.backpack[0].OnPress(true);
                rig.stage.Frames(1);
                Assert.True(c.enabled, "on in the frame after the potion is selected");
                rig.backpack[1].OnPress(true);
                rig.stage.Frames(1);
                Assert.True(!c.enabled, "off after the selection moves to gear");
                rig.screen.SetInputLocked(true);
                rig.backpack[0].OnPress(true);
                use.gameObject.SendMessage("OnClick", null);
                Assert.True(rig.screen.backpackGrid.GetItem(0) == potion, "locked input: not used");
                rig.screen.SetInputLocked(false);
                use.gameObject.SendMessage("OnClick", null);
                Assert.True(rig.screen.backpackGrid.GetItem(0) == null && rig.bag.slots[0] == null && ItemSlot.selected == null, "used: the slot is free");
            }
        }

        public static void ADragTurnsTheTargetAboutItsParentsVertical()
        {
            var parent = new GameObject("Parent");
            try
            {
                parent.transform.localRotation = Quaternion.Euler(30f, 0f, 0f);
                var model = new GameObject("Model");
                model.transform.parent = parent.transform;
                model.transform.localRotation = Quaternion.Euler(0f, 0f, 20f);
                var spinnerObject = new GameObject("Spinner");
                spinnerObject.transform.parent = parent.transform;
                DragSpinner spinner = spinnerObject.AddComponent<DragSpinner>();
                spinner.target = model.transform;
                EngineHost.RunFrame(0.1f);
                spinner.gameObject.SendMessage("OnDrag", new Vector2(10f, 3f));
                Quaternion expected = Quaternion.Euler(0f, -5f, 0f) * Quaternion.Euler(0f, 0f, 20f);
                Assert.Near(expected, model.transform.localRotation, 1e-4f, "10 units at speed 1: -5 degrees in front of the local rotation");
            }
            finally
            {
                Object.DestroyImmediate(parent);
            }
        }

        static ItemPickup Pickup(string name, byte category)
        {
            var go = new GameObject(name);
            ItemPickup pickup = go.AddComponent<TablePickup>();
            pickup.category = category;
            return pickup;
        }

        // A potion (kind 11, the usable view, with its supply stat) at the point; landed as one that has come to rest.
        static ItemPickup Lying(HudStage stage, int kind, Vector3 at, bool landed)
        {
            var go = stage.Keep(new GameObject("Lying"));
            go.transform.position = at;
            ItemPickup pickup = go.AddComponent<PotionPickup>();
            pickup.kind = kind;
            pickup.data.kind = kind;
            pickup.effectsShown = landed;
            pickup.AddStat(0, 2f);
            return pickup;
        }

        // The HUD's prompt is for the landed item nearest the hero within its reach, whatever the
        // heights, that the popup can show: it opens the HUD's popup on it, and a tap takes it.
        public static void TheHeroAtALyingItemIsPromptedAndATapTakesIt()
        {
            SaveFixture.UseFolder("PickupPromptHud");
            SaveFixture.NewProfile();
            PlayerData data = SaveFixture.NewCharacter("Pk");
            data.itemBag.Reset();
            using (var stage = new HudStage())
            {
                stage.root.OpenMode(GameHudRoot.ModeSolo);
                var solo = (SoloModeController)stage.root.CurrentMode;
                float reach = SoloModeController.kPickupReach;
                Lying(stage, 11, new Vector3(reach + 0.2f, 0f, 0f), true);
                Lying(stage, 11, new Vector3(0f, 0f, 1f), false);
                Lying(stage, 13, new Vector3(-1f, 0f, 0f), true);
                var nowhere = new Ray(new Vector3(0f, 500f, 0f), Vector3.up);
                solo.ProbeTargets(nowhere);
                Assert.True(UserStateHUD.Instance.NearbyObject == null, "none near: one beyond reach, one in flight, one without a view");
                ItemPickup farther = Lying(stage, 11, new Vector3(0f, 0f, -reach + 0.3f), true);
                ItemPickup potion = Lying(stage, 11, new Vector3(reach - 0.8f, 1.5f, 0f), true);
                solo.ProbeTargets(nowhere);
                Assert.True(UserStateHUD.Instance.NearbyObject == potion, "the nearest over the ground is near");
                Object.DestroyImmediate(farther.gameObject);
                ItemData item = potion.data;

                stage.Frames(1);
                var prompt = (PickupPrompt)Object.FindObjectOfType(typeof(PickupPrompt));
                ItemDetailPopup popup = ItemDetailPopup.Instance;
                Assert.True(prompt != null && prompt.shownData == potion.data && prompt.canTake, "the HUD's prompt shows with the potion");
                Assert.True(popup != null && popup.IsOpen && popup.currentPanel is TypedDetailPanel && popup.currentPanel.Shown == potion.data,
                    "its details in the HUD's popup, the usable view");
                Assert.True(popup.GetComponentInChildren<ItemDetailBackdrop>() == null, "with no backdrop over the sticks");

                // The skill tree opens over the HUD without hiding it: the prompt and its popup go
                // while it is up, so that its taps reach the tree.
                GameObject treeObject = stage.Keep(new GameObject("Tree"));
                treeObject.SetActive(false);
                SkillTreePanel.instance = treeObject.AddComponent<SkillTreePanel>();
                try
                {
                    stage.Frames(1);
                    Assert.True(!prompt.gameObject.activeSelf && !popup.IsOpen, "no prompt over the skill tree");
                }
                finally
                {
                    SkillTreePanel.instance = null;
                }
                stage.Frames(1);
                Assert.True(prompt.gameObject.activeSelf && popup.IsOpen, "back once it has closed");

                prompt.gameObject.SendMessage("OnClick", null);
                stage.Frames(1);
                Assert.True(potion == null && data.itemBag.slots[0] != null && data.itemBag.slots[0].data == item,
                    "taken into the bag's first slot");
                Assert.True(!prompt.gameObject.activeSelf && !popup.IsOpen, "the prompt and its popup go");
            }
        }

        // A full backpack with the hand's two open places worn: only a quest item is taken, and gear
        // once a place of its category is free for it, as its own touch would take it.
        public static void WithAFullBagOnlyAQuestItemOrGearForAFreePlaceIsTaken()
        {
            System.Action<ItemBag> fill = bag =>
            {
                for (int i = 0; i < ItemBag.slotCount; ++i)
                    bag.slots[i] = EquipmentRig.Item(5);
                bag.Wear(0, EquipmentRig.Item(1));
                bag.Wear(1, EquipmentRig.Item(1));
            };
            using (var rig = new EquipmentRig("Prompt", fill))
            {
                LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.English);
                ItemPickup gear = Pickup("Gear_3", 0);
                ItemPickup quest = Pickup("Quest_12", 7);
                GameObject promptObject = new GameObject("Prompt");
                rig.stage.Keep(gear.gameObject);
                rig.stage.Keep(quest.gameObject);
                rig.stage.Keep(promptObject);
                promptObject.SetActive(false);
                PickupPrompt prompt = promptObject.AddComponent<PickupPrompt>();
                UserStateHUD hud = UserStateHUD.Instance;
                int notices = hud.MessageQueue.Count();
                hud.SetNearbyObject(gear, null);
                promptObject.SetActive(true);
                Assert.True(!prompt.canTake && prompt.shownData == gear.data, "a full bag cannot take gear; its data is shown");
                prompt.Take();
                Assert.True(gear != null && hud.MessageQueue.Count() == notices + 1 && !promptObject.activeSelf, "only the bag-full notice, and the prompt goes");
                rig.bag.places[1] = null;
                rig.bag.occupied[1] = false;
                var free = new[]
                {
                    new { Level = (byte)1, Takes = true, What = "place 1 free: the gear is taken" },
                    new { Level = (byte)99, Takes = false, What = "place 1 free, the gear above her level: it would go to the full backpack" },
                };
                foreach (var c in free)
                {
                    gear.level = c.Level;
                    promptObject.SetActive(false);
                    promptObject.SetActive(true);
                    Assert.Equal(c.Takes, prompt.canTake, c.What);
                }
                promptObject.SetActive(false);

                RecordingConnection online = RecordingConnection.Install(true);
                try
                {
                    hud.SetNearbyObject(quest, null);
                    promptObject.SetActive(true);
                    Assert.True(prompt.canTake, "a quest item can be taken with a full bag");
                    prompt.Take();
                    Assert.Equal(1, online.sent.Count, "online the server is asked");
                    Assert.True(online.sent[0] is DropTakenRequest && ((DropTakenRequest)online.sent[0]).value == 12, "for drop 12: " + RecordingConnection.Describe(online.sent[0]));
                    Assert.True(hud.NearbyObject == null, "the HUD forgets the pickup");
                    // A table item this device dropped itself has no server number: taken here.
                    ItemPickup own = Pickup("Map", 7);
                    hud.SetNearbyObject(own, null);
                    promptObject.SetActive(true);
                    prompt.Take();
                    rig.stage.Frames(1);
                    Assert.True(own == null && online.sent.Count == 1, "an unnumbered one is taken at once, the server not asked");
                }
                finally
                {
                    RecordingConnection.Uninstall();
                    hud.ClearNearbyObject();
                }
            }
        }
    }
}
