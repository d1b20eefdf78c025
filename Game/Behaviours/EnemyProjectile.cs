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
        // Its own transform, looked up once, and the velocity it last turned to: the step runs for
        // every shot in flight each frame, and a straight shot need not turn again.
        Transform m_Transform;
        Vector3 m_Facing;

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
            if (ReferenceEquals(m_Transform, null))
                m_Transform = transform;
            if (motion == 1)
                velocity += Vector3.up * Physics.gravity.y * dt;
            Vector3 p;
            if (motion == 0 || motion == 1)
            {
                p = m_Transform.position + velocity * dt;
                m_Transform.position = p;
                if (velocity != m_Facing)
                {
                    m_Transform.LookAt(p + velocity * 10f);
                    m_Facing = velocity;
                }
            }
            else
                p = m_Transform.position;
            if (!hasHit && Ordnance.IsLost(startTime, p))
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
