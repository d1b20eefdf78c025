using TarneEngine;

namespace TarneGame
{
    // An enemy's shot in flight: it moves at its velocity (turned towards its homing target, when
    // it has one), hurts the local player it reaches once (mode 0) or bursts where it hits (mode 2)
    // and is gone at its first hit or at the end of its life, leaving its effects where it hit.
    public class EnemyShot : MonoBehaviour
    {
        const int kHitMask = 1 << LayerNumbers.playerBodyLayer | 1 << LayerNumbers.obstacleLayer | 1 << LayerNumbers.groundLayer;
        public const int kDirectMode = 0;
        public const int kBlastMode = 2;
        // A burst's centre stands this far back along the flight from the point it hit, off the
        // surface, so that its rays leave in the open.
        const float kBurstBack = 0.3f;

        public Enemy owner;
        // The shot's sort (the drone's rockets carry theirs); empty for a plain shot.
        public string shotTag = "";
        public Vector3 velocity;
        // Mode 2: the burst's radius; no one is hurt by a burst of radius 0.
        public float blastRadius;
        public int mode = kDirectMode;
        // The kind number of the enemy that fired it.
        public int enemyKind;
        // The owner's two attack values as the shot left, each current (of its level) and as its
        // table row has it; a hit deals damage times the factor.
        public int damage, baseDamage, secondDamage, baseSecondDamage;
        // 3 for an enemy kind's shot.
        public int sourceKind = 3;
        // May be null: the shot flies straight.
        public Transform homingTarget;
        // Resource paths of the effects made where it hits the hero and where it hits anything
        // else; none for an empty path.
        public string hitEffect = "", impactEffect = "";
        public float factor = 1f;
        public float lifetime = 3f;
        public float age;
        public bool spent;

        public void Step(float dt)
        {
            if (spent)
                return;
            age += dt;
            if (homingTarget != null)
            {
                Vector3 to = homingTarget.position - transform.position;
                if (to != Vector3.zero)
                    velocity = to.normalized * velocity.magnitude;
            }
            Vector3 move = velocity * dt;
            RaycastHit hit;
            if (move != Vector3.zero && Physics.Raycast(transform.position, move, out hit, move.magnitude, kHitMask))
            {
                Player player = owner != null ? owner.localPlayer : null;
                bool onHero = hit.collider != null && hit.collider.gameObject.layer == LayerNumbers.playerBodyLayer;
                if (mode == kBlastMode)
                {
                    if (owner != null)
                        EnemyBlast.Explode(owner, hit.point - move.normalized * kBurstBack, blastRadius, (int)(damage * factor));
                }
                else if (onHero && player != null)
                    player.ReceiveHit((int)(damage * factor), owner);
                Leave(onHero ? hitEffect : impactEffect, hit);
                Finish();
                return;
            }
            transform.position += move;
            if (age >= lifetime)
                Finish();
        }

        static void Leave(string effect, RaycastHit hit)
        {
            if (string.IsNullOrEmpty(effect))
                return;
            var prefab = Resources.Load(effect) as GameObject;
            if (prefab != null)
                Object.Instantiate(prefab, hit.point, Quaternion.FromToRotation(Vector3.up, hit.normal));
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
