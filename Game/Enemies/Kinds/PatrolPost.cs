using TarneEngine;

namespace TarneGame
{
    // A post of a patrol chain: a post-taking enemy walks from post to post when idle.
    public class PatrolPost : MonoBehaviour
    {
        public GameObject next;
    }
}
