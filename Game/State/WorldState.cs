namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class WorldState
    {
        // Set by the server's join replies and cleared by a later server message.
        public static bool levelEntryAdmitted;

        // The local player's unit; null outside a level.
        public LocalHero LocalPlayer;
        public byte currentLevelId;
        // The remaining seconds of the merchant's restock timer and of the shop's second timer.
        public float firstTimerRemaining = 600f;
        public float secondTimerRemaining = 180f;
        // The player data of the party's other players; none are held before online play is built.
        public readonly System.Collections.Generic.List<PlayerData> otherPlayers = new System.Collections.Generic.List<PlayerData>();

        // The area goes to the player data, the level id stays here.
        public void SetCurrentLevel(int area, int levelId)
        {
            GameApp.Instance.playerData.currentArea = (byte)area;
            currentLevelId = (byte)levelId;
        }

        public void UpdateDropTimer()
        {
            throw new NotBuiltException("WorldState.UpdateDropTimer");
        }

        public void UpdateRewardTimer()
        {
            throw new NotBuiltException("WorldState.UpdateRewardTimer");
        }

        public void AddPlayTime()
        {
            throw new NotBuiltException("WorldState.AddPlayTime");
        }

        // No remote players are held before the world tables are built.
        public void ClearRemotePlayers()
        {
        }
    }
}
