namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class GameSoundManager
    {
        // The camera's sound manager; none until the cameras carry one.
        public static GameSoundManager Current
        {
            get { return null; }
        }

        public void PlayMusic(string music)
        {
            throw new NotBuiltException("GameSoundManager.PlayMusic");
        }

        public void Play(string clip)
        {
            throw new NotBuiltException("GameSoundManager.Play");
        }

        // Rolloff mode 0 logarithmic, 1 linear.
        public void PlayWithSettingsIfIdle(string clip, TarneEngine.Vector3 position, TarneEngine.GameObject owner, int rolloff, float maxDistance)
        {
            throw new NotBuiltException("GameSoundManager.PlayWithSettingsIfIdle");
        }

        public void PlayWithSettings(string clip, TarneEngine.Vector3 position, TarneEngine.GameObject owner, int rolloff, float maxDistance)
        {
            throw new NotBuiltException("GameSoundManager.PlayWithSettings");
        }

        public void StopFor(string key, TarneEngine.GameObject owner)
        {
            throw new NotBuiltException("GameSoundManager.StopFor");
        }
    }
}
