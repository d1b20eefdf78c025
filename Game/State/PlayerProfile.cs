namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class PlayerProfile
    {
        // The premium (Mithril) balance; the profile keeps it scrambled once it is built.
        int balance;
        // Set once a profile is loaded or made; saving waits for it.
        public bool loaded;

        public int GetValue()
        {
            return balance;
        }

        public void SetValue(int value)
        {
            balance = value;
        }

        // Spends the amount when the balance covers it.
        public bool TrySpend(int amount)
        {
            if (balance < amount)
                return false;
            balance -= amount;
            return true;
        }
    }
}
