using TarneEngine;

namespace TarneGame
{
    // Homes in on `target` at 5 units a second in its own axes; nothing stops it there.
    public class TargetSeeker : MonoBehaviour
    {
        const float kSpeed = 5f;

        public Transform target;

        void Update()
        {
            if (target == null)
                return;
            Vector3 direction = (target.position - transform.position).normalized;
            transform.Translate(direction * kSpeed * Time.deltaTime);
        }
    }
}
