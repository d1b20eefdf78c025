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
        // Stamped when delivered local notifications are cleared.
        public DateTime stampedDate;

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

        // The configuration's starting values into the profile; nothing to apply before the
        // profile's records are built.
        public void ApplyConfigTables()
        {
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
