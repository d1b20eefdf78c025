using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // A demo step that tells each thing it does in flow lines of its topic ("bag: ...") and stops
    // at its first failure, which it tells as "TOPIC: failed: why" (the line a leg fails on).
    public abstract class TellingDemoStep : MonoBehaviour
    {
        // Seconds a step waits for what a player would see come before it gives up.
        protected const float WaitSeconds = 20f;

        // Set by the first failure: every step after it stops.
        protected bool failed;

        protected abstract string Topic { get; }

        protected void Say(string line)
        {
            FlowLog.Write(Topic + ": " + line);
        }

        protected void Fail(string why)
        {
            if (failed)
                return;
            failed = true;
            Say("failed: " + why);
            OnFailed();
        }

        // What a failure lets go of (a held stick).
        protected virtual void OnFailed()
        {
        }

        protected IEnumerator WaitFor(System.Func<bool> done, string what)
        {
            float since = Time.time;
            while (!done())
            {
                if (Time.time - since > WaitSeconds)
                {
                    Fail(what + " after " + WaitSeconds + " s");
                    yield break;
                }
                yield return null;
            }
        }
    }
}
