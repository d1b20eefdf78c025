using System.Collections;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Area1's loot: the hero brings the three enemies down with his weapon's shots; their drops and
    // reward pickups are thrown out and land, and he walks over them into the bag. Facing the chest,
    // the input's taps on the view's centre open it through the camera's world-object events: its
    // drops fly out, glow and are walked into the bag too; the world state keeps it open, and Area1
    // entered again shows it open.
    [Scenario("ChestDrops")]
    public sealed class ChestDropsScenario : Scenario
    {
        static readonly Vector3 Inside = new Vector3(0f, 0f, 14f);
        static readonly Vector3 BeforeChest = new Vector3(-20f, 0f, 16f);
        // Back from the chest, its drops between it and the view.
        static readonly Vector3 BackFromChest = new Vector3(-15f, 0f, 11f);
        // The glows of qualities 1 to 5.
        static readonly Color[] Glows = {
            new Color(0.95f, 0.7f, 0.85f), new Color(0.16f, 0.93f, 0.45f), new Color(0.16f, 0.72f, 0.93f),
            new Color(0.78f, 0.16f, 0.93f), new Color(0.91f, 0.47f, 0.16f) };

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return driver.WaitFor(() => FlowLog.Contains("starting Aria"), 20, "the start with Aria");
            yield return driver.WaitFor(() => Application.loadedLevelName == "Area1" && WorldSceneController.IsReady, 15, "Area1 ready");
            LocalHero hero = app.worldState.LocalPlayer;
            LevelContext context = app.levelContext;
            ItemBag bag = app.playerData.itemBag;

            hero.MoveTo(Inside);
            yield return driver.WaitFor(() => context.enemies.Count == 3, 25, "three enemies in play");
            var enemies = new List<Enemy>(context.enemies.Values);
            Weapon weapon = hero.currentWeapon;
            driver.Check(weapon != null, "the hero holds a weapon");
            yield return EnemiesArea1Scenario.ShootDown(driver, hero, weapon, enemies);
            hero.StopMoving();
            yield return driver.WaitFor(() => Lying().Count > 0, 4, "the kills' drops thrown out");
            yield return WalkOver(driver, hero, bag, "the kills'");

            // The chest: from before it, the view on its centre, where the input taps.
            var chest = GameObject.Find("Chest_1").GetComponent<TreasureChest>();
            driver.Check(chest.IsConfigured && !chest.opened, "Chest_1 configured and closed");
            hero.MoveTo(BeforeChest);
            yield return driver.WaitFor(() => (hero.Position - BeforeChest).magnitude < 2.5f, 15, "the hero before the chest");
            hero.StopMoving();
            var view = Camera.main.GetComponent<FirstPersonCamera>();
            Face(view, chest.transform.position);
            int before = Lying().Count;
            yield return driver.WaitFor(() => chest.opened, 10, "a tap on the chest opens it");
            driver.Check(app.worldState.IsChestOpened(chest.ChestId), "the world state keeps it open");
            yield return driver.WaitFor(() => Lying().Count > before, 3, "the chest's drops fly out");
            hero.MoveTo(BackFromChest);
            yield return driver.WaitFor(() => (hero.Position - BackFromChest).magnitude < 2.5f, 10, "the hero back from the chest");
            hero.StopMoving();
            Face(view, chest.transform.position);
            yield return new WaitForSeconds(1f);
            ScreenshotCheck open = driver.Shot("ChestDrops-open.png");
            yield return open;
            Vector2 centre = open.ScreenPoint(chest.transform.position);
            int near = 0, blobs = 0;
            foreach (Color glow in Glows)
            {
                near += open.Blobs(new Rect(centre.x - 120, centre.y - 120, 240, 240), glow, 30, 6).Count;
                blobs += open.Blobs(open.Whole, glow, 30, 6).Count;
            }
            driver.Check(near >= 1, "a quality glow within 120 pixels of the chest's centre " + centre);
            driver.Check(blobs >= 3, "three pickup glows in view: " + blobs);
            yield return WalkOver(driver, hero, bag, "the chest's");

            Application.LoadLevel("Area1");
            yield return driver.WaitFor(() => WorldSceneController.IsReady && GameObject.Find("Chest_1") != null, 15, "Area1 entered again");
            var again = GameObject.Find("Chest_1").GetComponent<TreasureChest>();
            yield return null;
            driver.Check(again.opened, "the chest shows open after re-entering");
        }

        static void Face(FirstPersonCamera view, Vector3 point)
        {
            Vector3 to = point - view.CameraTransform.position;
            view.yaw = Mathf.Atan2(to.x, to.z) * Mathf.Rad2Deg;
            view.pitch = Mathf.Atan2(to.y, new Vector2(to.x, to.z).magnitude) * Mathf.Rad2Deg;
        }

        static List<ItemPickup> Lying()
        {
            var lying = new List<ItemPickup>();
            foreach (Object found in Object.FindObjectsOfType(typeof(ItemPickup)))
                lying.Add((ItemPickup)found);
            return lying;
        }

        static int Held(ItemBag bag)
        {
            int n = 0;
            foreach (SlotEntry slot in bag.slots)
                if (slot != null)
                    ++n;
            for (int i = 0; i < ItemBag.kPlaces; ++i)
                if (bag.occupied[i])
                    ++n;
            foreach (StockEntry entry in bag.stock.Values)
                n += entry.count;
            return n;
        }

        // Each lying pickup, landed, walked into: the bag's entries and the gold rise.
        static IEnumerator WalkOver(ScenarioDriver driver, LocalHero hero, ItemBag bag, string whose)
        {
            yield return new WaitForSeconds(3.2f); // the pickups' cool-down
            int held = Held(bag), gold = GameApp.Instance.playerData.GetGold();
            int kept = 0, coins = 0;
            foreach (ItemPickup pickup in Lying())
            {
                // A full bag leaves an item lying: only what it can take is walked to.
                if (pickup == null || !pickup.CanCollect() && !(pickup is CurrencyPickup))
                    continue;
                bool counted = !(pickup is TablePickup) && !(pickup is CurrencyPickup);
                bool coin = pickup is CurrencyPickup;
                Vector3 at = pickup.transform.position;
                var onto = new Vector3(at.x, 0f, at.z);
                // A touch inside the cool-down restarts it: a pickup passed over too early is
                // stepped off and onto again.
                for (int attempt = 0; attempt < 3 && pickup != null && (coin || pickup.CanCollect()); ++attempt)
                {
                    if (attempt > 0)
                    {
                        hero.MoveTo(onto + new Vector3(2.5f, 0f, 0f));
                        hero.navAgent.stoppingDistance = 0.1f;
                        float away = Time.time;
                        while (Time.time - away < 2f)
                            yield return null;
                    }
                    hero.MoveTo(onto);
                    // Onto the pickup, not short of it.
                    hero.navAgent.stoppingDistance = 0.1f;
                    float walk = Time.time;
                    while (pickup != null && Time.time - walk < 5f)
                        yield return null;
                }
                if (pickup != null && !coin && !pickup.CanCollect())
                {
                    // Filled up on the way: it stays lying, as a full bag leaves it.
                    driver.Check(bag.FirstFreeSlot() < 0, whose + " pickup left lying only by a full bag");
                    continue;
                }
                driver.Check(pickup == null, whose + " pickup at " + at + " walked into; the hero at " + hero.Position
                             + (pickup == null ? "" : ", it at " + pickup.transform.position + " " + pickup.GetType().Name));
                if (counted)
                    ++kept;
                if (coin)
                    ++coins;
            }
            hero.StopMoving();
            driver.Check(Held(bag) - held >= kept, whose + " drops in the bag: " + (Held(bag) - held) + " of " + kept);
            driver.Check(coins == 0 || GameApp.Instance.playerData.GetGold() > gold, whose + " coins raise the gold");
            FlowLog.Write("scenario: " + whose + " " + kept + " items walked into the bag");
        }
    }

    // The debug bag panel's icons of the bag on the test level ItemPopupGallery: holding the first
    // opens the detail popup on the view of its kind, with its name, its frame's quality
    // colour and the panel over the screen's middle; a tap on the backdrop closes it.
    [Scenario("ItemPopup")]
    public sealed class ItemPopupScenario : Scenario
    {
        static readonly Color Panel = new Color(0.11f, 0.133f, 0.2f);

        public override IEnumerator Run(ScenarioDriver driver)
        {
            Application.LoadLevel("ItemPopupGallery");
            yield return driver.WaitFor(() => DebugBagPanel.Current != null && DebugBagPanel.Current.popup != null, 5, "the debug bag and its popup");
            DebugBagPanel bag = DebugBagPanel.Current;
            ItemDetailPopup popup = bag.popup;
            driver.Check(bag.icons.Count >= 3, "the bag's three starting items as icons: " + bag.icons.Count);
            driver.Check(!popup.isOpen && !popup.gameObject.activeSelf, "the popup hidden");
            ItemData first = bag.icons[0].item;
            // The hold is timed by the real-time clock, which a headless run outpaces: the input
            // holds long enough for 200 ms to pass in any run.
            yield return driver.WaitFor(() => popup.isOpen, 5, "the held icon opens the popup");
            driver.Check(bag.icons[0].pressed && bag.icons[0].detailShown, "opened by the icon's press, still held");
            int view = ItemDetailPopup.ViewForKind(first.kind);
            driver.Check(popup.currentPanel == popup.panels[view - 1], "the view of kind " + first.kind + ": " + view);
            yield return null;
            ScreenshotCheck shot = driver.Shot("ItemPopup.png");
            yield return shot;
            var middle = new Rect(shot.Width / 3f, shot.Height / 3f, shot.Width / 3f, shot.Height / 3f);
            float covered = shot.Share(middle, Panel, 16);
            driver.Check(covered >= 0.25f, "the panel's colour covers a quarter of the middle third: " + covered + ", mean " + shot.MeanColour(middle));
            var summary = popup.currentPanel as ItemSummaryPanel;
            driver.Check(summary != null && shot.GlyphShare(summary.nameLabel) > 0f, "the name label has glyph pixels");
            Rect frame = shot.ScreenRect(summary.frameSprite);
            Color quality = first.quality >= 2 ? first.GetQualityColor() : new Color(0.949f, 0.949f, 0.949f);
            float framed = shot.Share(frame, quality, 16);
            driver.Check(framed > 0.05f, "the frame in the item's quality colour: " + framed + " of " + frame);
            // A bare frame leaves the panel showing through its middle; the item's picture covers a
            // good part of it (a gun's outline, the slightest, about half).
            Rect inner = ItemScreenSteps.Inner(frame);
            float bare = shot.Share(inner, Panel, 16);
            driver.Check(bare < 0.75f, "the item's icon " + first.iconName + " inside the frame: " + bare + " panel, mean " + shot.MeanColour(inner));
            yield return driver.WaitFor(() => !popup.isOpen, 5, "the backdrop's tap closes it");
            driver.Check(!popup.gameObject.activeSelf, "the popup hidden again");
        }
    }
}
