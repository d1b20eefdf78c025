using TarneEngine;

namespace TarneGame
{
    // The scene's points a player can be placed at; the local hero's view turns with him.
    public class SpawnPointSet : MonoBehaviour
    {
        public GameObject[] points = new GameObject[0];
        // The way markers of the level's boss area; the world state shows them. May be null.
        public AreaMarkers extra;

        public static SpawnPointSet Instance;

        void Awake()
        {
            Instance = this;
        }

        void OnDestroy()
        {
            if (Instance == this)
                Instance = null;
        }

        public void PlacePlayer(Player player, int index)
        {
            if (player == null || player.transform == null || index < 0 || index >= points.Length || points[index] == null)
                return;
            Transform point = points[index].transform;
            player.transform.position = point.position;
            player.transform.rotation = point.rotation;
            if (!player.IsLocalPlayer())
                return;
            LevelContext context = GameApp.Instance.levelContext;
            if (context != null && context.cameraController != null)
                context.cameraController.yaw = point.eulerAngles.y;
        }
    }
}
