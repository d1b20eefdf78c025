using TarneEngine;

namespace TarneGame
{
    // A straight or falling enemy projectile: a direct hit, a blast, an impact effect or a burning
    // patch by kind, at its first contact only. One that touches nothing is gone after 10 s or
    // below y -75.
    public class EnemyProjectile : MonoBehaviour
    {
        public Enemy owner;
        public string impactEffectPath = "";
        public string hazardPath = "";
        public Vector3 velocity;
        public float blastRadius = 8f;
        public int hitDamage = 5;
        public int blastDamage = 5;
        // 0 straight, 1 falling, any other value still.
        public int motion;
        // 0 direct hit, 1 direct hit and blast, 2 impact effect and blast, 3 direct hit and patch.
        public int kind;
        public int variantIndex;
        public float hazardHitInterval = 1f;
        public bool hasHit;
        public float startTime;

        void Start()
        {
            startTime = Time.time;
        }

        void Update()
        {
            Step(Time.deltaTime);
        }

        void OnTriggerEnter(Collider other)
        {
            OnContact(other);
        }

        public void Step(float dt)
        {
            if (motion == 1)
                velocity += Vector3.up * Physics.gravity.y * dt;
            if (motion == 0 || motion == 1)
            {
                transform.Translate(velocity * dt, Space.World);
                transform.LookAt(transform.position + velocity * 10f);
            }
            if (!hasHit && Ordnance.IsLost(startTime, transform.position))
            {
                hasHit = true;
                Object.Destroy(gameObject);
            }
        }

        public void OnContact(Collider other)
        {
            if (hasHit || Ordnance.Ignores(other))
                return;
            hasHit = true;
            Object.Destroy(gameObject);
            Vector3 at = transform.position;
            if (kind == 0 || kind == 1 || kind == 3)
                Ordnance.HitVictim(other, hitDamage, owner);
            if (kind == 1 || kind == 2)
            {
                if (kind == 2)
                {
                    if (!string.IsNullOrEmpty(impactEffectPath))
                    {
                        var prefab = Resources.Load(impactEffectPath) as GameObject;
                        if (prefab != null)
                            Object.Instantiate(prefab, at, Quaternion.identity);
                    }
                    Ordnance.PlaySound(GameLiterals.Ordnance.ExplosionSound, at);
                }
                Ordnance.Blast(at, blastRadius, blastDamage, owner);
            }
            if (kind == 3 && !string.IsNullOrEmpty(hazardPath))
            {
                GroundHazard patch = Ordnance.PlaceHazard(hazardPath, at, 1 << Ordnance.CoverLayer | 1 << Ordnance.GroundLayer);
                if (patch != null)
                {
                    patch.owner = owner;
                    patch.hitInterval = hazardHitInterval;
                    patch.damage = blastDamage;
                }
            }
        }
    }
}
