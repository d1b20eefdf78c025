using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The dialog's quest log tab: the quests under way (first tab) and those the speaker offers
    // (second), a row each; a row's details through the dialog's builders; the first tab abandons
    // the selected quest after the message box's confirmation, saved at once. The first tab's
    // selection is the character record's current quest, so it opens on it after a reload.
    public class QuestLogPanel : MonoBehaviour, IMessageBoxHandler
    {
        const string kLog = "QuestLogPanel: ";
        const string kAbandonKey = "quest.abandon.confirm";
        const string kOnChild = "On";
        const string kOffChild = "Off";
        const byte kAbandonBox = 3;

        // The accepted tab's row; its chain is the record's current quest. 0 for none.
        public int SelectedAccepted;
        // The offered tab's own selection: switching tabs shows each tab's quest, not the other's.
        public int SelectedOffered;

        public GameObject RowTemplate;
        public GameObject AcceptedGrid;
        public GameObject OfferedGrid;
        public GameObject AcceptedTabButton;
        public GameObject OfferedTabButton;
        public GameObject AcceptedList;
        public GameObject OfferedList;
        public GameObject AbandonButton;
        public GameObject CloseButton;
        public GameObject DetailRoot;
        public GameObject MarkerTemplate;

        [System.NonSerialized] public GameObject AcceptedTabOn, AcceptedTabOff, OfferedTabOn, OfferedTabOff;
        public readonly List<QuestRow>[] Rows = { new List<QuestRow>(), new List<QuestRow>() };
        public int CurrentTab;
        GameObject m_Marker;

        static QuestLog Log { get { return GameApp.Instance.playerData.questLog; } }
        static CharacterRecord Record { get { return GameApp.Instance.playerData.record; } }

        // The character record's current quest, saved with it: the game keeps it as the tracked
        // chain, the one quest field the character slot, the tracker and the room's message 7 read
        // too. Read back as the chain's quest under way; 0 for none (chain 0 is none).
        public static int CurrentQuest
        {
            get
            {
                short chain = Record.trackedChain;
                QuestState state = chain != 0 ? Log.FindActiveInChain(chain) : null;
                return state != null ? state.questId : 0;
            }
            set
            {
                Quest quest = value != 0 ? QuestManager.Instance.Get(value) : null;
                Record.trackedChain = quest != null ? quest.chainId : (short)0;
            }
        }

        // The row a tab opens on: the one picked before when it is still the record's quest's
        // chain (a chain may hold two quests under way), else the record's quest.
        int AcceptedSelection()
        {
            QuestState picked = SelectedAccepted != 0 ? Log.FindActive(SelectedAccepted) : null;
            if (picked != null && picked.quest.chainId == Record.trackedChain)
                return SelectedAccepted;
            return CurrentQuest;
        }

        void Start()
        {
            CurrentTab = 0;
            SelectedOffered = 0;
            AcceptedTabOn = Child(AcceptedTabButton, kOnChild);
            AcceptedTabOff = Child(AcceptedTabButton, kOffChild);
            OfferedTabOn = Child(OfferedTabButton, kOnChild);
            OfferedTabOff = Child(OfferedTabButton, kOffChild);
            Hook(AcceptedTabButton, go => ShowAcceptedTab());
            Hook(OfferedTabButton, go => ShowOfferedTab());
            Hook(CloseButton, go => CloseAll());
            Hook(AbandonButton, go => AskAbandon());
        }

        static GameObject Child(GameObject parent, string name)
        {
            Transform t = parent != null ? parent.transform.Find(name) : null;
            return t != null ? t.gameObject : null;
        }

        static void Hook(GameObject button, UiEventListener.VoidDelegate handler)
        {
            if (button != null)
                UiEventListener.Get(button).onClick += handler;
        }

        // The record's current quest decides the first selection.
        void OnEnable()
        {
            if (NpcDialogScreen.Instance == null)
                return;
            BuildLists();
            int current = CurrentTab == 0 ? AcceptedSelection() : 0;
            if (current == 0)
                return;
            ShowQuestDetail(current);
            FlowLog.Write("quests: the log opens on quest " + current + ", the character's current quest (chain " + Record.trackedChain + ")");
        }

        void OnDisable()
        {
            ClearRows();
        }

        public void ClearRows()
        {
            foreach (List<QuestRow> rows in Rows)
            {
                foreach (QuestRow row in rows)
                    if (row != null)
                        Destroy(row.gameObject);
                rows.Clear();
            }
        }

        // The quests under way, in acceptance order.
        public static List<Quest> AcceptedQuests()
        {
            var quests = new List<Quest>();
            foreach (QuestState state in Log.active)
                if (state.quest != null)
                    quests.Add(state.quest);
            return quests;
        }

        // The quests the dialog's speaker gives that can be accepted now.
        public static List<Quest> OfferedQuests()
        {
            var quests = new List<Quest>();
            NpcDialogScreen screen = NpcDialogScreen.Instance;
            NpcQuestIndicator indicator = screen != null ? screen.SpeakerIndicator : null;
            if (indicator == null)
                return quests;
            foreach (QuestTopic topic in indicator.QuestTopics)
            {
                Quest quest = QuestManager.Instance.Get(topic.questId);
                if (quest != null && (topic.relation & 1) != 0 && Log.CanAccept(quest.id))
                    quests.Add(quest);
            }
            return quests;
        }

        public void BuildLists()
        {
            Debug.Log(kLog + "lists");
            ClearRows();
            AddRows(0, AcceptedGrid, AcceptedQuests());
            AddRows(1, OfferedGrid, OfferedQuests());
            Reposition(AcceptedGrid);
            Reposition(OfferedGrid);
        }

        void AddRows(int tab, GameObject grid, List<Quest> quests)
        {
            foreach (Quest quest in quests)
            {
                GameObject go = TemplateCopy.Under(RowTemplate, grid);
                go.name = Rows[tab].Count.ToString();
                QuestRow row = go.GetComponent<QuestRow>() ?? go.AddComponent<QuestRow>();
                row.QuestKey = quest.id;
                string[] kinds = GameConstants.QuestTypeIconNames;
                row.SetKindIcon(kinds[quest.typeValue < kinds.Length ? quest.typeValue : 0]);
                row.SetStateIcon(GameConstants.QuestStateIconNames[Log.IsActiveAndMet(quest.id) ? GameConstants.QuestStateIndexC : GameConstants.QuestStateIndexB]);
                row.SetLevel(quest.level.ToString(), NpcDialogScreen.LevelColor(quest.level));
                row.SetTitle(LocalizationManager.Instance.GetText(quest.titleKey));
                Rows[tab].Add(row);
            }
        }

        static void Reposition(GameObject grid)
        {
            UiGrid kit = grid != null ? grid.GetComponent<UiGrid>() : null;
            if (kit != null)
                kit.repositionNow = true;
            TableLayout table = grid != null ? grid.GetComponent<TableLayout>() : null;
            if (table != null)
                table.repositionNow = true;
        }

        static void Show(GameObject go, bool shown)
        {
            if (go != null)
                go.SetActive(shown);
        }

        void ShowTab(int tab)
        {
            CurrentTab = tab;
            Show(AcceptedTabOn, tab == 0);
            Show(AcceptedTabOff, tab != 0);
            Show(AcceptedList, tab == 0);
            Show(OfferedTabOn, tab == 1);
            Show(OfferedTabOff, tab != 1);
            Show(OfferedList, tab == 1);
        }

        public void ShowAcceptedTab()
        {
            if (CurrentTab == 0)
                return;
            ShowTab(0);
            ShowQuestDetail(AcceptedSelection());
            Reposition(AcceptedGrid);
        }

        public void ShowOfferedTab()
        {
            if (CurrentTab == 1)
                return;
            ShowTab(1);
            ShowQuestDetail(SelectedOffered);
            Reposition(OfferedGrid);
        }

        // Closing every screen alone left the dialog up (it is no element the manager closes).
        public void CloseAll()
        {
            QuestJournalPanel.LeaveDialog();
        }

        public void AskAbandon()
        {
            MessageBox box = MessageBox.Instance;
            if (box != null)
                box.Show(this, LocalizationManager.Instance.GetText(kAbandonKey), kAbandonBox, MessageId.AbandonQuest);
        }

        public int FindRow(int questId)
        {
            List<QuestRow> rows = Rows[CurrentTab];
            for (int i = 0; i < rows.Count; ++i)
                if (rows[i] != null && rows[i].QuestKey == questId)
                    return i;
            return -1;
        }

        // Abandon in the first tab with a row selected, Close otherwise.
        void ShowButtons()
        {
            bool selected = CurrentTab == 0 && SelectedAccepted != 0 && FindRow(SelectedAccepted) >= 0;
            Show(AbandonButton, selected);
            Show(CloseButton, !selected);
        }

        public void ShowQuestDetail(int questId)
        {
            if (DetailRoot != null)
            {
                Transform details = DetailRoot.transform;
                for (int i = details.childCount - 1; i >= 0; --i)
                    Destroy(details.GetChild(i).gameObject);
            }
            if (m_Marker != null)
                Destroy(m_Marker);
            if (CurrentTab == 0)
            {
                SelectedAccepted = questId;
                CurrentQuest = questId;
            }
            else
                SelectedOffered = questId;
            int index = FindRow(questId);
            if (index >= 0 && MarkerTemplate != null)
                m_Marker = TemplateCopy.Under(MarkerTemplate, Rows[CurrentTab][index].gameObject);
            Quest quest = QuestManager.Instance.Get(questId);
            NpcDialogScreen screen = NpcDialogScreen.Instance;
            if (quest != null && screen != null)
            {
                QuestState held = Log.FindActive(questId);
                screen.BuildRewardBlock(DetailRoot, quest);
                screen.BuildTextBlock(DetailRoot, LocalizationManager.Instance.GetText(quest.descriptionKey));
                screen.BuildGoalBlock(DetailRoot, held != null ? quest.GetObjectiveText(held.counters) : quest.GetDoneObjectiveText());
            }
            ShowButtons();
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            Debug.Log(kLog + "answer " + value);
            if (panel == null || panel.MessageId != MessageId.AbandonQuest)
                return;
            if (value == 0)
                Abandon();
            MessageBox box = MessageBox.Instance;
            if (box != null)
                box.Hide();
        }

        // The abandon is saved at once, so a reload does not bring the quest back. Removing the
        // state releases its counters once: a second release would take back items twice.
        void Abandon()
        {
            int abandoned = SelectedAccepted;
            QuestState state = Log.FindActive(abandoned);
            if (state != null)
            {
                Log.RemoveActive(state);
                FlowLog.Write("quests: abandoned " + abandoned);
            }
            int index = FindRow(abandoned);
            if (index >= 0)
            {
                Destroy(Rows[CurrentTab][index].gameObject);
                Rows[CurrentTab].RemoveAt(index);
                for (int i = 0; i < Rows[CurrentTab].Count; ++i)
                    Rows[CurrentTab][i].gameObject.name = i.ToString();
            }
            SelectedAccepted = 0;
            CurrentQuest = 0;
            ShowQuestDetail(Log.active.Count > 0 ? Log.active[0].questId : 0);
            // After the next current quest is set: the save holds it too.
            GameApp.Instance.SaveAll();
            Reposition(AcceptedGrid);
            LevelContext level = GameApp.Instance.levelContext;
            if (level != null)
                level.RefreshNpcQuestMarkers();
        }
    }
}
