using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Orders transforms by name; missing entries sort first.
    public class TransformNameComparer : IComparer<Transform>
    {
        public virtual int Compare(Transform a, Transform b)
        {
            bool noA = a == null, noB = b == null;
            if (noA && noB)
                return 0;
            if (noA)
                return -1;
            if (noB)
                return 1;
            return string.Compare(a.name, b.name);
        }
    }
}
