using TarneEngine;

namespace TarneGame
{
    // One place of the character row: the summary record of a saved character, or nothing. Every
    // accessor answers for an empty slot without throwing.
    public sealed class CharacterSlot
    {
        // The class numbers 1-4 by name, for the slot's class text.
        static readonly string[] s_ClassNames = { "Warrior", "Ranger", "Mage", "Knight" };

        readonly CharacterRecord record;

        CharacterSlot(CharacterRecord record)
        {
            this.record = record;
        }

        public static CharacterSlot CreateEmpty()
        {
            return new CharacterSlot(null);
        }

        public static CharacterSlot CreateFor(CharacterRecord record)
        {
            return new CharacterSlot(record);
        }

        public bool IsUsed() { return record != null; }
        public int GetLevel() { return record != null ? record.level : 0; }
        public string GetName() { return record != null ? record.name ?? "" : ""; }
        public int GetBalance() { return record != null ? record.GetGold() : 0; }
        public CharacterRecord GetRecord() { return record; }

        public string GetClassText()
        {
            if (record == null)
                return "";
            int index = record.job - 1;
            return index >= 0 && index < s_ClassNames.Length ? s_ClassNames[index] : "";
        }

        // The title of the character's tracked quest chain; an empty slot, or a character that
        // tracks none (chain 0), has none.
        public string GetQuestTitle()
        {
            if (record == null || record.trackedChain == 0)
                return "";
            return GameApp.Instance.playerData.questLog.GetChainTitle(record.trackedChain);
        }

        public GameObject CreateModel()
        {
            return record != null ? CharacterModelBuilder.CreateRecordModel(record, 0) : null;
        }
    }
}
