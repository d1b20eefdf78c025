using TarneEngine;

namespace TarneGame.Bot
{
    // The bosses leg in the World hub (setting demo.bosses 1): the hero walks into the boss yard's
    // portal and says yes to its question (HubDemoWalk); back from the yard (BossYardDemoStep) she
    // stays, and her return is told.
    public sealed class YardPortalWalk : HubDemoWalk
    {
        const string kPortal = "YardPortal";
        bool toldBack;

        protected override bool On { get { return BossYardDemoStep.Enabled; } }

        protected override GameObject Target()
        {
            if (!BossYardDemoStep.Left)
                return GameObject.Find(kPortal);
            if (!toldBack)
            {
                toldBack = true;
                FlowLog.Write("bosses: back in the World hub from the yard");
            }
            return null;
        }

        protected override string Line { get { return "bosses: walking to the yard's portal"; } }
    }
}
