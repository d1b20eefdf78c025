using TarneEngine;

namespace TarneGame
{
    // A burning patch: it grows to maxScale, hurts the player standing in it once per hitInterval
    // and his ally units together once per interval, and is gone lifetime seconds after growing.
    public class GroundHazard : MonoBehaviour
    {
        public CooldownTimer playerHitTimer = new CooldownTimer();
        public CooldownTimer allyHitTimer = new CooldownTimer();
        public Enemy owner;
        public int damage;
        public float startScale;
        public float maxScale = 1f;
        public float lifetime = 5f;
        public float hitInterval = 1f;
        public float growthSpeed = 5f;
        public float phaseStartTime;
        public bool isGrowing = true;
        Transform m_Transform;
        // The ally unit whose wound was last told: a unit standing in the patch is told once.
        ControlledUnit m_WoundTold;

        void Start()
        {
            transform.localScale = new Vector3(startScale, 1f, startScale);
            phaseStartTime = Time.time;
            playerHitTimer.Start(hitInterval, true);
            allyHitTimer.Start(hitInterval, true);
        }

        void Update()
        {
            Step(Time.deltaTime);
        }

        // Repeated contact: every frame a collider stays inside.
        void OnTriggerStay(Collider other)
        {
            OnContact(other);
        }

        public void Step(float dt)
        {
            if (isGrowing)
            {
                if (ReferenceEquals(m_Transform, null))
                    m_Transform = transform;
                Vector3 s = m_Transform.localScale;
                if (s.x >= maxScale)
                {
                    m_Transform.localScale = new Vector3(maxScale, 1f, maxScale);
                    phaseStartTime = Time.time;
                    isGrowing = false;
                }
                else
                    m_Transform.localScale = new Vector3(s.x + growthSpeed * dt, s.y, s.z + growthSpeed * dt);
                return;
            }
            if (Time.time - phaseStartTime > lifetime)
                Object.Destroy(gameObject);
        }

        public void OnContact(Collider other)
        {
            if (other == null)
                return;
            int layer = other.gameObject.layer;
            if (layer == Ordnance.PlayerLayer)
            {
                Player player = Ordnance.LocalPlayer;
                if (player != null && playerHitTimer.IsReady())
                {
                    playerHitTimer.Restart();
                    player.ReceiveHit(damage, owner);
                }
            }
            else if (layer == Ordnance.AllyLayer && allyHitTimer.IsReady())
            {
                ControlledUnit unit = Ordnance.FindAlly(other);
                if (unit != null)
                {
                    allyHitTimer.Restart();
                    unit.TakeDamage(damage);
                    Ordnance.TellAllyWound("the burning patch", unit, damage, ref m_WoundTold);
                }
            }
        }
    }
}
