using TarneEngine;

namespace TarneGame
{
    // Starts a map stage in a fixed mode without a difficulty; as a choice of the level action
    // dialog it launches the stage the dialog was opened for.
    public class StageLaunchButton : MonoBehaviour, ILevelAction
    {
        public int mode = 3;

        public virtual void Launch(byte stage)
        {
            FlowLog.Write("level action: stage " + stage + " in mode " + mode);
            StageDifficultyPanel.LaunchStage(mode, stage, 0);
        }

        public void Apply(byte levelNumber)
        {
            Launch(levelNumber);
        }
    }
}
