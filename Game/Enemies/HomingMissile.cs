using TarneEngine;

namespace TarneGame
{
    // A missile that flies at its target: straight at it with a limited turn a frame (mode 0), or
    // first to a point 20 above it and, once near and in clear view, down onto it (mode 1); any
    // other mode leaves it where it is. Its first contact is a blast on the local player and his
    // ally units in clear view; then it is spent and gone, so that it never bursts twice.
    public class HomingMissile : MonoBehaviour
    {
        const float kNear = 400f;
        const int kDiveMask = 1 << 8 | 1 << 9 | 1 << 12 | 1 << 17 | 1 << 18;
        // What it bursts on: players, their units, scenery, walls and enemies.
        const int kContactMask = kDiveMask | 1 << 10 | 1 << 11;

        public Enemy attacker;
        public Transform target;
        public CooldownTimer retargetTimer = new CooldownTimer();
        public float blastRadius;
        public int damage;
        public float speed;
        public float turnRate;
        public Vector3 targetPoint;
        public int flightMode;
        public bool trackingStopped;
        public bool diving;
        public bool inert;

        void Start()
        {
            trackingStopped = false;
            diving = false;
            retargetTimer.Start(0.5f, false);
        }

        void Update()
        {
            Step(Time.deltaTime);
        }

        // The levels' zone volumes lie on the default layer, where nothing solid stands: the missile
        // may start inside one or fly through them. The widgets' colliders stand by the world's
        // origin on the UI layer, seen only by the UI camera.
        void OnTriggerEnter(Collider other)
        {
            if (other != null && (other.gameObject.layer == LayerNumbers.defaultLayer || other.gameObject.layer == GameLiterals.Ui.Layer))
                return;
            Explode();
        }

        // A frame's flight that would pass into something solid ends on it as a contact: a body
        // the physics moves by its transform is not paired with the still scenery.
        void Steer(Vector3 aim, float limit, float dt)
        {
            Vector3 heading = Vector3.RotateTowards(transform.forward, aim - transform.position, limit, 1f);
            transform.LookAt(transform.position + heading);
            Vector3 move = transform.forward * speed * dt;
            RaycastHit hit;
            if (move != Vector3.zero && Physics.Raycast(transform.position, move, out hit, move.magnitude, kContactMask))
            {
                transform.position = hit.point;
                Explode();
                return;
            }
            transform.Translate(move, Space.World);
        }

        public void Step(float dt)
        {
            if (inert)
                return;
            if (!trackingStopped && target != null)
                targetPoint = target.position;
            if (flightMode == 0)
            {
                Steer(targetPoint, turnRate, dt);
                if (!trackingStopped && retargetTimer.IsReady())
                {
                    retargetTimer.Restart();
                    if ((targetPoint - transform.position).sqrMagnitude < kNear)
                        trackingStopped = true;
                }
            }
            else if (flightMode == 1 && !diving)
            {
                Steer(targetPoint + new Vector3(0f, 20f, 0f), turnRate, dt);
                if (!retargetTimer.IsReady())
                    return;
                retargetTimer.Restart();
                Vector3 flat = targetPoint - transform.position;
                flat.y = 0f;
                if (flat.sqrMagnitude >= kNear)
                    return;
                Vector3 over = targetPoint + new Vector3(0f, 0.5f, 0f);
                Vector3 d = over - transform.position;
                RaycastHit hit;
                if (!Physics.Raycast(transform.position, d, out hit, d.magnitude, kDiveMask) || hit.collider == null)
                    return;
                int layer = hit.collider.gameObject.layer;
                if (layer == 8 || layer == 17 || layer == 18)
                {
                    diving = true;
                    trackingStopped = true;
                    transform.LookAt(targetPoint);
                }
            }
            else if (flightMode == 1)
                Steer(targetPoint + new Vector3(0f, 1.5f, 0f), 0.2f * turnRate, dt);
        }

        public void Explode()
        {
            if (inert)
                return;
            Vector3 at = transform.position - transform.forward;
            Ordnance.Explosion(at);
            Ordnance.Blast(at, blastRadius, damage, attacker);
            inert = true;
            Object.Destroy(gameObject);
        }
    }
}
