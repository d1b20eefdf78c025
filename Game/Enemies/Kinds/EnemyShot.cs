using TarneEngine;

namespace TarneGame
{
    // An enemy's shot in flight: it moves at its velocity, hurts the local player it reaches once
    // and is gone at its first hit or at the end of its life.
    public class EnemyShot : MonoBehaviour
    {
        const int kHitMask = 1 << LayerNumbers.playerBodyLayer | 1 << LayerNumbers.obstacleLayer | 1 << LayerNumbers.groundLayer;

        public Enemy owner;
        public Vector3 velocity;
        public int damage;
        // 3 for an enemy kind's shot.
        public int sourceKind = 3;
        public float factor = 1f;
        public float lifetime = 3f;
        public float age;
        public bool spent;

        public void Step(float dt)
        {
            if (spent)
                return;
            age += dt;
            Vector3 move = velocity * dt;
            RaycastHit hit;
            if (move != Vector3.zero && Physics.Raycast(transform.position, move, out hit, move.magnitude, kHitMask))
            {
                Player player = owner != null ? owner.localPlayer : null;
                if (hit.collider != null && hit.collider.gameObject.layer == LayerNumbers.playerBodyLayer && player != null)
                    player.ReceiveHit((int)(damage * factor), owner);
                Finish();
                return;
            }
            transform.position += move;
            if (age >= lifetime)
                Finish();
        }

        void Finish()
        {
            spent = true;
            Object.Destroy(gameObject);
        }

        void Update()
        {
            Step(Time.deltaTime);
        }
    }
}
