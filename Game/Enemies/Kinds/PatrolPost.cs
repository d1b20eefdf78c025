using TarneEngine;

namespace TarneGame
{
    // A post of a patrol chain: a post-taking enemy walks from post to post when idle.
    public class PatrolPost : MonoBehaviour
    {
        public GameObject next;
    }
}

namespace TarneGame
{
    public partial class Enemy
    {
        // The patrol step of the post-taking kinds: the next post of the current one becomes the
        // current post and the enemy walks there. False when the current post has no next one.
        protected bool WalkToNextPost()
        {
            var post = spawnRecord as GameObject;
            PatrolPost p = post != null ? post.GetComponent<PatrolPost>() : null;
            if (p == null || p.next == null)
                return false;
            spawnRecord = p.next;
            EnterWander(p.next.transform.position);
            return true;
        }
    }
}
