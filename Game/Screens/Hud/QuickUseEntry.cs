using TarneEngine;

namespace TarneGame
{
    // Declared ahead of the player's items: one entry of the local player's quick-use list, with
    // its icon, its cooldown and its use.
    public class QuickUseEntry
    {
        public string iconName = "";
        // Time.time of the last use; the entry starts ready.
        public float lastUse = -9999f;
        // Seconds.
        public float duration;
        // The use counts toward the quick-use achievement.
        public bool achievementFlag;

        // Never below 0.
        public float GetRemainingCooldown()
        {
            float left = duration - (Time.time - lastUse);
            return left < 0f ? 0f : left;
        }

        public virtual void Use(Player player)
        {
            lastUse = Time.time;
        }
    }
}
