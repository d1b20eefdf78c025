namespace TarneGame
{
    // The stat ids of items; the names are game data.
    public enum StatId
    {
        Damage = 0, FireRate = 1, ReloadSpeed = 2, CritChance = 3, CritDamage = 4, Accuracy = 5,
        Capacity = 6, MaxHealth = 7, MaxShield = 8, ShieldRegen = 9, Armour = 10, Evasion = 11,
        MoveSpeed = 12, FireElement = 13, IceElement = 14, ShockElement = 15, MaxHealthShare = 16,
        Range = 17, Cooldown = 18, SummonPower = 19, SummonHealth = 20, SummonCount = 21,
        Regeneration = 22, GoldFind = 23, ItemFind = 24, Experience = 25,
    }

    // One stat of an item, in the order the pickup added them.
    public class ItemStat
    {
        public int statId;
        public float value;

        public ItemStat(int statId, float value)
        {
            this.statId = statId;
            this.value = value;
        }

        public string GetStatName()
        {
            return ((StatId)statId).ToString();
        }
    }
}
