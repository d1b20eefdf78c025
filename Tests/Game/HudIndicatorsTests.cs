using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The HUD's small indicators over the content's display: the quick-use fill and ready flash,
    // the potion's quick use drinking once a cooldown, the weapon strip touching only changed icons, the low-health overlay, the buff list, and the
    // screen-fit scale.
    public static class HudIndicatorsTests
    {
        public static void TheQuickUseFillEmptiesWithTheCooldownAndFlashesWhenReady()
        {
            using (var stage = new HudStage())
            {
                QuickUseButton button = null;
                foreach (QuickUseButton b in stage.root.GetComponentsInChildren<QuickUseButton>(true))
                    if (b.slotIndex == 0)
                        button = b;
                Assert.True(button != null && !button.buttonRoot.activeSelf, "slot A's button, hidden without an entry");
                var entry = new QuickUseEntry { iconName = "thumb", duration = 10f };
                stage.player.quickUseEntries.Add(entry);
                UserStateHUD.Instance.QuickSlotA.Refresh();
                stage.Frames(1);
                Assert.True(button.buttonRoot.activeSelf && button.cooldown.fillAmount == 1f && button.icon.spriteName == "thumb", "shown, full, its icon");
                entry.Use(stage.player);
                stage.Frames(1);
                Assert.True(button.cooling && button.cooldown.fillAmount == 0f, "used: empty");
                stage.Frames(40);
                Assert.Near(0.4f, button.cooldown.fillAmount, 0.011f, "0.4 after 4 s");
                var flash = button.readyFlash.GetComponent<UiTweenScale>();
                Assert.True(!flash.enabled, "no flash yet");
                stage.Frames(61);
                Assert.True(!button.cooling && button.cooldown.fillAmount == 1f && flash.enabled, "full and flashing after 10 s");
                stage.player.quickUseEntries.Clear();
                UserStateHUD.Instance.QuickSlotA.Clear();
                stage.Frames(1);
                Assert.True(!button.buttonRoot.activeSelf, "no entry: hidden again");
            }
        }

        public static void ThePotionQuickUseDrinksOneAPotionCooldown()
        {
            var hero = new LocalHero();
            hero.data = new PlayerData();
            ItemBag bag = hero.data.itemBag;
            var potion = new ItemData { bagSection = ItemBag.kPotionSection };
            bag.slots[0] = new SlotEntry(0, potion);
            bag.slots[1] = new SlotEntry(0, potion);
            var entry = new PotionQuickUse();
            Assert.True(entry.iconName == GameLiterals.Hud.PotionIcon && entry.GetRemainingCooldown() == 0f, "the potion's icon, ready at once");
            entry.Use(hero);
            Assert.True(bag.slots[0] == null && bag.slots[1] != null, "the first potion drunk");
            Assert.Near(PotionQuickUse.Cooldown, entry.GetRemainingCooldown(), 0.01f, "its cooldown started");
            entry.Use(hero);
            Assert.True(bag.slots[1] != null, "none drunk while it cools");
            entry.lastUse -= PotionQuickUse.Cooldown;
            entry.Use(hero);
            Assert.True(bag.slots[1] == null, "cooled: the next one drunk");
            entry.lastUse -= PotionQuickUse.Cooldown;
            entry.Use(hero);
            Assert.Equal(0f, entry.GetRemainingCooldown(), "no potion left: nothing drunk and no cooldown");
            entry.Use(null);
            Assert.Equal(0f, entry.GetRemainingCooldown(), "no player: nothing");
        }

        public static void TheWeaponStripTouchesOnlyChangedIcons()
        {
            using (var stage = new HudStage())
            {
                WeaponSlotStrip strip = stage.root.GetComponentInChildren<WeaponSlotStrip>();
                stage.Frames(3);
                Assert.Equal(GameLiterals.Hud.EmptySlot, strip.shownNames[0], "no weapons: empty places");
                UiSprite first = strip.slots[0];
                first.spriteName = "marker";
                first.transform.localScale = new Vector3(7, 7, 1);
                stage.Frames(3);
                Assert.True(first.spriteName == "marker" && first.transform.localScale.x == 7f, "unchanged names: the sprite is not touched");
                strip.shownNames[0] = "";
                stage.Frames(3);
                Assert.True(first.spriteName == GameLiterals.Hud.EmptySlot && first.transform.localScale.x != 7f, "a changed name is set again: " + first.spriteName + " " + first.transform.localScale + " " + strip.shownNames[0] + " " + strip.lastRefresh + " " + Time.time);
                Assert.True(first.transform.localScale == new Vector3(48, 48, 1), "the empty place keeps its pixel size: " + first.transform.localScale);
            }
        }

        // Each held weapon shows a picture its slot's atlas holds: an item's icon from the items'
        // atlas, a weapon without an item its kind's mark; an empty place the HUD's empty sprite.
        public static void TheWeaponStripDrawsNamesItsAtlasesHold()
        {
            using (var stage = new HudStage())
            {
                WeaponSlotStrip strip = stage.root.GetComponentInChildren<WeaponSlotStrip>();
                LocalHero hero = stage.player;
                PlayerData dataBefore = hero.data;
                hero.data = new PlayerData();
                ItemBag bag = hero.data.itemBag;
                for (int i = 0; i < bag.unlocked.Length; ++i)
                    bag.unlocked[i] = true;
                int[][] loadouts = { new[] { 1, 2, 3, 4 }, new[] { 5, 6, 7, 8 }, new[] { 2, -7 } };
                foreach (int[] loadout in loadouts)
                {
                    hero.items.Clear();
                    foreach (int kind in loadout)
                    {
                        Weapon w = WeaponFactory.Instance.Create(System.Math.Abs(kind));
                        w.ItemCode = kind > 0 ? DropGenerator.WeaponItemCode(kind, 1) : null;
                        hero.items.Add(w);
                    }
                    hero.currentWeapon = hero.items[0];
                    strip.Refresh();
                    for (int i = 0; i < strip.slots.Length; ++i)
                    {
                        UiSprite slot = strip.slots[i];
                        Assert.True(slot.atlas != null && slot.atlas.GetSprite(slot.spriteName) != null,
                                    "slot " + i + " of " + string.Join(",", System.Array.ConvertAll(loadout, k => k.ToString())) + ": " + slot.spriteName + " in its atlas");
                    }
                }
                Assert.Equal(GameLiterals.Hud.KindMarkPrefix + 7, strip.shownNames[1], "no item: the kind's mark");
                Assert.Equal(GameLiterals.Hud.EmptySlot, strip.shownNames[3], "an empty place");

                // The bag's place 2 still locked: its slot shows the lock, in the HUD's atlas.
                bag.unlocked[ItemBag.LockIndex(2)] = false;
                bag.unlocked[ItemBag.LockIndex(3)] = true;
                hero.items.Add(WeaponFactory.Instance.Create(3));
                hero.items.Add(WeaponFactory.Instance.Create(4));
                strip.Refresh();
                Assert.True(strip.shownNames[2] == GameLiterals.Hud.LockedSlot && strip.shownNames[3] != GameLiterals.Hud.LockedSlot,
                            "place 2 locked, place 3 open: " + string.Join(",", strip.shownNames));
                Assert.True(strip.slots[2].atlas.GetSprite(strip.slots[2].spriteName) != null, "the lock in its atlas");
                hero.data = dataBefore;
                hero.items.Clear();
                hero.currentWeapon = null;
            }
        }

        public static void TheOverlayDarkensBelowHalfHealthAndEnergySoftensIt()
        {
            using (var stage = new HudStage())
            {
                LocalHero hero = stage.player;
                LowHealthOverlay overlay = stage.root.GetComponentInChildren<LowHealthOverlay>();
                // health, max health, energy, max energy, alpha
                float[][] cases =
                {
                    new[] { 30f, 100f, 0f, 100f, 0.4f },
                    new[] { 30f, 100f, 50f, 100f, 0.2f },
                    new[] { 60f, 100f, 0f, 0f, 0f },
                    new[] { 5f, 0f, 0f, 0f, 0f },
                };
                foreach (float[] c in cases)
                {
                    hero.Health = (int)c[0];
                    hero.maxHealth = (int)c[1];
                    hero.ValuePool = (int)c[2];
                    hero.maxValue = (int)c[3];
                    stage.Frames(1);
                    Assert.Near(c[4], overlay.overlay.alpha, 1e-5f, "health " + c[0] + "/" + c[1] + ", energy " + c[2] + "/" + c[3]);
                }
                hero.maxHealth = 100;
                hero.Health = 0;
                stage.Frames(1);
                Assert.True(!overlay.wasAlive && overlay.flashTween.from == 0.8f && overlay.flashTween.enabled, "the fall flashes once");
            }
        }

        public static void BuffEntriesFollowTheActiveBuffs()
        {
            using (var stage = new HudStage())
            {
                BuffListPanel list = stage.root.GetComponentInChildren<BuffListPanel>();
                Assert.True(!list.template.gameObject.activeSelf, "the template hidden");
                var a = new ActiveItem { id = "buff_a", secondsLeft = 30f };
                var b = new ActiveItem { id = "buff_b", secondsLeft = 12.5f };
                stage.player.activeItems.Add(a);
                stage.player.activeItems.Add(b);
                stage.Frames(1);
                Assert.Equal(2, list.entries.Count, "two entries");
                BlinkingCounterIcon entryB = list.entries[1];
                Assert.True(list.entries[0].spriteName == "buff_a" && entryB.spriteName == "buff_b" && entryB.Count == 13, "A and B, B with 13 s");
                Assert.True(entryB.transform.parent == list.layout.transform && entryB.gameObject.activeSelf, "shown in the layout");
                stage.Frames(1);
                Assert.True(entryB.icon.atlas != null && entryB.icon.atlas == ItemIcons.AtlasOf(new ItemData { iconAtlas = ItemIcons.LoadAtlas() }),
                            "its icon drawn from the items' atlas");
                a.expired = true;
                b.secondsLeft = 4f;
                stage.Frames(1);
                Assert.True(list.entries.Count == 1 && list.entries[0] == entryB && entryB.Count == 4, "A's entry went, B kept its object with 4 s");
                stage.Frames(1);
                Assert.Equal(1, list.layout.transform.childCount, "A's object destroyed");
            }
        }

        public static void TheFitScaleCoversTheScreen()
        {
            // width, height, scale
            float[][] cases = { new[] { 960f, 640f, 1.01f }, new[] { 1136f, 640f, 1136f * 1.01f / 960f }, new[] { 800f, 640f, 960f / (800f * 1.01f) } };
            foreach (float[] c in cases)
                Assert.Near(c[2], ScreenFitScaler.FitScale((int)c[0], (int)c[1]), 1e-5f, c[0] + " x " + c[1]);
        }

        public static void TheHitMarkerPointsAtTheLastAttackerAndFadesIn80Frames()
        {
            using (var stage = new HudStage())
            {
                stage.player.maxHealth = 100;
                stage.player.Health = 50;
                HitDirectionPanel panel = stage.root.GetComponentInChildren<HitDirectionPanel>();
                stage.Frames(1);
                Assert.True(!panel.single.gameObject.activeSelf, "hidden without a hit");
                var enemy = new Enemy { level = 1, maxHealth = 5, health = 5, isActive = true };
                enemy.Bind(stage.Keep(new GameObject("attacker")));
                enemy.transform.position = new Vector3(10, 0, 0);
                UserStateHUD.Instance.AddHitSource(enemy);
                stage.Frames(1);
                Assert.True(panel.single.gameObject.activeSelf && panel.current != null, "shown for the hit");
                stage.Frames(79);
                Assert.True(panel.single.gameObject.activeSelf && panel.current.alpha > 0f, "still fading after 79 frames");
                Assert.True(panel.single.transform.localEulerAngles.z != 0f, "turned towards the attacker");
                stage.Frames(1);
                Assert.True(!panel.single.gameObject.activeSelf && panel.current == null, "gone after 80");
            }
        }
    }
}
