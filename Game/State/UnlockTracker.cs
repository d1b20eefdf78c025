using System;
using System.Collections.Generic;

namespace TarneGame
{
    // Binds the catalogues to the character's bytes: per catalogue kind a state byte per entry
    // (slotBytesA, B, C) and a selection byte (appearance[kind]: 1 + the selected index, 0 for none).
    // It changes only the bytes; the screen that uses it saves the game.
    public class UnlockTracker
    {
        public PlayerData playerData;
        readonly List<CatalogEntry>[] mLists;
        static readonly int[] s_Mapped = { GameLimits.slotCountA, GameLimits.slotCountB, GameLimits.slotCountC };

        public UnlockTracker(PlayerData playerData, List<CatalogEntry> list0, List<CatalogEntry> list1, List<CatalogEntry> list2)
        {
            this.playerData = playerData;
            mLists = new[] { list0, list1, list2 };
            Refresh();
        }

        byte[] States(int kind)
        {
            CharacterRecord record = playerData.record;
            return kind == 0 ? record.slotBytesA : kind == 1 ? record.slotBytesB : record.slotBytesC;
        }

        // A record loaded with fewer appearance values than catalogues grows to one each, its values
        // kept, so that a selection in the last catalogue has its byte.
        byte[] Selection
        {
            get
            {
                CharacterRecord record = playerData.record;
                byte[] appearance = record.appearance;
                if (appearance == null || appearance.Length < mLists.Length)
                {
                    var grown = new byte[mLists.Length];
                    if (appearance != null)
                        Array.Copy(appearance, grown, appearance.Length);
                    record.appearance = grown;
                }
                return record.appearance;
            }
        }

        // Stops at the shorter of the mapped count and the list.
        public void Refresh()
        {
            for (int kind = 0; kind < mLists.Length; ++kind)
            {
                List<CatalogEntry> list = mLists[kind];
                byte[] states = States(kind);
                int count = Math.Min(s_Mapped[kind], list.Count);
                for (int i = 0; i < count; ++i)
                    list[i].State = states[i];
            }
        }

        public List<CatalogEntry> GetList(int kind)
        {
            return kind >= 0 && kind < mLists.Length ? mLists[kind] : null;
        }

        public void Unlock(int kind, int index)
        {
            States(kind)[index] = 1;
            Refresh();
        }

        public void Select(int kind, int index)
        {
            Deselect(kind);
            Selection[kind] = (byte)(index + 1);
            States(kind)[index] = 2;
            Refresh();
        }

        public void Deselect(int kind)
        {
            int selected = Selection[kind];
            if (selected > 0)
            {
                // A saved selection past the state bytes names no entry: only the selection goes.
                byte[] states = States(kind);
                if (selected <= states.Length)
                    states[selected - 1] = 1;
                Selection[kind] = 0;
            }
            Refresh();
        }

        public void SetState(int kind, int index, byte value)
        {
            if (kind < 0 || kind >= mLists.Length)
                return;
            States(kind)[index] = value;
        }
    }
}
