using System;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The player's quests: the states under way in order of acceptance and the records of those
    // done. Applies the accept rules, turns game events into counter progress, completes quests,
    // advances chains and keeps the tracked chain; online it tells the server of every change.
    public class QuestLog
    {
        const string kLog = "quests: ";
        const float kDefaultFlashSeconds = 2f;
        const string kUnknownChainTitle = "quest.chain.unknown";
        const string kNoQuestUnderWay = "quest.shared.none";
        const string kNoReward = "";
        const string kRewardPrefix = "Reward tier ";
        const string kDescriptionHeading = "";
        const string kDescriptionEnding = "";
        // Two characters: a trailing one is cut.
        const string kSeparator = "\n\n";
        const string kMetMarker = " [00ff00]OK[-]";
        const string kOpenMarker = " [ff8000]...[-]";
        const string kObjectivePrefix = "- ";

        public List<QuestState> active = new List<QuestState>();
        public List<QuestCompleted> completed = new List<QuestCompleted>();
        // The followed chain's first active quest, as the last summary query found it.
        public QuestState current;

        static QuestManager Manager
        {
            get { return QuestManager.Instance; }
        }

        static CharacterRecord Record
        {
            get { return GameApp.Instance.playerData.record; }
        }

        static bool Online
        {
            get { return GameApp.Instance.netSession.IsOnline(); }
        }

        static void Send(NetMessage message)
        {
            GameApp.Instance.netClient.Send(message);
        }

        // The logs of the party's other players, the world's remote players.
        static IEnumerable<QuestLog> OtherLogs()
        {
            WorldState world = GameApp.Instance.worldState;
            if (world == null)
                yield break;
            foreach (PlayerData other in world.PartyData())
            {
                if (other != null && other.questLog != null)
                    yield return other.questLog;
            }
        }

        public Quest GetQuest(int id)
        {
            return Manager.Get(id);
        }

        static List<Quest> Chain(short chain)
        {
            return Manager.GetChain(chain);
        }

        public QuestState FindActive(int id)
        {
            foreach (QuestState state in active)
            {
                if (state.questId == id)
                    return state;
            }
            return null;
        }

        public bool IsActive(int id) { return FindActive(id) != null; }
        public bool IsActive(Quest quest) { return IsActive(quest.id); }

        // By index, without an enumerator: the level's frame asks for its gate quest every frame.
        public QuestCompleted FindCompleted(int id)
        {
            for (int i = 0; i < completed.Count; ++i)
            {
                QuestCompleted record = completed[i];
                if (record.questId == id)
                    return record;
            }
            return null;
        }

        public bool IsCompleted(int id) { return FindCompleted(id) != null; }
        public bool IsCompleted(Quest quest) { return IsCompleted(quest.id); }

        public QuestState FindActiveInChain(short chain)
        {
            foreach (QuestState state in active)
            {
                if (state.quest.chainId == chain)
                    return state;
            }
            return null;
        }

        public bool HasActiveInChain(short chain) { return FindActiveInChain(chain) != null; }

        public QuestState FindActiveInParty(int id)
        {
            QuestState state = FindActive(id);
            if (state != null)
                return state;
            foreach (QuestLog other in OtherLogs())
            {
                state = other.FindActive(id);
                if (state != null)
                    return state;
            }
            return null;
        }

        public bool IsAnyChainQuestActive(int id)
        {
            Quest quest = GetQuest(id);
            if (quest == null)
                return false;
            foreach (Quest q in Chain(quest.chainId))
            {
                if (IsActive(q.id))
                    return true;
            }
            return false;
        }

        // An unknown chain has no quest left to do.
        bool EveryInChain(short chain, Func<Quest, bool> test)
        {
            List<Quest> quests = Chain(chain);
            if (quests == null)
                return true;
            foreach (Quest q in quests)
            {
                if (!test(q))
                    return false;
            }
            return true;
        }

        public bool IsChainCompleted(short chain) { return EveryInChain(chain, q => IsCompleted(q.id)); }
        public bool IsChainCompleted(Quest quest) { return IsChainCompleted(quest.chainId); }

        public bool IsChainCompleted(int id)
        {
            Quest quest = GetQuest(id);
            return quest != null && IsChainCompleted(quest.chainId);
        }

        // Every part of the record's quest is done: a chained quest's whole chain, else the quest.
        public bool AllPartsCompleted(Quest record)
        {
            return record.IsChained ? IsChainCompleted(record.chainId) : IsCompleted(record.id);
        }

        public bool IsChainDoneOrMet(short chain)
        {
            return EveryInChain(chain, q => IsCompleted(q.id) || IsActiveAndMet(q.id));
        }

        public bool IsChainReady(short chain)
        {
            return EveryInChain(chain, q =>
            {
                QuestState state = FindActive(q.id);
                return IsCompleted(q.id) || (state != null && state.status == QuestState.kMet);
            });
        }

        public bool IsActiveAndMet(int id)
        {
            QuestState state = FindActive(id);
            return state != null && state.quest.IsComplete(state);
        }

        // Whether an active quest belongs to the chain.
        public bool HoldsChain(short chain)
        {
            return HasActiveInChain(chain);
        }

        // A quest under way from that offer group.
        public bool HoldsOfferGroup(int group)
        {
            foreach (QuestState state in active)
            {
                if (state.quest != null && state.quest.groupId == group)
                    return true;
            }
            return false;
        }

        public bool HasCounter(int key)
        {
            foreach (QuestState state in active)
            {
                if (state.counters.ContainsKey(key))
                    return true;
            }
            return false;
        }

        public bool PartyHasCounter(int key)
        {
            if (HasCounter(key))
                return true;
            foreach (QuestLog other in OtherLogs())
            {
                if (other.HasCounter(key))
                    return true;
            }
            return false;
        }

        public bool IsCounterFull(int key)
        {
            foreach (QuestState state in active)
            {
                QuestState.Conter counter;
                if (state.counters.TryGetValue(key, out counter) && counter != null && counter.IsFull)
                    return true;
            }
            return false;
        }

        static bool IsFreshKind(int kind)
        {
            return kind == 1 || kind == 6 || kind == 5 || kind == 7;
        }

        public static bool HasFreshQuest(int id, List<QuestState> states)
        {
            foreach (QuestState state in states)
            {
                if (state.questId == id && IsFreshKind(state.quest.kind) && state.status == QuestState.kAccepted)
                    return true;
            }
            return false;
        }

        public static bool HasFreshDeliveryQuest(int id, List<QuestState> states)
        {
            foreach (QuestState state in states)
            {
                if (state.questId == id && state.quest.kind == 5 && state.status == QuestState.kAccepted)
                    return true;
            }
            return false;
        }

        bool PartyHas(int id, Func<int, List<QuestState>, bool> test)
        {
            if (test(id, active))
                return true;
            if (!Online)
                return false;
            foreach (QuestLog other in OtherLogs())
            {
                if (test(id, other.active))
                    return true;
            }
            return false;
        }

        public bool PartyHasFreshQuest(int id) { return PartyHas(id, HasFreshQuest); }
        public bool PartyHasFreshDeliveryQuest(int id) { return PartyHas(id, HasFreshDeliveryQuest); }

        public bool CanRepeatCompleted(int id)
        {
            QuestCompleted record = FindCompleted(id);
            return record != null && record.quest != null && record.quest.IsRepeatAvailable(record.completedAt);
        }

        public bool CanAccept(int id)
        {
            Quest q = GetQuest(id);
            if (q == null)
            {
                Debug.Log(kLog + "no quest " + id + " to accept");
                return false;
            }
            if (FindActive(id) != null)
                return false;
            QuestCompleted done = FindCompleted(id);
            if (done != null && !q.IsRepeatAvailable(done.completedAt))
                return false;
            if (q.IsChained)
            {
                foreach (Quest p in Chain(q.chainId))
                {
                    if (p != q && p.order < q.order && !IsCompleted(p.id))
                        return false;
                }
            }
            return q.prerequisite.IsMet();
        }

        // Null when the quest is already active or unknown.
        public QuestState Accept(int id)
        {
            if (FindActive(id) != null)
                return null;
            Quest q = GetQuest(id);
            if (q == null)
            {
                Debug.LogError(kLog + "no quest " + id + " to accept");
                return null;
            }
            CharacterRecord record = Record;
            if (record.trackedChain == 0)
            {
                record.trackedChain = q.chainId;
                if (Online && GameFlags.Instance.shareQuestChain)
                    ShareTrackedChain();
            }
            var state = new QuestState();
            state.questId = id;
            state.quest = q;
            state.status = QuestState.kAccepted;
            q.Start(state.counters);
            // In the list before the immediate completion step, so that a chained quest needing no
            // report whose items are held is done at once and its chain goes on (else it would wait
            // at status 2 for a report it never gets), and so that the chain's advance sees it taken.
            active.Add(state);
            if (q.IsItemKind && q.IsComplete(state))
            {
                state.status = QuestState.kMet;
                CompleteAndAdvance(q);
            }
            return state;
        }

        public void Complete(int id)
        {
            QuestState s = FindActive(id);
            if (s == null)
                return;
            s.quest.OnComplete(s.counters);
            s.quest.reward.Grant(s.quest.rewardTier);
            active.Remove(s);
            QuestCompleted record = FindCompleted(id);
            if (record != null)
                record.completedAt = DateTime.Now;
            else
            {
                completed.Add(new QuestCompleted { questId = id, quest = s.quest, groupId = s.quest.groupId, completedAt = DateTime.Now });
                Debug.Log(kLog + "completed " + id);
            }
            CharacterRecord character = Record;
            if (character.trackedChain != s.quest.chainId)
                return;
            if (active.Count == 0)
                character.trackedChain = 0;
            else if (GameApp.Instance.playerData.questLog.IsChainCompleted(s.quest.chainId))
                character.trackedChain = active[0].quest.chainId;
            if (Online && GameFlags.Instance.shareQuestChain)
                ShareTrackedChain();
        }

        // Only a chained quest that needs no report.
        public void CompleteAndAdvance(Quest quest)
        {
            if (!quest.IsChained || quest.reporter != 0)
                return;
            Complete(quest.id);
            if (Online)
                Send(new QuestListBRequest((short)quest.id));
            AdvanceChain(quest);
        }

        // The quests whose chain advance is running: an accepted quest done at once advances in
        // turn, and two such siblings that may repeat at once would accept each other without end.
        readonly HashSet<int> m_Advancing = new HashSet<int>();

        public void AdvanceChain(Quest quest)
        {
            if (!quest.IsChained || !m_Advancing.Add(quest.id))
                return;
            try
            {
                // Accepting adds to the chain's states, not to the chain: a copy keeps the walk
                // safe should a definition be added meanwhile.
                foreach (Quest p in Chain(quest.chainId).ToArray())
                {
                    int step = p.order - quest.order;
                    if (p == quest || p.giver != 0 || (step != 0 && step != 1) || !CanAccept(p.id))
                        continue;
                    QuestState s = Accept(p.id);
                    if (s == null)
                        continue;
                    // A collect quest's spots lie in the level's explore groups: they weigh the new
                    // quest, offline here, online through the server.
                    bool collect = s.quest != null && s.quest.kind == kCollectChainKind;
                    if (Online)
                    {
                        Send(new QuestListRequest((short)s.questId));
                        if (collect)
                            GameApp.Instance.GetWorldState().SendQuestAreaMessage((short)s.questId);
                    }
                    else if (collect)
                        GameApp.Instance.GetWorldState().BindAreaObjects();
                }
            }
            finally
            {
                m_Advancing.Remove(quest.id);
            }
        }

        const int kCollectChainKind = 5;

        public void AdvanceChainById(int id)
        {
            Quest quest = GetQuest(id);
            if (quest != null)
                AdvanceChain(quest);
        }

        public void AdoptPartyQuests()
        {
            var taken = new List<short>();
            foreach (QuestLog other in OtherLogs())
            {
                foreach (QuestState state in other.active.ToArray())
                {
                    if (!IsActive(state.questId) && CanAccept(state.questId) && Accept(state.questId) != null)
                        taken.Add((short)state.questId);
                }
            }
            if (taken.Count == 0)
                return;
            if (Online)
                Send(new QuestListRequest(taken));
            LevelContext context = GameApp.Instance.levelContext;
            if (context != null)
                context.RefreshNpcQuestMarkers();
        }

        public void ResetChain(short chain)
        {
            List<Quest> quests = Chain(chain);
            if (quests == null)
                return;
            foreach (Quest q in quests)
            {
                QuestState state = FindActive(q.id);
                if (state != null)
                    RemoveActive(state);
                else
                {
                    QuestCompleted record = FindCompleted(q.id);
                    if (record != null)
                        RemoveCompleted(record);
                }
            }
        }

        public void RemoveActive(QuestState state)
        {
            state.ReleaseCounters();
            active.Remove(state);
        }

        public void RemoveCompleted(QuestCompleted record)
        {
            completed.Remove(record);
        }

        public void Clear()
        {
            active.Clear();
            completed.Clear();
        }

        // Network data names quests this game may not know: those add nothing.
        public QuestState RestoreActive(int id, int status)
        {
            if (AddActive(id, status, "restore") != null)
                Debug.Log(kLog + "restored " + id + " with status " + status);
            return null;
        }

        // Another player's quest as the server reports it: a new active entry with the progress as
        // its status; none when the log holds one already or does not know the quest.
        public QuestState SetRemoteQuest(int id, int progress)
        {
            return AddActive(id, progress, "share");
        }

        QuestState AddActive(int id, int status, string what)
        {
            if (FindActive(id) != null)
                return null;
            Quest quest = GetQuest(id);
            if (quest == null)
            {
                Debug.LogError(kLog + "no quest " + id + " to " + what + ", left out");
                return null;
            }
            var state = new QuestState { questId = id, quest = quest, status = status };
            quest.Restart(state.counters);
            active.Add(state);
            return state;
        }

        // The states a party member's quest reply replaces. Not released: an item quest's release
        // takes its items out of the bag, and the bag is the local player's, not the member's.
        public void ClearActive()
        {
            active.Clear();
        }

        // Another player's completed quest: as a completed record is restored.
        public QuestCompleted AddCompleted(int id)
        {
            return RestoreCompleted(id);
        }

        // The record, its group id and date left to the caller; null when it exists or is unknown.
        public QuestCompleted RestoreCompleted(int id)
        {
            if (FindCompleted(id) != null)
                return null;
            Quest quest = GetQuest(id);
            if (quest == null)
            {
                Debug.LogError(kLog + "no quest " + id + " to restore as done, left out");
                return null;
            }
            var record = new QuestCompleted { questId = id, quest = quest };
            completed.Add(record);
            QuestState state = FindActive(id);
            if (state != null)
                active.Remove(state);
            return record;
        }

        // The events walk a copy of the states from the last: completing and advancing change them.
        public virtual void OnCountEvent(int key)
        {
            foreach (QuestState state in Latest())
            {
                QuestState.Conter counter;
                if (state.quest.kind != 1 || !state.counters.TryGetValue(key, out counter) || counter == null || counter.IsFull)
                    continue;
                counter.current = Math.Max(0, Math.Min(counter.current + 1, counter.required));
                Progress(state, counter, false);
                Track(state);
                ShowProgress(counter);
            }
        }

        public virtual void OnItemsChanged(short itemKind)
        {
            ItemBag bag = GameApp.Instance.playerData.itemBag;
            foreach (QuestState state in Latest())
            {
                QuestState.Conter counter;
                if (!state.quest.IsItemKind || !state.counters.TryGetValue(itemKind, out counter) || counter == null || counter.IsFull)
                    continue;
                counter.current = Math.Max(0, Math.Min(bag.CountItems(itemKind), counter.required));
                Progress(state, counter, true);
                Track(state);
                ShowProgress(counter);
            }
        }

        public virtual void OnTargetReached(int key)
        {
            foreach (QuestState state in Latest())
            {
                QuestState.Conter counter;
                int kind = state.quest.kind;
                if ((kind != 2 && kind != 3) || !state.counters.TryGetValue(key, out counter) || counter == null || counter.IsFull)
                    continue;
                counter.current = counter.required;
                Progress(state, counter, true);
                Track(state);
            }
        }

        // A milestone's one-off condition, as the server judges it (142).
        public virtual void OnReport(short questId)
        {
            int met = 0;
            foreach (QuestState state in Latest())
            {
                if (state.quest.kind != 6 || state.questId != questId)
                    continue;
                foreach (QuestState.Conter counter in new List<QuestState.Conter>(state.counters.Values))
                {
                    if (counter.kind != QuestState.Conter.kReportKind || counter.IsFull)
                        continue;
                    counter.current = counter.required;
                    ++met;
                    Progress(state, counter, false);
                    Track(state);
                }
            }
            FlowLog.Write(kLog + "report of " + questId + ": " + (met == 0 ? "no condition of it open" : met + " condition met")
                          + (met > 0 && IsCompleted(questId) ? ", the quest completed" : ""));
        }

        List<QuestState> Latest()
        {
            var states = new List<QuestState>(active);
            states.Reverse();
            return states;
        }

        void ShowProgress(QuestState.Conter counter)
        {
            UserStateHUD.Instance.ShowQuestProgress(LocalizationManager.Instance.GetText(counter.name), counter.current, counter.required);
            FlowLog.Write(kLog + "counter " + counter.key + " " + counter.current + "/" + counter.required);
        }

        // A chest's marker shows any progress of its quest: it follows each count, the last one
        // after the quest it ends has been completed.
        static void RefreshChestMarkers()
        {
            LevelContext context = GameApp.Instance.levelContext;
            if (context != null)
                context.RefreshChestMarkers();
        }

        void Progress(QuestState state, QuestState.Conter counter, bool refreshMarkers)
        {
            if (!counter.IsFull || !state.quest.IsComplete(state))
            {
                RefreshChestMarkers();
                return;
            }
            state.status = QuestState.kMet;
            if (Online)
                Send(new QuestProgressRequest((short)state.questId, (byte)state.status));
            LevelContext context = GameApp.Instance.levelContext;
            if (refreshMarkers && context != null && context.levelKind == 0)
                context.RefreshNpcQuestMarkers();
            CompleteAndAdvance(state.quest);
            RefreshChestMarkers();
            FlashQuestHudDefault();
        }

        // A state its completion step just completed tracks nothing: its chain may be done.
        void Track(QuestState state)
        {
            CharacterRecord record = Record;
            if (record.trackedChain == state.quest.chainId || !active.Contains(state))
                return;
            record.trackedChain = state.quest.chainId;
            FlashQuestHudDefault();
            if (Online && GameFlags.Instance.shareQuestChain)
                ShareTrackedChain();
        }

        void ShareTrackedChain()
        {
            GameFlags.Instance.sharedChain = Record.trackedChain;
            SendTrackedChain();
        }

        public void SendTrackedChain()
        {
            Send(new Message160(GameFlags.Instance.sharedChain));
        }

        public short PublishTrackedChain()
        {
            GameFlags.Instance.sharedChain = Record.trackedChain;
            return GameFlags.Instance.sharedChain;
        }

        public void FlashQuestHud(float seconds)
        {
            UserStateHUD.Instance.SetQuestTimer(seconds);
            UserStateHUD.Instance.MarkQuestChanged();
        }

        public void FlashQuestHudDefault()
        {
            FlashQuestHud(kDefaultFlashSeconds);
        }

        // The next distinct active chain after the given one, wrapping; the given one with at most one.
        public short NextActiveChain(short chain)
        {
            var chains = new List<short>();
            foreach (QuestState state in active)
            {
                if (!chains.Contains(state.quest.chainId))
                    chains.Add(state.quest.chainId);
            }
            if (chains.Count <= 1)
                return chain;
            int at = chains.IndexOf(chain);
            if (at < 0)
                at = 0;
            return chains[(at + 1) % chains.Count];
        }

        public bool CycleTrackedChain()
        {
            if (active.Count <= 1)
                return false;
            CharacterRecord record = Record;
            short before = record.trackedChain;
            record.trackedChain = NextActiveChain(before);
            return record.trackedChain != before;
        }

        public bool CycleSharedChain()
        {
            if (!GameFlags.Instance.shareQuestChain || !CycleTrackedChain())
                return false;
            ShareTrackedChain();
            return true;
        }

        public bool TakeChainReadyNotice()
        {
            foreach (QuestState state in active)
            {
                if (!state.noticeShown && IsChainReady(state.quest.chainId))
                {
                    state.noticeShown = true;
                    return true;
                }
            }
            return false;
        }

        public bool CanOfferChainStart(Quest quest)
        {
            if (!quest.IsChained)
                return true;
            return quest.order == 0 && EveryInChain(quest.chainId, q => !IsActive(q.id) && !IsCompleted(q.id));
        }

        public bool IsChainCoveredBy(List<int> ids)
        {
            if (ids == null || ids.Count == 0)
                return true;
            Quest q = GetQuest(ids[0]);
            if (q == null || !q.IsChained)
                return true;
            return EveryInChain(q.chainId, p => ids.Contains(p.id) || IsCompleted(p.id));
        }

        static string Text(string key)
        {
            return LocalizationManager.Instance.GetText(key);
        }

        static Quest FirstOf(short chain)
        {
            List<Quest> quests = Chain(chain);
            return quests == null || quests.Count == 0 ? null : quests[0];
        }

        public string GetChainTitle(short chain)
        {
            Quest first = FirstOf(chain);
            return Text(first == null ? kUnknownChainTitle : first.titleKey);
        }

        public string GetChainRewardText(short chain)
        {
            Quest first = FirstOf(chain);
            return first == null ? kNoReward : kRewardPrefix + first.rewardTier;
        }

        public string GetChainDescription(short chain)
        {
            var text = new System.Text.StringBuilder(kDescriptionHeading);
            List<Quest> quests = Chain(chain);
            if (quests != null)
            {
                foreach (Quest q in quests)
                {
                    if (!string.IsNullOrEmpty(q.descriptionKey))
                        text.Append(Text(q.descriptionKey)).Append(kSeparator);
                }
            }
            if (text.Length >= kDescriptionHeading.Length + kSeparator.Length && text.ToString().EndsWith(kSeparator, StringComparison.Ordinal))
                text.Length -= kSeparator.Length;
            return text.Append(kDescriptionEnding).ToString();
        }

        public string GetChainProgress(short chain)
        {
            var text = new System.Text.StringBuilder();
            List<Quest> quests = Chain(chain);
            if (quests == null)
                return "";
            foreach (Quest q in quests)
            {
                QuestState state = FindActive(q.id);
                if (state != null)
                    text.Append(state.GetProgressText()).Append(state.status == QuestState.kMet ? kMetMarker : kOpenMarker).Append(kSeparator);
                else if (IsCompleted(q.id))
                    text.Append(q.GetSummaryText()).Append(kMetMarker).Append(kSeparator);
            }
            return text.ToString();
        }

        public string GetStateChainText(QuestState state)
        {
            return GetChainDescription(state.quest.chainId) + kSeparator + GetChainProgress(state.quest.chainId);
        }

        public string GetQuestChainDescription(Quest quest)
        {
            return GetChainDescription(quest.chainId);
        }

        // At the chain's first active quest: what is met, or what is left.
        public string GetChainObjectiveText(short chain)
        {
            List<Quest> quests = chain == 0 ? null : Chain(chain);
            if (quests == null)
                return "";
            foreach (Quest q in quests)
            {
                QuestState state = FindActive(q.id);
                if (state != null)
                    return kObjectivePrefix + (q.IsComplete(state) ? state.GetMetText() : state.GetObjectiveText());
            }
            return "";
        }

        // The summary of the log: how many active quests are met, ready to report. Each query
        // also refreshes `current`, from the player's tracked chain offline and from the party's
        // shared chain online.
        public int GetSummaryOffline()
        {
            return Summary(Record.trackedChain);
        }

        public int GetSummaryOnline()
        {
            return Summary(GameFlags.Instance.sharedChain);
        }

        int Summary(short chain)
        {
            current = null;
            List<Quest> quests = chain == 0 ? null : Chain(chain);
            if (quests != null)
                foreach (Quest q in quests)
                {
                    current = FindActive(q.id);
                    if (current != null)
                        break;
                }
            int met = 0;
            foreach (QuestState state in active)
                if (state.quest != null && state.quest.IsComplete(state))
                    ++met;
            return met;
        }

        public string GetTrackedObjectiveText()
        {
            return GetChainObjectiveText(Record.trackedChain);
        }

        public string GetSharedObjectiveText()
        {
            short shared = GameFlags.Instance.sharedChain;
            if (shared == 0)
                return "";
            return HasActiveInChain(shared) ? GetChainObjectiveText(shared) : Text(kNoQuestUnderWay);
        }

        // Reporter name to the places the map marks: the turn-ins of the met quests of the chain up
        // to its first unmet one, whose own targets are the answer instead.
        public Dictionary<string, PointList> GetChainTargets(short chain)
        {
            return ChainTargets(chain, FindActive, false);
        }

        public Dictionary<string, PointList> GetPartyChainTargets(short chain)
        {
            return ChainTargets(chain, FindActiveInParty, true);
        }

        Dictionary<string, PointList> ChainTargets(short chain, Func<int, QuestState> find, bool skipCompleted)
        {
            var targets = new Dictionary<string, PointList>();
            List<Quest> quests = chain == 0 ? null : Chain(chain);
            if (quests == null)
                return targets;
            foreach (Quest q in quests)
            {
                if (skipCompleted && IsCompleted(q.id))
                    continue;
                QuestState state = find(q.id);
                if (state == null)
                    continue;
                if (!q.IsComplete(state))
                    return q.GetMarkerPoints(state);
                PointList turnIn = q.GetTurnInPoints();
                if (turnIn != null)
                    targets[q.reporterName ?? ""] = turnIn;
            }
            return targets;
        }

        public Dictionary<string, PointList> GetChainObjectiveTargets(short chain)
        {
            List<Quest> quests = chain == 0 ? null : Chain(chain);
            if (quests == null)
                return null;
            foreach (Quest q in quests)
            {
                QuestState state = FindActive(q.id);
                if (state != null && !q.IsComplete(state))
                    return q.GetMarkerPoints(state);
            }
            return null;
        }

        public Dictionary<string, PointList> GetTrackedTargets() { return GetChainTargets(Record.trackedChain); }
        public Dictionary<string, PointList> GetSharedChainTargets() { return GetChainTargets(GameFlags.Instance.sharedChain); }

        public Dictionary<string, PointList> GetSharedTargets()
        {
            short shared = GameFlags.Instance.sharedChain;
            return shared == 0 ? null : GetPartyChainTargets(shared);
        }

        public int GetChainValue(short chain)
        {
            List<Quest> quests = Chain(chain);
            return quests == null || quests.Count == 0 ? 0 : quests[0].chainValue;
        }

        public int GetTrackedChainValue() { return GetChainValue(Record.trackedChain); }
        public int GetSharedChainValue() { return GetChainValue(GameFlags.Instance.sharedChain); }

        public Dictionary<short, List<QuestState>> GroupActiveByChain()
        {
            var table = new Dictionary<short, List<QuestState>>();
            foreach (QuestState state in active)
            {
                List<QuestState> list;
                if (!table.TryGetValue(state.quest.chainId, out list))
                    table[state.quest.chainId] = list = new List<QuestState>();
                list.Add(state);
            }
            return table;
        }

        public Dictionary<short, List<QuestCompleted>> GroupCompletedChains()
        {
            var table = new Dictionary<short, List<QuestCompleted>>();
            foreach (QuestCompleted record in completed)
            {
                if (record.quest == null || !IsChainCompleted(record.quest.chainId))
                    continue;
                List<QuestCompleted> list;
                if (!table.TryGetValue(record.quest.chainId, out list))
                    table[record.quest.chainId] = list = new List<QuestCompleted>();
                list.Add(record);
            }
            return table;
        }
    }
}
