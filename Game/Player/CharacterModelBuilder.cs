using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Turns a character's data into a figure: the whole or tier model of its job and body type, the
    // weapon on the weapon mount, the accessories on their mounts, a figure assembled from the
    // skeleton and five appearance parts, and the clips its weapons need. Every figure returned
    // belongs to the caller; the clones made only to copy clips or carry parts are destroyed first.
    public class CharacterModelBuilder
    {
        const string kLog = "models: ";
        static readonly Vector3 kFigurePosition = new Vector3(4f, 0f, -5f);
        // The figure a record without five appearance values gets for the missing ones.
        public static readonly byte[] DefaultAppearance = { 0, 0, 0, 0, 0 };
        static readonly CharacterModelBuilder s_Instance = new CharacterModelBuilder();

        public PlayerData lastHolder;
        // The part names whose missing bones have been logged.
        readonly HashSet<string> loggedBones = new HashSet<string>();

        public static CharacterModelBuilder Instance { get { return s_Instance; } }

        // The members as the character screens name them, on the one builder.
        // The accessories of the record's three categories; nothing for a null model.
        public static void ApplyEquipment(GameObject model, CharacterRecord record)
        {
            s_Instance.ApplyAccessories(model, record);
        }

        // Class number 1-4; the variant is the second body type.
        public static GameObject CreateClassModel(bool variant, int classNumber)
        {
            return s_Instance.CreateClassPreview(classNumber, variant ? 1 : 0);
        }

        // The record's class preview; the option picks nothing of its own.
        public static GameObject CreateRecordModel(CharacterRecord record, int option)
        {
            return s_Instance.CreateClassPreview(record);
        }

        // The record's preview in the variant (its tier) on the named layer.
        public static GameObject SpawnOnLayer(CharacterRecord record, string layerName, bool flag, int variant)
        {
            return s_Instance.CreatePreviewOnLayer(record, layerName, flag, variant);
        }

        // The record's selected variant under parent, facing the camera.
        public static GameObject SpawnPreview(CharacterRecord record, GameObject parent, string layerName, bool flag)
        {
            return s_Instance.CreatePreviewUnder(record, parent, layerName, flag);
        }

        static string JobName(int job)
        {
            string[] names = GameLiterals.Models.JobNames;
            return job >= 0 && job < names.Length ? names[job] : names[0];
        }

        static string BodyName(int body)
        {
            string[] names = GameLiterals.Models.BodyNames;
            return body >= 0 && body < names.Length ? names[body] : names[0];
        }

        public static string WholeModelPath(int job, int body)
        {
            string j = JobName(job);
            return GameLiterals.Models.Prefix + j + GameLiterals.Models.Separator + j + BodyName(body);
        }

        public static string TierModelPath(int job, int body, int tier, bool withWeapon)
        {
            string j = JobName(job);
            return GameLiterals.Models.Prefix + j + GameLiterals.Models.Separator + tier + GameLiterals.Models.Separator + j +
                   BodyName(body) + (withWeapon ? GameLiterals.Models.WeaponSuffix : GameLiterals.Models.PlainSuffix);
        }

        public static string ClassPreviewPath(int job, int body)
        {
            string j = JobName(job);
            return GameLiterals.Models.Prefix + j + GameLiterals.Models.ClassSeparator + j + BodyName(body) + GameLiterals.Models.WeaponSuffix;
        }

        // F1 for job 1 of body 1, F2 for jobs 2 and 3 of body 0, else composed from the body type.
        public static string AnimationFolder(int job, int body)
        {
            if (job == 1 && body == 1)
                return GameLiterals.Models.FolderF1;
            if ((job == 2 || job == 3) && body == 0)
                return GameLiterals.Models.FolderF2;
            return GameLiterals.Models.AnimationPrefix + BodyName(body) + GameLiterals.Models.AnimationSeparator;
        }

        public static string ItemModelPath(int kind, int itemId)
        {
            return GameLiterals.Models.ItemPrefix + kind + GameLiterals.Models.Separator + itemId;
        }

        static GameObject LoadPrefab(string path)
        {
            return Resources.Load(path) as GameObject;
        }

        static GameObject Instantiate(string path)
        {
            GameObject prefab = LoadPrefab(path);
            if (prefab == null)
            {
                Debug.Log(kLog + "no model " + path);
                return null;
            }
            var figure = (GameObject)Object.Instantiate(prefab);
            figure.transform.position = kFigurePosition;
            return figure;
        }

        // The value at i, or the default appearance's where the record holds fewer.
        static int AppearanceAt(byte[] appearance, int i)
        {
            return appearance != null && i < appearance.Length ? appearance[i] : DefaultAppearance[i];
        }

        public GameObject CreateModelFor(PlayerData holder, Player player)
        {
            return player.IsLocalPlayer() ? CreateModel(holder, player) : CreateTierModel(holder, player);
        }

        public GameObject CreateModel(PlayerData holder, Player player)
        {
            lastHolder = holder;
            CharacterRecord record = holder == null ? null : holder.record;
            return record == null ? null : Instantiate(WholeModelPath(record.job, record.bodyType));
        }

        public GameObject CreateTierModel(PlayerData holder, Player player)
        {
            lastHolder = holder;
            CharacterRecord record = holder == null ? null : holder.record;
            if (record == null)
                return null;
            GameObject figure = Instantiate(TierModelPath(record.job, record.bodyType, record.tier, false));
            GameObject marker = figure == null ? null : Instantiate(GameLiterals.Models.GroundMarker);
            if (marker != null)
            {
                marker.transform.parent = figure.transform;
                marker.transform.localPosition = new Vector3(0f, 0.1f, 0f);
                marker.transform.localScale = Vector3.one;
            }
            return figure;
        }

        public GameObject CreateClassPreview(CharacterRecord record)
        {
            return CreateClassPreview(record.job, record.bodyType);
        }

        public GameObject CreateClassPreview(int job, int bodyType)
        {
            string path = ClassPreviewPath(job, bodyType);
            GameObject figure = Instantiate(path);
            Debug.Log(kLog + "class preview " + path);
            if (figure == null)
                return null;
            string prefab;
            int kind;
            float scale;
            ClassWeapon(job, bodyType, out prefab, out kind, out scale);
            GameObject weapon = LoadPrefab(prefab);
            if (weapon != null)
            {
                var copy = (GameObject)Object.Instantiate(weapon, figure.transform.position, figure.transform.rotation);
                Mount(figure, copy, scale);
            }
            LoadWeaponAnimation(AnimatedRoot(figure), AnimationFolder(job, bodyType), kind);
            return figure;
        }

        // The class's standard weapon: its prefab, kind and scale.
        public static void ClassWeapon(int job, int body, out string prefab, out int kind, out float scale)
        {
            string[] p = GameLiterals.Models.ClassWeapons;
            prefab = p[3];
            kind = 1;
            scale = 1f;
            if (body == 1)
            {
                if (job == 1) { prefab = p[0]; kind = 5; scale = 0.8f; }
                else if (job == 2) { prefab = p[1]; kind = 4; scale = 1f; }
                else if (job == 3) { prefab = p[2]; kind = 6; scale = 0.7f; }
            }
            else
            {
                if (job == 1) { prefab = p[4]; kind = 5; scale = 0.9f; }
                else if (job == 2) { prefab = p[5]; kind = 3; scale = 1f; }
                else if (job == 3) { prefab = p[2]; kind = 6; scale = 0.8f; }
                else { prefab = p[6]; kind = 2; scale = 1f; }
            }
        }

        public GameObject CreatePreview(CharacterRecord record, bool withWeapon)
        {
            return CreatePreview(record, withWeapon, record.tier);
        }

        public GameObject CreatePreview(CharacterRecord record, bool withWeapon, int tier)
        {
            GameObject figure = Instantiate(TierModelPath(record.job, record.bodyType, tier, withWeapon));
            if (figure == null)
                return null;
            AttachWeapon(figure, record, withWeapon);
            ApplyAccessories(figure, record);
            GameObject root = AnimatedRoot(figure);
            var clips = root.GetComponent<Animation>();
            if (clips != null)
            {
                clips.wrapMode = WrapMode.Loop;
                clips.Play(record.GetWeaponKindClipName());
            }
            DestroyController(figure);
            DestroyController(root);
            return figure;
        }

        static void DestroyController(GameObject go)
        {
            var controller = go.GetComponent<CharacterController>();
            if (controller != null)
                Object.Destroy(controller);
        }

        public GameObject CreatePreviewOnLayer(CharacterRecord record, string layer, bool withWeapon)
        {
            return CreatePreviewOnLayer(record, layer, withWeapon, record.tier);
        }

        public GameObject CreatePreviewOnLayer(CharacterRecord record, string layer, bool withWeapon, int tier)
        {
            GameObject figure = CreatePreview(record, withWeapon, tier);
            if (figure == null)
                return null;
            int number = LayerMask.NameToLayer(layer);
            var all = new List<Transform>();
            CollectTransforms(figure.transform, all);
            foreach (Transform t in all)
                t.gameObject.layer = number;
            return figure;
        }

        public GameObject CreatePreviewUnder(CharacterRecord record, GameObject parent, string layer, bool withWeapon)
        {
            return CreatePreviewUnder(record, parent, layer, withWeapon, record.tier);
        }

        public GameObject CreatePreviewUnder(CharacterRecord record, GameObject parent, string layer, bool withWeapon, int tier)
        {
            GameObject figure = CreatePreviewOnLayer(record, layer, withWeapon, tier);
            if (figure == null)
                return null;
            // A screen whose model parent is missing still gets its figure, in the world.
            if (parent != null)
                figure.transform.parent = parent.transform;
            figure.transform.localPosition = Vector3.zero;
            figure.transform.localEulerAngles = new Vector3(0f, 180f, 0f);
            figure.transform.localScale = Vector3.one;
            return figure;
        }

        public static GameObject AnimatedRoot(GameObject figure)
        {
            Transform root = figure.transform.Find(GameLiterals.Hero.ModelRoot);
            return root != null ? root.gameObject : figure;
        }

        // Scale of the weapon in the mount by weapon kind.
        public static float WeaponScale(int kind)
        {
            switch (kind)
            {
                case 1: return 1.1f;
                case 4: return 1.1f;
                case 5: return 0.9f;
                case 6: return 0.8f;
                default: return 1f;
            }
        }

        static void Mount(GameObject figure, GameObject weapon, float scale)
        {
            Transform mount = figure.transform.Find(BonePaths.weaponMount);
            if (mount == null)
                Debug.Log(kLog + "no weapon mount in " + figure.name);
            weapon.transform.parent = mount;
            weapon.transform.localPosition = Vector3.zero;
            weapon.transform.localRotation = Quaternion.Euler(0f, 0f, 0f);
            weapon.transform.localScale = Vector3.one * scale;
        }

        public GameObject AttachWeapon(GameObject figure, CharacterRecord record, bool withWeapon)
        {
            string folder = AnimationFolder(record.job, record.bodyType);
            GameObject prefab = LoadPrefab(ItemModelPath(record.weaponKind, record.weaponItemId));
            if (prefab == null)
                return figure;
            var weapon = (GameObject)Object.Instantiate(prefab, figure.transform.position, figure.transform.rotation);
            Mount(figure, weapon, WeaponScale(record.weaponKind));
            LoadWeaponAnimation(AnimatedRoot(figure), folder, record.weaponKind);
            return figure;
        }

        public void ApplyAccessories(GameObject figure, CharacterRecord record)
        {
            if (figure == null)
                return;
            byte[] appearance = record.appearance;
            SetAccessory1(figure, AccessoryAt(appearance, 0) - 1);
            SetAccessory2(figure, AccessoryAt(appearance, 1) - 1);
            SetAccessory3(figure, AccessoryAt(appearance, 2) - 1);
        }

        // 0 (none) where the record holds fewer values.
        static int AccessoryAt(byte[] appearance, int i)
        {
            return appearance != null && i < appearance.Length ? appearance[i] : 0;
        }

        public void SetAccessory1(GameObject figure, int index) { SetAccessory(figure, index, 0); }
        public void SetAccessory2(GameObject figure, int index) { SetAccessory(figure, index, 1); }
        public void SetAccessory3(GameObject figure, int index) { SetAccessory(figure, index, 2); }

        void SetAccessory(GameObject figure, int index, int mount)
        {
            string name = GameLiterals.Models.AccessoryMounts[mount];
            ClearMount(figure, name);
            if (index >= 0)
                AttachAccessory(figure, index, name, GameLiterals.Models.AccessoryPrefixes[mount]);
        }

        static Transform FindDeep(Transform t, string name)
        {
            if (t.name == name)
                return t;
            for (int i = 0; i < t.childCount; ++i)
            {
                Transform found = FindDeep(t.GetChild(i), name);
                if (found != null)
                    return found;
            }
            return null;
        }

        public void ClearMount(GameObject figure, string mount)
        {
            Transform t = FindDeep(figure.transform, mount);
            if (t == null)
            {
                Debug.Log(kLog + "no mount " + mount);
                return;
            }
            var below = new List<Transform>();
            CollectTransforms(t, below);
            for (int i = 1; i < below.Count; ++i)
                Object.Destroy(below[i].gameObject);
        }

        public void AttachAccessory(GameObject figure, int index, string mount, string prefix)
        {
            Transform t = FindDeep(figure.transform, mount);
            if (t == null)
            {
                Debug.Log(kLog + "no mount " + mount);
                return;
            }
            GameObject prefab = LoadPrefab(prefix + index);
            if (prefab == null)
                return;
            var copy = (GameObject)Object.Instantiate(prefab);
            copy.transform.parent = t;
            copy.transform.localPosition = Vector3.zero;
            copy.transform.localEulerAngles = Vector3.zero;
            copy.transform.localScale = Vector3.one;
            copy.layer = t.gameObject.layer;
        }

        public GameObject BuildFromParts(PlayerData holder)
        {
            byte[] appearance = holder != null ? holder.record.appearance : DefaultAppearance;
            lastHolder = holder;
            GameObject skeleton = LoadPrefab(GameLiterals.Models.Skeleton);
            var parts = new GameObject[5];
            for (int i = 0; i < 5; ++i)
                parts[i] = LoadPrefab(string.Format(GameLiterals.Models.PartFormats[i], AppearanceAt(appearance, i) + 1));
            if (skeleton == null)
            {
                Debug.Log(kLog + "no skeleton " + GameLiterals.Models.Skeleton);
                return null;
            }
            var figure = (GameObject)Object.Instantiate(skeleton);
            var clones = new GameObject[5];
            foreach (int i in new[] { 1, 0, 2, 3, 4 })
                if (parts[i] != null)
                    clones[i] = (GameObject)Object.Instantiate(parts[i]);
            float scale = GetPartScale(AppearanceAt(appearance, 4));
            bool wide = AppearanceAt(appearance, 1) == 5;
            if (clones[4] != null)
            {
                clones[4].SetActive(false);
                clones[4].transform.localScale = Vector3.one * (wide ? scale : scale * 0.8f);
            }
            var list = new List<Transform>();
            if (figure.transform.childCount > 0)
                CollectTransforms(figure.transform.GetChild(0), list);
            var renderers = new List<SkinnedMeshRenderer>();
            foreach (int i in new[] { 1, 0, 2, 3 })
            {
                if (clones[i] == null)
                    continue;
                Transform child = clones[i].transform.Find(GameLiterals.Models.PartMeshNames[i]);
                var skinned = child == null ? null : child.GetComponent<SkinnedMeshRenderer>();
                if (skinned == null)
                    continue;
                RebindBones(skinned, list, figure);
                renderers.Add(skinned);
            }
            foreach (SkinnedMeshRenderer skinned in renderers)
                skinned.enabled = false;
            Transform mount = FindDeep(figure.transform, GameLiterals.Models.Part4Mount);
            if (clones[4] != null && mount != null)
            {
                Transform part = clones[4].transform;
                part.position = mount.position;
                if (wide)
                    part.position += Vector3.up * 0.03f - Vector3.forward * 0.05f;
                part.parent = mount;
                clones[4].name = GameLiterals.Models.Part4Name;
            }
            foreach (int i in new[] { 1, 0, 2, 3 })
                if (clones[i] != null)
                    Object.Destroy(clones[i]);
            figure.transform.position = kFigurePosition;
            var clips = figure.GetComponent<Animation>();
            if (clips != null)
                clips.Play(AnimationNames.idle + GameLiterals.Models.BaseClipSuffix);
            return figure;
        }

        public GameObject BuildFromPartsWithMarker(PlayerData holder)
        {
            GameObject figure = BuildFromParts(holder);
            GameObject marker = LoadPrefab(GameLiterals.Models.GroundMarker);
            if (figure != null && marker != null)
            {
                var copy = (GameObject)Object.Instantiate(marker, figure.transform.position, Quaternion.identity);
                copy.transform.localScale = Vector3.one * 0.15f;
                copy.transform.parent = figure.transform;
            }
            return figure;
        }

        static float GetPartScale(int value)
        {
            return 1f + value * 0.05f;
        }

        // A bone the skeleton lacks binds to the skeleton's root, and its name is logged once.
        public void RebindBones(SkinnedMeshRenderer renderer, List<Transform> list, GameObject root)
        {
            Transform[] bones = renderer.bones;
            var rebound = new Transform[bones.Length];
            for (int i = 0; i < bones.Length; ++i)
            {
                string name = bones[i] == null ? null : bones[i].name;
                for (int j = 0; j < list.Count && name != null; ++j)
                    if (list[j].name == name)
                    {
                        rebound[i] = list[j];
                        break;
                    }
                if (rebound[i] == null)
                {
                    rebound[i] = list.Count > 0 ? list[0] : root.transform;
                    if (loggedBones.Add(name ?? ""))
                        Debug.LogError(kLog + "the skeleton has no bone " + name + ": bound to its root");
                }
            }
            renderer.bones = rebound;
            renderer.transform.parent = root.transform;
        }

        public void CollectTransforms(Transform t, List<Transform> list)
        {
            list.Add(t);
            for (int i = 0; i < t.childCount; ++i)
                CollectTransforms(t.GetChild(i), list);
        }

        public void LoadWeaponAnimation(GameObject root, string folder, int kind)
        {
            lastHolder = null;
            string[] w = GameLiterals.Models.WeaponClips;
            string clip;
            switch (kind)
            {
                case 3: case 4: clip = w[1]; break;
                case 5: clip = w[4]; break;
                case 6: clip = w[3]; break;
                case 7: clip = w[2]; break;
                default: clip = w[0]; break;
            }
            CopyAnimation(folder, clip, root);
        }

        public void CopyAnimation(string folder, string name, GameObject target)
        {
            GameObject prefab = LoadPrefab(folder + name);
            var clips = target == null ? null : target.GetComponent<Animation>();
            if (prefab == null || clips == null)
                return;
            var clone = (GameObject)Object.Instantiate(prefab);
            var source = clone.GetComponent<Animation>();
            AnimationState state = source == null ? null : source[name];
            if (state != null)
            {
                clips.AddClip(state.clip, name);
                clips.Play(name);
            }
            Object.Destroy(clone);
        }

        static HashSet<int> KindsOf(Player player)
        {
            var kinds = new HashSet<int>();
            foreach (Weapon item in player.items)
                if (item != null)
                    kinds.Add(item.WeaponType);
            return kinds;
        }

        public void LoadAnimationSet(GameObject figure, Player player)
        {
            CharacterRecord record = player.data.record;
            string folder = AnimationFolder(record.job, record.bodyType);
            HashSet<int> kinds = KindsOf(player);
            CopyAll(folder, GameLiterals.Models.BaseClips, figure);
            if (kinds.Contains(1) || kinds.Contains(2))
                CopyAll(folder, GameLiterals.Models.GroupClips[0], figure);
            if (kinds.Contains(3) || kinds.Contains(4))
                CopyAll(folder, GameLiterals.Models.GroupClips[1], figure);
            if (kinds.Contains(5))
                CopyAll(folder, GameLiterals.Models.GroupClips[2], figure);
            if (kinds.Contains(7))
                CopyAll(folder, GameLiterals.Models.GroupClips[3], figure);
            if (kinds.Contains(6))
                CopyAll(folder, GameLiterals.Models.GroupClips[4], figure);
        }

        // The newer variant: the folder of the local player's body type alone, a group per row whose
        // kinds the player carries.
        public void LoadAnimationSetByKinds(GameObject figure, Player player)
        {
            CharacterRecord record = GameApp.Instance.playerData.record;
            string folder = GameLiterals.Models.AnimationPrefix + BodyName(record.bodyType) + GameLiterals.Models.AnimationSeparator;
            HashSet<int> kinds = KindsOf(player);
            CopyAll(folder, GameLiterals.Models.KindBaseClips, figure);
            int[][] rows = KindGroups;
            for (int row = 0; row < rows.Length; ++row)
                foreach (int kind in rows[row])
                    if (kinds.Contains(kind))
                    {
                        CopyAll(folder, GameLiterals.Models.KindGroupClips[row], figure);
                        break;
                    }
        }

        // The weapon kinds of each group of the newer variant, in loading order.
        public static readonly int[][] KindGroups = {
            new[] { 2, 13, 11, 12, 1 }, new[] { 5, 10, 20 }, new[] { 4 }, new[] { 3 }, new[] { 6 }, new[] { 7, 22, 19 },
        };

        void CopyAll(string folder, string[] clips, GameObject figure)
        {
            foreach (string clip in clips)
                CopyAnimation(folder, clip, figure);
        }
    }
}
