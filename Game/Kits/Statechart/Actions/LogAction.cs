using TarneEngine;

namespace TarneKits
{
    // Writes text as a line of the engine's log on entry.
    public class LogAction : StateAction
    {
        public string text;

        public override void Reset()
        {
            text = "";
        }

        public override void OnEnter()
        {
            TarneLogWriter.WriteStringToTarneLog(text + "\n");
            Finished = true;
        }
    }
}
