using TarneEngine;

namespace TarneGame
{
    // Every 5 s two bolts at once, along its own two children and from the second named scene
    // object to the first, then a return bolt along its children 0.5 s after each burst.
    public class BoltEmitter : MonoBehaviour
    {
        const float kInterval = 5f;
        const float kReturnDelay = 0.5f;
        const float kSpeed = 300f;

        public readonly CooldownTimer BoltTimer = new CooldownTimer();
        public Transform StartA;
        public Transform EndA;
        public Transform StartB;
        public Transform EndB;
        public GameObject BoltPrefab;
        public float LastBurstTime;
        public bool ReturnPending;
        public int boltsMade;

        void Start()
        {
            BoltTimer.Start(kInterval, false);
            if (transform.childCount < 2)
            {
                EffectSettings.Refuse(this, "needs two children, has " + transform.childCount);
                return;
            }
            StartA = transform.GetChild(0);
            EndA = transform.GetChild(1);
            StartB = SceneEffectParts.Named(this, GameLiterals.SceneEffects.BoltStartB);
            EndB = StartB == null ? null : SceneEffectParts.Named(this, GameLiterals.SceneEffects.BoltEndB);
            BoltPrefab = EndB == null ? null : SceneEffectParts.Prefab(this, GameLiterals.SceneEffects.BoltPrefab);
        }

        void Fire(Transform from, Transform to)
        {
            var bolt = (GameObject)Instantiate(BoltPrefab, Vector3.zero, Quaternion.identity);
            var mover = SceneEffectParts.Mover<StrikeBoltMover>(bolt);
            mover.From = from;
            mover.To = to;
            mover.Speed = kSpeed;
            ++boltsMade;
        }

        void Update()
        {
            if (BoltTimer.IsReady())
            {
                Fire(StartA, EndA);
                Fire(EndB, StartB);
                BoltTimer.Restart();
                ReturnPending = true;
                LastBurstTime = Time.time;
            }
            if (ReturnPending && Time.time - LastBurstTime > kReturnDelay)
            {
                Fire(EndA, StartA);
                ReturnPending = false;
            }
        }
    }
}
