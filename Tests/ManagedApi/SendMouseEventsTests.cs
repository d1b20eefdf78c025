using System;
using System.Collections.Generic;
using System.Text;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // Writes "object:message " for every pointer message its game object receives.
    public class PointerRecorder : MonoBehaviour
    {
        public static readonly StringBuilder Log = new StringBuilder();

        void Record(string message) { Log.Append(name).Append(':').Append(message).Append(' '); }
        void OnMouseEnter() { Record("Enter"); }
        void OnMouseOver() { Record("Over"); }
        void OnMouseExit() { Record("Exit"); }
        void OnMouseDown() { Record("Down"); }
        void OnMouseUp() { Record("Up"); }
        void OnMouseUpAsButton() { Record("Click"); }
        void OnMouseDrag() { Record("Drag"); }
    }

    // The pointer's messages over the host's 16 x 16 window, the finger standing in for the mouse.
    // A camera at the origin looks along +z; boxes at z = 10 cover a few pixels each.
    public static class SendMouseEventsTests
    {
        private const int kBegan = 0;
        private const int kMoved = 1;
        private const int kEnded = 3;
        // Pixel columns of the two boxes on the middle row, and a pixel beyond the window.
        private const float kLeft = 4, kRight = 12, kOutside = 100;

        // Runs the test with only its own cameras enabled, the others restored afterwards.
        static void WithOwnCameras(Action test)
        {
            Camera[] others = Camera.allCameras;
            foreach (Camera camera in others)
                camera.enabled = false;
            PointerRecorder.Log.Length = 0;
            try
            {
                test();
            }
            finally
            {
                foreach (Camera camera in others)
                    if (camera != null)
                        camera.enabled = true;
            }
        }

        static Camera MakeCamera(string name)
        {
            GameObject owner = new GameObject(name);
            return (Camera)owner.AddComponent(typeof(Camera));
        }

        // A recording box whose centre the camera at the origin sees at pixel (column, 8).
        static GameObject MakeBox(string name, float column)
        {
            GameObject owner = new GameObject(name);
            float unitsPerPixel = 10.0f * Mathf.Tan(30.0f * Mathf.Deg2Rad) / 8.0f;
            owner.transform.position = new Vector3((column - 8.0f) * unitsPerPixel, 0, 10);
            BoxCollider box = (BoxCollider)owner.AddComponent(typeof(BoxCollider));
            box.size = new Vector3(2, 2, 2);
            owner.AddComponent(typeof(PointerRecorder));
            return owner;
        }

        // One frame: the finger event at window pixel (column, 8), if any, then the pointer step.
        static void Frame(int phase, float column, int mouseUsed)
        {
            if (phase >= 0)
                EngineHost.Touch(65, phase, column, 480.0f - 8.0f);
            EngineHost.StepFrame(0.02f);
            SendMouseEvents.DoSendMouseEvents(mouseUsed, 1);
        }

        static string TakeLog()
        {
            string text = PointerRecorder.Log.ToString().TrimEnd();
            PointerRecorder.Log.Length = 0;
            return text;
        }

        static void Destroy(params GameObject[] objects)
        {
            foreach (GameObject o in objects)
                Object.DestroyImmediate(o);
        }

        public static void PressMoveAndReleaseElsewhereDragsThePressedObjectWithoutAClick()
        {
            WithOwnCameras(() =>
            {
                Camera camera = MakeCamera("Eye");
                GameObject a = MakeBox("A", kLeft), b = MakeBox("B", kRight);
                Frame(kBegan, kLeft, 0);
                Assert.Equal("A:Down A:Enter A:Over", TakeLog(), "press");
                Frame(kMoved, kLeft, 0);
                Assert.Equal("A:Drag A:Over", TakeLog(), "held in place");
                Frame(kMoved, kRight, 0);
                Assert.Equal("A:Drag A:Exit B:Enter B:Over", TakeLog(), "crossing to B");
                Frame(kEnded, kRight, 0);
                Assert.Equal("A:Up B:Over", TakeLog(), "release on B");
                Frame(-1, kRight, 0);
                Assert.Equal("B:Over", TakeLog(), "the pointer rests on B");
                Destroy(a, b, camera.gameObject);
            });
        }

        public static void PressAndReleaseOnOneObjectClicksFirstAndAGUIThatTakesTheMouseEndsTheHover()
        {
            WithOwnCameras(() =>
            {
                Camera camera = MakeCamera("Eye");
                GameObject a = MakeBox("A", kLeft);
                Frame(kBegan, kLeft, 0);
                Frame(kMoved, kLeft, 0);
                TakeLog();
                Frame(kEnded, kLeft, 0);
                Assert.Equal("A:Click A:Up A:Over", TakeLog(), "release where it was pressed");
                Frame(-1, kLeft, 1);
                Assert.Equal("A:Exit", TakeLog(), "the GUI took the mouse");

                // Pressed, then released while the GUI has the mouse: a release without a click.
                Frame(kBegan, kLeft, 0);
                TakeLog();
                Frame(kEnded, kLeft, 1);
                Assert.Equal("A:Up A:Exit", TakeLog(), "release under the GUI");
                Destroy(a, camera.gameObject);
            });
        }

        public static void APointerOutsideEveryCameraHitsNothing()
        {
            WithOwnCameras(() =>
            {
                Camera camera = MakeCamera("Eye");
                GameObject a = MakeBox("A", kLeft);
                Frame(kBegan, kLeft, 0);
                Frame(kEnded, kLeft, 0);
                TakeLog();
                Frame(kBegan, kOutside, 0);
                Assert.Equal("A:Exit", TakeLog(), "left the window");
                Frame(kEnded, kOutside, 0);
                Assert.Equal("", TakeLog(), "nothing is pressed, nothing is under the pointer");
                Destroy(a, camera.gameObject);
            });
        }

        public static void ATargetDestroyedWhilePressedGetsNothingAndCountsAsNoHit()
        {
            WithOwnCameras(() =>
            {
                Camera camera = MakeCamera("Eye");
                GameObject a = MakeBox("A", kLeft);
                Frame(kBegan, kLeft, 0);
                TakeLog();
                Object.DestroyImmediate(a);
                Frame(kMoved, kLeft, 0);
                Frame(kEnded, kLeft, 0);
                Assert.Equal("", TakeLog(), "nothing is sent to the destroyed object");
                GameObject b = MakeBox("B", kLeft);
                Frame(-1, kLeft, 0);
                Assert.Equal("B:Enter B:Over", TakeLog(), "what comes in its place is entered");
                Frame(kBegan, kOutside, 0);
                Frame(kEnded, kOutside, 0);
                Destroy(b, camera.gameObject);
            });
        }

        public static void ALaterClearingCameraThatMissesHidesTheEarlierHit()
        {
            WithOwnCameras(() =>
            {
                Camera camera = MakeCamera("Eye");
                GameObject a = MakeBox("A", kLeft);
                Camera away = MakeCamera("Away");
                away.transform.rotation = Quaternion.Euler(0, 180, 0);
                Assert.Equal(1, away.clearFlags, "a new camera clears to the sky");
                Frame(kBegan, kLeft, 0);
                Frame(kEnded, kLeft, 0);
                Assert.Equal("", TakeLog(), "hidden by the camera drawn after it");
                Object.DestroyImmediate(away.gameObject);
                Frame(-1, kLeft, 0);
                Assert.Equal("A:Enter A:Over", TakeLog(), "seen once that camera is gone");
                Frame(kBegan, kOutside, 0);
                Frame(kEnded, kOutside, 0);
                Destroy(a, camera.gameObject);
            });
        }

        public static void ABodyTakesTheMessagesOfItsCollidersAndEventMaskZeroSkipsPhysics()
        {
            WithOwnCameras(() =>
            {
                Camera camera = MakeCamera("Eye");
                GameObject child = MakeBox("Child", kLeft);
                GameObject body = new GameObject("Body");
                Rigidbody rigidbody = (Rigidbody)body.AddComponent(typeof(Rigidbody));
                rigidbody.isKinematic = true;
                body.AddComponent(typeof(PointerRecorder));
                child.transform.parent = body.transform;
                Frame(kBegan, kLeft, 0);
                Frame(kEnded, kLeft, 0);
                Assert.Equal("Body:Down Body:Enter Body:Over Body:Click Body:Up Body:Over", TakeLog(), "the body's object");
                camera.eventMask = 0;
                Frame(-1, kLeft, 0);
                Assert.Equal("Body:Exit", TakeLog(), "a camera without events casts no ray");
                Destroy(body, camera.gameObject);
            });
        }

        public static void AGUIElementUnderThePointerGetsItsOwnLayersMessages()
        {
            WithOwnCameras(() =>
            {
                Camera camera = MakeCamera("Eye");
                camera.gameObject.AddComponent(typeof(GUILayer));
                // An image over pixels (4, 4) to (12, 12) and a box behind it at the same place.
                GameObject image = new GameObject("Image");
                image.AddComponent(typeof(GUITexture));
                image.transform.position = new Vector3(0.5f, 0.5f, 0f);
                image.transform.localScale = new Vector3(0.5f, 0.5f, 1f);
                image.AddComponent(typeof(PointerRecorder));
                GameObject box = MakeBox("Box", 8);
                CameraFixture.RenderFrame();
                Frame(kBegan, 8, 0);
                Assert.Equal("Image:Down Image:Enter Image:Over Box:Down Box:Enter Box:Over", TakeLog(),
                             "the GUI layer first, then physics");
                Frame(kEnded, 8, 0);
                TakeLog();
                Frame(kBegan, kOutside, 0);
                Frame(kEnded, kOutside, 0);
                Destroy(image, box, camera.gameObject);
                CameraFixture.RenderFrame();
            });
        }
    }
}
