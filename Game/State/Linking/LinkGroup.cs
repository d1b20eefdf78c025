using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // A group's component on its first member: the linker hands it the group's pair objects.
    public class LinkGroup : MonoBehaviour
    {
        public List<GameObject> pairs = new List<GameObject>();
    }
}
