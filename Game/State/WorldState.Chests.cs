using System.Collections.Generic;

namespace TarneGame
{
    // The chests the player opened, per area and scene, for this run of the game only.
    public partial class WorldState
    {
        readonly Dictionary<long, bool> openedChests = new Dictionary<long, bool>();

        long ChestKey(short chestId)
        {
            return ((long)App.playerData.currentArea << 24) | ((long)levelId << 16) | (ushort)chestId;
        }

        // A chest not seen before gets a closed entry.
        public bool IsChestOpened(short chestId)
        {
            long key = ChestKey(chestId);
            bool opened;
            if (!openedChests.TryGetValue(key, out opened))
                openedChests[key] = false;
            return opened;
        }

        public void SetChestOpened(short chestId)
        {
            openedChests[ChestKey(chestId)] = true;
        }
    }
}
