using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // A cube turned by dragging across the box in front of it.
    public static class DragSpinTurnTests
    {
        public static void SidewaysDragsTurnTheTargetAboutItsUpAxis()
        {
            using (var rig = new WidgetRig())
            {
                rig.runScripts = true;
                GameObject pad = rig.Box("Pad", 60, 20, 100, 20);
                GameObject cube = rig.Keep(new GameObject("Cube"));
                cube.transform.localRotation = Quaternion.Euler(0, 0, 20);
                UiDragSpin spin = pad.AddComponent<UiDragSpin>();
                spin.target = cube.transform;
                rig.Down(20, 20);
                rig.Move(70, 20);
                rig.Move(80, 20);
                Vector3 up = cube.transform.up;
                Quaternion turned = Quaternion.Euler(0, 0, 20) * Quaternion.Euler(0, -30, 0);
                Assert.Near(turned, cube.transform.localRotation, 1e-4f, "60 pixels to the right: 30 degrees about its own up");
                Assert.Near(Quaternion.Euler(0, 0, 20) * Vector3.up, up, 1e-4f, "its up axis stays");
                rig.Move(80, 100);
                Assert.Near(turned, cube.transform.localRotation, 1e-4f, "an upward drag does not turn it");
                spin.speed = 2;
                rig.Move(70, 100);
                Assert.Near(turned * Quaternion.Euler(0, 10, 0), cube.transform.localRotation, 1e-4f, "back 10 pixels at speed 2");
                rig.Up(70, 100);
            }
        }
    }
}
