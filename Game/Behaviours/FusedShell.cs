using TarneEngine;

namespace TarneGame
{
    // A thrown shell that arms after armDelay, shows its warning marker and three rising warnings
    // over the last three seconds of its fuse, and explodes when the fuse runs out. It has no
    // contact handler: its collider only makes it rest and bounce.
    public class FusedShell : MonoBehaviour
    {
        public Enemy owner;
        public Transform cachedTransform;
        public float fuse = 3f;
        public Vector3 direction;
        public float blastRadius = 5f;
        public int damage = 5;
        public float impulse;
        public float armDelay;
        public float startTime;
        public bool isArmed;
        public bool warningShown;
        // The warning playing now, 0-3: what the last frame asked for.
        public int warningLevel;

        void Start()
        {
            cachedTransform = transform;
            startTime = Time.time;
            isArmed = warningShown = false;
            Rigidbody body = GetComponent<Rigidbody>();
            if (body != null)
                body.AddForce(direction * impulse, ForceMode.Impulse);
        }

        void Update()
        {
            Step();
        }

        public void Step()
        {
            float e = Time.time - startTime;
            if (!isArmed && e > armDelay)
            {
                isArmed = true;
                Collider c = GetComponent<Collider>();
                if (c != null)
                    c.enabled = true;
            }
            if (e > fuse)
            {
                Explode();
                Object.Destroy(gameObject);
                return;
            }
            if (e > fuse - 1f)
                Warn(3);
            else if (e > fuse - 2f)
                Warn(2);
            else if (e > fuse - 3f)
            {
                if (!warningShown)
                {
                    warningShown = true;
                    if (cachedTransform.childCount > 0)
                        cachedTransform.GetChild(0).gameObject.SetActive(true);
                }
                Warn(1);
            }
        }

        // Asked every frame; the sound manager plays it only when this shell does not already.
        void Warn(int level)
        {
            warningLevel = level;
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null)
                sounds.PlayWithSettingsIfIdle(GameLiterals.Ordnance.WarningSounds[level - 1], cachedTransform.position, gameObject, 1, blastRadius + 2f);
        }

        public void Explode()
        {
            Vector3 at = cachedTransform != null ? cachedTransform.position : transform.position;
            Ordnance.Explosion(at);
            Ordnance.Blast(at, blastRadius, damage, owner);
        }
    }
}
