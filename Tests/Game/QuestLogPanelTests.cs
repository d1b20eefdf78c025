using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The dialog's quest log tab over accepted fixture quests: abandoning after the box's
    // confirmation, the next current quest, the buttons, the save, the answers it ignores, and each
    // tab's own selection.
    public static class QuestLogPanelTests
    {
        sealed class Stage
        {
            public QuestLogPanel panel;
            public readonly List<GameObject> made = new List<GameObject>();

            public GameObject Make(string name)
            {
                var go = new GameObject(name);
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

        // Counts the releases of its counters: a quest dropped gives its items back once.
        sealed class CountingQuest : Quest
        {
            public int releases;

            public CountingQuest(int id) : base(id)
            {
            }

            public override void Release(Dictionary<int, QuestState.Conter> counters)
            {
                ++releases;
            }
        }

        static GameApp Setup(string test, params int[] accepted)
        {
            SaveFixture.LoadTables(GameConfig.NpcTable, AchievementManager.kTable);
            GameConfig.Instance.npcs.Clear();
            GameConfig.Instance.LoadNpcs();
            AchievementManager.Instance.LoadTable();
            SaveFixture.UseFolder("QuestLogPanelTests." + test);
            SaveFixture.NewProfile();
            GameApp app = GameApp.Instance;
            SaveFixture.NewCharacter("Aria").npcStates.Reload();
            app.profile.AddSaveName("Aria");
            app.profile.saveName = "Aria";
            QuestManager.Instance.Clear();
            foreach (int id in accepted)
            {
                // A chain each, as the content's quests have: the record keeps the current quest's.
                var quest = new CountingQuest(id) { kind = 1, titleKey = "quest." + id + ".title", chainId = (short)id };
                quest.objectives.Add(new QuestState.Conter("", 4, 0, 0, 2));
                QuestManager.Instance.Add(quest);
                app.playerData.questLog.Accept(id);
            }
            return app;
        }

        static Stage Open()
        {
            var s = new Stage();
            GameObject dialog = s.Make("Dialog");
            dialog.SetActive(false);
            NpcDialogScreen.Instance = dialog.AddComponent<NpcDialogScreen>();
            GameObject tab = s.Make("QuestLog");
            tab.SetActive(false);
            s.panel = tab.AddComponent<QuestLogPanel>();
            GameObject row = s.Make("RowTemplate");
            row.SetActive(false);
            row.AddComponent<QuestRow>();
            s.panel.RowTemplate = row;
            s.panel.AcceptedGrid = s.Make("Accepted");
            s.panel.OfferedGrid = s.Make("Offered");
            s.panel.AbandonButton = s.Make("Abandon");
            s.panel.CloseButton = s.Make("Close");
            tab.SetActive(true);
            return s;
        }

        static void Answer(QuestLogPanel panel, MessageId id, int value)
        {
            var box = new GameObject("Box").AddComponent<MessageBoxPanel>();
            box.MessageId = id;
            try
            {
                panel.OnMessageBoxButton(box, value);
            }
            finally
            {
                Object.DestroyImmediate(box.gameObject);
            }
        }

        static string Buttons(Stage s)
        {
            return (s.panel.AbandonButton.activeSelf ? "Abandon" : "") + (s.panel.CloseButton.activeSelf ? "Close" : "");
        }

        public static void AbandoningOneOfThreeMakesTheFirstCurrentAndIsSaved()
        {
            GameApp app = Setup("OneOfThree", 81, 82, 83);
            Stage s = Open();
            try
            {
                Assert.Equal(3, s.panel.Rows[0].Count, "a row per accepted quest");
                s.panel.ShowQuestDetail(82);
                Assert.Equal("82 Abandon", QuestLogPanel.CurrentQuest + " " + Buttons(s), "a selected row: Abandon");
                QuestRow first = s.panel.Rows[0][0];
                s.panel.ShowAcceptedTab();
                Assert.True(s.panel.Rows[0][0] == first && s.panel.Rows[0].Count == 3, "the tab already shown: nothing rebuilt");

                Answer(s.panel, MessageId.LeaveArea, 0);
                Answer(s.panel, MessageId.AbandonQuest, 1);
                Assert.True(app.playerData.questLog.IsActive(82), "another box's answer and the second button abandon nothing");
                Answer(s.panel, MessageId.AbandonQuest, 0);
                Assert.True(!app.playerData.questLog.IsActive(82) && s.panel.Rows[0].Count == 2, "the quest and its row gone");
                Assert.Equal("81 Abandon", QuestLogPanel.CurrentQuest + " " + Buttons(s), "the first remaining quest current");

                SaveFixture.NewProfile().loaded = false;
                SaveFixture.NewCharacter("Nobody");
                Assert.True(app.LoadAll() && !app.playerData.questLog.IsActive(82) && app.playerData.questLog.IsActive(81), "the abandon was saved at once");
                Assert.Equal(81, QuestLogPanel.CurrentQuest, "and the next current quest with it");
            }
            finally
            {
                s.Destroy();
            }
        }

        // Each tab shows its own selection: the offered tab never shows (nor takes over) the accepted
        // tab's quest, and the abandon releases the quest's counters once.
        public static void TheTabsKeepTheirSelectionsAndAnAbandonReleasesOnce()
        {
            Setup("Tabs", 81, 82);
            Stage s = Open();
            try
            {
                s.panel.ShowQuestDetail(82);
                s.panel.ShowOfferedTab();
                Assert.Equal("1 0 82 Close", s.panel.CurrentTab + " " + s.panel.SelectedOffered + " " + QuestLogPanel.CurrentQuest + " " + Buttons(s),
                             "the offered tab: nothing selected there, the accepted quest kept");
                s.panel.ShowQuestDetail(90);
                s.panel.ShowAcceptedTab();
                Assert.Equal("0 90 82 Abandon", s.panel.CurrentTab + " " + s.panel.SelectedOffered + " " + QuestLogPanel.CurrentQuest + " " + Buttons(s),
                             "back on the accepted tab: its quest again, the offered one kept for its tab");
                var quest = (CountingQuest)QuestManager.Instance.Get(82);
                Answer(s.panel, MessageId.AbandonQuest, 0);
                Assert.Equal(1, quest.releases, "the abandoned quest released once");
            }
            finally
            {
                s.Destroy();
            }
        }

        // The selection is the character record's: it survives a save and reload, and the panel
        // opens on it (the accepted quests' first would be 81).
        public static void TheSelectedQuestSurvivesASaveAndReload()
        {
            GameApp app = Setup("Reload", 81, 82, 83);
            Stage s = Open();
            try
            {
                Assert.Equal("81 81 Abandon", QuestLogPanel.CurrentQuest + " " + s.panel.SelectedAccepted + " " + Buttons(s), "opened on the first accepted, the one tracked");
                s.panel.ShowQuestDetail(83);
                Assert.True(app.SaveAll(), "saved");
            }
            finally
            {
                s.Destroy();
            }
            SaveFixture.NewProfile().loaded = false;
            SaveFixture.NewCharacter("Nobody");
            Assert.Equal(0, QuestLogPanel.CurrentQuest, "another character: no current quest");
            Assert.True(app.LoadAll(), "reloaded");
            s = Open();
            try
            {
                Assert.Equal("83 83 Abandon", QuestLogPanel.CurrentQuest + " " + s.panel.SelectedAccepted + " " + Buttons(s), "reopened on the quest selected before the save");
                Answer(s.panel, MessageId.AbandonQuest, 0);
                Assert.True(!app.playerData.questLog.IsActive(83) && app.playerData.questLog.IsActive(81), "its Abandon drops that quest");
            }
            finally
            {
                s.Destroy();
            }
        }

        public static void AbandoningTheLastLeavesTheCloseButton()
        {
            GameApp app = Setup("Last", 81);
            Stage s = Open();
            try
            {
                s.panel.ShowQuestDetail(81);
                Answer(s.panel, MessageId.AbandonQuest, 0);
                Assert.Equal("0 0 Close", s.panel.Rows[0].Count + " " + QuestLogPanel.CurrentQuest + " " + Buttons(s), "an empty list, no current quest, Close instead of Abandon");
                Assert.Equal(0, app.playerData.questLog.active.Count, "nothing under way");
            }
            finally
            {
                s.Destroy();
            }
        }
    }
}
