namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class LevelContext
    {
        // 0 for the story levels.
        public int levelKind;

        // No markers are placed before the context is built.
        public virtual void RefreshNpcQuestMarkers()
        {
        }

        // A level without a built context sets up nothing.
        public void SetupScene()
        {
        }

        public void Update(float dt)
        {
            throw new NotBuiltException("LevelContext.Update");
        }

        public void LateUpdate(float dt)
        {
            throw new NotBuiltException("LevelContext.LateUpdate");
        }

        // Stops the game time for a screen (unless online play runs, which cannot wait) or starts
        // it again.
        public void SetPaused(bool paused)
        {
            GameApp app = GameApp.Instance;
            bool online = app.NetSession != null && app.NetSession.IsOnline();
            if (!paused)
                TarneEngine.Time.timeScale = 1f;
            else if (!online)
                TarneEngine.Time.timeScale = 0f;
        }

        public void SetupUnits()
        {
            throw new NotBuiltException("LevelContext.SetupUnits");
        }
    }
}
