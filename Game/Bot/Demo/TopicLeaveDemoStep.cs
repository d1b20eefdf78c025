using TarneEngine;

namespace TarneGame.Bot
{
    // A character's topic menu left by a tap beside it (setting demo.topicleave, scripts/play's
    // topicleave leg): in Area1 the hero walks up to the farmer, whose talk offers his small talk
    // and his quests as a menu; a tap on the screen beside the menu leaves the talk, back to the
    // field, and nothing is taken. Each step is a flow line; the menu is photographed.
    public class TopicLeaveDemoStep : HubDemoWalk
    {
        const string kSetting = "demo.topicleave";
        const string kNpc = "Area1Npc";
        const string kLog = "topicleave: ";
        public const string MenuShot = "TopicLeave-menu.png";
        // A canvas point beside the menu (its background spans 300-660 by 180-420), on the screen's
        // backdrop that takes the taps around it.
        static readonly Vector2 kBeside = new Vector2(150f, 450f);

        bool tapped;
        bool done;

        protected override bool On { get { return GameSettings.Get(kSetting, "0") == "1"; } }
        protected override string Line { get { return kLog + "walking to the farmer"; } }

        protected override GameObject Target()
        {
            if (done)
                return null;
            if (tapped && NpcTalkScreen.Current == null)
            {
                done = true;
                QuestLog log = GameApp.Instance.playerData.questLog;
                FlowLog.Write(kLog + "back in the field, the talk left; relic quest " + (log.IsActive(ExploreDemoStep.RelicQuest) ? "taken" : "not taken"));
                return null;
            }
            return GameObject.Find(kNpc);
        }

        protected override void UnderAScreen()
        {
            NpcTalkScreen talk = NpcTalkScreen.Current;
            if (tapped || talk == null || talk.topicMenu == null || !talk.topicMenu.activeInHierarchy)
                return;
            if (TapOnce(Beside))
                tapped = true;
        }

        static bool Beside(out Vector2 at)
        {
            NpcTalkScreen talk = NpcTalkScreen.Current;
            at = BotInput.Canvas(kBeside.x, kBeside.y);
            if (talk == null || talk.topicMenu == null || !talk.topicMenu.activeInHierarchy)
                return false;
            Application.CaptureScreenshot(MenuShot);
            FlowLog.Write(kLog + "the topic menu with " + talk.Topics.Count + " topics; a tap beside it (" + MenuShot + ")");
            return true;
        }
    }
}
