using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // A quest the character gives (relation 1), takes back (2) or both (3).
    public struct QuestTopic
    {
        public int questId;
        public int offerGroup;
        public int relation;
    }

    // The marker above a non-player character (named by its game object): quest available (1),
    // in progress (2), ready to hand in (3) or errand target (4); enlarged and animated while the
    // player stands within five units.
    public class NpcQuestIndicator : MonoBehaviour
    {
        const string kLog = "quest marker: ";
        public const float kNearDistance = 5f;
        public const float kTweenSeconds = 0.2f;
        // The stored state text of a character the player is sent to.
        public const string kErrandState = "errand";
        public const string kDefaultClip = "MarkerBounce";
        // By marker state 1-4.
        public static readonly string[] MarkerPrefabs = { "", "Markers/QuestAvailable", "Markers/QuestInProgress", "Markers/QuestReady", "Markers/ErrandTarget" };

        // Topic values: 0 the character has a topic text, 2 and 3 its service code is 1 or 2.
        public List<int> topics = new List<int>();
        public List<QuestTopic> questTopics = new List<QuestTopic>();
        public GameObject markerHolder;
        public string clipName = kDefaultClip;
        public int markerState;
        public short npcId;
        public Vector3 farScale = new Vector3(1f, 1f, 1f);
        public Vector3 nearScale = new Vector3(1.5f, 1.5f, 1f);
        public bool dirty;
        public bool isFar;

        public short NpcId { get { return npcId; } }
        public List<QuestTopic> QuestTopics { get { return questTopics; } }
        public List<int> Topics { get { return topics; } }
        public int MarkerState { get { return markerState; } }

        void Start()
        {
            CollectTopics();
            RefreshMarker();
            dirty = true;
        }

        public void CollectTopics()
        {
            NpcConfig config;
            GameConfig.Instance.npcs.TryGetValue(gameObject.name, out config);
            npcId = config == null ? (short)0 : config.id;
            questTopics.Clear();
            foreach (Quest q in QuestManager.Instance.quests.Values)
            {
                int relation = q.giver == npcId && q.reporter == npcId ? 3 : q.giver == npcId ? 1 : q.reporter == npcId ? 2 : 0;
                if (relation != 0)
                    questTopics.Add(new QuestTopic { questId = q.id, offerGroup = q.groupId, relation = relation });
            }
            topics.Clear();
            if (config == null)
                return;
            if (!string.IsNullOrEmpty(config.text3))
                topics.Add(0);
            if (config.value7 == 1)
                topics.Add(2);
            else if (config.value7 == 2)
                topics.Add(3);
        }

        public void RefreshMarker()
        {
            Debug.Log(kLog + gameObject.name);
            PlayerData data = GameApp.Instance.playerData;
            NpcStateEntry entry;
            string state = data.npcStates.table.TryGetValue(gameObject.name, out entry) ? entry.state : null;
            SetMarker(ChooseMarker(data.questLog, state));
        }

        // Ready to hand in wins over everything, available over in progress; an errand for this
        // character (its stored state, or an unreached visit or delivery target) over all of them.
        public int ChooseMarker(QuestLog log, string storedState)
        {
            if (storedState == kErrandState)
                return 4;
            foreach (QuestState held in log.active)
            {
                if (!(held.quest is VisitQuest) && !(held.quest is DeliveryQuest))
                    continue;
                foreach (QuestState.Conter counter in held.counters.Values)
                {
                    if (counter.kind == 2 && counter.key == npcId && counter.current < counter.required)
                        return 4;
                }
            }
            int state = 0;
            foreach (QuestTopic topic in questTopics)
            {
                if (topic.relation == 3 || topic.relation == 2)
                {
                    if (log.IsActiveAndMet(topic.questId))
                        return 3;
                    if (log.HoldsOfferGroup(topic.offerGroup) && state != 1)
                        state = 2;
                    else if (topic.relation == 3 && log.CanAccept(topic.questId))
                        state = 1;
                }
                else if (topic.relation == 1 && log.CanAccept(topic.questId))
                    state = 1;
            }
            return state;
        }

        public void SetMarker(int s)
        {
            dirty = true;
            if (s == markerState)
                return;
            markerState = s;
            if (markerHolder == null)
                return;
            Transform holder = markerHolder.transform;
            if (holder.childCount > 0)
                Destroy(holder.GetChild(0).gameObject);
            if (s < 1 || s >= MarkerPrefabs.Length)
                return;
            var prefab = Resources.Load(MarkerPrefabs[s]) as GameObject;
            if (prefab == null)
            {
                Debug.LogError(kLog + "no marker prefab " + MarkerPrefabs[s]);
                return;
            }
            var marker = (GameObject)Instantiate(prefab);
            marker.transform.parent = holder;
            marker.transform.localPosition = Vector3.zero;
        }

        public void SetScales(Vector3 far, Vector3 near)
        {
            farScale = far;
            nearScale = near;
        }

        // The level context's unit of this character; none, logged, when the level has none.
        public Npc GetNpc()
        {
            LevelContext level = GameApp.Instance.levelContext;
            Npc npc;
            if (level != null && level.npcs.TryGetValue(npcId, out npc))
                return npc;
            Debug.Log(kLog + "no character " + npcId + " in the level");
            return null;
        }

        void Update()
        {
            WorldState world = GameApp.Instance.worldState;
            LocalHero player = world == null ? null : world.LocalPlayer;
            if (player == null || player.transform == null || markerHolder == null || markerHolder.transform.childCount == 0)
                return;
            float d = Vector3.Distance(player.transform.position, transform.position);
            bool far = d > kNearDistance;
            if (far != isFar || dirty)
            {
                dirty = false;
                UiTweenScale.Begin(markerHolder, kTweenSeconds, far ? farScale : nearScale);
                Animation animation = MarkerAnimation();
                if (animation != null)
                {
                    if (far)
                        animation.Stop();
                    else
                    {
                        AnimationState clip = animation[clipName];
                        if (clip != null)
                            clip.wrapMode = WrapMode.Loop;
                        animation.Play(clipName);
                    }
                }
            }
            isFar = far;
        }

        Animation MarkerAnimation()
        {
            Transform marker = markerHolder.transform.GetChild(0);
            if (marker.childCount == 0)
                return null;
            return marker.GetChild(0).GetComponent<Animation>();
        }
    }
}
