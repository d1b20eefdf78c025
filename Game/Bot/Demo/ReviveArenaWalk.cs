using TarneEngine;

namespace TarneGame.Bot
{
    // The revive leg's walk from the World hub into the Arena portal, whose question it answers yes.
    public sealed class ReviveArenaWalk : HubDemoWalk
    {
        protected override bool On { get { return ReviveDemoStep.Enabled; } }

        protected override GameObject Target()
        {
            return ReviveDemoStep.Arrived ? null : GameObject.Find(DemoTour.ArenaPortal);
        }

        protected override string Line { get { return "revive: walking to the Arena portal"; } }
    }
}
