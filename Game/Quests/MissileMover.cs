using TarneEngine;

namespace TarneGame
{
    // A missile flying from `From` toward `To` and bursting into the impact effect on arrival, or
    // once a frame carries it past `To`.
    public class MissileMover : PointToPointMover
    {
        void Update()
        {
            if (EndGone())
                return;
            bool over = Fly(Time.deltaTime);
            transform.LookAt(To);
            if (!over)
                return;
            Destroy(gameObject);
            var impact = Resources.Load(GameLiterals.SceneEffects.ImpactEffect) as GameObject;
            if (impact != null)
                Instantiate(impact, transform.position, Quaternion.identity);
        }
    }
}
