using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's walk through the World hub's portal (setting demo.portal 1); the portal's question
    // is answered by the demo's own tap on yes. It works offline only: online the portal asks the
    // game server for the scene change.
    public class PortalDemoStep : HubDemoWalk
    {
        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoPortal, "0") == "1"; }
        }

        // On the demo's tour the walk is the co-op part's, between the Arena and the room.
        protected override bool On { get { return Enabled && (!DemoTour.Enabled || DemoTour.BattleDone && !DemoTour.CoopDone); } }

        // On the tour the portal's question is photographed before its yes.
        public const string QuestionShot = "World-portal-back.png";

        protected override void Asked()
        {
            if (DemoTour.Enabled)
                Application.CaptureScreenshot(QuestionShot);
        }

        protected override GameObject Target()
        {
            return GameObject.FindWithTag(GameLiterals.Tags.Portal);
        }

        protected override string Line { get { return "world: walking to the portal"; } }

        // A newcomer is taught the hub's steps first: the walk waits for the end of that lesson. On
        // the tour the purchase in the hub's shop comes first.
        protected override bool Busy()
        {
            return NewcomerDemoStep.Enabled && !NewcomerDemoStep.HubLessonDone || DemoTour.Enabled && !DemoTour.ShopDone;
        }
    }
}
