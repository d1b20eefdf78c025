namespace TarneGame
{
    // As the quest-gated panel, but scene 34 replaces the scene it leaves and the hero's input is
    // locked while it opens.
    public class QuestGatedLockedPanelAction : QuestGatedPanelAction
    {
        protected override bool KeepsPreviousScene { get { return false; } }

        protected override void Open()
        {
            base.Open();
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world != null ? world.LocalPlayer : null;
            if (hero != null && hero.controller != null)
                hero.controller.paused = true;
        }
    }
}
