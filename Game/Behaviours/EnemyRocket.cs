using TarneEngine;

namespace TarneGame
{
    // A rocket that flies out along its launch velocity, turns once toward its target and goes on
    // straight; it explodes at its first contact, leaving a burning patch when asked. One that
    // touches nothing is gone after 10 s or below y -75.
    public class EnemyRocket : MonoBehaviour
    {
        public Enemy owner;
        public GameUnit target;
        public int damage = 5;
        public float blastRadius = 5f;
        public Vector3 launchVelocity;
        public float speed;
        public float launchTime;
        public Vector3 targetPoint;
        public bool leavesHazard;
        public string hazardPath = "";
        public float hazardHitInterval = 1f;
        public int hazardDamage;
        public float hazardLifetime = 5f;
        public float startTime;
        public bool isLaunching = true;
        public Vector3 flightVelocity;
        public bool hasExploded;

        void Start()
        {
            startTime = Time.time;
            isLaunching = true;
            transform.LookAt(transform.position + launchVelocity);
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
            if (isLaunching && Time.time - startTime > launchTime)
            {
                isLaunching = false;
                if (target != null && target.CanAct() && target.transform != null)
                    targetPoint = target.transform.position;
                flightVelocity = (targetPoint - transform.position).normalized * speed;
                transform.LookAt(targetPoint);
            }
            transform.Translate((isLaunching ? launchVelocity : flightVelocity) * dt, Space.World);
            if (!hasExploded && Ordnance.IsLost(startTime, transform.position))
            {
                hasExploded = true;
                Object.Destroy(gameObject);
            }
        }

        public void OnContact(Collider other)
        {
            if (hasExploded || Ordnance.Ignores(other))
                return;
            Vector3 at = transform.position;
            Ordnance.Explosion(at);
            Ordnance.Blast(at, blastRadius, damage, owner);
            if (leavesHazard && !string.IsNullOrEmpty(hazardPath))
            {
                GroundHazard patch = Ordnance.PlaceHazard(hazardPath, at, 1 << Ordnance.GroundLayer);
                if (patch != null)
                {
                    patch.owner = owner;
                    patch.hitInterval = hazardHitInterval;
                    patch.damage = hazardDamage;
                    patch.lifetime = hazardLifetime;
                    patch.startScale = 1f;
                }
            }
            Object.Destroy(gameObject);
            hasExploded = true;
        }
    }
}
