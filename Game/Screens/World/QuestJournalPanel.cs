using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The dialog's journal tab: the player's quests under way, then in co-operative play the
    // quests only party members hold; the selected quest's details, the party's members and which
    // of them carry it, and the mark on the tracked quest. Selecting an own quest in co-operative
    // play tracks it and shares it with the room.
    public class QuestJournalPanel : MonoBehaviour
    {
        const string kSeparatorName = "1000";
        const string kLocalMarkerName = "0";
        const string kLevelPrefix = "Lv ";
        const string kNotHeldKey = "quest.journal.notHeld";
        const int kFirstPartyName = 1001;

        public GameObject itemPrefab;
        public GameObject memberRowPrefab;
        public GameObject trackedPrefab;
        public GameObject selectionPrefab;
        public GameObject separatorPrefab;
        public GameObject listRoot;
        public GameObject memberRoot;
        public GameObject detailRoot;
        public GameObject viewToggle;
        public GameObject closeButton;
        public GameObject checkedView;
        public GameObject uncheckedView;
        public List<GameObject> slotMarkerPrefabs = new List<GameObject>();

        readonly Dictionary<int, QuestJournalItem> entries = new Dictionary<int, QuestJournalItem>();
        public readonly List<GameObject> memberRows = new List<GameObject>();
        [System.NonSerialized] public GameObject trackedMark;
        [System.NonSerialized] public GameObject selectionMark;
        [System.NonSerialized] public GameObject partySeparator;
        public int selectedId;
        public int ownCounter;
        public int partyCounter = kFirstPartyName;
        public bool dirty;

        public QuestJournalItem Entry(int id)
        {
            QuestJournalItem entry;
            return entries.TryGetValue(id, out entry) ? entry : null;
        }

        public int EntryCount { get { return entries.Count; } }

        static GameApp App { get { return GameApp.Instance; } }
        static QuestLog Log { get { return App.playerData.questLog; } }
        static bool Coop { get { return App.netSession.IsCoopMode(); } }

        void Start()
        {
            if (closeButton != null)
                UiEventListener.Get(closeButton).onClick += go => Close();
        }

        void OnEnable()
        {
            if (NpcDialogScreen.Instance != null)
                Refresh();
        }

        void OnDisable()
        {
            ClearAll();
        }

        void OnDestroy()
        {
            ClearAll();
        }

        void Update()
        {
            if (!dirty)
                return;
            TableLayout table = listRoot != null ? listRoot.GetComponent<TableLayout>() : null;
            if (table != null)
                table.repositionNow = true;
            dirty = false;
        }

        // The screen data reloaded (the quest panel takes the party's quests and saves), then the
        // leave, which holds without a listener too.
        public void Close()
        {
            GameScreenManager.Instance.LoadScreenDataDefault();
            LeaveDialog();
        }

        // Back to the scene the dialog came from: the dialog is no element the screen manager
        // closes, so its tabs' Close buttons leave it this way.
        public static void LeaveDialog()
        {
            GameScreenManager.RequestScene(GameScreenManager.ReturnSceneNumber, true, false, false);
            GameScreenManager screens = GameScreenManager.Instance;
            if (screens != null)
                screens.CloseAll(false);
        }

        // The journal while it is up in the dialog, else null: the quest messages tell only an
        // open one (a closed one rebuilds from the logs as it opens).
        public static QuestJournalPanel Shown()
        {
            NpcDialogScreen dialog = NpcDialogScreen.Instance;
            QuestJournalPanel journal = dialog != null && dialog.ThirdPanel != null ? dialog.ThirdPanel.GetComponent<QuestJournalPanel>() : null;
            return journal != null && journal.gameObject.activeInHierarchy ? journal : null;
        }

        // A party member's quests changed (151, 154) or it took quests (152): the entries of those
        // the member now holds, an own entry for a quest the player holds too; on a changed list
        // the selection's markers and members anew.
        public static void TellMemberQuests(QuestLog member, List<short> ids, bool listChanged)
        {
            QuestJournalPanel journal = Shown();
            if (journal == null || member == null)
                return;
            int before = journal.entries.Count;
            foreach (short id in ids)
            {
                QuestState state = member.FindActive(id);
                if (state != null)
                    journal.AddQuest(id, state, Log.IsActive(id));
            }
            if (listChanged)
                journal.RefreshSelected();
            FlowLog.Write("quests: the journal hears of a member's " + ids.Count + " quests, " + (journal.entries.Count - before) + " listed anew");
        }

        // A party member completed quests (153, 155): the selection's members anew, and its
        // markers, since the member no longer carries a quest it has done.
        public static void TellMemberCompleted()
        {
            QuestJournalPanel journal = Shown();
            if (journal != null)
                journal.RefreshSelected();
        }

        // The room's tracked chain changed (160): its entry takes the tracked mark, the player's
        // own quest of the chain before a party member's.
        public static void TellRoomChain(short chain)
        {
            QuestJournalPanel journal = Shown();
            if (journal == null)
                return;
            QuestState own = Log.FindActiveInChain(chain);
            int id = own != null && journal.entries.ContainsKey(own.questId) ? own.questId : 0;
            foreach (QuestJournalItem entry in journal.entries.Values)
            {
                Quest quest = id == 0 && entry != null ? QuestManager.Instance.Get(entry.questId) : null;
                if (quest != null && quest.chainId == chain)
                    id = quest.id;
            }
            journal.OnTrackedQuestChanged(id);
            FlowLog.Write("quests: the journal marks the room's chain " + chain + (id != 0 ? " at quest " + id : ", which it does not list"));
        }

        // The room's other players, non-null ones only.
        static IEnumerable<Player> Others()
        {
            WorldState world = App.worldState;
            if (world == null)
                yield break;
            foreach (Player p in world.players)
                if (p != null && !p.IsLocalPlayer() && p.data != null)
                    yield return p;
        }

        // Each walked player's active states, one per quest id: the others in co-operative play,
        // then always the local player.
        static IEnumerable<QuestState> Groups()
        {
            if (Coop)
                foreach (Player p in Others())
                    foreach (QuestState state in p.data.questLog.active)
                        yield return state;
            foreach (QuestState state in Log.active)
                yield return state;
        }

        // The quest of the tracked chain that is under way; 0 for none.
        static int TrackedQuest()
        {
            QuestState state = Log.FindActiveInChain(App.playerData.record.trackedChain);
            return state != null ? state.questId : 0;
        }

        public void Refresh()
        {
            foreach (QuestState state in new List<QuestState>(Groups()))
                if (Log.IsActive(state.questId) && !entries.ContainsKey(state.questId))
                    AddEntry(state, true);
            bool wasEmpty = entries.Count == 0;
            foreach (QuestState state in new List<QuestState>(Groups()))
            {
                if (Log.IsActive(state.questId) || entries.ContainsKey(state.questId))
                    continue;
                if (!wasEmpty && partySeparator == null)
                    MakeSeparator();
                AddEntry(state, false);
            }
            if (entries.Count > 0)
                Select(TrackedQuest());
            dirty = true;
        }

        // Called by the quest messages when a party member's quests change.
        public void AddQuest(int id, QuestState state, bool own)
        {
            if (entries.ContainsKey(id))
                return;
            if (!own && ownCounter > 0 && partySeparator == null)
                MakeSeparator();
            AddEntry(state, own);
            if (own && partyCounter > kFirstPartyName && partySeparator == null)
                MakeSeparator();
            if (selectedId == 0)
                Select(TrackedQuest());
            dirty = true;
        }

        public void OnTrackedQuestChanged(int id)
        {
            SetTrackedMark(id);
            dirty = true;
        }

        void MakeSeparator()
        {
            partySeparator = TemplateCopy.Under(separatorPrefab, listRoot);
            partySeparator.name = kSeparatorName;
        }

        void AddEntry(QuestState state, bool own)
        {
            Quest quest = state.quest;
            GameObject go = TemplateCopy.Under(itemPrefab, listRoot);
            go.name = (own ? ownCounter : partyCounter).ToString();
            QuestJournalItem item = go.GetComponent<QuestJournalItem>() ?? go.AddComponent<QuestJournalItem>();
            item.questId = quest.id;
            item.SetName(LocalizationManager.Instance.GetText(quest.titleKey));
            string[] types = GameConstants.QuestTypeIconNames;
            item.SetTypeIcon(types[quest.typeValue < types.Length ? quest.typeValue : 0]);
            item.SetLevel(kLevelPrefix + quest.level, NpcDialogScreen.LevelColor(quest.level));
            byte icon = !own ? GameConstants.QuestStateIndexA : Log.IsActiveAndMet(quest.id) ? GameConstants.QuestStateIndexC : GameConstants.QuestStateIndexB;
            item.SetStateIcon(GameConstants.QuestStateIconNames[icon]);
            AddPartyMarkers(item, quest.id);
            entries[quest.id] = item;
            if (own)
                ++ownCounter;
            else
                ++partyCounter;
        }

        GameObject SlotMarker(int slot, string name, float depth, QuestJournalItem item)
        {
            if (slot < 0 || slot >= slotMarkerPrefabs.Count || slotMarkerPrefabs[slot] == null)
                return null;
            GameObject marker = TemplateCopy.Under(slotMarkerPrefabs[slot], item.markerRoot);
            marker.name = name;
            marker.transform.localPosition = new Vector3(0f, 0f, depth);
            return marker;
        }

        // The local player's marker at depth -4, each member's carrying the quest at its slot - 3.
        public void AddPartyMarkers(QuestJournalItem item, int questId)
        {
            item.ClearMarkers();
            if (!App.netSession.IsVersusMode())
            {
                WorldState world = App.worldState;
                LocalHero local = world != null ? world.LocalPlayer : null;
                item.AddMarker(SlotMarker(local != null ? local.playerSlot : 0, kLocalMarkerName, -4f, item));
                foreach (Player p in Others())
                    if (p.data.questLog.IsActive(questId))
                        item.AddMarker(SlotMarker(p.playerSlot, (p.playerSlot + 1).ToString(), p.playerSlot - 3, item));
            }
            if (item.markerRoot != null)
                item.markerRoot.SetActive(false);
        }

        public void Select(int id)
        {
            if (id == selectedId)
                return;
            QuestJournalItem previous = Entry(selectedId);
            if (previous != null && previous.markerRoot != null)
                previous.markerRoot.SetActive(false);
            if (selectionMark != null)
                Destroy(selectionMark);
            selectionMark = null;
            selectedId = id;
            QuestJournalItem entry = Entry(id);
            if (id != 0 && entry != null)
            {
                RefreshMembers();
                ShowDetails();
                if (selectionPrefab != null)
                    selectionMark = TemplateCopy.Under(selectionPrefab, entry.gameObject);
                if (entry.markerRoot != null)
                    entry.markerRoot.SetActive(true);
                if (Coop && Log.IsActive(id))
                    Track(id);
            }
            dirty = true;
            ApplyToggle();
        }

        // The quest's chain becomes the tracked one, shared with the room online: as a chain the
        // quest log starts tracking, the room's leader tells the others of it (160).
        void Track(int id)
        {
            Quest quest = QuestManager.Instance.Get(id);
            if (quest == null)
                return;
            GameFlags flags = GameFlags.Instance;
            bool changed = App.playerData.record.trackedChain != quest.chainId;
            App.playerData.record.trackedChain = quest.chainId;
            if (flags.IsInRoom())
            {
                changed |= flags.sharedChain != quest.chainId;
                flags.sharedChain = quest.chainId;
                if (changed && flags.shareQuestChain && App.netSession.IsOnline())
                    Log.SendTrackedChain();
            }
            QuestState shared = Log.FindActiveInChain(GameFlags.Instance.IsInRoom() ? GameFlags.Instance.sharedChain : quest.chainId);
            SetTrackedMark(shared != null ? shared.questId : id);
        }

        void ApplyToggle()
        {
            UiCheckbox toggle = viewToggle != null ? viewToggle.GetComponent<UiCheckbox>() : null;
            bool on = toggle != null && toggle.isChecked;
            if (checkedView != null)
                checkedView.SetActive(on);
            if (uncheckedView != null)
                uncheckedView.SetActive(!on);
        }

        public void RefreshSelected()
        {
            QuestJournalItem entry = Entry(selectedId);
            if (entry == null)
                return;
            AddPartyMarkers(entry, selectedId);
            RefreshMembers();
            ShowDetails();
            if (entry.markerRoot != null)
                entry.markerRoot.SetActive(true);
            ApplyToggle();
        }

        public void SetTrackedMark(int id)
        {
            if (trackedMark != null)
                Destroy(trackedMark);
            trackedMark = null;
            QuestJournalItem entry = Entry(id);
            if (id == 0 || entry == null || trackedPrefab == null)
                return;
            trackedMark = TemplateCopy.Under(trackedPrefab, entry.gameObject);
        }

        public void ShowDetails()
        {
            if (detailRoot != null)
            {
                Transform details = detailRoot.transform;
                for (int i = details.childCount - 1; i >= 0; --i)
                    Destroy(details.GetChild(i).gameObject);
            }
            NpcDialogScreen screen = NpcDialogScreen.Instance;
            if (selectedId == 0 || screen == null)
                return;
            QuestState held = Log.FindActive(selectedId);
            if (held == null)
                screen.BuildTextBlock(detailRoot, LocalizationManager.Instance.GetText(kNotHeldKey));
            else
            {
                screen.BuildRewardBlock(detailRoot, held.quest);
                screen.BuildTextBlock(detailRoot, LocalizationManager.Instance.GetText(held.quest.descriptionKey));
                screen.BuildGoalBlock(detailRoot, held.quest.GetObjectiveText(held.counters));
            }
            TableLayout table = detailRoot != null ? detailRoot.GetComponent<TableLayout>() : null;
            if (table != null)
                table.repositionNow = true;
        }

        void ClearMembers()
        {
            foreach (GameObject row in memberRows)
                if (row != null)
                    Destroy(row);
            memberRows.Clear();
        }

        public void RefreshMembers()
        {
            ClearMembers();
            if (selectedId != 0)
            {
                WorldState world = App.worldState;
                LocalHero local = world != null ? world.LocalPlayer : null;
                if (local != null)
                    AddMemberRow(local, App.playerData);
                if (Coop)
                    foreach (Player p in Others())
                        AddMemberRow(p, p.data);
            }
            UiGrid grid = memberRoot != null ? memberRoot.GetComponent<UiGrid>() : null;
            if (grid != null)
                grid.repositionNow = true;
        }

        void AddMemberRow(Player player, PlayerData data)
        {
            GameObject go = TemplateCopy.Under(memberRowPrefab, memberRoot);
            go.name = player.IsLocalPlayer() ? kLocalMarkerName : (player.playerSlot + 1).ToString();
            PartyMemberRow row = go.GetComponent<PartyMemberRow>() ?? go.AddComponent<PartyMemberRow>();
            row.Set(player.playerId, data.record.name, data.record.level, data.record.job, player.playerSlot);
            memberRows.Add(go);
        }

        public void ClearAll()
        {
            foreach (QuestJournalItem entry in entries.Values)
                if (entry != null)
                    Destroy(entry.gameObject);
            entries.Clear();
            ClearMembers();
        }
    }
}
