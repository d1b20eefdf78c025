using TarneEngine;

namespace TarneGame
{
    // The test level TurretRange: the auto turret on a flat range with three training dummies, one
    // near, one further off and one beyond the turret's reach, placed once the level's driver has
    // made the level context. The turret's shots are its own; the dummies print each hit. They are
    // wide, as the shot leaves from the turret's corner.
    public class TurretRange : MonoBehaviour
    {
        public static TurretRange Current;

        public AutoTurret turret;
        public TrainingDummy near, further, beyond;
        bool mBuilt;

        void Update()
        {
            if (mBuilt)
                return;
            LevelContext context = GameApp.Instance.levelContext;
            if (context == null)
                return;
            mBuilt = true;
            GameObject body = GameObject.Find("Turret");
            turret = body != null ? body.GetComponent<AutoTurret>() : null;
            near = TrainingDummy.Place(GameObject.Find("Near"), "Near", 1, 100);
            further = TrainingDummy.Place(GameObject.Find("Further"), "Further", 1, 100);
            beyond = TrainingDummy.Place(GameObject.Find("Beyond"), "Beyond", 1, 100);
            Current = this;
        }

        void OnDestroy()
        {
            if (Current == this)
                Current = null;
        }
    }
}
