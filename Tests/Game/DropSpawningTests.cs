using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The drops' object side: quest items online and offline, the label tier, items the table lacks,
    // rewards handed out, and the reward pickup dropper's weighted roll.
    public static class DropSpawningTests
    {
        const short kQuestItem = 701;

        static Enemy Killed(int killerId, params PreSpawnBuffer[] drops)
        {
            var enemy = new Enemy { level = 3, unitName = "enemy_spawn", killerId = killerId, goldReward = 50 };
            enemy.Bind(SceneObjects.Make("Body", new Vector3(0f, 1f, 0f)));
            enemy.pendingDrops.AddRange(drops);
            return enemy;
        }

        static PreSpawnBuffer QuestItem()
        {
            return new PreSpawnBuffer { isItem = true, itemId = kQuestItem, category = 7, kind = 14, quality = 1, resourcePath = "Drops/Items/None" };
        }

        static PreSpawnBuffer Gear()
        {
            return new PreSpawnBuffer { modelName = "Pistol2", category = 0, kind = 1, quality = 2, level = 1 };
        }

        static void WithQuest(System.Action body)
        {
            QuestLog log = GameApp.Instance.playerData.questLog;
            var state = new QuestState();
            state.counters[kQuestItem] = new QuestState.Conter();
            log.active.Add(state);
            try
            {
                body();
            }
            finally
            {
                log.active.Remove(state);
            }
        }

        public static void OnlineAHeldQuestItemEndsTheKillsSpawningAndOnlyTheKillerSendsIt()
        {
            SceneObjects.Run(() => {
                using (var stage = new PickupStage())
                    WithQuest(() => {
                        RecordingConnection net = RecordingConnection.Install(true);
                        try
                        {
                            stage.hero.playerId = 5;
                            List<string> lines = PickupStage.Logged(LogType.Log, () => GameApp.Instance.DropGenerator.SpawnPendingDrops(Killed(5, Gear(), QuestItem(), Gear())));
                            Assert.Equal(1, lines.FindAll(l => l.StartsWith("drops: no prefab Drops/Gear/Pistol2")).Count, "the entry before it is spawned, none after");
                            Assert.Equal(1, net.sent.Count, "the killer announces the item");
                            Assert.Equal(119, net.sent[0].opcode, "as a drop spawn");
                            net.sent.Clear();
                            GameApp.Instance.DropGenerator.SpawnPendingDrops(Killed(6, QuestItem()));
                            Assert.Equal(0, net.sent.Count, "another player's kill sends nothing");
                        }
                        finally
                        {
                            RecordingConnection.Uninstall();
                        }
                    });
            });
        }

        public static void OfflineAQuestItemWithoutItsQuestIsSkippedAndTheRestSpawn()
        {
            SceneObjects.Run(() => {
                using (new PickupStage())
                {
                    List<string> lines = PickupStage.Logged(LogType.Log, () => GameApp.Instance.DropGenerator.SpawnPendingDrops(Killed(0, QuestItem(), Gear())));
                    Assert.True(lines.Exists(l => l.Contains("quest item 701 skipped")), "skipped with a line");
                    Assert.True(lines.Exists(l => l.StartsWith("drops: no prefab Drops/Gear/Pistol2")), "the next entry still spawns");
                }
            });
        }

        public static void TheLabelTierReadsTheLastTwoDigits()
        {
            var cases = new[] {
                new { model = "PT03", tier = 3, error = false }, new { model = "12", tier = 12, error = false },
                new { model = "Pistol2", tier = 1, error = true }, new { model = "3", tier = 1, error = true },
                new { model = "", tier = 1, error = true }, new { model = "X-1", tier = 1, error = true },
            };
            foreach (var c in cases)
            {
                int tier = 0;
                List<string> errors = PickupStage.Logged(LogType.Error, () => tier = DropGenerator.LabelTier(c.model));
                Assert.Equal(c.tier, tier, "\"" + c.model + "\"");
                Assert.Equal(c.error, errors.Count == 1, "\"" + c.model + "\" logged");
            }
            // An item of the item table is named by its text key: no tier, and no error for it.
            var items = new[] {
                new { name = "special.map", category = (byte)4, tier = 1 }, new { name = "special.key02", category = (byte)4, tier = 2 },
                new { name = "PT03", category = (byte)7, tier = 1 },
            };
            foreach (var c in items)
            {
                int tier = 0;
                List<string> errors = PickupStage.Logged(LogType.Error, () => tier = DropGenerator.DropTier(c.category, c.name, true));
                Assert.Equal(c.tier, tier, "item \"" + c.name + "\"");
                Assert.Equal(0, errors.Count, "item \"" + c.name + "\" logged nothing");
            }
            List<string> gear = PickupStage.Logged(LogType.Error, () => DropGenerator.DropTier(4, "special.map", false));
            Assert.Equal(1, gear.Count, "a gear model without a tier is still an error");
        }

        public static void UnknownItemsAreLoggedAndARewardLeavesNoObject()
        {
            SceneObjects.Run(() => {
                using (var stage = new PickupStage())
                {
                    DropGenerator drops = GameApp.Instance.DropGenerator;
                    List<string> errors = PickupStage.Logged(LogType.Error, () => {
                        Assert.True(drops.SpawnRemoteItem(Vector3.zero, Vector3.up, 9999, 4) == null, "a remote drop of an unknown id: nothing");
                        drops.GiveItem(9999, 1, 1);
                    });
                    Assert.Equal(2, errors.Count, "both logged");
                    stage.Put(GameConfig.Instance.specialItemsById, (short)702, new SpecialItemConfig { id = 702, name = "Key", text2 = "Key", value3 = 14, value4 = 7, value6 = 1 });
                    int before = Object.FindObjectsOfType(typeof(ItemTablePickup)).Length;
                    drops.GiveItem(702, 1, 1);
                    HostClock.Frames(1, 0.03f);
                    Assert.Equal(1, stage.bag.CountItems(702), "the reward counted in the stock");
                    Assert.Equal(before, Object.FindObjectsOfType(typeof(ItemTablePickup)).Length, "its carrier object is gone too");
                    Assert.True(GameObject.Find("DetachedPickup") == null, "no empty object left");
                }
            });
        }

        static ItemPickup PickupOf(ItemData data)
        {
            foreach (Object o in Object.FindObjectsOfType(typeof(ItemPickup)))
                if (((ItemPickup)o).data == data)
                    return (ItemPickup)o;
            return null;
        }

        // A bag item bears its item code, which no prefab of a kind modelled by kind is named by
        // (a potion's): thrown back it lies as its kind's model, the same item, which the player's
        // touch takes back only once it has landed. A battle's drop that waits for room is put
        // down at the hero once.
        public static void AnItemWhoseCodeHasNoPrefabIsThrownAsItsKindsModel()
        {
            SceneObjects.Run(() => {
                using (var stage = new PickupStage())
                {
                    DropGenerator drops = GameApp.Instance.DropGenerator;
                    ItemPickup carrier = drops.CreateDetachedPickup(1, 11, 1, 1, 0);
                    ItemData potion = carrier.data;
                    Object.DestroyImmediate(carrier.gameObject);
                    Assert.True(Resources.Load(drops.GetPrefabPath(4, potion.modelName)) == null, "no prefab is named " + potion.modelName);
                    ItemPickup thrown = drops.SpawnPickup(potion, new Vector3(0f, 2f, 0f), Vector3.up);
                    Assert.True(thrown is PotionPickup && thrown.data == potion && thrown.modelName == potion.modelName, "a potion pickup of the same item");
                    Assert.Equal(potion.kind, thrown.kind, "of the item's kind, not the prefab's");
                    HostClock.Frames(1, 0.03f);
                    GameObject body = SceneObjects.Make("PlayerBody", Vector3.zero);
                    body.layer = LayerNumbers.playerBodyLayer;
                    Collider touch = (Collider)body.AddComponent(typeof(BoxCollider));
                    thrown.OnTriggerEnter(touch);
                    Assert.True(stage.bag.FirstFreeSlot() == 0 && thrown != null, "in flight its thrower's touch does not take it");
                    thrown.effectsShown = true;
                    thrown.OnTriggerEnter(touch);
                    HostClock.Frames(1, 0.03f);
                    Assert.True(stage.bag.slots[0] != null && stage.bag.slots[0].data == potion && thrown == null, "landed, it goes back into the bag");
                    var stray = new ItemData { bagSection = 5, kind = 13, modelName = "None" };
                    List<string> lines = PickupStage.Logged(LogType.Log, () =>
                        Assert.True(drops.SpawnPickup(stray, Vector3.zero, Vector3.zero) == null, "a kind whose drops lie elsewhere: nothing"));
                    Assert.True(lines.Exists(l => l.StartsWith("drops: no prefab Drops/Items/None")), "said with the item's own path");

                    var at = new Vector3(3f, 0f, 4f);
                    stage.hero.Bind(SceneObjects.Make("Hero", at));
                    PlayerData data = GameApp.Instance.playerData;
                    data.pendingWaveDrop = potion;
                    drops.SpawnPickupAtPlayer();
                    ItemPickup waiting = PickupOf(potion);
                    Assert.True(data.pendingWaveDrop == null && waiting != null, "the waiting drop is put down");
                    Assert.True((waiting.transform.position - at).magnitude < 0.01f, "at the hero");
                    drops.SpawnPickupAtPlayer();
                    Assert.Equal(1, System.Array.FindAll(Object.FindObjectsOfType(typeof(ItemPickup)), o => ((ItemPickup)o).data == potion).Length, "once");
                    Object.DestroyImmediate(waiting.gameObject);
                }
            });
        }

        // 120 takes away another device's drop by its number's name, and only a pickup.
        public static void ADropTakenElsewhereLeavesTheLevel()
        {
            SceneObjects.Run(() => {
                var drop = new GameObject(DropGenerator.RemoteDropName(3));
                drop.AddComponent<ItemTablePickup>();
                var other = new GameObject(DropGenerator.RemoteDropName(4));
                NetReply taken = NetReply.Create(120);
                taken.Deserialize(new byte[] { 0, 4 });
                taken.Handle();
                taken = NetReply.Create(120);
                taken.Deserialize(new byte[] { 0, 3 });
                taken.Handle();
                HostClock.Frames(1, 0.03f);
                Assert.True(GameObject.Find(DropGenerator.RemoteDropName(3)) == null, "the drop is gone");
                Assert.True(GameObject.Find(DropGenerator.RemoteDropName(4)) != null, "an object of that name without a pickup stays");
                Object.DestroyImmediate(other);
            });
        }

        // A fallen enemy's reward is its kind's prefab, settings component and all, bobbing above
        // the ground the enemy stood on; it starts with the next frame.
        public static void TheRewardIsItsKindsPrefabAboveTheGround()
        {
            SceneObjects.Run(() => {
                GameApp app = GameApp.Instance;
                LevelContext kept = app.levelContext;
                app.levelContext = new LevelContext();
                try
                {
                    var dropper = SceneObjects.Make("Fallen", new Vector3(4f, 7f, -2f)).AddComponent<RewardPickupDropper>();
                    var enemy = new Enemy { groundHeight = 3f };
                    app.levelContext.enemies["Fallen"] = enemy;
                    SpinningPickup gold = dropper.SpawnReward(RewardPickupKind.Gold);
                    Assert.True(gold != null && gold.name.StartsWith("Reward_0"), "the gold prefab");
                    Assert.True(gold.pickupKind == 0 && gold.bobLow == 4.2f && gold.bobHigh == 4.5f, "bobbing above the ground");
                    Assert.Near(4f, gold.transform.position.x, 1e-5f, "where the enemy fell");
                    PickupSettings settings = gold.GetComponent<PickupSettings>();
                    Assert.True(settings != null && settings.range == 10f && settings.count == 10, "the prefab's settings with their defaults");
                    SpinningPickup experience = dropper.SpawnReward(RewardPickupKind.Experience);
                    Assert.True(experience != null && experience.name.StartsWith("Reward_1") && experience.GetComponent<PickupSettings>() != null,
                                "the experience prefab");
                    List<string> errors = PickupStage.Logged(LogType.Error, () => HostClock.Frames(1, 0.03f));
                    Assert.Equal(0, errors.Count, "both start: " + string.Join("|", errors.ToArray()));
                    // Gold of kind 0 is 50 to 79 without the spawn flag, 7.5 % more a stage: ten
                    // stages make it 103 at least.
                    app.levelContext.stageCount = 10;
                    for (int i = 0; i < 20; ++i)
                    {
                        SpinningPickup staged = dropper.SpawnReward(RewardPickupKind.Gold);
                        Assert.True(staged.pickupAmount >= 103 && staged.pickupAmount <= 164, "ten stages: " + staged.pickupAmount);
                        Object.Destroy(staged.gameObject);
                    }
                    Assert.True(dropper.SpawnReward((RewardPickupKind)2) == null, "no prefab for another kind");
                    app.levelContext.enemies.Clear();
                    Assert.True(dropper.SpawnReward(RewardPickupKind.Gold) == null, "no reward from an object that is no enemy");
                    Object.Destroy(gold.gameObject);
                    Object.Destroy(experience.gameObject);
                }
                finally
                {
                    app.levelContext = kept;
                }
            });
        }

        public static void TheRewardDropperReadsOnlyTheWeightsItHas()
        {
            SceneObjects.Run(() => {
                var dropper = SceneObjects.Make("Dropper").AddComponent<RewardPickupDropper>();
                dropper.kinds = new[] { RewardPickupKind.Experience, RewardPickupKind.Gold, RewardPickupKind.Gold };
                dropper.weights = new[] { 0.6f };
                List<string> errors = PickupStage.Logged(LogType.Error, () => HostClock.Frames(2, 0.03f));
                Assert.Equal(1, errors.FindAll(l => l.Contains("Dropper has 3 kinds but 1 weights")).Count, "one error at start");
                errors = PickupStage.Logged(LogType.Error, () => { for (int i = 0; i < 20; ++i) dropper.RollReward(); });
                Assert.Equal(0, errors.Count, "no more errors, and no read past the weights");
            });
        }
    }
}
