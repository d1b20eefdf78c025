using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The HUD's quest tracker, compass and take button over the local player's quest log, with the
    // sources the play view installs.
    public static class QuestHudTests
    {
        const short kTrooper = 7;
        const short kOther = 8;
        const short kRelic = 41;

        static TallyQuest DefineKill(int id, short chain, short target, string points)
        {
            var quest = new TallyQuest(id) { chainId = chain, chained = 1, kind = 1, reporter = 1, objectiveKey = "Defeat troopers {0}" };
            var list = new PointList { value = 1 };
            list.Parse(points);
            quest.targets.Add(new TallyTarget { targetId = target, name = "enemy.trooper", count = 2, points = list });
            QuestManager.Instance.Add(quest);
            return quest;
        }

        static QuestLog Fresh()
        {
            QuestManager.Instance.Clear();
            GameApp app = GameApp.Instance;
            app.levelContext = null;
            app.playerData.record.ResetForNewGame();
            app.playerData.itemBag.Reset();
            app.playerData.questLog = new QuestLog();
            return app.playerData.questLog;
        }

        static void WithInstalledSources(System.Action body)
        {
            IQuestTrackerSource trackerBefore = QuestTracker.source;
            ICompassSource compassBefore = TargetCompass.source;
            QuestHudSource.Install();
            try
            {
                body();
            }
            finally
            {
                QuestTracker.source = trackerBefore;
                TargetCompass.source = compassBefore;
                QuestManager.Instance.Clear();
                GameApp.Instance.playerData.questLog = new QuestLog();
                GameApp.Instance.playerData.record.ResetForNewGame();
                UserStateHUD.Instance.SetQuestTimer(0f);
                UserStateHUD.Instance.TakeQuestChanged();
            }
        }

        public static void TheTrackerFollowsTheTrackedChain()
        {
            WithInstalledSources(() =>
            {
                QuestLog log = Fresh();
                DefineKill(1, 3, kTrooper, "");
                DefineKill(2, 4, kOther, "");
                using (var stage = new HudStage())
                {
                    QuestTracker tracker = stage.root.GetComponentInChildren<QuestTracker>();
                    stage.Frames(3);
                    Assert.True(!tracker.hint.gameObject.activeSelf && !tracker.moreMarker.activeSelf, "no quest: nothing shows");

                    log.Accept(1);
                    // The hint's own start clears the first text it is given; the next check sets it again.
                    stage.Frames(6);
                    Assert.True(tracker.hint.gameObject.activeSelf, "after the accept the tracker shows");
                    Assert.Equal("- Defeat troopers 0/2", tracker.hint.label.text, "the tracked quest's objective");
                    Assert.True(!tracker.moreMarker.activeSelf, "one quest: no more marker");

                    log.Accept(2);
                    log.OnCountEvent(kTrooper);
                    stage.Frames(3);
                    Assert.True(tracker.moreMarker.activeSelf, "two quests: the more marker");
                    Assert.True(tracker.hint.label.text.Contains("1/2") || tracker.hint.armed, "the progress reaches the tracker");

                    var source = (IQuestTrackerSource)QuestTracker.source;
                    Assert.True(!source.HasQuestUpdate(), "no chain ready: no update");
                    log.OnCountEvent(kTrooper);
                    Assert.True(source.HasQuestUpdate() && !source.HasQuestUpdate(), "a chain ready: one update, once");

                    log.Complete(1);
                    log.Complete(2);
                    stage.Frames(3);
                    Assert.True(!tracker.hint.gameObject.activeSelf, "every quest handed in: hidden again");
                }
            });
        }

        public static void TheCompassPointsAtTheTrackedQuestsOpenTarget()
        {
            WithInstalledSources(() =>
            {
                QuestLog log = Fresh();
                GameApp.Instance.playerData.currentArea = 1;
                DefineKill(1, 3, kTrooper, "30:0,0:20");
                using (var stage = new HudStage())
                {
                    TargetCompass compass = stage.root.GetComponentInChildren<TargetCompass>();
                    stage.player.transform.position = Vector3.zero;
                    stage.Frames(1);
                    compass.Refresh();
                    Assert.True(compass.questMarkers.Count == 0, "no quest: no marker");

                    log.Accept(1);
                    compass.Refresh();
                    Assert.True(compass.questMarkers.Count == 1, "the tracked quest's target shows a marker");
                    CompassMarker marker = null;
                    foreach (CompassMarker m in compass.questMarkers.Values)
                        marker = m;
                    Assert.True(marker.gameObject.activeSelf, "shown");
                    Assert.Near(marker.origin.y + 50f, marker.transform.localPosition.y, 1e-3f,
                        "ahead, at the nearest open target (0, 20) of the quest's scene");

                    log.Complete(1);
                    compass.Refresh();
                    Assert.True(compass.questMarkers.Count == 0 && !marker.gameObject.activeSelf, "handed in: the marker hides");
                }
            });
        }

        public static void TheTakeButtonRecordsQuestProgress()
        {
            WithInstalledSources(() =>
            {
                QuestLog log = Fresh();
                var collect = new Quest { id = 5, chainId = 6, kind = 5, reporter = 1 };
                collect.objectives.Add(new QuestState.Conter("special.relic", kRelic, 0, 0, 2));
                QuestManager.Instance.Add(collect);
                QuestState state = log.Accept(5);
                using (var stage = new HudStage())
                {
                    InteractionButtons buttons = stage.root.GetComponentInChildren<InteractionButtons>();
                    var prop = stage.Keep(new GameObject("chest")).AddComponent<TakeableProp>();
                    UserStateHUD.Instance.SetNearbyObject(prop.gameObject, prop);
                    stage.Frames(1);
                    buttons.OnPressed(buttons.takeButton);
                    Assert.Equal(1, state.counters[kRelic].current, "the taken item counts for the quest");
                    UserStateHUD.Instance.ClearNearbyObject();
                }
            });
        }
    }
}
