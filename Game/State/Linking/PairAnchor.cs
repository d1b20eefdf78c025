using TarneEngine;

namespace TarneGame
{
    // The object of a pair's tag that holds its two members as children: it keeps the first.
    public class PairAnchor : MonoBehaviour
    {
        public GameObject first;
    }
}
