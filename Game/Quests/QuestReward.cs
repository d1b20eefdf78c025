using System;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    public struct RewardItem
    {
        public short itemId;
        public byte count;
        // 1 to the item's roll maximum; 0 when it has none.
        public byte roll;
    }

    // Gives a reward item to the player: the drop generator's GiveItem (item id, level, roll).
    public interface IRewardItemGiver
    {
        void GiveItem(short itemId, byte level, byte roll);
    }

    // Columns 28-38 of a quest record: what handing the quest in pays.
    public class QuestReward
    {
        // Installed by the drop generator; null logs each item it cannot give.
        public static IRewardItemGiver ItemGiver;

        public int experience;
        public int money;
        public readonly List<RewardItem> items = new List<RewardItem>();
        public short profileAmount;
        public byte value37;
        public string levelName = "";

        // A slot whose count is 0 or whose name the item configuration lacks is skipped.
        public void Load(QuestTables tables, PackedRecordTable t, int r)
        {
            experience = t.AccessInt(r, 28, 0, false);
            money = t.AccessInt(r, 29, 0, false);
            items.Clear();
            for (int i = 0; i < 3; ++i)
            {
                byte count = (byte)t.AccessInt(r, 31 + 2 * i, 0, false);
                SpecialItemConfig item;
                if (count == 0 || !tables.config.specialItemsByName.TryGetValue(t.AccessString(r, 30 + 2 * i, "", false), out item))
                    continue;
                var reward = new RewardItem { itemId = item.id, count = count };
                if (item.value5 != 0)
                    reward.roll = (byte)tables.random.Next(1, item.value5 + 1);
                items.Add(reward);
            }
            profileAmount = (short)t.AccessInt(r, 36, 0, false);
            value37 = (byte)t.AccessInt(r, 37, 0, false);
            levelName = t.AccessString(r, 38, "", false);
        }

        public void Grant(byte level)
        {
            GameApp app = GameApp.Instance;
            PlayerData data = app.playerData;
            if (experience != 0)
                data.GainExperience(experience);
            if (money != 0)
                data.AddRecordValue(money);
            if (profileAmount != 0)
                app.profile.AddCapped(profileAmount);
            if (!string.IsNullOrEmpty(levelName))
            {
                if (GameConfig.Instance.levels.ContainsKey(levelName))
                    data.SetLevelResult(levelName, 1);
                else
                    QuestManager.Log(LogType.Error, "QuestManager: reward level \"" + levelName + "\" unknown");
            }
            foreach (RewardItem item in items)
            {
                if (item.count == 0)
                    continue;
                if (ItemGiver == null)
                    QuestManager.Log(LogType.Error, "QuestManager: no item giver for reward item " + item.itemId);
                else
                    ItemGiver.GiveItem(item.itemId, level, item.roll);
            }
        }
    }
}
