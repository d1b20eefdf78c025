using System.Collections.Generic;
using TarneEngine;
using TarneKits;

namespace TarneGame
{
    // A quest a character refers to: kind 1 gives it, 2 takes it back, 3 both.
    public struct QuestReference
    {
        public int questId;
        public int secondId;
        public int kind;
    }

    // The interaction component of a non-player character's object: the hero walking into its
    // trigger collider starts the character's action, the "Interact" event of the state machine
    // on the same object.
    public class TriggerZone : MonoBehaviour
    {
        const string kLog = "trigger zone: ";
        public const string InteractEvent = "Interact";
        // Sent when the hero's last collider leaves, so that a machine can wait for the next visit.
        public const string LeftEvent = "Left";

        public List<int> topics = new List<int>();
        public List<QuestReference> questReferences = new List<QuestReference>();
        // From the character configuration under the object's name when the scene leaves it 0.
        public short npcId;
        // Read by Npc.GetZoneValue.
        public int value;

        // One entry per stay however many of the hero's colliders touch the trigger.
        int m_HeroColliders;
        // The action's line is told once a stay: the talk's steps run the action again and again.
        bool m_Told;

        void Awake()
        {
            NpcConfig config;
            if (npcId == 0 && GameConfig.Instance.npcs.TryGetValue(gameObject.name, out config))
                npcId = config.id;
            if (questReferences.Count == 0)
                CollectQuestReferences();
        }

        // A zone the scene gives no references takes the quests whose giver or turn-in is its
        // character, each its own second id.
        public void CollectQuestReferences()
        {
            questReferences.Clear();
            QuestManager manager = QuestManager.Instance;
            if (npcId == 0 || manager == null)
                return;
            foreach (Quest q in manager.quests.Values)
            {
                int kind = (q.giver == npcId ? 1 : 0) | (q.reporter == npcId ? 2 : 0);
                if (kind != 0)
                    questReferences.Add(new QuestReference { questId = q.id, secondId = q.id, kind = kind });
            }
        }

        // The level context's unit of this character; none when the level has none.
        public Npc GetNpc()
        {
            LevelContext level = GameApp.Instance.levelContext;
            Npc npc;
            return level != null && level.npcs.TryGetValue(npcId, out npc) ? npc : null;
        }

        // False when the object has no state machine to take the event.
        public bool OnEnter()
        {
            if (!m_Told)
                Debug.Log(kLog + gameObject.name);
            m_Told = true;
            return StatechartFSM.Send(gameObject, InteractEvent);
        }

        public void RefreshQuestIndicator()
        {
            var indicator = GetComponent<NpcQuestIndicator>();
            if (indicator != null)
                indicator.RefreshMarker();
        }

        static bool IsHero(Collider other)
        {
            return other != null && other.gameObject.layer == LayerNumbers.playerBodyLayer;
        }

        public void OnTriggerEnter(Collider other)
        {
            if (!IsHero(other))
                return;
            if (m_HeroColliders++ == 0)
                OnEnter();
        }

        public void OnTriggerExit(Collider other)
        {
            if (IsHero(other) && m_HeroColliders > 0 && --m_HeroColliders == 0)
            {
                m_Told = false;
                StatechartFSM.Send(gameObject, LeftEvent);
            }
        }
    }
}
