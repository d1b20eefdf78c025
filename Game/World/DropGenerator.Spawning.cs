using Type = System.Type;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The object side of the drops: pickup objects made from queued entries, pickup data given to
    // objects, items thrown back into the world or handed out as rewards, and the effects that mark
    // a lying pickup.
    public partial class DropGenerator
    {
        const string kNoPrefab = "drops: no prefab ";
        const string kEffectsFolder = "Drops/Effects/";
        public const string kEffectChild = "DropGlow";
        const string kSpecialGlow = "Glow_Special";
        const string kCoinGlow = "Glow_Coin";
        const string kCoinGround = "Ground_Coin";
        const string kRemotePrefix = "Drop_";
        const string kRewardOverflowKey = "item.reward.bag_full";
        const int kForceImpulse = 1;
        const byte kNoticeBox = 2;
        const int kRewardOverflowId = 30;
        const int kQuestCategory = 7;
        const int kCoinCategory = 5;
        // By quality 1-5; index 0 for any other.
        static readonly string[] s_Glows = { "Glow_1", "Glow_1", "Glow_2", "Glow_3", "Glow_4", "Glow_5" };
        static readonly string[] s_Grounds = { "Ground_1", "Ground_1", "Ground_2", "Ground_3", "Ground_4", "Ground_5" };
        // The effect prefabs already told: every pickup dropped asks for its effects.
        static readonly HashSet<string> s_EffectsTold = new HashSet<string>();

        // By kind 1-16: the pickup class added and its category and bag section; null for no class.
        static readonly Type[] s_PickupClasses = {
            null, typeof(GearPickup), typeof(GearPickup), typeof(GearPickup), typeof(GearPickup), typeof(GearPickup), typeof(GearPickup),
            typeof(GearPickup), typeof(GearPickup), typeof(WeaponPickup), typeof(ChipPickup), typeof(PotionPickup), null, null,
            typeof(ItemTablePickup), null, typeof(TablePickup) };
        static readonly byte[] s_KindCategories = { 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 0, 0, 7, 0, 9 };
        static readonly int[] s_KindSections = { 0, 1, 1, 1, 1, 1, 1, 1, 2, 3, 4, 5, 0, 0, 0, 0, 0 };

        public static GameObject DropContainer()
        {
            LevelContext level = GameApp.Instance.levelContext;
            return level == null ? null : level.sceneRootObject;
        }

        static GameObject LoadPrefab(string path)
        {
            return Resources.Load(path) as GameObject;
        }

        static void Throw(GameObject go, Vector3 impulse)
        {
            Rigidbody body = go.GetComponent<Rigidbody>();
            if (body == null)
                return;
            body.detectCollisions = true;
            body.AddForce(impulse, (ForceMode)kForceImpulse);
        }

        static LocalHero Hero
        {
            get
            {
                WorldState world = GameApp.Instance.worldState;
                return world == null ? null : world.LocalPlayer;
            }
        }

        static bool KilledLocally(Enemy enemy)
        {
            WorldState world = GameApp.Instance.worldState;
            return !Session.IsOnline() || world != null && world.IsLocalPlayerId(enemy.killerId);
        }

        // The number the model name's last two characters write; 1 with an error for a shorter name
        // or other characters.
        public static byte LabelTier(string model)
        {
            byte tier;
            if (TryTier(model, out tier))
                return tier;
            Debug.LogError(kLog + "model name \"" + model + "\" ends in no tier, tier 1 taken");
            return 1;
        }

        // An item of the item table is named by its text key ("special.map"), which need carry no
        // tier: it takes tier 1 without an error, unless its name does end in one.
        public static byte ItemTier(string name)
        {
            byte tier;
            return TryTier(name, out tier) ? tier : (byte)1;
        }

        static bool TryTier(string model, out byte tier)
        {
            tier = 1;
            return model != null && model.Length >= 2 && char.IsDigit(model[model.Length - 2]) && char.IsDigit(model[model.Length - 1])
                && byte.TryParse(model.Substring(model.Length - 2), out tier);
        }

        // The label's tier: 1 for the categories 7, 8 and 9, else the one the name ends in.
        public static byte DropTier(byte category, string modelName, bool isItem)
        {
            if (category == 7 || category == 8 || category == 9)
                return 1;
            return isItem ? ItemTier(modelName) : LabelTier(modelName);
        }

        public virtual void SpawnPendingDrops(Enemy enemy)
        {
            foreach (PreSpawnBuffer drop in enemy.pendingDrops)
            {
                FlowLog.Write(kLog + enemy.unitName + " kind " + drop.kind + " quality " + drop.quality);
                var impulse = new Vector3(Random.Range(-1.5f, 1.5f), Random.Range(1.5f, 2.5f), Random.Range(-1.5f, 1.5f));
                bool labelled = true;
                GameObject go;
                int quality = drop.quality;
                if (!drop.isItem)
                {
                    string path = GetPrefabPath(drop.category, drop.modelName);
                    GameObject prefab = LoadPrefab(path);
                    if (prefab == null)
                    {
                        Debug.Log(kNoPrefab + path);
                        continue;
                    }
                    float yaw = Random.Range(0f, 360f);
                    go = (GameObject)TarneEngine.Object.Instantiate(prefab);
                    go.transform.position = drop.position;
                    go.transform.Rotate(new Vector3(0f, yaw, 0f), Space.World);
                    ItemPickup placed = go.GetComponent<ItemPickup>();
                    if (placed != null)
                        placed.modelName = drop.modelName;
                    if (drop.category == 4 || drop.category == 5 || drop.category == 6 || drop.category == 8 || drop.category == 9)
                        quality = 1;
                }
                else
                {
                    if (drop.category == kQuestCategory)
                    {
                        QuestLog log = GameApp.Instance.playerData.questLog;
                        bool held = Session.IsOnline() ? log.PartyHasCounter(drop.itemId) : log.HasCounter(drop.itemId);
                        if (!held)
                        {
                            Debug.Log(kLog + "quest item " + drop.itemId + " skipped: its quest is not held");
                            continue;
                        }
                        if (Session.IsOnline())
                        {
                            if (KilledLocally(enemy))
                                GameApp.Instance.netClient.Send(new DropSpawnRequest(drop.itemId, drop.position.x, drop.position.y, drop.position.z, impulse.x, impulse.y, impulse.z));
                            return;
                        }
                    }
                    GameObject prefab = LoadPrefab(drop.resourcePath);
                    if (prefab == null)
                    {
                        Debug.Log(kNoPrefab + drop.resourcePath);
                        continue;
                    }
                    go = (GameObject)TarneEngine.Object.Instantiate(prefab);
                    go.transform.position = drop.position;
                    if (drop.category == kQuestCategory)
                        quality = 1;
                    else
                    {
                        SpecialItemConfig item;
                        if (!GameConfig.Instance.specialItemsById.TryGetValue(drop.itemId, out item))
                        {
                            Debug.LogError(kLog + "no item " + drop.itemId + ", its drop skipped");
                            TarneEngine.Object.Destroy(go);
                            continue;
                        }
                        SpawnDropObject(go, drop.level, item.value3, drop.tier, RollQuality(enemy), drop.itemId);
                        labelled = false;
                    }
                }
                if (drop.category != kCoinCategory)
                    Throw(go, impulse);
                else
                {
                    Vector3 at = enemy.transform.position;
                    go.transform.position = new Vector3(at.x, enemy.groundHeight, at.z);
                    AttachDropEffects(go.transform, kCoinGlow, kCoinGround);
                }
                if (labelled)
                {
                    byte tier = DropTier(drop.category, drop.modelName, drop.isItem);
                    SpawnDropObject(go, drop.level, drop.kind, tier, quality, drop.itemId);
                    CurrencyPickup coins = go.GetComponent<CurrencyPickup>();
                    if (coins != null)
                        coins.Amount = PickupValues.DropCurrency(enemy.goldReward, Random.Range(-10, 11));
                }
                GameObject container = DropContainer();
                if (container != null)
                    go.transform.parent = container.transform;
            }
        }

        // Gives an object its pickup data, adding the kind's pickup class when it has none; null for
        // the kinds without a class on a bare object.
        public ItemPickup SpawnDropObject(GameObject go, byte level, int kind, byte tier, int quality, short itemId)
        {
            return SpawnDropObject(go, level, kind, GetDropKindName(kind, tier), quality, itemId);
        }

        // As above, of the item named by its code: a hand weapon of a weapon type past the drop kinds
        // (which name only types 1-7) is a drop of kind 1-7 with the item row of that type.
        public ItemPickup SpawnDropObject(GameObject go, byte level, int kind, string model, int quality, short itemId)
        {
            if (go == null || kind < 1 || kind > kKindCount)
                return null;
            ItemPickup pickup = go.GetComponent<ItemPickup>();
            if (pickup == null)
            {
                Type type = s_PickupClasses[kind];
                if (type == null)
                    return null;
                pickup = (ItemPickup)go.AddComponent(type);
                pickup.data = new ItemData();
                pickup.data.bagSection = s_KindSections[kind];
            }
            pickup.ModelName = model;
            pickup.Category = s_KindCategories[kind];
            // A prefab's pickup brings no section (its item data is not stored with the prefab), so
            // its item would fit no equipment place: it takes the section of the kind's category.
            if (pickup.data.bagSection == 0)
                pickup.data.bagSection = SectionOfCategory(pickup.Category);
            pickup.Kind = kind;
            pickup.Quality = quality;
            pickup.Level = level;
            pickup.ItemId = itemId;
            pickup.data.iconAtlas = ItemIcons.LoadAtlas();
            pickup.ReadConfig();
            pickup.ReadPrefixBudget();
            pickup.RollPrefixes();
            pickup.ComputeValue();
            return pickup;
        }

        public static int CategoryOfSection(int section)
        {
            return section >= 1 && section <= 5 ? section - 1 : 0;
        }

        // The inverse for the five placed categories; 0 (no place) for the rest.
        public static int SectionOfCategory(int category)
        {
            return category >= 0 && category <= 4 ? category + 1 : 0;
        }

        // An existing item thrown back into the world (discarded, bought or won into a full bag).
        // Its data names it by its item code, and the kinds whose drops are modelled by kind have
        // no prefab of that name: such an item lies as the kind's model, or it would be lost.
        public ItemPickup SpawnPickup(ItemData data, Vector3 position, Vector3 impulse)
        {
            int category = CategoryOfSection(data.bagSection);
            string path = GetPrefabPath(category, data.modelName);
            GameObject prefab = LoadPrefab(path);
            if (prefab == null)
            {
                string kindPath = KindPrefabPath(data.kind, category);
                prefab = kindPath == null ? null : LoadPrefab(kindPath);
            }
            if (prefab == null)
            {
                Debug.Log(kNoPrefab + path);
                return null;
            }
            float yaw = Random.Range(0f, 360f);
            var go = (GameObject)TarneEngine.Object.Instantiate(prefab);
            go.transform.position = position;
            go.transform.Rotate(new Vector3(0f, yaw, 0f), Space.World);
            Throw(go, impulse);
            ItemPickup pickup = go.GetComponent<ItemPickup>();
            if (pickup == null)
            {
                // A model that cannot be picked up again must not lie beside the item it shows.
                TarneEngine.Object.Destroy(go);
                return null;
            }
            pickup.ModelName = data.modelName;
            pickup.Category = (byte)category;
            // The item's own kind, not the prefab's 0: its marking effects (a quest item's special
            // glow) and its walk-over line go by it.
            pickup.Kind = data.kind;
            pickup.Level = data.level;
            pickup.ItemId = 0;
            pickup.Quality = data.quality;
            pickup.data = data;
            pickup.thrown = true;
            return pickup;
        }

        // The prefab of a fresh drop of the kind, when that kind's drops lie in the category's
        // folder; null otherwise.
        string KindPrefabPath(int kind, int category)
        {
            string model = "";
            int variant = 1;
            byte kindCategory = 0;
            MapItemKind(kind, ref model, ref variant, ref kindCategory);
            return string.IsNullOrEmpty(model) || kindCategory != category ? null : GetPrefabPath(category, model);
        }

        public void SpawnPickupAtPlayer()
        {
            PlayerData player = GameApp.Instance.playerData;
            if (player == null)
                return;
            var waiting = player.pendingWaveDrop as ItemData;
            LocalHero hero = Hero;
            if (waiting == null || hero == null)
                return;
            SpawnPickup(waiting, hero.transform.position, Vector3.zero);
            player.pendingWaveDrop = null;
        }

        public ItemPickup CreateDetachedPickup(byte level, int kind, byte tier, int quality, short itemId)
        {
            return SpawnDropObject(new GameObject("DetachedPickup"), level, kind, tier, quality, itemId);
        }

        // An item the bag cannot take, one unit above the hero.
        public ItemPickup DropBesideHero(ItemData data)
        {
            LocalHero hero = Hero;
            return SpawnPickup(data, (hero != null && hero.transform != null ? hero.transform.position : Vector3.zero) + Vector3.up, Vector3.zero);
        }

        // A quest reward: into the bag when it has room, else dropped beside the hero with a notice.
        public void GiveItem(short itemId, byte level, byte tier)
        {
            Debug.Log(kLog + "reward item " + itemId);
            SpecialItemConfig item;
            if (!GameConfig.Instance.specialItemsById.TryGetValue(itemId, out item))
            {
                Debug.LogError(kLog + "no item " + itemId + ", no reward given");
                return;
            }
            ItemPickup p = CreateDetachedPickup(level, item.value3, tier, item.value6, itemId);
            if (p == null)
                return;
            if (p.CanCollect())
                p.Collect(false);
            else
            {
                DropBesideHero(p.data);
                MessageBox box = MessageBox.Instance;
                if (box != null)
                    box.Show(null, LocalizationManager.Instance.GetText(kRewardOverflowKey), kNoticeBox, (MessageId)kRewardOverflowId);
            }
            // The whole carrier goes, not only its component.
            TarneEngine.Object.Destroy(p.gameObject);
        }

        public void GrantItemQuietly(short itemId, byte level)
        {
            Debug.Log(kLog + "item granted " + itemId);
            SpecialItemConfig item;
            if (!GameConfig.Instance.specialItemsById.TryGetValue(itemId, out item))
            {
                Debug.LogError(kLog + "no item " + itemId + ", none granted");
                return;
            }
            byte tier = (byte)Random.Range(1, item.value5 + 1);
            ItemPickup p = CreateDetachedPickup(level, item.value3, tier, item.value6, itemId);
            if (p == null)
                return;
            p.Collect(false);
            TarneEngine.Object.Destroy(p.gameObject);
        }

        // An item another player's kill dropped, as the server relayed it.
        // The name another device's drop goes by, so that its taking (120) finds it.
        public static string RemoteDropName(int number)
        {
            return kRemotePrefix + number.ToString(System.Globalization.CultureInfo.InvariantCulture);
        }

        public GameObject SpawnRemoteItem(Vector3 position, Vector3 impulse, short itemId, int number)
        {
            SpecialItemConfig item;
            if (!GameConfig.Instance.specialItemsById.TryGetValue(itemId, out item))
            {
                Debug.LogError(kLog + "remote drop of unknown item " + itemId + " skipped");
                return null;
            }
            GameObject prefab = LoadPrefab(kItemFolder + item.text2);
            if (prefab == null)
            {
                Debug.Log(kNoPrefab + kItemFolder + item.text2);
                return null;
            }
            var go = (GameObject)TarneEngine.Object.Instantiate(prefab);
            go.transform.position = position;
            go.name = RemoteDropName(number);
            Throw(go, impulse);
            SpawnDropObject(go, 1, item.value3, 0, 1, itemId);
            return go;
        }

        public void PlayQualityEffects(Transform t, int quality, int kind)
        {
            int q = quality >= 1 && quality <= 5 ? quality : 0;
            if (kind == kNamedByModelKind)
                AttachDropEffects(t, kSpecialGlow, "");
            else
                AttachDropEffects(t, s_Glows[q], s_Grounds[q]);
        }

        const int kNamedByModelKind = 14;

        public void AttachDropEffects(Transform t, string glow, string ground)
        {
            if (t == null || t.FindChild(kEffectChild) != null)
                return;
            if (s_EffectsTold.Add(glow))
                Debug.Log(kLog + "glow " + glow);
            GameObject glowPrefab = LoadPrefab(kEffectsFolder + glow);
            if (glowPrefab != null)
            {
                var effect = (GameObject)TarneEngine.Object.Instantiate(glowPrefab);
                effect.transform.parent = t;
                effect.transform.rotation = Quaternion.identity;
                effect.transform.position = t.position - Vector3.up * 0.8f;
                effect.transform.localScale = Vector3.one;
                effect.name = kEffectChild;
            }
            if (string.IsNullOrEmpty(ground))
                return;
            if (s_EffectsTold.Add(ground))
                Debug.Log(kLog + "ground " + ground);
            GameObject groundPrefab = LoadPrefab(kEffectsFolder + ground);
            if (groundPrefab == null)
                return;
            var mark = (GameObject)TarneEngine.Object.Instantiate(groundPrefab);
            mark.transform.parent = t;
            mark.transform.localPosition = Vector3.zero;
            mark.transform.localScale = Vector3.one;
            RaycastHit hit;
            if (Physics.Raycast(t.position + Vector3.up * 2f, Vector3.down, out hit, 10f, 1 << LayerNumbers.groundLayer))
            {
                mark.transform.position = hit.point;
                mark.transform.rotation = Quaternion.FromToRotation(Vector3.up, hit.normal);
            }
        }
    }
}
