using TarneEngine;

namespace TarneGame
{
    // The scenarios that check a level from its overview: the level's camera controller stops and
    // the main camera goes back to the pose the scene gives it.
    public static class OverviewCamera
    {
        // Area1's main camera in its scene description.
        public static readonly Vector3 Area1Position = new Vector3(0f, 7f, -27f);
        public static readonly Quaternion Area1Rotation = new Quaternion(0.173648f, 0f, 0f, 0.984808f);

        public static void HoldArea1()
        {
            LevelContext context = GameApp.Instance.levelContext;
            if (context != null && context.cameraController != null)
                context.cameraController.active = false;
            Camera main = Camera.main;
            if (main != null)
            {
                main.transform.position = Area1Position;
                main.transform.rotation = Area1Rotation;
            }
        }
    }
}
