using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The dialog's offer tab over a fixture character who gives quest 81 (and takes it back) and
    // gives quest 82: the lists, accepting with its message and save, and the hand-in that pays once
    // however often it is confirmed, saved at once.
    public static class NpcQuestPanelTests
    {
        const short kNpc = 7;
        const int kKill = 81;
        const int kOther = 82;
        const int kTarget = 4;

        sealed class Stage
        {
            public NpcDialogScreen screen;
            public NpcQuestPanel panel;
            public RewardSummaryPopup popup;
            public GameObject accept, talk, complete;
            public readonly List<GameObject> made = new List<GameObject>();

            public GameObject Make(string name, GameObject parent = null)
            {
                var go = new GameObject(name);
                if (parent != null)
                    go.transform.parent = parent.transform;
                else
                    made.Add(go);
                return go;
            }

            public void Destroy()
            {
                NpcDialogScreen.Instance = null;
                foreach (GameObject go in made)
                    if (go != null)
                        Object.DestroyImmediate(go);
            }
        }

        static Quest MakeQuest(int id, short giver, short reporter)
        {
            var quest = new Quest(id) { kind = 1, giver = giver, reporter = reporter, titleKey = "quest." + id + ".title" };
            quest.objectives.Add(new QuestState.Conter("", kTarget, 0, 0, 2));
            quest.reward.experience = 30;
            quest.reward.money = 20;
            quest.reward.profileAmount = 10;
            return quest;
        }

        static GameApp Setup(string test)
        {
            SaveFixture.LoadTables(GameConfig.NpcTable, AchievementManager.kTable);
            GameConfig.Instance.npcs.Clear();
            GameConfig.Instance.LoadNpcs();
            AchievementManager.Instance.LoadTable();
            SaveFixture.UseFolder("NpcQuestPanelTests." + test);
            SaveFixture.NewProfile();
            GameApp app = GameApp.Instance;
            PlayerData data = SaveFixture.NewCharacter("Aria");
            data.npcStates.Reload();
            app.profile.AddSaveName("Aria");
            app.profile.saveName = "Aria";
            QuestManager.Instance.Clear();
            QuestManager.Instance.Add(MakeQuest(kKill, kNpc, kNpc));
            QuestManager.Instance.Add(MakeQuest(kOther, kNpc, 0));
            return app;
        }

        // The speaker's references are its indicator's topics; the first is listed twice.
        static Stage Open(params QuestTopic[] topics)
        {
            var s = new Stage();
            GameObject npc = s.Make("QuestNpc");
            npc.SetActive(false);
            npc.AddComponent<TriggerZone>().npcId = kNpc;
            NpcQuestIndicator indicator = npc.AddComponent<NpcQuestIndicator>();
            indicator.questTopics.AddRange(topics);

            GameObject dialog = s.Make("Dialog");
            dialog.SetActive(false);
            s.screen = dialog.AddComponent<NpcDialogScreen>();
            s.screen.Speaker = npc.GetComponent<TriggerZone>();
            GameObject block = s.Make("Block");
            block.SetActive(false);
            s.Make("Body", block).AddComponent<UiLabel>();
            s.screen.TextBlockTemplate = s.screen.GoalBlockTemplate = s.screen.RewardBlockTemplate = s.screen.ItemTemplate = block;

            GameObject popup = s.Make("Popup");
            popup.SetActive(false);
            s.popup = popup.AddComponent<RewardSummaryPopup>();
            s.popup.FirstLabel = s.Make("First", popup).AddComponent<UiLabel>();
            s.popup.SecondLabel = s.Make("Second", popup).AddComponent<UiLabel>();
            s.popup.ThirdLabel = s.Make("Third", popup).AddComponent<UiLabel>();
            s.popup.ItemHolder = s.Make("Items", popup);
            s.screen.Popup = s.popup;

            GameObject offer = s.Make("Offer");
            offer.SetActive(false);
            s.panel = offer.AddComponent<NpcQuestPanel>();
            GameObject item = s.Make("ItemTemplate");
            item.SetActive(false);
            item.AddComponent<NpcQuestListItem>();
            s.panel.itemPrefab = item;
            s.panel.listRoot = s.Make("List", offer);
            s.panel.detailRoot = s.Make("Details", offer);
            s.panel.acceptButton = s.accept = s.Make("Accept", offer);
            s.panel.talkButton = s.talk = s.Make("Talk", offer);
            s.panel.completeButton = s.complete = s.Make("Complete", offer);
            s.screen.OfferPanel = offer;
            NpcDialogScreen.Instance = s.screen;
            NpcDialogScreen.PendingSpeakerKey = kNpc;
            offer.SetActive(true);
            return s;
        }

        static string Buttons(Stage s)
        {
            return (s.accept.activeSelf ? "A" : "") + (s.talk.activeSelf ? "T" : "") + (s.complete.activeSelf ? "C" : "");
        }

        static string Entries(Stage s)
        {
            var parts = new List<string>();
            foreach (int id in s.panel.EntryIds)
            {
                NpcQuestListItem entry = s.panel.Entry(id);
                parts.Add(entry.gameObject.name + ":" + id + "/" + entry.GetState() + "x" + entry.GetQuestKeys().Count);
            }
            return string.Join(" ", parts.ToArray());
        }

        // A chain of two quests the fixture character takes back, the second given by nextGiver
        // (0: accepted by the chain itself); the first accepted and its kills made.
        static QuestLog AcceptedChain(GameApp app, int first, int next, short nextGiver, short chain)
        {
            Quest a = MakeQuest(first, kNpc, kNpc), b = MakeQuest(next, nextGiver, kNpc);
            a.chainId = b.chainId = chain;
            a.chained = b.chained = 1;
            b.order = 1;
            QuestManager.Instance.Add(a);
            QuestManager.Instance.Add(b);
            QuestLog log = app.playerData.questLog;
            log.Accept(first);
            log.OnCountEvent(kTarget);
            log.OnCountEvent(kTarget);
            return log;
        }

        static QuestTopic Topic(int id, int relation)
        {
            return new QuestTopic { questId = id, relation = relation };
        }

        public static void ListsMergeAndAcceptSendsAndSaves()
        {
            GameApp app = Setup("Accept");
            NetworkConnection before = app.netClient;
            int mode = app.netSession.connectionMode;
            var link = new RecordingConnection { online = true };
            Stage s = null;
            List<string> logged = LogLines.While(() => s = Open(Topic(kKill, 3), Topic(kKill, 1), Topic(kOther, 1), Topic(999, 1)));
            try
            {
                Assert.Equal(1, LogLines.Count(logged, "quest key 999 of the character is unknown"), "an unknown key: skipped, one error for the three groups");
                Assert.Equal("0:81/0x1 1:82/0x1", Entries(s), "two acceptable entries named from 0, a repeated reference merged once, no separator");
                Assert.Equal(kKill + " A", s.panel.selectedId + " " + Buttons(s), "the first selected, Accept shown");

                app.netClient = link;
                app.netSession.connectionMode = 1;
                s.panel.Accept(null);
                Assert.Equal(1, link.sent.Count, "one 152 for the one key");
                Assert.Equal("152", link.sent[0].opcode.ToString(), "the accept message");
                Assert.True(app.playerData.questLog.IsActive(kKill), "accepted");
                Assert.Equal("2:82/0x1 1001:81/1x1", Entries(s), "rebuilt: 82 acceptable, 81 after the in-progress separator 1000");
                Assert.Equal(kOther + " A", s.panel.selectedId + " " + Buttons(s), "82 still to take: selected");
                s.panel.SelectQuest(kKill, false);
                Assert.Equal("T", Buttons(s), "in progress: Talk only");

                SaveFixture.NewProfile().loaded = false;
                SaveFixture.NewCharacter("Nobody");
                Assert.True(app.LoadAll() && app.playerData.questLog.IsActive(kKill), "the accept was saved at once");
            }
            finally
            {
                app.netClient = before;
                app.netSession.connectionMode = mode;
                if (s != null)
                    s.Destroy();
            }
        }

        public static void HandInShowsTheRewardAndPaysOnce()
        {
            GameApp app = Setup("HandIn");
            QuestLog log = app.playerData.questLog;
            log.Accept(kKill);
            log.OnCountEvent(kTarget);
            log.OnCountEvent(kTarget);
            Stage s = Open(Topic(kKill, 3), Topic(kOther, 1));
            try
            {
                Assert.Equal("0:81/2x1 501:82/0x1", Entries(s), "completable first, the acceptable group after separator 500");
                Assert.Equal(kKill + " C", s.panel.selectedId + " " + Buttons(s), "Complete shown");
                int exp = app.playerData.record.GetExperience(), gold = app.playerData.GetGold();
                List<string> told = AchievementRecorder.Run(() =>
                {
                    s.panel.Complete(null);
                    Assert.True(s.popup.gameObject.activeSelf, "the reward popup shows");
                    Assert.Equal("20 30 10", s.popup.FirstLabel.text + " " + s.popup.SecondLabel.text + " " + s.popup.ThirdLabel.text,
                                 "money, experience, profile amount in field order");
                    Assert.Equal(exp + " " + gold, app.playerData.record.GetExperience() + " " + app.playerData.GetGold(), "nothing paid before the confirm");
                    s.popup.OnTap(null);
                    s.panel.CompleteQuest();
                }, 36, 39);
                Assert.Equal((exp + 30) + " " + (gold + 20), app.playerData.record.GetExperience() + " " + app.playerData.GetGold(), "paid once for two confirms");
                Assert.Equal("36 3 1 0|39 0 0 0|39 3 1 0", string.Join("|", told.ToArray()),
                             "a whole quest of type 0: 36 by one, then 39 begun and by one, once for two confirms");
                Assert.True(log.IsCompleted(kKill) && !log.IsActive(kKill) && !s.popup.gameObject.activeSelf, "completed, the popup closed");

                SaveFixture.NewProfile().loaded = false;
                SaveFixture.NewCharacter("Nobody");
                Assert.True(app.LoadAll() && app.playerData.questLog.IsCompleted(kKill) && !app.playerData.questLog.IsActive(kKill),
                            "the completion was saved at once");
                Assert.Equal(gold + 20, app.playerData.GetGold(), "and the pay with it");
            }
            finally
            {
                s.Destroy();
            }
        }

        // A chained quest handed in at its character accepts its chain's next quest; before, only
        // a quest done by itself advanced its chain, and a handed-in chain stopped at its first.
        public static void AHandInAdvancesItsChain()
        {
            GameApp app = Setup("Chain");
            QuestLog log = AcceptedChain(app, 91, 92, 0, 9);
            QuestManager.Instance.Get(92).typeValue = 1;
            Stage s = Open(Topic(91, 3), Topic(92, 2));
            try
            {
                List<string> told = AchievementRecorder.Run(() =>
                {
                    s.panel.Complete(null);
                    s.panel.CompleteQuest();
                }, 36, 39);
                Assert.True(log.IsCompleted(91) && log.IsActive(92), "the first handed in, the next under way");
                Assert.Equal(0, told.Count, "a part of the chain: no achievement yet");

                log.OnCountEvent(kTarget);
                log.OnCountEvent(kTarget);
                s.panel.gameObject.SetActive(true);
                s.panel.ClearEntries();
                s.panel.BuildLists();
                s.panel.SelectQuest(92, true);
                told = AchievementRecorder.Run(() =>
                {
                    s.panel.Complete(null);
                    s.panel.CompleteQuest();
                }, 36, 39);
                Assert.Equal("39 0 0 0|39 3 1 0", string.Join("|", told.ToArray()), "the chain's last part, of type 1: 39 only");
            }
            finally
            {
                s.Destroy();
            }
        }

        // The panel listens to the screen manager from its start: a reload of the screen data (the
        // journal's Close) takes online the party's quests it may, saves and goes back to the
        // field; its leave stops listening, and the manager then takes an armed return.
        public static void TheScreenDataReloadTakesThePartysQuestsUntilItsLeave()
        {
            GameApp app = Setup("ScreenData");
            RecordingConnection link = RecordingConnection.Install(true);
            WorldState world = app.GetWorldState();
            var member = new RemotePlayer { playerId = 21, data = new PlayerData() };
            member.data.questLog.SetRemoteQuest(kOther, 1);
            world.players.Add(member);
            var flow = new GameObject("Flow").AddComponent<RecordingController>();
            // Its requests are read, not stepped.
            flow.enabled = false;
            SceneChangeRequest kept = app.MainController;
            app.MainController = flow;
            Stage s = Open(Topic(kKill, 1), Topic(kOther, 1));
            GameScreenManager screens = GameScreenManager.Instance;
            try
            {
                EngineHost.RunFrame(0.02f);
                screens.LoadScreenDataDefault();
                Assert.True(app.playerData.questLog.IsActive(kOther) && !app.playerData.questLog.IsActive(kKill), "the member's quest taken, no other");
                Assert.Equal("152", string.Join(" ", link.sent.ConvertAll(m => m.opcode.ToString()).ToArray()), "the server told of it");
                Assert.True(flow.nextState == 6 && flow.skipEnter, "back to the field without its entry step");

                SaveFixture.NewProfile().loaded = false;
                SaveFixture.NewCharacter("Nobody");
                Assert.True(app.LoadAll() && app.playerData.questLog.IsActive(kOther), "and saved");

                s.panel.ClearEntries();
                s.panel.BuildLists();
                s.panel.SelectQuest(kKill, true);
                s.panel.Accept(null);
                Assert.True(!s.panel.gameObject.activeSelf, "the last quest taken: the panel left");
                flow.nextState = -1;
                link.sent.Clear();
                screens.ArmReturn();
                screens.LoadScreenDataDefault();
                Assert.True(link.sent.Count == 0 && flow.nextState == screens.ReturnScene && !screens.ReturnPending,
                            "no listener after the leave; the armed return taken");
            }
            finally
            {
                screens.ReturnPending = false;
                world.players.Remove(member);
                app.MainController = kept;
                RecordingConnection.Uninstall();
                Object.DestroyImmediate(flow.gameObject);
                s.Destroy();
            }
        }

        // Quest 53's hand-in asks once more in a Yes/No box (id 50) and waits: the list is rebuilt,
        // and the chain's next part offered, only after the answer, whichever button it is.
        public static void Quest53AsksOnceMoreAndEitherAnswerGoesOn()
        {
            var root = (GameObject)Object.Instantiate(Resources.Load(GameLiterals.ResourcePaths.UiRoot));
            MessageBox previous = MessageBox.Instance;
            try
            {
                MessageBox box = MessageBoxBuilder.Build(root);
                foreach (int answer in new[] { 0, 1 })
                {
                    GameApp app = Setup("Quest53." + answer);
                    QuestLog log = AcceptedChain(app, 53, 94, kNpc, 5);
                    Stage s = Open(Topic(53, 3), Topic(94, 3));
                    string what = "answer " + answer + ": ";
                    try
                    {
                        s.panel.Complete(null);
                        s.panel.CompleteQuest();
                        Assert.True(box.Exists() && box.GetMessageId() == MessageId.Message50 && box.Current.transform.Find("No") != null,
                                    what + "box 50 asks, with a Yes and a No");
                        Assert.True(log.IsCompleted(53) && s.panel.EntryIds.Count == 1, what + "handed in; the list waits for the answer");
                        s.panel.OnMessageBoxButton(box.Current, answer);
                        Assert.True(!box.Exists(), what + "the box closed");
                        Assert.Equal("94 A", s.panel.selectedId + " " + Buttons(s), what + "the chain's next part offered");
                    }
                    finally
                    {
                        box.Hide();
                        s.Destroy();
                    }
                }
            }
            finally
            {
                Object.DestroyImmediate(root);
                MessageBox.Instance = previous;
            }
        }
    }
}
