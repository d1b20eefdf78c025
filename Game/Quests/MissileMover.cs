using TarneEngine;

namespace TarneGame
{
    // A missile flying from `From` toward `To` and bursting into the impact effect on arrival, or
    // once a frame carries it past `To`.
    public class MissileMover : MonoBehaviour
    {
        public Transform From;
        public Transform To;
        public float Speed;

        void Start()
        {
            if (From == null || To == null)
            {
                Destroy(gameObject);
                return;
            }
            transform.position = From.position;
            transform.up = To.position - From.position;
        }

        void Update()
        {
            if (From == null || To == null)
            {
                Destroy(gameObject);
                return;
            }
            Vector3 direction = (To.position - From.position).normalized;
            transform.Translate(direction * Speed * Time.deltaTime, Space.World);
            transform.LookAt(To);
            Vector3 left = To.position - transform.position;
            if (left.magnitude >= StrikeBoltMover.kArrival && Vector3.Dot(left, direction) >= 0f)
                return;
            Destroy(gameObject);
            var impact = Resources.Load(GameLiterals.SceneEffects.ImpactEffect) as GameObject;
            if (impact != null)
                Instantiate(impact, transform.position, Quaternion.identity);
        }
    }
}
