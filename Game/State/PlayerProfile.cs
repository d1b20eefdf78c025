using System;

namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class PlayerProfile
    {
        // The premium (Mithril) balance; the profile keeps it scrambled once it is built.
        int balance;
        // Set once a profile is loaded or made; saving waits for it.
        public bool loaded;
        // Stamped when delivered local notifications are cleared: the last reward's delivery.
        public DateTime lastDate = DateTime.Now.AddHours(-72);

        public int GetValue()
        {
            return balance;
        }

        public void SetValue(int value)
        {
            balance = value;
        }

        // Spends the amount when the balance covers it.
        // Adds to the balance, kept within 0..the cap.
        public void AddCapped(int amount)
        {
            long sum = (long)balance + amount;
            balance = (int)Math.Max(0, Math.Min(GameLimits.maxBalance, sum));
        }

        // Back to a new player's profile; the save files already kept aside stay where they are.
        public void ResetDefaults()
        {
            balance = 0;
        }

        // Once at start-up: the configuration from the design tables.
        public static void LoadStaticData()
        {
            GameConfig config = GameConfig.Instance;
            config.LoadStaticTables();
            ExperienceTable.Build();
            config.LoadKeyedStrings();
        }

        public bool TrySpend(int amount)
        {
            if (balance < amount)
                return false;
            balance -= amount;
            return true;
        }
    }
}
