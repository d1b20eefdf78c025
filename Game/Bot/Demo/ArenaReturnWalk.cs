using TarneEngine;

namespace TarneGame.Bot
{
    // The waves leg's walk back (setting demo.giveup 1): once the first battle's pop-up has closed
    // and the hero is in the World hub, she walks into the Arena portal and says yes to its question
    // (HubDemoWalk), for the battle she gives up there (GiveUpDemoStep).
    public sealed class ArenaReturnWalk : HubDemoWalk
    {
        protected override bool On { get { return GiveUpDemoStep.Enabled; } }

        protected override GameObject Target()
        {
            return DemoTour.BattleDone && !GiveUpDemoStep.GaveUp ? GameObject.Find(DemoTour.ArenaPortal) : null;
        }

        protected override string Line { get { return "battle: walking back to the Arena portal"; } }
    }
}
