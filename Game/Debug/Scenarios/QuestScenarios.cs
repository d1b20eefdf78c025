using System.Collections;
using System.Collections.Generic;
using TarneEngine;
using TarneGame.Bot;
using TarneKits;
using TarneKits.Widgets;

namespace TarneGame
{
    // The World hub's kill quest from offer to reward: the hero walks up to the World NPC (marker
    // 1), the talk's topic menu leads to the dialog, which lists the quest as acceptable (shot); Accept
    // (marker 2), the NPC's accept text, back to the field, where the HUD's tracker shows the quest's
    // objective (shot). Five troopers die by the hero's hand (the counter reaches 5/5, marker 3); the hero comes back, the journal tab lists the quest, Complete
    // on the offer tab shows experience, money and the potion (shot), a tap closes the popup and
    // pays once; nothing is left under way, and the save read back holds the completion.
    [Scenario("QuestKill5")]
    public sealed class QuestKill5Scenario : Scenario
    {
        const int kQuest = 1;
        static readonly Color DialogPanel = new Color(0x1c / 255f, 0x22 / 255f, 0x33 / 255f);
        static readonly Color Potion = new Color(0xd0 / 255f, 0x3c / 255f, 0xa0 / 255f);
        static readonly Vector3 Away = new Vector3(0f, 0f, -8f);

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return driver.WaitFor(() => Application.loadedLevelName == "World" && WorldSceneController.IsReady, 25, "the World hub ready");
            LocalHero hero = app.worldState.LocalPlayer;
            GameObject npc = GameObject.Find("WorldNpc");
            driver.Check(npc != null && hero != null, "the hub holds its NPC and the hero");
            NpcQuestIndicator marker = npc.GetComponent<NpcQuestIndicator>();
            yield return driver.WaitFor(() => marker.MarkerState == 1, 2, "marker 1: a quest to take");
            // The hero's spawn effect has gone after its second.
            for (int i = 0; i < 75; ++i)
                yield return null;
            driver.Check(ReferenceEquals(hero, app.worldState.LocalPlayer), "the same hero");

            yield return QuestSteps.TalkToNpc(driver, hero, npc);
            NpcQuestPanel panel = NpcDialogScreen.Instance.OfferPanel.GetComponent<NpcQuestPanel>();
            NpcQuestListItem entry = panel.Entry(kQuest);
            driver.Check(entry != null && entry.GetState() == QuestEntryState.Acceptable && panel.acceptButton.activeSelf,
                         "the dialog lists the kill quest as acceptable, Accept shown");
            for (int i = 0; i < 10; ++i)
                yield return null;
            ScreenshotCheck offer = driver.Shot("Quest-offer.png");
            yield return offer;
            var centre = new Rect(offer.Width / 3f, offer.Height / 3f, offer.Width / 3f, offer.Height / 3f);
            float panelShare = offer.Share(centre, DialogPanel, 24);
            driver.Check(panelShare >= 0.3f, "the dialog's panel fills the centre third: " + panelShare + ", " + offer.DominantColour(centre));
            UiLabel title = NpcDialogScreen.Instance.transform.parent.Find("Body/Title").GetComponent<UiLabel>();
            driver.Check(offer.GlyphShare(title) > 0.05f, "the title's glyphs show: " + offer.GlyphShare(title));

            QuestSteps.Click(panel.acceptButton);
            driver.Check(app.playerData.questLog.IsActive(kQuest), "accepted");
            driver.Check(app.playerData.record.trackedChain == app.playerData.questLog.FindActive(kQuest).quest.chainId, "and tracked");
            yield return QuestSteps.ReadTalkToTheEnd(driver, "the accept text");
            yield return driver.WaitFor(() => marker.MarkerState == 2, 2, "marker 2: under way");
            QuestTracker tracker = GameHudRoot.Instance.GetComponentInChildren<QuestTracker>();
            string objective = app.playerData.questLog.GetTrackedObjectiveText();
            yield return driver.WaitFor(() => tracker.gameObject.activeInHierarchy && tracker.hint.label.text == objective, 3,
                                        "the HUD's tracker shows the taken quest: " + objective);
            for (int i = 0; i < 10; ++i)
                yield return null;
            ScreenshotCheck tracked = driver.Shot("Quest-tracker.png");
            yield return tracked;
            driver.Check(tracked.GlyphShare(tracker.hint.label) > 0.05f, "the tracker's glyphs show: " + tracked.GlyphShare(tracker.hint.label));

            EnemyConfig trooper = GameConfig.Instance.enemiesByName["trooper"];
            QuestState.Conter counter = app.playerData.questLog.FindActive(kQuest).counters[trooper.value2];
            for (int i = 0; i < 5; ++i)
            {
                Enemy e = Trooper(trooper, hero.transform.position + new Vector3(3f + i, 0f, 6f));
                e.Die();
                yield return null;
            }
            driver.Check(counter.current == 5 && counter.required == 5, "5/5 troopers: " + counter.current + "/" + counter.required);
            app.levelContext.RefreshNpcQuestMarkers();
            driver.Check(marker.MarkerState == 3, "marker 3: ready to hand in");

            hero.MoveTo(Away);
            StatechartFSM machine = npc.GetComponent<StatechartFSM>();
            yield return driver.WaitFor(() => machine.ActiveStateName == "Waiting", 10, "the hero out of the NPC's zone, the NPC waiting");
            int exp = app.playerData.record.GetExperience(), gold = app.playerData.GetGold();
            int held = QuestSteps.Held(app.playerData.itemBag);
            yield return QuestSteps.TalkToNpc(driver, hero, npc);
            // The journal's tab lists the quest under way and tracked, then the offer tab again.
            Transform body = NpcDialogScreen.Instance.transform.parent.Find("Body");
            QuestSteps.Click(body.Find("Tab2").gameObject);
            QuestJournalPanel journal = NpcDialogScreen.Instance.ThirdPanel.GetComponent<QuestJournalPanel>();
            driver.Check(journal.gameObject.activeSelf && !NpcDialogScreen.Instance.OfferPanel.activeSelf, "the journal tab in place of the offers");
            driver.Check(journal.EntryCount == 1 && journal.Entry(kQuest) != null && journal.selectedId == kQuest, "the journal lists the quest, tracked and selected");
            for (int i = 0; i < 10; ++i)
                yield return null;
            ScreenshotCheck listed = driver.Shot("Quest-journal.png");
            yield return listed;
            driver.Check(listed.GlyphShare(journal.Entry(kQuest).nameLabel) > 0.05f, "the journal entry's title shows: " + listed.GlyphShare(journal.Entry(kQuest).nameLabel));
            QuestSteps.Click(body.Find("Tab0").gameObject);
            panel = NpcDialogScreen.Instance.OfferPanel.GetComponent<NpcQuestPanel>();
            driver.Check(panel.Entry(kQuest) != null && panel.Entry(kQuest).GetState() == QuestEntryState.Completable && panel.completeButton.activeSelf,
                         "back on the offers: the quest ready to hand in, Complete shown");
            QuestSteps.Click(panel.completeButton);
            RewardSummaryPopup popup = NpcDialogScreen.Instance.Popup;
            driver.Check(popup.gameObject.activeSelf, "the reward popup");
            Quest quest = QuestManager.Instance.Get(kQuest);
            driver.Check(popup.FirstLabel.text == quest.reward.money.ToString() && popup.SecondLabel.text == quest.reward.experience.ToString(),
                         "money and experience: " + popup.FirstLabel.text + " " + popup.SecondLabel.text);
            for (int i = 0; i < 10; ++i)
                yield return null;
            ScreenshotCheck reward = driver.Shot("Quest-reward.png");
            yield return reward;
            foreach (UiLabel label in new[] { popup.FirstLabel, popup.SecondLabel, popup.ThirdLabel })
                driver.Check(reward.GlyphShare(label) > 0.05f, label.name + "'s number shows: " + reward.GlyphShare(label));
            float potion = reward.Share(reward.Whole, Potion, 24);
            driver.Check(potion > 0.0005f, "the potion's icon shows: " + potion);

            QuestSteps.Click(popup.gameObject);
            QuestSteps.Click(popup.gameObject);
            driver.Check(!popup.gameObject.activeSelf, "a tap closes it");
            driver.Check(app.playerData.record.GetExperience() > exp && app.playerData.GetGold() == gold + quest.reward.money,
                         "experience and gold rise once: " + (app.playerData.GetGold() - gold));
            driver.Check(QuestSteps.Held(app.playerData.itemBag) == held + 1, "the potion in the bag: " + held + " then " + QuestSteps.Held(app.playerData.itemBag));
            driver.Check(app.playerData.questLog.IsCompleted(kQuest) && app.playerData.questLog.active.Count == 0, "completed, nothing left under way");
            yield return QuestSteps.ReadTalkToTheEnd(driver, "the done text");
            driver.Check(app.LoadAll() && app.playerData.questLog.IsCompleted(kQuest) && app.playerData.GetGold() == gold + quest.reward.money,
                         "the save read back holds the completion and the pay");
        }

        static Enemy Trooper(EnemyConfig config, Vector3 at)
        {
            var e = new Enemy { configId = config.id, level = 1, unitName = "quest_trooper" };
            e.InitCombatDefaults();
            var body = new GameObject("QuestTrooper");
            body.transform.position = at;
            e.Bind(body);
            e.isActive = true;
            e.isAuthority = true;
            e.EnterIdle();
            return e;
        }
    }

    // Area1's explore group for the relic quest (its first spot's chance 1): before the quest no
    // spot shows; once the hero takes the quest from the Area1 NPC the spots roll, the first
    // present; walking into it takes it: the quest's counter and the bag's stock rise, the spot is
    // kept dormant. Leaving Area1 and coming back shows the same states.
    [Scenario("ExploreCollect")]
    public sealed class ExploreCollectScenario : Scenario
    {
        const int kQuest = 2;
        const byte kGroup = 1;

        static ExploreItem Spot(int i)
        {
            return GameObject.Find("ExploreGroup_1").transform.GetChild(i).GetComponent<ExploreItem>();
        }

        static ExploreItemStates Recorded(int i)
        {
            ExploreItemStatesInfo entry;
            return GameApp.Instance.worldState.EnsureCurrentSceneInfo(kGroup).items.TryGetValue((byte)i, out entry) ? entry.state : (ExploreItemStates)(-1);
        }

        static string States()
        {
            return Recorded(0) + " " + Recorded(1) + " " + Recorded(2);
        }

        static IEnumerator Area1Ready(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => Application.loadedLevelName == "Area1" && WorldSceneController.IsReady, 25, "Area1 ready");
            // The group decides in the frame after the scene is ready.
            for (int i = 0; i < 5; ++i)
                yield return null;
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return Area1Ready(driver);
            driver.Check(!Spot(0).gameObject.activeSelf && !Spot(1).gameObject.activeSelf && !Spot(2).gameObject.activeSelf, "before the quest no spot shows");
            for (int i = 0; i < 75; ++i)
                yield return null;

            LocalHero hero = app.worldState.LocalPlayer;
            GameObject npc = GameObject.Find("Area1Npc");
            yield return QuestSteps.TalkToNpc(driver, hero, npc);
            NpcQuestPanel panel = NpcDialogScreen.Instance.OfferPanel.GetComponent<NpcQuestPanel>();
            driver.Check(panel.Entry(kQuest) != null && panel.Entry(kQuest).GetState() == QuestEntryState.Acceptable, "the relic quest to take");
            QuestSteps.Click(panel.acceptButton);
            driver.Check(app.playerData.questLog.IsActive(kQuest), "taken");
            // The Area1 NPC's dialogue mode goes straight back to the field.
            yield return driver.WaitFor(() => app.mainController.Current == WorldSceneController.MainScreen && NpcDialogScreen.Instance == null, 3, "back in the field");
            driver.Check(Recorded(0) == ExploreItemStates.Open && Spot(0).gameObject.activeSelf && Spot(0).content.activeSelf, "the first spot rolled present and shows");
            string rolled = States();
            driver.Check(!rolled.Contains(((ExploreItemStates)(-1)).ToString()), "every spot rolled: " + rolled);

            short relic = (short)Spot(0).targetIds[0];
            QuestState.Conter counter = app.playerData.questLog.FindActive(kQuest).counters[relic];
            int stock = app.playerData.itemBag.CountItems(relic);
            hero.MoveTo(Spot(0).transform.position);
            float end = Time.time + 30f;
            while (Spot(0).content.activeSelf)
            {
                driver.Check(Time.time < end, "the hero takes the first spot across the field within 30 s: she stands at " + hero.transform.position);
                yield return null;
            }
            driver.Check(counter.current == 1 && app.playerData.itemBag.CountItems(relic) == stock + 1, "the counter and the bag's stock rise: " + counter.current);
            string taken = States();
            driver.Check(Recorded(0) == ExploreItemStates.Taken && taken.Substring(taken.IndexOf(' ')) == rolled.Substring(rolled.IndexOf(' ')),
                         "the respawning spot kept dormant, the others as they rolled: " + taken);

            Application.LoadLevel("Area1");
            yield return driver.WaitFor(() => !WorldSceneController.IsReady, 5, "Area1 left");
            yield return Area1Ready(driver);
            driver.Check(States() == taken, "entered again: the same states " + States());
            driver.Check(!Spot(0).gameObject.activeSelf, "the taken spot hidden");
        }
    }

    // The demo's errand (setting demo.npc 1): the hero walks up to the World NPC by himself; the
    // kill quest taken in the dialog and the talk ended, he walks on by himself to the hub's portal,
    // whose question comes up.
    [Scenario("NpcDemoErrand")]
    public sealed class NpcDemoErrandScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return driver.WaitFor(() => Application.loadedLevelName == "World" && WorldSceneController.IsReady, 25, "the World hub ready");
            driver.Check(NpcDemoStep.Enabled, "the demo's errand is on");
            yield return driver.WaitFor(() => FlowLog.Contains("world: walking to the NPC"), HubDemoWalk.WalkDelay + 1f, "the walk to the NPC");
            yield return driver.WaitFor(() => NpcTalkScreen.Current != null && NpcTalkScreen.Current.topicMenu.activeSelf, 15, "the NPC's talk");
            TopicMenu menu = NpcTalkScreen.Current.topicMenu.GetComponent<TopicMenu>();
            foreach (GameObject button in menu.buttons)
            {
                TopicButton topic = button.transform.GetChild(0).GetComponent<TopicButton>();
                if (NpcTalkScreen.Current.Topics[topic.topicIndex].value == NpcTalkScreen.QuestDialog)
                    QuestSteps.Click(topic.gameObject);
            }
            yield return driver.WaitFor(() => NpcDialogScreen.Instance != null && NpcDialogScreen.Instance.OfferPanel.activeSelf, 3, "the NPC dialog");
            driver.Check(!FlowLog.Contains("world: walking to the portal"), "no walk on while the quest is to take");
            QuestSteps.Click(NpcDialogScreen.Instance.OfferPanel.GetComponent<NpcQuestPanel>().acceptButton);
            driver.Check(app.playerData.questLog.IsActive(1), "the kill quest taken");
            yield return QuestSteps.ReadTalkToTheEnd(driver, "the accept text");
            var portal = GameObject.FindWithTag(GameLiterals.Tags.Portal).GetComponent<ScenePortalZone>();
            yield return driver.WaitFor(() => FlowLog.Contains("world: walking to the portal"), 3, "the walk on to the portal");
            yield return driver.WaitFor(() => portal.Entered && MessageBox.Instance != null && MessageBox.Instance.Exists(), 12, "the portal's question");
        }
    }

    // The demo's errand in Area1 (setting demo.npc 1) with the kill quest under way and the attack
    // zone held by the input: the step walks the hero into the trooper ambush and turns her view
    // onto the troopers, so that her fire takes all five within a minute; then she walks on
    // towards the portal to the World hub.
    [Scenario("AmbushDemoFight")]
    public sealed class AmbushDemoFightScenario : Scenario
    {
        const int kQuest = 1;
        // Degrees between the view and the way to a trooper that count as facing it.
        const float kFacing = 10f;

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return Area1Steps.Ready(driver);
            driver.Check(NpcDemoStep.Enabled, "the demo's errand is on");
            driver.Check(app.playerData.questLog.Accept(kQuest) != null, "the kill quest taken");
            yield return driver.WaitFor(() => FlowLog.Contains("level: walking into the ambush"), HubDemoWalk.WalkDelay + 2f, "the walk into the ambush");
            EnemyConfig trooper = GameConfig.Instance.enemiesByName["trooper"];
            QuestState.Conter counter = app.playerData.questLog.FindActive(kQuest).counters[trooper.value2];
            LevelContext context = app.levelContext;
            yield return driver.WaitFor(() => context.enemies.Count > 0, 20, "the ambush's first trooper");
            Transform view = context.cameraController.cameraTransform;
            bool faced = false;
            float start = Time.time;
            while (counter.current < 5)
            {
                driver.Check(Time.time - start < 60f, "five troopers down within 60 s: " + counter.current + "/5");
                foreach (Enemy e in context.enemies.Values)
                    if (e.IsInPlay() && Vector3.Angle(view.forward, AimTarget.AimPoint(e) - view.position) < kFacing)
                        faced = true;
                yield return null;
            }
            driver.Check(faced, "the view turned onto a trooper");
            yield return driver.WaitFor(() => FlowLog.Contains("level: walking to the portal to the World hub"), 2, "the walk back once the five are down");
        }
    }

    // The steps the quest scenarios share: taps on widgets as the widget camera sends them, the
    // walk up to a character into its dialog, the talk read to its end.
    public static class QuestSteps
    {
        // The bag's slots in use and its stock.
        public static int Held(ItemBag bag)
        {
            int n = 0;
            foreach (SlotEntry slot in bag.slots)
                if (slot != null)
                    ++n;
            foreach (StockEntry entry in bag.stock.Values)
                n += entry.count;
            return n;
        }

        public static void Click(GameObject go)
        {
            // The kit's listener takes the message as the widget camera sends it.
            go.SendMessage("OnClick", SendMessageOptions.DontRequireReceiver);
        }

        // Into the NPC's zone; the talk's topic menu shows small talk and the quests; the quest
        // topic opens the dialog.
        public static IEnumerator TalkToNpc(ScenarioDriver driver, LocalHero hero, GameObject npc)
        {
            hero.MoveTo(npc.transform.position);
            float end = Time.time + 15f;
            while (NpcTalkScreen.Current == null)
            {
                driver.Check(Time.time < end, "the talk scene at the NPC within 15 s: the hero at " + hero.transform.position);
                yield return null;
            }
            NpcTalkScreen talk = NpcTalkScreen.Current;
            yield return driver.WaitFor(() => talk.topicMenu.activeSelf, 2, "the topic menu");
            TopicMenu menu = talk.topicMenu.GetComponent<TopicMenu>();
            GameObject questButton = null;
            foreach (GameObject button in menu.buttons)
            {
                TopicButton topic = button.transform.GetChild(0).GetComponent<TopicButton>();
                if (talk.Topics[topic.topicIndex].value == NpcTalkScreen.QuestDialog)
                    questButton = topic.gameObject;
            }
            driver.Check(menu.buttons.Count == 2 && questButton != null, "two topics, one of them the quests");
            Click(questButton);
            yield return driver.WaitFor(() => NpcDialogScreen.Instance != null && NpcDialogScreen.Instance.OfferPanel.activeSelf, 3, "the NPC dialog");
        }

        public static IEnumerator ReadTalkToTheEnd(ScenarioDriver driver, string what)
        {
            yield return driver.WaitFor(() => NpcTalkScreen.Current != null && NpcTalkScreen.Current.dialogPanel.activeSelf, 3, what);
            NpcDialogPanel panel = NpcTalkScreen.Current.dialogPanel.GetComponent<NpcDialogPanel>();
            for (int i = 0; i < panel.PageCount; ++i)
                Click(panel.backdrop);
            yield return driver.WaitFor(() => NpcTalkScreen.Current == null && GameApp.Instance.mainController.Current == WorldSceneController.MainScreen, 3,
                                        "back in the field after " + what);
        }
    }
}
