using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // A group of enemies placed in a scene: its number, its enemies in play, the posts it hands
    // out and how many times the area around it is active. The first activation spawns, the last
    // deactivation releases; an alert turns every unaware member on the one who provoked it.
    public class EnemyGroupBase : MonoBehaviour
    {
        public List<GameObject> points = new List<GameObject>();
        public List<Enemy> activeEnemies = new List<Enemy>();
        // 0 not spawned, 1 spawned.
        public int spawnState;
        // AddMember calls not yet matched by RemoveMember; never below 0.
        public int memberCount;
        // The next post, modulo the number of posts.
        public int pointCursor;
        // The first key of the group's enemies in the world tables and in every enemy message.
        public byte groupId;
        public bool isAlerted;
        // While set, a member that is hit skips its own alerted reaction.
        public bool skipAlertReaction;

        public byte GroupId { get { return groupId; } set { groupId = value; } }
        public bool IsAlerted { get { return isAlerted; } set { isAlerted = value; } }
        public bool SkipAlertReaction { get { return skipAlertReaction; } set { skipAlertReaction = value; } }

        public virtual void OnLastMemberRemoved() { }
        public virtual void OnFirstMemberAdded() { }

        public void AddMember()
        {
            if (memberCount == 0)
                OnFirstMemberAdded();
            ++memberCount;
        }

        public void RemoveMember()
        {
            --memberCount;
            if (memberCount <= 0)
            {
                memberCount = 0;
                OnLastMemberRemoved();
            }
        }

        // A post-taking enemy gets the group's next post: the post's own next post, where its
        // patrol goes first. A post without a post component leaves the enemy's record as it is;
        // without posts the cursor stays.
        public void GiveNextPost(Enemy e)
        {
            if (!e.TakesPost() || points.Count == 0)
                return;
            GameObject post = points[pointCursor % points.Count];
            PatrolPost component = post != null ? post.GetComponent<PatrolPost>() : null;
            if (component != null)
                e.spawnRecord = component.next;
            ++pointCursor;
        }

        public void AlertMembers(GameUnit unit)
        {
            skipAlertReaction = false;
            isAlerted = true;
            for (int i = 0; i < activeEnemies.Count; ++i)
            {
                Enemy e = activeEnemies[i];
                if (e != null && e.isActive)
                    e.EngageIfUnaware(unit);
            }
        }
    }
}
