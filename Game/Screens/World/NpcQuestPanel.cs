using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The dialog's offer tab: the speaker's quests in three groups (ready to hand in, acceptable,
    // under way), one entry per quest id; the selected entry's details and the one button its state
    // allows. Accepting and completing change the quest log, tell the server online and save at
    // once, so that a reload neither loses nor repeats them. While the dialog is up it is the screen
    // manager's listener: a reload of the screen data (the journal's Close) takes the party's quests.
    public class NpcQuestPanel : MonoBehaviour, IMessageBoxHandler, IScreenDataListener
    {
        const string kLog = "NpcQuestPanel: ";
        const string kLevelPrefix = "Lv ";
        const string kQuest53Key = "quest.53.confirm";
        const int kQuest53 = 53;
        // The message box kind with a Yes and a No: the hand-in of quest 53 asks once more.
        const int kTwoButtonBox = 3;
        const int kReadySeparatorName = 500;
        const int kProgressSeparatorName = 1000;
        const int kTalkSceneNumber = 21;
        const int kFieldSceneNumber = 6;
        // Dialogue kinds of the talk that follows.
        const int kAcceptTalk = 1;
        const int kProgressTalk = 0;
        const int kDoneTalk = 2;
        // Achievement rows a whole quest handed in reports: 36 for a quest of type 0, 39 for any.
        const int kQuestTypeAchievement = 36;
        const int kQuestAchievement = 39;

        public GameObject itemPrefab;
        public GameObject separatorPrefab;
        public GameObject selectionPrefab;
        public GameObject listRoot;
        public GameObject detailRoot;
        public GameObject acceptButton;
        public GameObject completeButton;
        public GameObject talkButton;

        [System.NonSerialized] public GameObject readySeparator;
        [System.NonSerialized] public GameObject progressSeparator;
        [System.NonSerialized] public GameObject selectionMark;
        // Quest id to its entry, in insertion order.
        readonly Dictionary<int, NpcQuestListItem> entries = new Dictionary<int, NpcQuestListItem>();
        readonly List<int> order = new List<int>();
        public int selectedId;
        public int nameCounter;
        // Keys logged once as unknown to the quest manager.
        readonly HashSet<int> unknownKeys = new HashSet<int>();

        public int EntryCount { get { return order.Count; } }
        public List<int> EntryIds { get { return order; } }

        public NpcQuestListItem Entry(int id)
        {
            NpcQuestListItem entry;
            return entries.TryGetValue(id, out entry) ? entry : null;
        }

        static QuestLog Log { get { return GameApp.Instance.playerData.questLog; } }
        static bool Online { get { return GameApp.Instance.netSession.IsOnline(); } }

        static string Text(string key)
        {
            return LocalizationManager.Instance.GetText(key);
        }

        void Start()
        {
            Hook(acceptButton, Accept);
            Hook(talkButton, Talk);
            Hook(completeButton, Complete);
            GameScreenManager.Instance.Register(this);
        }

        // A dialog closed by another way than this panel's leave takes its listener with it.
        void OnDestroy()
        {
            GameScreenManager.Instance.Unregister(this);
        }

        static void Hook(GameObject button, UiEventListener.VoidDelegate handler)
        {
            if (button != null)
                UiEventListener.Get(button).onClick += handler;
        }

        void OnEnable()
        {
            if (NpcDialogScreen.Instance == null)
                return;
            BuildLists();
            if (order.Count > 0)
                SelectQuest(order[0], false);
        }

        // The speaker's quest references: quest id and role (1 gives, 2 takes back, 3 both).
        static List<QuestTopic> SpeakerQuests()
        {
            NpcDialogScreen screen = NpcDialogScreen.Instance;
            NpcQuestIndicator indicator = screen != null ? screen.SpeakerIndicator : null;
            return indicator != null ? indicator.QuestTopics : new List<QuestTopic>();
        }

        public void BuildLists()
        {
            AddCompletable();
            AddAcceptable();
            AddInProgress();
            Reposition(listRoot);
        }

        public void ClearEntries()
        {
            foreach (NpcQuestListItem entry in entries.Values)
            {
                if (entry != null)
                    Destroy(entry.gameObject);
            }
            entries.Clear();
            order.Clear();
        }

        Quest Known(int key)
        {
            Quest quest = QuestManager.Instance.Get(key);
            if (quest == null && unknownKeys.Add(key))
                Debug.LogError(kLog + "quest key " + key + " of the character is unknown; skipped");
            return quest;
        }

        delegate bool Qualifies(QuestTopic topic, Quest quest);

        // Returns whether the group made an entry.
        bool AddGroup(int state, byte iconIndex, Qualifies qualifies, ref GameObject separator, int separatorName)
        {
            bool hadEntries = order.Count > 0;
            bool made = false;
            foreach (QuestTopic topic in SpeakerQuests())
            {
                Quest quest = Known(topic.questId);
                if (quest == null || !qualifies(topic, quest))
                    continue;
                NpcQuestListItem existing;
                if (entries.TryGetValue(quest.id, out existing))
                {
                    if (existing.GetState() == state)
                        existing.AddKey((short)topic.questId);
                    continue;
                }
                if (!made && hadEntries)
                    separator = MakeSeparator(separator, separatorName);
                made = true;
                MakeEntry(quest, (short)topic.questId, state, iconIndex);
            }
            return made;
        }

        GameObject MakeSeparator(GameObject old, int number)
        {
            if (old != null)
                Destroy(old);
            nameCounter = number;
            GameObject made = TemplateCopy.Under(separatorPrefab, listRoot);
            made.name = nameCounter.ToString();
            ++nameCounter;
            return made;
        }

        void MakeEntry(Quest quest, short key, int state, byte iconIndex)
        {
            GameObject go = TemplateCopy.Under(itemPrefab, listRoot);
            go.name = nameCounter.ToString();
            NpcQuestListItem entry = go.GetComponent<NpcQuestListItem>();
            if (entry == null)
                entry = go.AddComponent<NpcQuestListItem>();
            entry.SetQuestId(quest.id);
            entry.SetState(state);
            entry.ClearKeys();
            entry.AddKey(key);
            string[] types = GameConstants.QuestTypeIconNames;
            entry.SetTypeIcon(types[quest.typeValue < types.Length ? quest.typeValue : 0]);
            entry.SetStateIcon(GameConstants.QuestStateIconNames[iconIndex]);
            entry.SetName(Text(quest.titleKey));
            entry.SetLevel(kLevelPrefix + quest.level, NpcDialogScreen.LevelColor(quest.level));
            entries[quest.id] = entry;
            order.Add(quest.id);
            ++nameCounter;
        }

        void AddCompletable()
        {
            GameObject none = null;
            AddGroup(QuestEntryState.Completable, GameConstants.QuestStateIndexC,
                     (topic, quest) => (topic.relation == 2 || topic.relation == 3) && Log.IsActiveAndMet(quest.id), ref none, 0);
        }

        void AddAcceptable()
        {
            AddGroup(QuestEntryState.Acceptable, GameConstants.QuestStateIndexA,
                     (topic, quest) => (topic.relation == 1 || topic.relation == 3) && Log.CanAccept(quest.id), ref readySeparator, kReadySeparatorName);
        }

        void AddInProgress()
        {
            AddGroup(QuestEntryState.InProgress, GameConstants.QuestStateIndexB,
                     (topic, quest) => (topic.relation == 2 || topic.relation == 3 || quest.kind == 1 && quest.reporter == 0)
                                       && Log.IsActive(quest.id) && !Log.IsActiveAndMet(quest.id),
                     ref progressSeparator, kProgressSeparatorName);
        }

        static void Reposition(GameObject root)
        {
            TableLayout table = root != null ? root.GetComponent<TableLayout>() : null;
            if (table != null)
                table.repositionNow = true;
        }

        static void Show(GameObject button, bool shown)
        {
            if (button != null)
                button.SetActive(shown);
        }

        public bool AllOthersInProgress(int id)
        {
            foreach (int other in order)
            {
                if (other != id && entries[other].GetState() != QuestEntryState.InProgress)
                    return false;
            }
            return true;
        }

        public void SelectFirstActionable()
        {
            foreach (int state in new[] { QuestEntryState.Completable, QuestEntryState.Acceptable })
            {
                foreach (int id in order)
                {
                    if (entries[id].GetState() == state)
                    {
                        selectedId = id;
                        return;
                    }
                }
            }
        }

        public void SelectQuest(int id, bool force)
        {
            if (id == selectedId && !force || !entries.ContainsKey(id))
                return;
            selectedId = id;
            if (detailRoot != null)
            {
                Transform details = detailRoot.transform;
                for (int i = details.childCount - 1; i >= 0; --i)
                    Destroy(details.GetChild(i).gameObject);
            }
            NpcQuestListItem entry = entries[id];
            if (selectionMark != null)
                Destroy(selectionMark);
            if (selectionPrefab != null)
                selectionMark = TemplateCopy.Under(selectionPrefab, entry.gameObject);
            Quest quest = QuestManager.Instance.Get(entry.GetQuestKeys()[0]);
            NpcDialogScreen screen = NpcDialogScreen.Instance;
            if (quest != null && screen != null)
            {
                string description = Text(quest.descriptionKey);
                QuestState held = Log.FindActive(quest.id);
                string progress = held != null ? quest.GetObjectiveText(held.counters) : quest.GetDoneObjectiveText();
                switch (entry.GetState())
                {
                    case QuestEntryState.Acceptable:
                        screen.BuildTextBlock(detailRoot, description);
                        screen.BuildRewardBlock(detailRoot, quest);
                        break;
                    case QuestEntryState.InProgress:
                        screen.BuildTextBlock(detailRoot, description);
                        screen.BuildGoalBlock(detailRoot, progress);
                        screen.BuildRewardBlock(detailRoot, quest);
                        break;
                    default:
                        screen.BuildRewardBlock(detailRoot, quest);
                        screen.BuildTextBlock(detailRoot, description);
                        screen.BuildGoalBlock(detailRoot, progress);
                        break;
                }
            }
            Show(acceptButton, entry.GetState() == QuestEntryState.Acceptable);
            Show(talkButton, entry.GetState() == QuestEntryState.InProgress);
            Show(completeButton, entry.GetState() == QuestEntryState.Completable);
            Reposition(listRoot);
            Reposition(detailRoot);
        }

        NpcQuestListItem Selected(int state)
        {
            NpcQuestListItem entry = Entry(selectedId);
            return entry != null && entry.GetState() == state ? entry : null;
        }

        public void Accept(GameObject button)
        {
            NpcQuestListItem entry = Selected(QuestEntryState.Acceptable);
            if (entry == null)
                return;
            var keys = new List<short>(entry.GetQuestKeys());
            foreach (short key in keys)
            {
                QuestState made = Log.Accept(key);
                FlowLog.Write("quests: accepted " + key);
                if (made != null && Online)
                    GameApp.Instance.netClient.Send(new QuestListRequest(key));
            }
            // The level's explore spots of a quest just taken roll now rather than at the next
            // entry; online the server holds their states.
            if (!Online)
                foreach (ExploreItemGroup group in (ExploreItemGroup[])FindObjectsOfType(typeof(ExploreItemGroup)))
                    group.RerollDormantStates();
            GameApp.Instance.SaveAll();
            ClearEntries();
            BuildLists();
            if (!AllOthersInProgress(selectedId))
            {
                SelectFirstActionable();
                SelectQuest(selectedId, true);
            }
            else
                Leave(keys, q => q.acceptKey, kAcceptTalk);
        }

        public void Talk(GameObject button)
        {
            NpcQuestListItem entry = Selected(QuestEntryState.InProgress);
            if (entry != null)
                Leave(new List<short>(entry.GetQuestKeys()), q => q.progressKey, kProgressTalk);
        }

        public void Complete(GameObject button)
        {
            if (Selected(QuestEntryState.Completable) != null)
                ShowRewards();
        }

        public void ShowRewards()
        {
            NpcQuestListItem entry = Selected(QuestEntryState.Completable);
            NpcDialogScreen screen = NpcDialogScreen.Instance;
            RewardSummaryPopup popup = screen != null ? screen.Popup : null;
            if (entry == null || popup == null)
                return;
            Quest first = QuestManager.Instance.Get(entry.GetQuestKeys()[0]);
            if (first == null)
                return;
            int a = 0, b = 0, c = 0;
            popup.ClearItems();
            foreach (Quest part in QuestManager.Instance.quests.Values)
            {
                if (part.id != first.id)
                    continue;
                a += part.reward.experience;
                b += part.reward.money;
                c += part.reward.profileAmount;
                foreach (RewardItem item in part.reward.items)
                    popup.AttachItem(screen.MakeItem(item.itemId, popup.ItemHolder, true));
            }
            popup.SetValues(a, b, c);
            popup.gameObject.SetActive(true);
            FlowLog.Write("quests: reward shown " + a + " " + b + " " + c);
        }

        // Runs once per hand-in: only while the entry is completable and its objective still holds,
        // so a second confirm (two taps on the popup, a repeated box answer) pays nothing.
        public void CompleteQuest()
        {
            NpcQuestListItem entry = Selected(QuestEntryState.Completable);
            if (entry == null || entry.GetQuestKeys().Count == 0 || !Log.IsActiveAndMet(entry.GetQuestKeys()[0]))
            {
                Debug.Log(kLog + "quest " + selectedId + " is not ready to hand in; nothing done");
                return;
            }
            var keys = new List<short>(entry.GetQuestKeys());
            if (Online)
                GameApp.Instance.netClient.Send(new QuestListBRequest(keys));
            // A chained quest handed in accepts its chain's next quests, as one done by itself does.
            foreach (short key in keys)
            {
                Log.Complete(key);
                Log.AdvanceChainById(key);
                FlowLog.Write("quests: completed " + key);
            }
            ReportIfWhole(QuestManager.Instance.Get(keys[0]));
            entry.SetState(QuestEntryState.InProgress);
            GameApp.Instance.SaveAll();
            m_Completed = keys;
            if (keys[0] == kQuest53)
            {
                MessageBox box = MessageBox.Instance;
                if (box != null)
                {
                    box.Show(this, Text(kQuest53Key), kTwoButtonBox, MessageId.Message50);
                    return;
                }
            }
            FinishCompletion();
        }

        // Once every part of the quest is done (a chain's last part handed in).
        static void ReportIfWhole(Quest quest)
        {
            if (quest == null || !Log.AllPartsCompleted(quest))
                return;
            AchievementManager achievements = AchievementManager.Instance;
            if (quest.typeValue == 0)
                achievements.AddProgress(AchievementProgress.CreateDefault(kQuestTypeAchievement).SetAmount(1, 0));
            achievements.AddProgress(AchievementProgress.Create(kQuestAchievement, AchievementProgress.kBegin));
            achievements.AddProgress(AchievementProgress.CreateDefault(kQuestAchievement).SetAmount(1, 0));
            FlowLog.Write("quests: quest " + quest.id + " done in every part, achievements " + (quest.typeValue == 0 ? kQuestTypeAchievement + " and " : "")
                          + kQuestAchievement + " told");
        }

        // The keys of the last completion, whose done text the talk that follows shows.
        List<short> m_Completed = new List<short>();

        public void FinishCompletion()
        {
            ClearEntries();
            BuildLists();
            if (!AllOthersInProgress(selectedId))
            {
                SelectFirstActionable();
                SelectQuest(selectedId, true);
            }
            else
                Leave(m_Completed, q => q.doneKey, kDoneTalk);
        }

        delegate string DialogueKey(Quest quest);

        void Leave(List<short> keys, DialogueKey choose, int kind)
        {
            gameObject.SetActive(false);
            NpcTalkScreen.DialogText = "";
            foreach (short key in keys)
            {
                Quest quest = QuestManager.Instance.Get(key);
                string dialogue = quest != null ? choose(quest) : null;
                if (!string.IsNullOrEmpty(dialogue))
                {
                    NpcTalkScreen.DialogText = Text(dialogue);
                    break;
                }
            }
            NpcDialogScreen screen = NpcDialogScreen.Instance;
            if (SpeakerMode(screen) == 1 || string.IsNullOrEmpty(NpcTalkScreen.DialogText))
            {
                GameScreenManager.RequestScene(kFieldSceneNumber, true, false, false);
                if (screen != null)
                    screen.RefreshMarker();
            }
            else
            {
                NpcTalkScreen.NpcId = NpcDialogScreen.PendingSpeakerKey;
                NpcTalkScreen.DialogMode = kind;
                GameScreenManager.RequestScene(kTalkSceneNumber, false, false, false);
            }
            GameScreenManager screens = GameScreenManager.Instance;
            screens.Unregister(this);
            screens.CloseAll(false);
            LevelContext level = GameApp.Instance.levelContext;
            if (level != null)
                level.RefreshNpcQuestMarkers();
        }

        // The screen data reloaded as the dialog is left: online the party members' quests the
        // log may take are taken, everything is saved and the field comes back.
        public void OnLoadScreenData()
        {
            int before = Log.active.Count;
            if (Online)
                Log.AdoptPartyQuests();
            GameApp.Instance.SaveAll();
            LevelContext level = GameApp.Instance.levelContext;
            if (level != null)
                level.RefreshNpcQuestMarkers();
            GameScreenManager.RequestScene(kFieldSceneNumber, true, false, false);
            FlowLog.Write("quests: the dialog's screen data reloaded" + (Online ? ", " + (Log.active.Count - before) + " of the party's quests taken" : "") + ", saved");
        }

        // The character's dialogue mode: 1 goes back to the field without a talk.
        static int SpeakerMode(NpcDialogScreen screen)
        {
            NpcConfig config;
            if (screen == null || screen.Speaker == null || !GameConfig.Instance.npcs.TryGetValue(screen.Speaker.name, out config))
                return 0;
            return config.points.value;
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            MessageId id = panel != null ? panel.MessageId : 0;
            MessageBox box = MessageBox.Instance;
            if (id == MessageId.ItemBagFull)
            {
                if (value == 0 && box != null)
                    box.Hide();
            }
            else if (id == MessageId.Message50)
            {
                if (box != null)
                    box.Hide();
                FinishCompletion();
            }
        }
    }
}
