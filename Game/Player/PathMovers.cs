using System.Collections;
using TarneEngine;

namespace TarneGame
{
    // A prop that walks the children of a named scene object in turn at its speed; at the last it
    // starts over, put back at the first unless it loops. The path is found once the world scene
    // is ready; a missing or empty path leaves the prop where it is.
    public class ChildPathMover : MonoBehaviour
    {
        public string pathName = "";
        public Transform[] waypoints = new Transform[0];
        public float speed = 0.5f;
        public int index;
        public bool loop;

        protected virtual Transform[] FindWaypoints()
        {
            return PathMoving.Waypoints(pathName);
        }

        protected virtual bool TurnsToItsWay { get { return false; } }

        IEnumerator Start()
        {
            while (!WorldSceneController.IsReady)
                yield return null;
            waypoints = FindWaypoints();
            if (waypoints.Length == 0)
                yield break;
            while (true)
            {
                PathMoving.Step(transform, waypoints, speed, ref index, loop, TurnsToItsWay, Time.deltaTime);
                yield return null;
            }
        }
    }

    // The same along the children of the first of two named path objects that exists, turning the
    // prop toward its way with an eased yaw.
    public class NamedPathMover : ChildPathMover
    {
        public string secondPathName = "";

        protected override Transform[] FindWaypoints()
        {
            Transform[] found = PathMoving.Waypoints(pathName);
            return found.Length != 0 ? found : PathMoving.Waypoints(secondPathName);
        }

        protected override bool TurnsToItsWay { get { return true; } }
    }

    public static class PathMoving
    {
        const float kArrival = 0.1f;
        const float kTurnEase = 4f;

        public static Transform[] Waypoints(string name)
        {
            GameObject path = string.IsNullOrEmpty(name) ? null : GameObject.Find(name);
            if (path == null)
                return new Transform[0];
            Transform t = path.transform;
            var points = new Transform[t.childCount];
            for (int i = 0; i < points.Length; ++i)
                points[i] = t.GetChild(i);
            return points;
        }

        // One frame along the path.
        public static void Step(Transform prop, Transform[] points, float speed, ref int index, bool loop, bool turn, float dt)
        {
            if (index >= points.Length)
                index = 0;
            Vector3 to = points[index].position - prop.position;
            Vector3 direction = to.normalized;
            prop.Translate(direction * speed * dt, Space.World);
            if (turn && direction != Vector3.zero)
            {
                float goal = Quaternion.LookRotation(new Vector3(direction.x, 0f, direction.z) == Vector3.zero ? prop.forward : new Vector3(direction.x, 0f, direction.z)).eulerAngles.y;
                float yaw = prop.eulerAngles.y;
                float delta = goal - yaw;
                if (delta > 180f)
                    delta -= 360f;
                else if (delta < -180f)
                    delta += 360f;
                prop.rotation = Quaternion.Euler(0f, yaw + delta * Mathf.Min(1f, kTurnEase * dt), 0f);
            }
            if ((points[index].position - prop.position).magnitude >= kArrival)
                return;
            ++index;
            if (index < points.Length)
                return;
            index = 0;
            if (!loop)
                prop.position = points[0].position;
        }
    }
}
