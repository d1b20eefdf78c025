using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The loadout from the item bag's four weapon slots, the armour's value pool and item stats.
    public static class PlayerLoadoutTests
    {
        static ItemData Item(int kind, int weaponType, string code, params float[] stats)
        {
            var item = new ItemData { kind = kind, subKind = weaponType, modelName = code };
            foreach (float v in stats)
                item.stats.Add(new ItemStat(item.stats.Count, v));
            return item;
        }

        static void Put(ItemBag bag, int place, ItemData item)
        {
            bag.places[place] = new SlotEntry(1, item);
            bag.occupied[place] = true;
        }

        // A hero at the weapon range with an empty bag, slot 0 selected.
        static void AtTheRange(System.Action<LocalHero, ItemBag> test)
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    ItemBag bag = range.hero.data.itemBag;
                    bag.Clear();
                    bag.selectedSlot = 0;
                    test(range.hero, bag);
                }
            });
        }

        public static void OnlySlotTwoEquippedGivesOneWeaponInHand()
        {
            AtTheRange((hero, bag) =>
            {
                Put(bag, 2, Item(1, 1, "SM01", 10f, 70f, 0.1f, 2f, 30f));
                Put(bag, 3, Item(1, 3, "PT0x", 10f, 70f, 0.1f, 2f, 30f));
                bag.occupied[3] = true;
                hero.BuildLoadout();
                Assert.Equal("null null SMG null", Names(hero), "four slots, the faulty code's slot empty");
                Assert.True(hero.currentWeapon == hero.items[2] && bag.selectedSlot == 2, "the first weapon selected");
                Weapon held = hero.currentWeapon;
                Assert.True(held.Model != null && held.transform.parent == hero.transform.Find(BonePaths.weaponMount), "its model at the mount");
                Assert.True(held.Renderers.Length > 0, "with its renderers");
                Assert.Equal("10 30 1", held.Damage + " " + held.ClipSize + " " + held.Grade, "its record and grade");
                RecordingConnection connection = RecordingConnection.Install(true);
                try
                {
                    hero.BuildLoadout();
                    var sent = connection.sent.Count == 1 ? connection.sent[0] as WeaponsRequest : null;
                    Assert.True(sent != null && sent.CurrentIndex == 2 && sent.Weapons[2].WeaponId == 1 && sent.Weapons[2].Level == 1,
                                "online the loadout goes out with its slot");
                }
                finally
                {
                    RecordingConnection.Uninstall();
                }
                hero.ClearLoadout();
                Assert.True(hero.items.Count == 0 && hero.currentWeapon == null, "cleared");
                bag.Clear();
                hero.BuildLoadout();
                Weapon starter = hero.items[0];
                Assert.True(starter is Pistol && hero.currentWeapon == starter && starter.Clip == starter.ClipSize && starter.CanFire(),
                            "without weapon items the starter pistol, loaded, in hand");
            });
        }

        public static void AWeaponIsFoundByItsIdPastEmptySlots()
        {
            var player = new Player();
            Weapon first = new SMG(), second = new SMG(), other = new Pistol();
            player.items.AddRange(new Weapon[] { null, first, other, second });
            Assert.True(player.FindLoadoutWeapon(first.WeaponType) == first, "the first of its id, past the empty slot");
            Assert.True(player.FindLoadoutWeapon(other.WeaponType) == other, "another id");
            Assert.True(player.FindLoadoutWeapon(0) == null && player.FindLoadoutWeapon(99) == null, "no weapon of the id: null");
        }

        // The hero's clips are made again for the new loadout: the default one stays, one only he
        // held is unloaded, one an enemy also plays is only taken off him; the interactive prop and
        // the HUD's weapon strip follow at once.
        public static void ARebuiltLoadoutReloadsTheHerosClipsAndRefreshesThePropAndTheStrip()
        {
            AtTheRange((hero, bag) =>
            {
                System.Action<Object> unloader = SceneUtil.unloader;
                var unloaded = new System.Collections.Generic.List<Object>();
                SceneUtil.unloader = unloaded.Add;
                try
                {
                    var clips = (Animation)hero.gameObject.AddComponent(typeof(Animation));
                    hero.animationObject = hero.gameObject;
                    Clip(clips, AnimationNames.idle);
                    AnimationClip own = Clip(clips, AnimationNames.stancePistol),
                                  shared = Clip(clips, AnimationNames.hit);
                    var enemy = (Animation)SceneObjects.Make("Enemy Clips").AddComponent(typeof(Animation));
                    enemy.AddClip(shared, AnimationNames.hit);
                    InteractiveProp prop = SceneObjects.Make("Prop").AddComponent<InteractiveProp>();
                    GameObject part = SceneObjects.Make("Prop Part");
                    part.transform.parent = prop.transform;
                    Collider partCollider = part.AddComponent<BoxCollider>();
                    prop.SetCollidersEnabled(true);
                    WeaponSlotStrip strip = SceneObjects.Make("Strip").AddComponent<WeaponSlotStrip>();
                    Put(bag, 0, Item(3, 3, "PT02", 12f, 70f, 0.1f, 2f, 12f));
                    hero.BuildLoadout();
                    Assert.True(clips[AnimationNames.stancePistol] == null, "a clip of no kind's set gone");
                    Assert.True(unloaded.Count == 1 && unloaded[0] == own, "neither the default clip nor one an enemy holds unloaded: " + unloaded.Count);
                    Assert.True(enemy[AnimationNames.hit].clip == shared, "the enemy keeps its clip");
                    foreach (string name in GameLiterals.Models.KindBaseClips)
                        Assert.True(clips[name] != null && clips[name].clip != null, "the hero plays " + name + " whatever he carries");
                    Assert.True(clips.IsPlaying(AnimationNames.idle), "at rest after the copies");
                    Assert.True(prop.shownPlayer == hero && !partCollider.enabled, "the prop refreshed, still blocked by its screen");
                    Assert.True(WeaponSlotStrip.Current == strip && strip.lastRefresh == Time.time, "the strip refreshed in the same frame");
                }
                finally
                {
                    SceneUtil.unloader = unloader;
                }
            });
        }

        static AnimationClip Clip(Animation clips, string name)
        {
            // Named as its state, as the content's clips are: a clip added under another name is a copy.
            var clip = new AnimationClip { name = name };
            clip.SetCurve("", typeof(Transform), "m_LocalPosition.x", AnimationCurve.Linear(0, 0, 1, 0));
            clips.AddClip(clip, name);
            return clip;
        }

        // Online the others hear the pool emptied before the armour's is set.
        public static void OnlineTheArmourIsToldEmptiedFirst()
        {
            LocalHero hero = SkillFixture.Hero();
            hero.data.itemBag.Clear();
            RecordingConnection connection = RecordingConnection.Install(true);
            try
            {
                hero.EquipArmour();
                var sent = connection.sent.Count == 1 ? connection.sent[0] as EnergyChangeRequest : null;
                Assert.True(sent != null && sent.Kind == 0 && sent.Delta == 0 && sent.Current == 0, "the armour message with three zeros");
            }
            finally
            {
                RecordingConnection.Uninstall();
            }
        }

        // An equip change in the field: the hand and the pool follow the bag at once.
        public static void AWeaponEquippedRebuildsTheLoadoutAndTheArmour()
        {
            AtTheRange((hero, bag) =>
            {
                Put(bag, 0, Item(3, 3, "PT02", 12f, 70f, 0.1f, 2f, 12f));
                hero.BuildLoadout();
                hero.EquipArmour();
                Weapon before = hero.currentWeapon;
                Assert.True(before is Pistol && hero.maxValue == 0, "a pistol in hand, no armour");
                Put(bag, 0, Item(1, 1, "SM01", 10f, 70f, 0.1f, 2f, 30f));
                Put(bag, 5, Item(9, 0, "Armour_01", 40.9f, 5f, 2f));
                hero.OnWeaponEquipped();
                Assert.True(hero.currentWeapon is SMG && hero.currentWeapon == hero.items[0] && hero.currentWeapon.Grade == 1,
                            "the new weapon in hand: " + Names(hero));
                Assert.True(!hero.items.Contains(before) && hero.currentWeapon.Model != null &&
                            hero.currentWeapon.transform.parent == hero.transform.Find(BonePaths.weaponMount),
                            "the old weapon dropped, the new one's model at the mount");
                Assert.Equal("40 5", hero.maxValue + " " + hero.valueRegen, "the armour's pool at once");
            });
        }

        // Gear taken from the ground onto a free hand place is in the loadout at once, so that the
        // HUD's weapon buttons can take it in hand before the next level.
        public static void AWeaponTakenOntoAFreeHandPlaceJoinsTheLoadout()
        {
            AtTheRange((hero, bag) =>
            {
                PlayerData data = GameApp.Instance.playerData;
                ItemBag savedBag = data.itemBag;
                PlayerData savedData = hero.data;
                short savedLevel = data.record.level;
                data.itemBag = bag;
                data.record.level = 5;
                hero.data = data;
                try
                {
                    Put(bag, 0, Item(3, 3, "PT02", 12f, 70f, 0.1f, 2f, 12f));
                    hero.BuildLoadout();
                    GearPickup pickup = new GameObject("Lying").AddComponent<GearPickup>();
                    pickup.category = 0;
                    pickup.level = 1;
                    pickup.data = Item(1, 1, "SM01", 10f, 70f, 0.1f, 2f, 30f);
                    pickup.Collect(true);
                    Assert.True(bag.occupied[1] && hero.items[1] is SMG, "worn on place 1 and in the loadout: " + Names(hero));
                    Assert.True(hero.currentWeapon is Pistol, "the weapon in hand stays: " + Names(hero));
                }
                finally
                {
                    data.itemBag = savedBag;
                    data.record.level = savedLevel;
                    hero.data = savedData;
                }
            });
        }

        public static void StatsRoundUpAndTheArmourFillsTheValuePool()
        {
            LocalHero hero = SkillFixture.Hero();
            hero.ApplyItemStats(Item(9, 0, "Ring_01", 0f, 0f, 0f, 0f, 0f, 0f, 0.1f, 2.1f));
            Assert.Equal(3, hero.bonusA, "2.1 adds 3");
            Assert.Near(0.1f, hero.statusEffects.maxHealthPercent, 1e-6f, "a float stat as it is");
            hero.ApplyItemStats(null);
            ItemBag bag = GameApp.Instance.playerData.itemBag;
            ItemBag own = hero.data.itemBag;
            own.places[5] = new SlotEntry(2, Item(7, 0, "Armour_01", 40.9f, 5f, 2f));
            own.occupied[5] = true;
            hero.EquipArmour();
            Assert.Equal("40 40 5 2", hero.maxValue + " " + hero.BaseMaxValue + " " + hero.valueRegen + " " + hero.ValueRegenDelay,
                         "the armour's pool, truncated, and its regeneration delay");
            own.occupied[5] = false;
            hero.EquipArmour();
            Assert.Equal("0 0", hero.maxValue + " " + hero.ValuePool, "no armour, no pool");
            Assert.True(bag != null, "the central bag is there");
        }

        public static void TheFirstElementStatAboveZeroGivesTheSpecialWeaponsAndGrenadesElement()
        {
            var cases = new[] {
                new { s11 = 2f, s12 = 3f, s13 = 4f, element = 2, level = 2 },
                new { s11 = 0f, s12 = 0f, s13 = 3f, element = 4, level = 3 },
                new { s11 = 0f, s12 = 0f, s13 = 0f, element = 5, level = 1 },
            };
            foreach (var c in cases)
            {
                ItemData item = Item(8, 0, "Grenade_01", 40.2f, 0f, 0f, 0f, 0f, 0f, 0f, 0.1f, 1.8f, 0f, 4f, c.s11, c.s12, c.s13);
                var grenade = new GrenadeStats();
                grenade.Fill(7, 1, item.stats);
                Assert.Equal(c.element + " " + c.level + " 41 4", grenade.Element + " " + grenade.ElementLevel + " " + grenade.Damage + " " + grenade.BlastRadius,
                             "grenade, stats " + c.s11 + " " + c.s12 + " " + c.s13);
                LocalHero hero = SkillFixture.Hero();
                ItemBag bag = hero.data.itemBag;
                bag.Clear();
                bag.places[4] = new SlotEntry(3, item);
                bag.occupied[4] = true;
                hero.BuildLoadout();
                SpecialWeaponEntry special = hero.specialWeapon;
                Assert.Equal(c.element + " " + (c.element == 5 ? 0 : c.level) + " 41 4", special.mode + " " + special.modeValue + " " + special.count + " " + special.firstValue,
                             "special weapon, stats " + c.s11 + " " + c.s12 + " " + c.s13);
                GrenadeStats worn = hero.grenadeStats;
                Assert.Equal(c.element + " " + c.level + " 41 4 0.1 1.8", worn.Element + " " + worn.ElementLevel + " " + worn.Damage + " " + worn.BlastRadius + " " +
                             worn.CriticalChance + " " + worn.CriticalMultiplier, "the worn grenade's values, stats " + c.s11 + " " + c.s12 + " " + c.s13);
                bag.Clear();
            }
        }

        // A hand place gives its weapon up while another stays in hand; the last one lifted off
        // its place stays in hand until the drop puts it back or swaps it.
        public static void TheHandsLastWeaponStaysInItsPlace()
        {
            AtTheRange((hero, bag) =>
            {
                Put(bag, 0, Item(1, 1, "SM01", 10f, 70f, 0.1f, 2f, 30f));
                Put(bag, 1, Item(1, 3, "PT01", 10f, 70f, 0.1f, 2f, 30f));
                hero.BuildLoadout();
                var places = new EquipmentPlaceSlot[2];
                for (int i = 0; i < places.Length; ++i)
                {
                    places[i] = SceneObjects.Make("Place " + i).AddComponent<EquipmentPlaceSlot>();
                    places[i].section = 1;
                    places[i].active = true;
                    places[i].entry = bag.places[i];
                    bag.places[i].data.bagSection = 1;
                }
                SlotEntry lifted = places[1].Replace(null);
                Assert.True(lifted != null && lifted.data.modelName == "PT01" && places[1].entry == null, "of two weapons one comes off");
                // The bag as the open screen copies it.
                bag.places[1] = null;
                bag.occupied[1] = false;
                hero.BuildLoadout();
                Assert.Equal("SMG null null null", Names(hero), "one weapon left in hand");
                SlotEntry last = places[0].Replace(null);
                Assert.True(last != null && places[0].entry == null, "the last one rides the drag");
                Assert.Equal("SMG null null null", Names(hero), "and stays in hand");
                places[0].Replace(last);
                places[1].Replace(lifted);
                Assert.True(places[1].entry == lifted, "a weapon put back fills the place again");
            });
        }

        static string Names(Player hero)
        {
            var names = new string[hero.items.Count];
            for (int i = 0; i < names.Length; ++i)
                names[i] = hero.items[i] == null ? "null" : hero.items[i].GetType().Name;
            return string.Join(" ", names);
        }
    }
}
