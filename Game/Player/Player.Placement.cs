using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Re-placing a figure when a scene starts: at its team and slot's spawn point, at the children of
    // the scene's spawn root, at the third spawn tag's points or at a checkpoint. The body outlives
    // scene loads; the placements never make a second one.
    public partial class Player
    {
        // Missing objects first, then by name with the ordinary culture-aware comparison.
        public static int CompareSpawnObjects(GameObject a, GameObject b)
        {
            bool hasA = a != null;
            bool hasB = b != null;
            if (!hasA || !hasB)
                return hasA == hasB ? 0 : hasA ? 1 : -1;
            return string.Compare(a.name, b.name);
        }

        static readonly System.Comparison<GameObject> s_SpawnOrder = CompareSpawnObjects;
        // How long the spawn effect shows.
        const float kSpawnEffectSeconds = 1f;

        // The objects sorted; one error line per element named like the one before it.
        public static List<GameObject> SpawnList(IEnumerable<GameObject> objects, string duplicateText)
        {
            var list = new List<GameObject>(objects);
            list.Sort(s_SpawnOrder);
            for (int i = 1; i < list.Count; ++i)
                if (list[i] != null && list[i - 1] != null && list[i].name == list[i - 1].name)
                    Debug.LogError(duplicateText + list[i].name);
            return list;
        }

        static IEnumerable<GameObject> ChildrenOf(Transform root)
        {
            for (int i = 0; i < root.childCount; ++i)
                yield return root.GetChild(i).gameObject;
        }

        // An empty list cannot place the figure: it stays where it is, and the error names the list.
        GameObject SpawnElement(List<GameObject> list, int index, string listName, string outOfRangeText)
        {
            if (list.Count == 0)
            {
                Debug.LogError(kLog + "no spawn objects in " + listName + ": " + UnitName + " stays where it is");
                return null;
            }
            if (index >= 0 && index < list.Count)
                return list[index];
            Debug.LogError(outOfRangeText + index);
            return list[0];
        }

        void PlaceAt(GameObject spawn)
        {
            if (spawn == null)
                return;
            transform.position = spawn.transform.position;
            transform.rotation = spawn.transform.rotation;
        }

        static FirstPersonCamera MainCameraController()
        {
            Camera main = Camera.main;
            return main == null ? null : main.GetComponent<FirstPersonCamera>();
        }

        void AlignCamera(GameObject spawn)
        {
            FirstPersonCamera camera = MainCameraController();
            if (camera != null && spawn != null)
                camera.yaw = spawn.transform.rotation.eulerAngles.y;
        }

        void SpawnEffect()
        {
            var prefab = Resources.Load(GameLiterals.Hero.SpawnEffect) as GameObject;
            if (prefab != null)
                Object.Destroy(Object.Instantiate(prefab, Position + Vector3.up, Quaternion.identity), kSpawnEffectSeconds);
        }

        public void InitForLevel()
        {
            Debug.Log(kLog + "level entry, local " + IsLocalPlayer());
            Debug.Log(kLog + "team " + team);
            Debug.Log(kLog + "slot " + playerSlot);
            StopAnimation();
            ResetState(false);
            string tag = team == 1 ? TagNames.teamSpawnB : TagNames.teamSpawn;
            List<GameObject> spawns = SpawnList(GameObject.FindGameObjectsWithTag(tag), kLog + "two team spawn points named ");
            int index = playerSlot - 4 * team;
            Debug.Log(kLog + "team spawn index " + index);
            if (index >= spawns.Count && spawns.Count > 0)
                Debug.Log(kLog + "team " + team + ", slot " + playerSlot + ", " + spawns.Count + " team spawn points");
            GameObject spawn = SpawnElement(spawns, index, tag, kLog + "no team spawn point ");
            PlaceAt(spawn);
            if (collider != null)
                collider.enabled = true;
            if (IsLocalPlayer())
                AlignCamera(spawn);
            if (characterController != null)
                characterController.enabled = true;
            ChangeState(IdleState);
            Health = maxHealth;
            ValuePool = maxValue;
            spawnedFlag = false;
            SpawnEffect();
            LocalHero hero = this as LocalHero;
            if (hero != null)
            {
                hero.EndHealEffect();
                hero.OnLevelStart();
            }
        }

        public void AttachToScene()
        {
            ResetState(false);
            GameObject root = worldState == null ? null : worldState.CollectTaggedComponents();
            if (root != null)
            {
                List<GameObject> spawns = SpawnList(ChildrenOf(root.transform), kLog + "two spawn points named ");
                GameObject spawn = SpawnElement(spawns, playerSlot, root.name, kLog + "no spawn point under " + root.name + " for slot ");
                PlaceAt(spawn);
                if (collider != null)
                    collider.enabled = true;
                if (IsLocalPlayer() && Blocked)
                {
                    Debug.Log(kLog + "revived at the level entry");
                    actionGuard.Revive();
                    if (Online)
                        Send(new ReviveRatioRequest((short)(int)(reviveRatio * 100.0)));
                }
                if (IsLocalPlayer())
                    AlignCamera(spawn);
                if (spawn != null)
                    FlowLog.Write("hero placed at " + spawn.name);
            }
            SpawnEffect();
            if (IsLocalPlayer())
                hitTimer.Restart();
        }

        public void PlaceAtSpawn()
        {
            ResetState(false);
            List<GameObject> spawns = SpawnList(GameObject.FindGameObjectsWithTag(TagNames.heroStart), kLog + "two start points named ");
            GameObject spawn = SpawnElement(spawns, playerSlot, TagNames.heroStart, kLog + "no start point for slot ");
            PlaceAt(spawn);
            if (collider != null)
                collider.enabled = true;
            if (IsLocalPlayer())
                AlignCamera(spawn);
            SpawnEffect();
        }

        public void RespawnAtCheckpoint(int id)
        {
            StopAnimation();
            LevelContext context = GameApp.Instance.levelContext;
            if (IsLocalPlayer() && context != null)
                context.battleValue = 0;
            if (context != null && context.levelKind == 1)
            {
                foreach (GameObject candidate in GameObject.FindGameObjectsWithTag(TagNames.respawnPoint))
                {
                    var checkpoint = candidate.GetComponent<Checkpoint>();
                    if (checkpoint == null || checkpoint.id != id)
                        continue;
                    if (candidate.GetComponent<CheckpointMarker>() != null)
                    {
                        PlaceAt(candidate);
                        FirstPersonCamera camera = MainCameraController();
                        if (IsLocalPlayer() && camera != null)
                        {
                            camera.pitch = 0f;
                            AlignCamera(candidate);
                        }
                    }
                    else
                        Debug.Log(kLog + "checkpoint " + id + " has no marker");
                    break;
                }
            }
            ShowWeaponModel(context == null || context.levelKind != 2 || IsLocalPlayer());
            if (characterController != null)
                characterController.enabled = true;
            ChangeState(IdleState);
            Health = maxHealth;
            ValuePool = maxValue;
            spawnedFlag = false;
            SpawnEffect();
            LocalHero hero = this as LocalHero;
            if (hero != null)
                hero.EndHealEffect();
        }

        public void StopActions()
        {
            StopAnimation();
            if (IsLocalPlayer())
            {
                if (Session.IsOffline())
                    actionGuard.Revive();
                else
                    Send(new ReviveRequest(-1));
                LevelContext context = GameApp.Instance.levelContext;
                if (context != null)
                    context.battleValue = 0;
            }
            ChangeState(IdleState);
            ShowWeaponModel(true);
            LocalHero hero = this as LocalHero;
            if (hero != null)
                hero.EndHealEffect();
        }
    }
}
