using TarneEngine;

namespace TarneGame.Bot
{
    // The catacomb leg in the World hub (setting demo.catacomb 1): the hero walks over the heal orb
    // and the box of rounds beside the catacomb's portal, then into the portal, saying yes to its
    // question (HubDemoWalk); back from the catacomb (CatacombDemoStep) she stays, and her return
    // is told.
    public sealed class CatacombPortalWalk : HubDemoWalk
    {
        const string kPortal = "CatacombPortal";
        static readonly string[] kSupplies = { "HealOrb", "RoundsBox" };
        // Metres: over a pickup's middle, well inside its 0.8 m trigger.
        const float kOver = 0.3f;
        bool toldBack;
        string line;

        protected override bool On { get { return CatacombDemoStep.Enabled; } }

        protected override GameObject Target()
        {
            if (CatacombDemoStep.Left)
            {
                if (!toldBack)
                {
                    toldBack = true;
                    // The hub has its navigation mesh again: the catacomb's controller is gone.
                    LocalHero hero = GameApp.Instance.worldState.LocalPlayer;
                    if (hero != null && hero.characterController == null && hero.bodyCollider != null && hero.bodyCollider.enabled)
                        FlowLog.Write("catacomb: back in the World hub from the catacomb, walking by her agent again");
                    else
                        FlowLog.Write("catacomb: failed: back in the World hub with the catacomb's controller");
                }
                return null;
            }
            foreach (string name in kSupplies)
            {
                GameObject supply = GameObject.Find(name);
                if (supply != null)
                {
                    line = "catacomb: walking over the " + name;
                    return supply;
                }
            }
            line = "catacomb: walking to the catacomb's portal";
            return GameObject.Find(kPortal);
        }

        protected override float Reach(GameObject target)
        {
            return target.GetComponent<ItemPickup>() != null ? kOver : base.Reach(target);
        }

        protected override string Line { get { return line; } }
    }
}
