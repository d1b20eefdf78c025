namespace TarneGame
{
    // The character's model variants as the appearance screen sells them: the tiers of table 50
    // (SoundTable) of the character's class and body, with their states in the record.
    public sealed class VariantTable
    {
        static VariantTable s_Instance;

        public static VariantTable Instance
        {
            get
            {
                if (s_Instance == null)
                    s_Instance = new VariantTable();
                return s_Instance;
            }
        }

        public VariantCatalog CreateCatalog(PlayerData playerData)
        {
            return new VariantCatalog(playerData);
        }
    }

    // One character's variants in table order; an entry's index is its variant number. Buy spends
    // the price through PlayerProfile.TrySpend first; Select stores the variant in the record.
    public sealed class VariantCatalog : CharacterTierList
    {
        public VariantCatalog(PlayerData playerData) : base(playerData, SoundTable.Instance.entries)
        {
        }

        public int Count { get { return Entries.Count; } }

        public SoundTableEntry Get(int index)
        {
            return index >= 0 && index < Entries.Count ? Entries[index] : null;
        }
    }
}
