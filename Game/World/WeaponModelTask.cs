using TarneEngine;

namespace TarneGame
{
    // Finishes a switch into a weapon's view mode a moment after it began: the heads-up display the
    // switch hid comes back and the local hero's weapon model goes away.
    public class WeaponModelTask : TimedTask
    {
        public WeaponModelTask(float interval)
        {
            this.interval = interval;
        }

        public override void Execute()
        {
            GameHudRoot hud = GameHudRoot.Instance;
            if (hud != null)
                hud.gameObject.SetActive(true);
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world == null ? null : world.LocalPlayer;
            if (hero != null)
                hero.ShowWeaponModel(false);
        }
    }
}
