using System.Collections.Generic;

namespace TarneGame
{
    // One of the HUD's two quick-use buttons: bound by position to an entry of the local player's
    // quick-use list, found again on demand.
    public class QuickUseSlot
    {
        const int kAchievementKey = 11;
        const int kAchievementAction = AchievementProgress.kApply;

        public QuickUseSlot(int index)
        {
            Index = index;
        }

        // Null while the player's list has no entry at Index.
        public QuickUseEntry Entry { get; set; }
        public int Index { get; set; }

        public QuickUseEntry Refresh()
        {
            Entry = null;
            WorldState world = GameApp.Instance.worldState;
            Player player = world != null ? world.LocalPlayer : null;
            List<QuickUseEntry> list = player != null ? player.quickUseEntries : null;
            if (list != null && list.Count > Index)
                Entry = list[Index];
            return Entry;
        }

        public bool HasEntry()
        {
            Refresh();
            return Entry != null;
        }

        // 1 right after a use, falling to 0 when ready; 0 without an entry or a duration.
        public float GetCooldownRatio()
        {
            if (Entry == null)
                Refresh();
            if (Entry == null || Entry.duration <= 0f)
                return 0f;
            return Entry.GetRemainingCooldown() / Entry.duration;
        }

        public string GetIconName()
        {
            if (Entry == null)
                Refresh();
            return Entry == null ? "" : Entry.iconName;
        }

        public void Use()
        {
            if (Entry == null)
                return;
            WorldState world = GameApp.Instance.worldState;
            Entry.Use(world != null ? world.LocalPlayer : null);
            if (!Entry.achievementFlag)
                return;
            AchievementManager.Instance.AddProgress(AchievementProgress.Create(kAchievementKey, kAchievementAction).SetAmount(0, 1));
        }

        public void Clear()
        {
            Entry = null;
        }
    }
}
