using TarneEngine;

namespace SampleScripts
{
    // Answers messages sent by name; its updates run before the Greeter's (execution order -10).
    public class Listener : MonoBehaviour
    {
        void Start()
        {
            SampleLog.Line("Listener: Start on " + name);
        }

        void Greet(string from)
        {
            SampleLog.Line("Listener: greeted by " + from);
        }
    }
}
