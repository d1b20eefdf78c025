using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // A chest of the scene, configured by its object's name in the named drop table: tapped open once,
    // it rolls its drops and throws them out towards the player; an opened chest stays open when
    // the scene is entered again.
    public class TreasureChest : MonoBehaviour
    {
        const string kLog = "chest: ";
        const string kOpenClip = "open";
        const string kSceneLinkObject = "SceneRoot";
        const int kClampForever = 8;
        const int kLastSlot = 46;
        const int kWeaponPairKind = 15;
        const short kAlwaysWeaponsUpTo = 1000;
        const string kItemFolder = "Drops/Items/";

        public static float[] qualityThresholds = { 0f, 35f, 3f, 0f, 0f };

        public List<PreSpawnBuffer> dropList = new List<PreSpawnBuffer>();
        public Component sceneLink;
        public List<short> itemIds = new List<short>();
        public GameObject marker;
        public int questId;
        public short chestId;
        public bool opened;
        NamedDropConfig config;

        public bool Opened { get { return opened; } set { opened = value; } }
        public List<short> ItemIds { get { return itemIds; } }
        public short ChestId { get { return chestId; } }

        static DropGenerator Drops { get { return GameApp.Instance.dropGenerator; } }

        static int PlayerLevel { get { return GameApp.Instance.playerData.record.level; } }

        void Start()
        {
            opened = false;
            GameObject link = GameObject.Find(kSceneLinkObject);
            sceneLink = link == null ? null : link.transform;
            itemIds.Clear();
            // Without its row the chest would play its effect and announce itself on every tap.
            if (!GameConfig.Instance.namedDrops.TryGetValue(name, out config))
            {
                config = null;
                Debug.LogError(kLog + name + " has no chest configuration; it will not open");
            }
            else
                foreach (short id in config.pairItems)
                    if (id != 0)
                        itemIds.Add(id);
            if (marker != null)
            {
                // A floating marker rises from just below the chest to above it; any other marker
                // keeps where the scene put it.
                var floating = marker.GetComponent<PathMarker>();
                if (floating != null)
                {
                    marker.transform.position = transform.position - Vector3.up * 0.8f;
                    floating.pointA = marker.transform.position;
                    floating.pointB = floating.pointA + Vector3.up;
                }
                marker.SetActive(false);
            }
            chestId = config == null ? (short)0 : config.id;
            WorldState world = GameApp.Instance.worldState;
            if (world != null && config != null)
            {
                opened = world.IsChestOpened(chestId);
                if (opened)
                    PlayOpenEffect();
            }
            // Progress made before the scene was entered shows as it is entered.
            RefreshMarker();
        }

        // The world-object camera's tap.
        void OnClick()
        {
            Open();
        }

        public bool IsConfigured { get { return config != null; } }

        public void Open()
        {
            Open(true);
        }

        // Rolls and throws this player's drops; report tells the room's server (185). A chest
        // another device opened (185) is only shown open: OpenedRemotely.
        public void Open(bool report)
        {
            if (opened)
            {
                Debug.Log(kLog + name + " is already open");
                return;
            }
            if (config == null)
                return;
            PlayOpenEffect();
            if (report && chestId != 0 && GameApp.Instance.netSession.IsOnline())
                GameApp.Instance.netClient.Send(new ExploreItemOpenRequest(chestId));
            Vector3 spawnPoint = transform.position + new Vector3(0f, 1.5f, 0f);
            Roll(spawnPoint);
            FlowLog.Write("chest: " + name + " opened, " + dropList.Count + " drops");
            SpawnDrops();
            opened = true;
            WorldState world = GameApp.Instance.worldState;
            if (world != null)
                world.SetChestOpened(chestId);
        }

        public static float DropRateFactor
        {
            get { return Drops == null ? 1f : Drops.dropRateFactor; }
        }

        public void Roll(Vector3 spawnPoint)
        {
            int level = PlayerLevel;
            int d = Random.Range(1, 4);
            if (d >= level)
                d = 0;
            byte dropLevel = (byte)(level - d);
            for (int slot = 2; slot <= kLastSlot; ++slot)
            {
                if (slot >= 15 && slot % 2 == 1)
                    continue;
                int roll = Random.Range(0, 100);
                int chance;
                short itemId = 0;
                bool isItem = slot >= 16;
                if (isItem)
                {
                    int pair = (slot - 16) / 2;
                    chance = config.pairChances[pair];
                    itemId = config.pairItems[pair];
                }
                else if (slot == 13)
                    chance = chestId <= kAlwaysWeaponsUpTo ? 100 : 0;
                else if (slot == 14)
                    chance = config.extraValue;
                else
                    chance = config.dropValues[slot - 2];
                if (roll >= (int)(chance * DropRateFactor))
                    continue;
                if (isItem)
                {
                    AddItemDrop(itemId, spawnPoint);
                    continue;
                }
                int kind = slot <= 11 ? slot - 1 : slot == 12 ? 16 : slot == 13 ? 12 : 13;
                if (kind == 12)
                    kind = kWeaponPairKind;
                AddDrops(dropLevel, kind, QualityOf(Random.Range(0f, 100f)), spawnPoint);
            }
        }

        public static int QualityOf(float r)
        {
            for (int q = 5; q >= 2; --q)
                if (r < qualityThresholds[q - 1])
                    return q;
            return 1;
        }

        public void AddDrops(byte level, int kind, int quality, Vector3 position)
        {
            int count = kind == kWeaponPairKind ? 2 : 1;
            for (int i = 0; i < count; ++i)
            {
                string model = "";
                int variant = 1;
                byte category = 0;
                if (Drops != null)
                    Drops.MapItemKind(kind, ref model, ref variant, ref category);
                dropList.Add(new PreSpawnBuffer { level = level, modelName = model, category = category, kind = kind, quality = quality, position = position });
            }
        }

        // An id the item table lacks is left out, logged.
        public void AddItemDrop(short itemId, Vector3 position)
        {
            SpecialItemConfig item;
            if (!GameConfig.Instance.specialItemsById.TryGetValue(itemId, out item))
            {
                Debug.LogError(kLog + name + " lists item " + itemId + ", which the item table lacks");
                return;
            }
            dropList.Add(new PreSpawnBuffer {
                level = 0, modelName = item.name, category = (byte)item.value4, kind = item.value3, quality = item.value6,
                position = position, isItem = true, itemId = itemId, resourcePath = kItemFolder + item.text2, tier = 0,
            });
        }

        public void SpawnDrops()
        {
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world == null ? null : world.LocalPlayer;
            Vector3 target = hero != null && hero.transform != null ? hero.transform.position : transform.position;
            foreach (PreSpawnBuffer entry in dropList)
            {
                float sx = Random.Range(-3.5f, 3.5f);
                float up = Random.Range(0.5f, 0.9f);
                float sz = Random.Range(-3.5f, 3.5f);
                Vector3 impulse = target - entry.position + new Vector3(0f, up, 0f);
                Debug.Log(kLog + "throw " + impulse);
                int quality = entry.quality;
                GameObject go;
                if (!entry.isItem)
                {
                    string path = Drops.GetPrefabPath(entry.category, entry.modelName);
                    var prefab = Resources.Load(path) as GameObject;
                    if (prefab == null)
                    {
                        Debug.Log(kLog + "no prefab " + path);
                        continue;
                    }
                    go = (GameObject)Object.Instantiate(prefab, entry.position, Quaternion.Euler(0f, Random.Range(0, 360), 90f));
                    ItemPickup pickup = go.GetComponent<ItemPickup>();
                    if (pickup != null)
                        pickup.modelName = entry.modelName;
                    if (entry.category == 4 || entry.category == 6 || entry.category == 8 || entry.category == 9)
                        quality = 1;
                }
                else
                {
                    if (entry.category == 7)
                    {
                        if (!ItemBag.HoldsQuestOf(entry.itemId))
                        {
                            Debug.Log(kLog + "quest item " + entry.itemId + " skipped: its quest is not held");
                            continue;
                        }
                        if (GameApp.Instance.netSession.IsOnline())
                            GameApp.Instance.netClient.Send(new DropSpawnRequest(entry.itemId, entry.position.x, entry.position.y, entry.position.z, sx, up, sz));
                    }
                    var prefab = Resources.Load(entry.resourcePath) as GameObject;
                    if (prefab == null)
                    {
                        Debug.Log(kLog + "no prefab " + entry.resourcePath);
                        continue;
                    }
                    go = (GameObject)Object.Instantiate(prefab);
                    go.transform.position = entry.position;
                }
                Rigidbody body = go.GetComponent<Rigidbody>();
                if (body != null)
                {
                    body.detectCollisions = true;
                    body.AddForce(impulse, ForceMode.Impulse);
                }
                byte tier = DropGenerator.DropTier(entry.category, entry.modelName, entry.isItem);
                Drops.SpawnDropObject(go, entry.level, entry.kind, tier, quality, entry.itemId);
                GameObject container = DropGenerator.DropContainer();
                if (container != null)
                    go.transform.parent = container.transform;
            }
        }

        public void PlayOpenEffect()
        {
            PlayAnimation(kOpenClip, kClampForever);
            SetMarkerActive(false);
        }

        public void PlayAnimation(string clip, int wrapMode)
        {
            Animation animation = GetComponent<Animation>();
            if (animation == null)
                return;
            AnimationState state = animation[clip];
            if (state == null)
                return;
            if (animation.IsPlaying(clip) && wrapMode == kClampForever)
                return;
            state.wrapMode = (WrapMode)wrapMode;
            animation.Play(clip);
        }

        public void SetMarkerActive(bool active)
        {
            if (marker != null)
                marker.SetActive(active);
        }

        public void RefreshMarker()
        {
            if (marker == null || opened)
                return;
            PlayerData player = GameApp.Instance.playerData;
            QuestState state = player == null || player.questLog == null ? null : player.questLog.FindActive(questId);
            bool progress = false;
            if (state != null)
                foreach (QuestState.Conter counter in state.counters.Values)
                    progress |= counter.current != 0;
            if (progress && !marker.activeSelf)
                FlowLog.Write(kLog + name + "'s marker shows the progress of quest " + questId);
            SetMarkerActive(progress);
        }

        // Another player opened it: shown open for this visit, without drops and without the flag.
        public void OpenedRemotely()
        {
            PlayOpenEffect();
            opened = true;
        }
    }
}
