using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The talk scene: the topics a character offers, the quest talk that takes priority, the
    // dialog panel's pages and the topic menu's layout, over a recording flow controller.
    public static class NpcTalkTests
    {
        static NpcTalkTests()
        {
            TutorialFinished.Mark();
        }

        const short kNpc = 7;
        const int kGiven = 82;
        const int kHeld = 81;

        sealed class Stage
        {
            public NpcTalkScreen talk;
            public TriggerZone zone;
            public NpcDialogPanel dialog;
            public TopicMenu menu;
            public RecordingController flow;
            public readonly List<GameObject> made = new List<GameObject>();

            public GameObject Make(string name, bool active = true)
            {
                var go = new GameObject(name);
                go.SetActive(active);
                made.Add(go);
                return go;
            }

            public void Destroy()
            {
                NpcTalkScreen.Current = null;
                GameApp.Instance.mainController = null;
                foreach (GameObject go in made)
                    if (go != null)
                        Object.DestroyImmediate(go);
            }
        }

        static Stage Open(int[] topics, params QuestReference[] references)
        {
            var s = new Stage();
            s.flow = s.Make("Flow").AddComponent<RecordingController>();
            GameApp.Instance.mainController = s.flow;
            s.zone = s.Make("TalkNpc", false).AddComponent<TriggerZone>();
            s.zone.npcId = kNpc;
            s.zone.topics.AddRange(topics);
            s.zone.questReferences.AddRange(references);
            GameObject panel = s.Make("Dialog", false);
            s.dialog = panel.AddComponent<NpcDialogPanel>();
            GameObject text = s.Make("Text");
            s.dialog.textList = text.AddComponent<UiTextList>();
            GameObject menu = s.Make("Menu", false);
            s.menu = menu.AddComponent<TopicMenu>();
            s.talk = s.Make("Talk", false).AddComponent<NpcTalkScreen>();
            s.talk.dialogPanel = panel;
            s.talk.topicMenu = menu;
            s.talk.npcAnchor = s.zone;
            NpcTalkScreen.Current = s.talk;
            NpcTalkScreen.NpcId = kNpc;
            NpcTalkScreen.DialogText = "";
            NpcTalkScreen.DialogMode = 0;
            return s;
        }

        static QuestReference Reference(int id, int second, int kind)
        {
            return new QuestReference { questId = id, secondId = second, kind = kind };
        }

        // A talk task with the fixture character, at the given progress of 1.
        static QuestState TalkTask(int progress)
        {
            var quest = new VisitQuest(91) { kind = 2, textKey = "quest.talk.text" };
            var state = new QuestState { questId = 91, status = QuestState.kAccepted, quest = quest };
            state.counters[kNpc] = new QuestState.Conter("", kNpc, 2, progress, 1);
            return state;
        }

        static void Quests(bool add)
        {
            QuestManager manager = QuestManager.Instance;
            if (add)
            {
                manager.Add(new Quest(kGiven) { kind = 1 });
                manager.Add(new Quest(kHeld) { kind = 1 });
            }
            else
            {
                manager.quests.Remove(kGiven);
                manager.quests.Remove(kHeld);
            }
        }

        static string Topics(NpcTalkScreen talk)
        {
            var values = new List<string>();
            foreach (QuestIdBox box in talk.Topics)
                values.Add(box.value.ToString());
            return string.Join(",", values.ToArray());
        }

        public static void QuestTalkWinsAndTheTopicsDecide()
        {
            QuestLog log = GameApp.Instance.playerData.questLog;
            Quests(true);
            var cases = new[] {
                new { progress = 0, topics = new[] { 0, 2 }, mode = 3, dialog = true, menu = false, scene = -1, what = "an open talk task wins over two topics" },
                new { progress = 1, topics = new[] { 0, 2 }, mode = 0, dialog = false, menu = true, scene = -1, what = "a task at its goal does not: the menu" },
                new { progress = 1, topics = new[] { 2 }, mode = 0, dialog = false, menu = false, scene = 28, what = "one topic, the main screen: performed at once" },
            };
            foreach (var c in cases)
            {
                QuestState task = TalkTask(c.progress);
                log.active.Add(task);
                Stage s = Open(c.topics);
                try
                {
                    s.talk.BuildTopics();
                    s.talk.BeginTalk();
                    Assert.Equal(c.mode + " " + c.dialog + " " + c.menu + " " + c.scene,
                                 NpcTalkScreen.DialogMode + " " + s.dialog.gameObject.activeSelf + " " + s.menu.gameObject.activeSelf + " " + (s.flow.pending ? s.flow.nextState : -1), c.what);
                    if (c.mode == 3)
                        Assert.Equal("quest.talk.text", NpcTalkScreen.DialogText, "the task's talk text");
                }
                finally
                {
                    log.active.Remove(task);
                    s.Destroy();
                }
            }

            log.Accept(kHeld);
            Stage refs = Open(new[] { 0 }, Reference(999, kHeld, 3), Reference(kGiven, 0, 1));
            try
            {
                refs.talk.BuildTopics();
                Assert.Equal("0,1", Topics(refs.talk), "a kind-3 reference held by its second id: one quest dialog, the rest not looked at");
                refs.talk.SelectTopic(1);
                refs.talk.PerformTopic();
                Assert.Equal("17 " + kNpc, refs.flow.nextState + " " + NpcDialogScreen.PendingSpeakerKey, "the quest dialog asks for the dialog scene for the speaker");
            }
            finally
            {
                log.RemoveActive(log.FindActive(kHeld));
                refs.Destroy();
                Quests(false);
            }
        }

        public static void PagesTurnByTapNotDragAndTheQuestTalkIsRecorded()
        {
            QuestLog log = GameApp.Instance.playerData.questLog;
            Stage s = Open(new int[0]);
            QuestState task = TalkTask(0);
            log.active.Add(task);
            try
            {
                NpcTalkScreen.DialogText = "one|two";
                s.dialog.gameObject.SetActive(true);
                Assert.Equal("2 0", s.dialog.PageCount + " " + s.dialog.pageIndex, "two pages, the first shown");
                s.dialog.OnTextPress(null, true);
                s.dialog.OnTextDrag(null, new Vector2(0f, 9.9f));
                s.dialog.OnTextPress(null, false);
                Assert.Equal(1, (int)s.dialog.pageIndex, "a 9.9 drag and release turns the page");
                s.dialog.ShowText("one|two");
                s.dialog.OnTextPress(null, true);
                s.dialog.OnTextDrag(null, new Vector2(0f, -10f));
                s.dialog.OnTextPress(null, false);
                Assert.True(s.dialog.pageIndex == 0 && !s.flow.pending, "a 10.0 drag does not");

                NpcTalkScreen.DialogMode = 0;
                s.dialog.ShowText("only");
                s.dialog.NextPage(null);
                Assert.Equal("6 0", s.flow.nextState + " " + task.counters[kNpc].current, "one page: the first tap ends the talk; small talk records nothing");
                s.flow.pending = false;
                NpcTalkScreen.DialogMode = NpcTalkScreen.QuestTalkMode;
                s.dialog.ShowText("only");
                s.dialog.NextPage(null);
                Assert.Equal("6 1", s.flow.nextState + " " + task.counters[kNpc].current, "a quest talk records the talk before leaving");
            }
            finally
            {
                log.active.Remove(task);
                s.Destroy();
            }
        }

        public static void TwoTopicsShrinkTheBackgroundAndCentreTheStack()
        {
            Stage s = Open(new[] { 0, 2 });
            try
            {
                GameObject button = s.Make("ButtonTemplate", false);
                s.Make("Hit").transform.parent = button.transform;
                button.transform.GetChild(0).gameObject.AddComponent<TopicButton>();
                s.menu.smallTalkTopicPrefab = s.menu.mainScreenTopicPrefab = button;
                s.menu.buttonRoot = s.Make("Buttons");
                s.menu.buttonRoot.AddComponent<UiGrid>().cellHeight = 60f;
                s.menu.background = s.Make("Background");
                s.menu.background.transform.localScale = new Vector3(300f, 240f, 1f);
                s.talk.BuildTopics();
                s.menu.gameObject.SetActive(true);
                Assert.Equal(2, s.menu.buttons.Count, "two buttons");
                Assert.Near(160f, s.menu.background.transform.localScale.y, 0.001f, "two thirds of the authored height");
                Assert.Near(30f, s.menu.buttonRoot.transform.localPosition.y, 0.001f, "the stack up by half a cell");
                Assert.Equal(1, s.menu.buttons[1].transform.GetChild(0).GetComponent<TopicButton>().topicIndex, "each button knows its topic");
            }
            finally
            {
                s.Destroy();
            }
        }
    }
}
