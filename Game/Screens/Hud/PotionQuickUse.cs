namespace TarneGame
{
    // The quick-use entry of the bag's potions: a use drinks the backpack's first potion, as the
    // bag's Use does, and starts the cooldown; while the cooldown runs, or with no potion left, a
    // use does nothing. The hero's quick-use list holds it while the backpack holds a potion.
    public class PotionQuickUse : QuickUseEntry
    {
        // Seconds between two draughts from the quick slot: the bag's own Use is not held back.
        public const float Cooldown = 10f;

        public PotionQuickUse()
        {
            iconName = GameLiterals.Hud.PotionIcon;
            duration = Cooldown;
            achievementFlag = true;
        }

        public override void Use(Player player)
        {
            if (GetRemainingCooldown() > 0f)
                return;
            ItemBag bag = player != null && player.data != null ? player.data.itemBag : null;
            if (bag == null || !bag.UsePotion())
                return;
            base.Use(player);
        }
    }
}
