using TarneEngine;

namespace TarneGame
{
    // Starts a map stage in a fixed mode without a difficulty.
    public class StageLaunchButton : MonoBehaviour
    {
        public int mode = 3;

        public virtual void Launch(byte stage)
        {
            StageDifficultyPanel.LaunchStage(mode, stage, 0);
        }
    }
}
