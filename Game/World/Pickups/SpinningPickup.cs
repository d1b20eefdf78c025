using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The root of every pickup lying in the world: turns about its axes, bobs between two heights
    // and, offline, gives its kind and amount to the player who walks into it.
    public class SpinningPickup : MonoBehaviour
    {
        // The animation waits for this much game time, so its cost does not grow with the frame rate.
        public const float kStepSeconds = 0.03f;
        const float kCollectCooldown = 3f;

        public CooldownTimer pickupTimer = new CooldownTimer();
        public int pickupKind;
        public bool rising;
        public Vector3 spin = new Vector3(0f, 45f, 0f);
        public bool bob = true;
        public float elapsed;
        public float bobSpeed = 0.2f;
        public float bobHigh = 1.2f;
        public float bobLow = 1f;
        public int pickupAmount;

        public void Start()
        {
            StartPickup();
        }

        protected void StartPickup()
        {
            pickupTimer.Start(kCollectCooldown, true);
        }

        public void Update()
        {
            Animate();
        }

        public virtual void Animate()
        {
            elapsed += Time.deltaTime;
            if (elapsed < kStepSeconds)
                return;
            Transform t = transform;
            t.Rotate(spin * elapsed);
            if (bob)
            {
                Vector3 p = t.position;
                float step = bobSpeed * elapsed;
                if (!rising)
                {
                    p.y = Mathf.MoveTowards(p.y, bobLow, step);
                    if (p.y <= bobLow)
                        rising = true;
                }
                else
                {
                    p.y = Mathf.MoveTowards(p.y, bobHigh, step);
                    if (p.y >= bobHigh)
                        rising = false;
                }
                t.position = p;
            }
            elapsed = 0f;
        }

        protected static bool IsPlayer(Collider other)
        {
            return other != null && other.gameObject.layer == LayerNumbers.playerBodyLayer;
        }

        protected static bool Offline
        {
            get { return GameApp.Instance.netSession.IsOffline(); }
        }

        protected static LocalHero Hero
        {
            get
            {
                WorldState world = GameApp.Instance.worldState;
                return world == null ? null : world.LocalPlayer;
            }
        }

        public virtual void OnTriggerEnter(Collider other)
        {
            if (!pickupTimer.IsReady() || !IsPlayer(other))
                return;
            if (Offline)
                Collect();
            pickupTimer.Restart();
        }

        // The base pickup's own collection: its kind and amount to the player.
        protected virtual void Collect()
        {
            LocalHero hero = Hero;
            if (hero != null)
                hero.CollectPickup(pickupKind, pickupAmount);
            Object.Destroy(gameObject);
        }
    }

    // Settings some pickup prefabs carry; nothing reads them.
    public class PickupSettings : MonoBehaviour
    {
        public List<GameObject> entries = new List<GameObject>();
        public float range = 10f;
        public int count = 10;

        void Start()
        {
        }
    }
}
