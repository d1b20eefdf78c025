using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The talk scene's controller: the character's topics, a pending talk task that takes priority,
    // and the shared talk state the callers fill before they ask for the scene and the dialog panel
    // reads when it shows.
    public class NpcTalkScreen : MonoBehaviour
    {
        const string kLog = "NpcTalkScreen: ";
        // Small-talk values may write the page separator as "||"; one bar is one piece.
        const string kSmallTalkFind = "||";
        const string kSmallTalkReplace = "|";
        public const int SmallTalk = 0;
        public const int QuestDialog = 1;
        public const int MainScreen = 2;
        public const int LevelAction = 3;
        public const int QuestTalkMode = 3;
        const int kDialogScene = 17;
        const int kTalkTaskKind = 2;

        public static NpcTalkScreen Current;
        // Pages separated by vertical bars.
        public static string DialogText = "";
        public static short NpcId;
        // 0 small talk, 3 a quest's talk task; the offer panel's leaving sets its own kinds.
        public static int DialogMode;

        public GameObject dialogPanel;
        public GameObject topicMenu;
        public TriggerZone npcAnchor;
        public GameObject extraObject;
        public QuestIdBox selectedTopic;
        readonly List<QuestIdBox> topics = new List<QuestIdBox>();
        bool busy;
        // The talk scene's own logic: on start, a text given by the caller shows at once, else the
        // topics are built and the talk begins.
        public bool beginOnStart;

        public List<QuestIdBox> Topics { get { return topics; } }

        void Start()
        {
            Deactivate(dialogPanel);
            Deactivate(topicMenu);
            Deactivate(extraObject);
            if (npcAnchor == null)
                npcAnchor = NpcDialogScreen.FindZone(NpcId);
            Current = this;
            if (!beginOnStart)
                return;
            // The talk takes the heads-up display's place and its touches, without pausing.
            GameScreenManager.Instance.EnterModal(false);
            m_Modal = true;
            if (!string.IsNullOrEmpty(DialogText) && dialogPanel != null)
                dialogPanel.SetActive(true);
            else
            {
                BuildTopics();
                BeginTalk();
            }
        }

        void OnDestroy()
        {
            // A screen opened from the talk (the NPC dialog) holds the modal state by then.
            GameScreenManager screens = GameScreenManager.Instance;
            if (m_Modal && screens.Elements.Count == 0)
                screens.LeaveModal();
            if (Current == this)
                Current = null;
        }

        bool m_Modal;

        // A talk is up and took the HUD's place: a screen closing under it leaves that to the talk.
        public static bool HoldsModal { get { return Current != null && Current.m_Modal; } }

        static void Deactivate(GameObject go)
        {
            if (go != null)
                go.SetActive(false);
        }

        static QuestLog Log { get { return GameApp.Instance.playerData.questLog; } }

        static QuestIdBox Box(int value)
        {
            return new QuestIdBox { value = value };
        }

        // The zone's topics, then at most one quest dialog: the first reference whose quest can be
        // accepted (kinds 1 and 3) or whose second quest is under way (kinds 2 and 3).
        public void BuildTopics()
        {
            topics.Clear();
            if (npcAnchor == null)
                return;
            foreach (int value in npcAnchor.topics)
                topics.Add(Box(value));
            foreach (QuestReference reference in npcAnchor.questReferences)
            {
                bool gives = (reference.kind == 1 || reference.kind == 3) && Log.CanAccept(reference.questId);
                bool takes = (reference.kind == 2 || reference.kind == 3) && Log.IsActive(reference.secondId);
                if (gives || takes)
                {
                    topics.Add(Box(QuestDialog));
                    break;
                }
            }
        }

        // The talk text of the last quest under way whose talk task with this character is open.
        public static string PendingTalkText(QuestLog log, short npcId)
        {
            string text = null;
            foreach (QuestState state in log.active)
            {
                Quest quest = state.quest;
                string key = quest is VisitQuest ? ((VisitQuest)quest).textKey : quest is DeliveryQuest ? ((DeliveryQuest)quest).textKey : null;
                if (key == null)
                    continue;
                foreach (QuestState.Conter task in state.counters.Values)
                {
                    if (task.kind == kTalkTaskKind && task.key == npcId && task.current < task.required)
                    {
                        text = LocalizationManager.Instance.GetText(key);
                        break;
                    }
                }
            }
            return text;
        }

        public void BeginTalk()
        {
            Debug.Log(kLog + "topics " + topics.Count);
            string text = PendingTalkText(Log, NpcId);
            if (text != null)
            {
                DialogText = text;
                DialogMode = QuestTalkMode;
                Deactivate(topicMenu);
                if (dialogPanel != null)
                    dialogPanel.SetActive(true);
                return;
            }
            if (topics.Count == 1)
            {
                SelectTopic(0);
                PerformTopic();
            }
            else if (topics.Count > 1)
                ShowTopicMenu();
        }

        public void ShowTopicMenu()
        {
            if (topicMenu != null)
                WidgetTools.SetActiveState(topicMenu, true);
        }

        public void SelectTopic(int index)
        {
            selectedTopic = index >= 0 && index < topics.Count ? topics[index] : null;
        }

        public void PerformTopic()
        {
            int topic = selectedTopic != null ? selectedTopic.value : -1;
            Debug.Log(kLog + "topic " + topic);
            switch (topic)
            {
                case SmallTalk:
                    if (!SmallTalkText())
                        return;
                    NpcId = npcAnchor.npcId;
                    DialogMode = SmallTalk;
                    Deactivate(topicMenu);
                    if (dialogPanel != null)
                        dialogPanel.SetActive(true);
                    break;
                case QuestDialog:
                    NpcDialogScreen.PendingSpeakerKey = NpcId;
                    GameScreenManager.RequestScene(kDialogScene, false, false, false);
                    break;
                case MainScreen:
                    GameScreenManager screens = GameScreenManager.Instance;
                    if (screens != null)
                        screens.ReturnToMain();
                    break;
                case LevelAction:
                    LevelActionDialog.OpenForCurrentLevel();
                    break;
            }
        }

        // A character without a small-talk value drops the topic with a logged error.
        bool SmallTalkText()
        {
            NpcConfig config;
            string name = npcAnchor != null ? npcAnchor.gameObject.name : "";
            if (!GameConfig.Instance.npcs.TryGetValue(name, out config) || string.IsNullOrEmpty(config.text3))
            {
                Debug.LogError(kLog + name + " has no small talk; the topic is dropped");
                return false;
            }
            string[] pieces = config.text3.Replace(kSmallTalkFind, kSmallTalkReplace).Split('|');
            DialogText = LocalizationManager.Instance.GetText(pieces[Random.Range(0, pieces.Length)]);
            return true;
        }

        Npc AnchorNpc
        {
            get { return npcAnchor != null ? npcAnchor.GetNpc() : null; }
        }

        public void MarkNpcTalkTime()
        {
            Npc npc = AnchorNpc;
            if (npc != null)
                npc.MarkTalkTime();
        }

        public void SetNpcPose(int mode)
        {
            Npc npc = AnchorNpc;
            if (npc != null)
                npc.SetTalkPose(mode);
        }

        public void RunNpcAction()
        {
            if (npcAnchor != null)
                npcAnchor.OnEnter();
        }

        public void SetBusy() { busy = true; }
        public void ClearBusy() { busy = false; }
        public bool IsBusy() { return busy; }
    }
}
