namespace TarneGame
{
    // Declared ahead of the battle waves: only the members the world scene and its zones name. No
    // battle runs until it is built.
    public class BattleWaveManager : TarneEngine.MonoBehaviour
    {
        public static BattleWaveManager Instance;
        public bool battleOngoing;
        public int battlesEnded;

        public bool IsBattleOngoing()
        {
            return battleOngoing;
        }

        // Ends a battle once; a second call finds none running.
        public void EndBattle(Player player, int result)
        {
            if (!battleOngoing)
                return;
            battleOngoing = false;
            ++battlesEnded;
        }

        public void AllowSpawning()
        {
        }

        // Starts the current wave.
        public void BeginWave()
        {
        }
    }
}
