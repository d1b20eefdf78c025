using TarneEngine;

namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    // The server check needs its framing texts, operator settings that are empty by default: then
    // it is off and makes no request.
    public class RewardCheckWorker
    {
        public void Run()
        {
            if (GameSettings.Get(GameLiterals.OffSettings.RewardFrameBefore, "") == "" || GameSettings.Get(GameLiterals.OffSettings.RewardFrameAfter, "") == "")
            {
                Debug.Log("reward check: off");
                return;
            }
            Debug.LogWarning("reward check: the server check is not built yet");
        }
    }
}
