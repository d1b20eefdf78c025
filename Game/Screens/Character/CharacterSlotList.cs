using System;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The model behind the character screens: ten slots filled from the profile's readable
    // characters in list order, the rules for a new name, and the creation, selection and removal
    // of a character. The row shows the files as of the last Reload; the screens call Refresh
    // after a change.
    public sealed class CharacterSlotList
    {
        public const int Capacity = 10;
        public const int NameAccepted = 0;
        public const int NameHasBadCharacter = 1;
        public const int NameTaken = 2;
        public const int NameEmpty = 3;
        // Class index c is stored as class number c + 1.
        public const int ClassCount = 4;
        const int kCreateAchievement = 8;
        const string kLog = "characters: ";

        static CharacterSlotList s_Instance;

        public CharacterSlot[] slots;
        public int capacity;
        // Slots filled by the last Reload; a deletion keeps it until the next.
        public int usedCount;
        public int selectedIndex;

        public static CharacterSlotList Instance
        {
            get
            {
                if (s_Instance == null)
                {
                    s_Instance = new CharacterSlotList();
                    s_Instance.Reload();
                }
                return s_Instance;
            }
        }

        public CharacterSlotList()
        {
            capacity = Capacity;
            slots = new CharacterSlot[capacity];
            for (int i = 0; i < capacity; ++i)
                slots[i] = CharacterSlot.CreateEmpty();
        }

        // Records beyond the tenth are not shown.
        public void Reload()
        {
            usedCount = 0;
            slots = new CharacterSlot[capacity];
            List<CharacterRecord> records = GameApp.Instance.LoadCharacterSummaries();
            for (int i = 0; i < capacity; ++i)
            {
                if (records != null && i < records.Count)
                {
                    slots[i] = CharacterSlot.CreateFor(records[i]);
                    ++usedCount;
                }
                else
                    slots[i] = CharacterSlot.CreateEmpty();
            }
        }

        public void Refresh()
        {
            Reload();
        }

        // 3 empty, 2 a filled slot has the name (ordinal), 1 a character that is neither a letter
        // nor a decimal digit (a pair of surrogates counts as the one character it encodes), else 0.
        public int ValidateName(string name)
        {
            if (string.IsNullOrEmpty(name))
                return NameEmpty;
            foreach (CharacterSlot slot in slots)
            {
                if (slot.IsUsed() && string.Equals(slot.GetName(), name, StringComparison.Ordinal))
                    return NameTaken;
            }
            for (int i = 0; i < name.Length; ++i)
            {
                if (!char.IsLetterOrDigit(name, i))
                    return NameHasBadCharacter;
                if (char.IsHighSurrogate(name[i]))
                    ++i;
            }
            return NameAccepted;
        }

        // The new character becomes the current one and is saved; the row is not reloaded.
        public int CreateCharacter(string name, bool variant, int classIndex)
        {
            int code = ValidateName(name);
            if (code != NameAccepted)
                return code;
            GameApp app = GameApp.Instance;
            PlayerProfile profile = app.profile;
            if (!profile.AddSaveName(name))
                return NameTaken;
            // One more character of the class: the class number is the subject the achievement's keys match.
            AchievementManager.Instance.AddProgress(AchievementProgress.CreateDefault(kCreateAchievement).SetAmount(1, classIndex + 1));
            profile.saveName = name;
            app.playerData.CreateCharacter(name, classIndex + 1, variant ? 1 : 0);
            app.SaveAll();
            return NameAccepted;
        }

        // The profile's current character by its slot: the index of its name in the row, 0 when
        // it has none there.
        public int CurrentSlot()
        {
            string current = GameApp.Instance.profile.saveName;
            for (int i = 0; i < slots.Length; ++i)
            {
                if (slots[i].IsUsed() && slots[i].GetName() == current)
                    return i;
            }
            return 0;
        }

        // Makes the slot's character the current one (none for an empty slot).
        public CharacterSlot SelectSlot(int index)
        {
            CharacterSlot slot = GetSlot(index);
            GameApp.Instance.profile.saveName = slot.GetName();
            selectedIndex = index;
            return slot;
        }

        // Deletes the character's files and name. An empty slot has neither: nothing changes.
        public void DeleteSlot(int index)
        {
            RemoveSlot(index, false);
        }

        // A character that failed to load: its files go to the damaged-file folder, not away.
        public void SetAsideSlot(int index)
        {
            RemoveSlot(index, true);
        }

        void RemoveSlot(int index, bool keepFiles)
        {
            CharacterSlot slot = GetSlot(index);
            if (!slot.IsUsed())
            {
                Debug.Log(kLog + "slot " + index + " is empty, nothing removed");
                return;
            }
            GameApp app = GameApp.Instance;
            string name = slot.GetName();
            if (keepFiles)
                app.SetAsideFiles(GameApp.FileNameFor(name), true);
            else
                app.DeleteCharacterFiles(name);
            app.profile.saveName = "";
            app.profile.RemoveSaveName(name);
            app.SaveProfileFile();
            slots[index] = CharacterSlot.CreateEmpty();
        }

        public CharacterSlot GetSelectedSlot() { return GetSlot(selectedIndex); }

        // An index outside the row answers an empty slot.
        public CharacterSlot GetSlot(int index)
        {
            return index >= 0 && index < slots.Length ? slots[index] : CharacterSlot.CreateEmpty();
        }

        public bool AllEmpty()
        {
            foreach (CharacterSlot slot in slots)
            {
                if (slot.IsUsed())
                    return false;
            }
            return true;
        }

        public static string GetClassName(int classIndex)
        {
            return ClassText(GameLiterals.TextKeys.ClassNames, classIndex);
        }

        public static string GetClassDescription(int classIndex)
        {
            return ClassText(GameLiterals.TextKeys.ClassDescriptions, classIndex);
        }

        static string ClassText(string[] keys, int classIndex)
        {
            return classIndex >= 0 && classIndex < keys.Length ? LocalizationManager.Instance.GetText(keys[classIndex]) : "";
        }

        public static GameObject CreatePreviewModel(bool variant, int classIndex)
        {
            return CharacterModelBuilder.CreateClassModel(variant, classIndex + 1);
        }
    }
}
