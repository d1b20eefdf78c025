using System.Collections.Generic;

namespace TarneGame
{
    // Declared ahead of the world services: the calls to run later, advanced once a frame by the
    // level context. Its entries come with the timed calls of the world services.
    public class TimedCallList
    {
        public readonly List<object> calls = new List<object>();

        public void Add(object call)
        {
            calls.Add(call);
        }

        public void Remove(object call)
        {
            calls.Remove(call);
        }

        public void Update()
        {
        }
    }
}
