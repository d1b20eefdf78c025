namespace TarneEngine
{
    // The object under the pointer on one layer and the camera that saw it.
    internal struct MouseHit
    {
        public GameObject target;
        public Camera camera;

        // Both alive: a target destroyed since the hit was recorded makes the hit empty.
        public bool IsValid { get { return target != null && camera != null; } }

        // Engine-object equality, so a hit of destroyed objects equals an empty one.
        public static bool operator ==(MouseHit a, MouseHit b)
        {
            return a.target == b.target && a.camera == b.camera;
        }

        public static bool operator !=(MouseHit a, MouseHit b)
        {
            return !(a == b);
        }

        public override bool Equals(object other)
        {
            return other is MouseHit && this == (MouseHit)other;
        }

        // A destroyed object equals null, so no hash of the references can agree with the equality.
        public override int GetHashCode()
        {
            return 0;
        }

        public void Send(string message)
        {
            target.SendMessage(message, null, SendMessageOptions.DontRequireReceiver);
        }
    }

    // Turns the pointer into script messages on the objects under it; the player loop runs
    // DoSendMouseEvents once a frame. Index 0 of each array is the GUI-element layer, 1 physics.
    public static class SendMouseEvents
    {
        // Physics mask bit 2 is the layer that ignores rays.
        private const int kIgnoreRaycastMask = -5;

        private static MouseHit[] m_PreviousHits = new MouseHit[2];
        private static MouseHit[] m_PressedHits = new MouseHit[2];

        public static void DoSendMouseEvents(int mouseUsed, int skipRTCameras)
        {
            MouseHit[] current = new MouseHit[2];
            Vector3 position = Input.mousePosition;
            Camera[] cameras = Camera.allCameras;
            if (mouseUsed == 0)
            {
                foreach (Camera camera in cameras)
                {
                    if (skipRTCameras != 0 && camera.targetTexture != null)
                        continue;
                    if (!camera.pixelRect.Contains(position))
                        continue;
                    GUILayer layer = camera.GetComponent<GUILayer>();
                    if (layer != null)
                    {
                        GUIElement element = layer.HitTest(position);
                        if (element != null)
                        {
                            current[0].target = element.gameObject;
                            current[0].camera = camera;
                        }
                    }
                    if (camera.eventMask == 0)
                        continue;
                    if (camera.farClipPlane > 0.0f)
                    {
                        RaycastHit hit;
                        int mask = camera.cullingMask & camera.eventMask & kIgnoreRaycastMask;
                        if (Physics.Raycast(camera.ScreenPointToRay(position), out hit, camera.farClipPlane, mask))
                        {
                            Rigidbody body = hit.rigidbody;
                            current[1].target = body != null ? body.gameObject : hit.collider.gameObject;
                            current[1].camera = camera;
                            continue;
                        }
                    }
                    // A camera that clears the screen hides what the cameras drawn before it saw.
                    if (camera.clearFlags == 1 || camera.clearFlags == 2)
                    {
                        current[1].target = null;
                        current[1].camera = null;
                    }
                }
            }
            DispatchForLayer(0, current[0]);
            DispatchForLayer(1, current[1]);
        }

        internal static void DispatchForLayer(int i, MouseHit hit)
        {
            bool down = Input.GetMouseButtonDown(0);
            bool held = Input.GetMouseButton(0);
            if (down)
            {
                if (hit.IsValid)
                {
                    m_PressedHits[i] = hit;
                    hit.Send("OnMouseDown");
                }
            }
            else if (!held)
            {
                if (m_PressedHits[i].IsValid)
                {
                    if (hit == m_PressedHits[i])
                        m_PressedHits[i].Send("OnMouseUpAsButton");
                    m_PressedHits[i].Send("OnMouseUp");
                    m_PressedHits[i] = new MouseHit();
                }
            }
            else if (m_PressedHits[i].IsValid)
            {
                m_PressedHits[i].Send("OnMouseDrag");
            }

            if (hit == m_PreviousHits[i])
            {
                if (hit.IsValid)
                    hit.Send("OnMouseOver");
            }
            else
            {
                if (m_PreviousHits[i].IsValid)
                    m_PreviousHits[i].Send("OnMouseExit");
                if (hit.IsValid)
                {
                    hit.Send("OnMouseEnter");
                    hit.Send("OnMouseOver");
                }
            }
            m_PreviousHits[i] = hit;
        }
    }
}
