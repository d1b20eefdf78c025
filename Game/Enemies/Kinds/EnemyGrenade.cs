using TarneEngine;

namespace TarneGame
{
    // An enemy's grenade: it flies under gravity and bursts where it meets the player, a wall or
    // the ground, or when its fuse runs out, hurting the local player within its radius once.
    public class EnemyGrenade : MonoBehaviour
    {
        const int kHitMask = 1 << LayerNumbers.playerBodyLayer | 1 << LayerNumbers.obstacleLayer | 1 << LayerNumbers.groundLayer;
        const float kGravity = 9.8f;

        public Enemy owner;
        public Vector3 velocity;
        // Scales the gravity of the arc.
        public float drop = 0.2f;
        public GameUnit target;
        public Vector3 targetPoint;
        public int damage;
        // Seconds before it bursts on its own.
        public float fuse = 3f;
        public float radius = 3f;
        public float age;
        public bool burst;

        public void Step(float dt)
        {
            if (burst)
                return;
            age += dt;
            velocity += Vector3.down * kGravity * drop * dt;
            Vector3 move = velocity * dt;
            RaycastHit hit;
            if (move != Vector3.zero && Physics.Raycast(transform.position, move, out hit, move.magnitude, kHitMask))
            {
                transform.position = hit.point;
                Burst();
                return;
            }
            transform.position += move;
            if (age >= fuse)
                Burst();
        }

        public void Burst()
        {
            burst = true;
            Player player = owner != null ? owner.localPlayer : null;
            if (player != null && player.transform != null && (player.transform.position - transform.position).sqrMagnitude < radius * radius)
                player.ReceiveHit(damage, owner);
            Object.Destroy(gameObject);
        }

        void Update()
        {
            Step(Time.deltaTime);
        }
    }
}
