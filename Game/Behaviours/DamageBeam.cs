using TarneEngine;

namespace TarneGame
{
    // A beam reaching up to 200 units along its forward, sized to what it hits, that hurts the
    // player and his ally units it touches at most every 0.3 s each, and only where a probe point on
    // the victim is in its clear view. Without an owner it hurts nobody.
    public class DamageBeam : MonoBehaviour
    {
        const float kReach = 200f;
        const float kInterval = 0.3f;

        public Enemy owner;
        public GameObject impact;
        public RaycastHit hit;
        public Player player;
        public CooldownTimer playerHitTimer = new CooldownTimer();
        public CooldownTimer allyHitTimer = new CooldownTimer();
        public Vector3[] playerProbes = new Vector3[5];
        public Vector3[] allyProbes = new Vector3[2];
        public int damage;
        // The ally unit whose wound was last told: a unit the beam holds is told once.
        ControlledUnit m_WoundTold;

        void Start()
        {
            transform.localScale = new Vector3(10f, 10f, 0f);
            player = Ordnance.LocalPlayer;
            playerHitTimer.Start(kInterval, true);
            allyHitTimer.Start(kInterval, true);
            playerProbes = new[] { new Vector3(0f, 1.95f, 0f), new Vector3(0.4f, 1.5f, 0f), new Vector3(-0.4f, 1.5f, 0f), new Vector3(0.4f, 0.5f, 0f), new Vector3(-0.4f, 0.5f, 0f) };
            allyProbes = new[] { new Vector3(0.45f, 1.2f, 0f), new Vector3(-0.45f, 1.2f, 0f) };
        }

        void Update()
        {
            Step();
        }

        void OnTriggerStay(Collider other)
        {
            OnContact(other);
        }

        // Without a hit the beam keeps its last length.
        public void Step()
        {
            if (!Physics.Raycast(transform.position, transform.forward, out hit, kReach, 1 << Ordnance.CoverLayer | 1 << Ordnance.GroundLayer))
                return;
            transform.localScale = new Vector3(10f, 10f, (hit.distance + 0.1f) / 10f);
            if (impact != null)
                impact.transform.position = hit.point;
        }

        public void OnContact(Collider other)
        {
            if (owner == null || other == null)
                return;
            int layer = other.gameObject.layer;
            if (layer == Ordnance.PlayerLayer && player != null && player.transform != null)
            {
                if (!playerHitTimer.IsReady())
                    return;
                playerHitTimer.Restart();
                if (Sees(player.transform, playerProbes, 1 << Ordnance.PlayerLayer | 1 << Ordnance.CoverLayer | 1 << Ordnance.GroundLayer, Ordnance.PlayerLayer))
                    player.ReceiveHit(damage, owner);
            }
            else if (layer == Ordnance.AllyLayer)
            {
                ControlledUnit unit = Ordnance.FindAlly(other);
                if (unit == null || unit.transform == null || !allyHitTimer.IsReady())
                    return;
                allyHitTimer.Restart();
                if (Sees(unit.transform, allyProbes, 1 << Ordnance.CoverLayer | 1 << Ordnance.GroundLayer | 1 << Ordnance.AllyLayer, Ordnance.AllyLayer))
                {
                    unit.TakeDamage(damage);
                    Ordnance.TellAllyWound("the beam", unit, damage, ref m_WoundTold);
                }
            }
        }

        // Whether some probe point of the victim is the first thing on the line from the beam.
        bool Sees(Transform victim, Vector3[] probes, int mask, int layer)
        {
            foreach (Vector3 probe in probes)
            {
                Vector3 point = victim.position + victim.right * probe.x + victim.up * probe.y + victim.forward * probe.z;
                if (Ordnance.FirstHitIsOn(transform.position, point, mask, layer))
                    return true;
            }
            return false;
        }
    }
}
