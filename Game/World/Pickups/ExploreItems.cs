using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using TarneEngine;
using TarneKits;

namespace TarneGame
{
    // A spot of an explore group where a quest's collectable may appear.
    public class ExploreItem : MonoBehaviour
    {
        public GameObject content;
        public int[] targetIds = new int[0];
        public float[] chances = new float[0];
        public bool respawns;
        public int configuredIndex;
        public int questId;
        public int targetElement;
        public byte index;

        public byte Index { get { return index; } set { index = value; } }

        void Awake()
        {
            index = (byte)configuredIndex;
            Debug.Log("explore item " + index);
        }
    }

    // The spots under a group object: rolled once per scene entry while their quest is under way,
    // remembered in the world state so that the scene shows the same spots when entered again.
    public class ExploreItemGroup : MonoBehaviour
    {
        const string kLog = "ExploreItemGroup ";
        const int kCollectQuestKind = 5;

        public List<ExploreItemStates> states = new List<ExploreItemStates>();
        public byte groupIndex;

        public byte GroupIndex { get { return groupIndex; } set { groupIndex = value; } }
        public List<ExploreItemStates> States { get { return states; } }

        static WorldState World { get { return GameApp.Instance.GetWorldState(); } }

        // The number comes with the object, before its start decides the spots: the server's
        // layout of the group (168) may come first on a loaded machine. A bad name is told then.
        void Awake()
        {
            byte parsed;
            if (ParseGroupIndex(name, out parsed))
                groupIndex = parsed;
        }

        // The last "_" piece up to any "(": "Group_12 (1)" is 12. False for anything but 0-255.
        public static bool ParseGroupIndex(string name, out byte index)
        {
            string[] pieces = (name ?? "").Split('_');
            string last = pieces[pieces.Length - 1].Split('(')[0].Trim();
            return byte.TryParse(last, NumberStyles.None, CultureInfo.InvariantCulture, out index);
        }

        // A spot set up wrongly is logged and left as it stands, so the others still apply.
        ExploreItem Spot(int i)
        {
            Transform child = transform.GetChild(i);
            ExploreItem item = child.GetComponent<ExploreItem>();
            string problem = null;
            if (item == null)
                problem = "has no explore item";
            else if (item.targetIds == null || item.targetIds.Length == 0)
                problem = "has no target ids";
            else if (item.chances == null || item.chances.Length == 0)
                problem = "has no chances";
            else if (QuestManager.Instance == null || QuestManager.Instance.Get(item.questId) == null)
                problem = "names unknown quest " + item.questId;
            if (problem == null)
                return item;
            Debug.LogError(kLog + name + ": spot " + i + " (" + child.name + ") " + problem + "; left as it is");
            return null;
        }

        static bool CollectActive(QuestLog log, int questId)
        {
            if (log == null)
                return false;
            foreach (QuestState state in log.active)
                if (state.status == QuestState.kAccepted && state.questId == questId && state.quest != null && state.quest.kind == kCollectQuestKind)
                    return true;
            return false;
        }

        public static bool QuestInProgress(int questId)
        {
            if (CollectActive(GameApp.Instance.playerData.questLog, questId))
                return true;
            if (!GameApp.Instance.netSession.IsOnline() || GameApp.Instance.worldState == null)
                return false;
            foreach (PlayerData other in GameApp.Instance.worldState.PartyData())
                if (other != null && CollectActive(other.questLog, questId))
                    return true;
            return false;
        }

        void Record(ExploreItem item, ExploreItemStates state)
        {
            World.SetExploreItemState(groupIndex, item.Index, state, (short)item.questId);
        }

        // The spot's target is available again: its point of the quest goes back to 0 (the take
        // set it to 1). A spot whose quest no table holds has no point to reset.
        static void NotifyQuest(ExploreItem item)
        {
            QuestManager manager = QuestManager.Instance;
            Quest quest = manager == null ? null : manager.Get(item.questId);
            if (quest != null && ExploreOwner.HasFirstId(item))
                quest.SetPointState((short)item.targetIds[0], item.targetElement, 0);
        }

        static void EnableMachine(Component child)
        {
            StatechartFSM machine = child.GetComponent<StatechartFSM>();
            if (machine != null)
                machine.enabled = true;
        }

        static void Hide(GameObject go)
        {
            if (go != null)
                go.SetActiveRecursively(false);
        }

        public void ResetStates()
        {
            states.Clear();
            for (int i = 0; i < transform.childCount; ++i)
            {
                states.Add(ExploreItemStates.Closed);
                ExploreItem item = Spot(i);
                if (item != null)
                    Record(item, ExploreItemStates.Closed);
            }
        }

        public void RandomizeStates()
        {
            for (int i = 0; i < transform.childCount; ++i)
            {
                while (states.Count <= i)
                    states.Add(ExploreItemStates.Closed);
                ExploreItem item = Spot(i);
                if (item == null)
                    continue;
                if (QuestInProgress(item.questId))
                {
                    Hide(item.content);
                    if (Random.Range(0f, 1f) < item.chances[0])
                        states[i] = ExploreItemStates.Open;
                }
                else
                {
                    Hide(item.gameObject);
                    states[i] = ExploreItemStates.Taken;
                }
                Record(item, states[i]);
                Debug.Log(kLog + groupIndex + ": quest " + item.questId + " " + states[i]);
                NotifyQuest(item);
                EnableMachine(item);
            }
        }

        public void RerollDormantStates()
        {
            ExploreItemBlockInfo block = World.EnsureCurrentSceneInfo(groupIndex);
            for (int i = 0; i < transform.childCount; ++i)
            {
                ExploreItem item = Spot(i);
                ExploreItemStatesInfo entry;
                if (item == null || !block.items.TryGetValue(item.Index, out entry) || entry.state != ExploreItemStates.Taken || !QuestInProgress(item.questId))
                    continue;
                Debug.Log(kLog + groupIndex + ": dormant spot " + item.Index + " rolled again");
                Hide(item.content);
                if (Random.Range(0f, 1f) < item.chances[0])
                {
                    Record(item, ExploreItemStates.Open);
                    NotifyQuest(item);
                    EnableMachine(item);
                }
            }
            ApplyStates();
        }

        // A spot without an entry counts as empty.
        public void ApplyStates()
        {
            ExploreItemBlockInfo block = World.EnsureCurrentSceneInfo(groupIndex);
            if (block.items.Count == 0)
                Debug.Log(kLog + groupIndex + ": no states recorded");
            for (int i = 0; i < transform.childCount; ++i)
            {
                ExploreItem item = Spot(i);
                if (item == null)
                    continue;
                ExploreItemStatesInfo entry;
                Show(item, block.items.TryGetValue(item.Index, out entry) ? entry.state : ExploreItemStates.Closed);
            }
        }

        // The states the group's own last roll kept, shown on its spots; a spot beyond them is left.
        public void ApplySavedStates()
        {
            for (int i = 0; i < transform.childCount && i < states.Count; ++i)
            {
                ExploreItem item = Spot(i);
                if (item != null)
                    Show(item, states[i]);
            }
        }

        static void Show(ExploreItem item, ExploreItemStates state)
        {
            EnableMachine(item);
            Hide(item.content);
            if (state == ExploreItemStates.Open)
            {
                if (!item.gameObject.activeSelf)
                    item.gameObject.SetActive(true);
                if (item.content != null)
                    item.content.SetActiveRecursively(true);
            }
            else if (state == ExploreItemStates.Taken)
                Hide(item.gameObject);
        }

        IEnumerator Start()
        {
            while (!WorldSceneController.IsReady)
                yield return null;
            Decide();
        }

        // The group's states for this scene entry.
        public void Decide()
        {
            byte parsed;
            if (!ParseGroupIndex(name, out parsed))
            {
                Debug.LogError(kLog + name + ": the name ends in no group number 0-255; the group is left as it is");
                return;
            }
            groupIndex = parsed;
            Debug.Log(kLog + name + ": group " + groupIndex);
            WorldState world = World;
            if (GameApp.Instance.netSession.IsOnline())
            {
                if (!world.HasExploreBlock(groupIndex))
                    GameApp.Instance.netClient.Send(new Opcode164Request(groupIndex));
                else
                    ApplyStates();
                return;
            }
            if (!world.HasExploreBlock(groupIndex))
            {
                Debug.Log(kLog + groupIndex + ": first roll");
                ResetStates();
                RandomizeStates();
                ApplyStates();
            }
            else
                RerollDormantStates();
        }
    }
}
