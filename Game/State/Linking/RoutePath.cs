using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // A route's path with its way-points of both kinds, in name order, and its pair objects.
    public class RoutePath : MonoBehaviour
    {
        public List<GameObject> pairs = new List<GameObject>();
        public List<GameObject> firstPoints = new List<GameObject>();
        public List<GameObject> secondPoints = new List<GameObject>();
    }
}
