using TarneEngine;

namespace TarneGame
{
    // A third-person camera that circles the hero at a distance, blends between five view presets,
    // fades up to five objects that come between camera and hero, and circles the fallen hero.
    public class OrbitCamera : HeroCamera
    {
        const float kCullDistance = 160f;
        // The fallen-hero circle: radius and height in metres, turn rate in radians a second.
        const float kOrbitRadius = 4f;
        const float kOrbitHeight = 2.5f;
        const float kOrbitRate = 0.3f;
        const float kOrbitPhase = 1.7f;
        const float kFallenPitchLimit = 70f;

        public Transform target;
        public Shader shaderA;
        public Shader fadeShader;
        public Shader shaderB;
        public GameObject probe;
        public Vector3 lookOffset;
        // Scene values.
        public Vector3 presetOffsetA;
        public Vector3 presetOffsetB;
        public Vector3 extraOffset;
        public float distanceNormal = 4f;
        public float distanceWide = 6f;
        public float distanceNear = 2f;
        public float distanceAlt = 4f;
        public float distance;
        public Vector3 desiredPosition;
        public float fovNear = 22f;
        public float fovNormal = 60f;
        public float fovWide = 80f;
        public float fovAlt = 60f;
        public float pitchBias;
        public float yawBias;
        // Time.time when the fallen-hero circle began; -1 while the hero can act.
        public float orbitStartTime = -1f;
        float bodyYawOffset;

        public float BodyYawOffset { get { return bodyYawOffset; } }

        void Blend(float t, float fov, float toDistance, Vector3 offset, bool moveOffset)
        {
            float k = BlendFactor(t);
            Camera cam = Cam;
            if (cam != null)
                cam.fieldOfView = Mathf.Lerp(cam.fieldOfView, fov, k);
            distance = Mathf.Lerp(distance, toDistance, k);
            if (moveOffset)
                lookOffset = Vector3.Lerp(lookOffset, offset, k);
        }

        public virtual void ToAltPreset(float t) { Blend(t, fovAlt, distanceAlt, lookOffset, false); }
        public virtual void ToNormalPreset(float t) { Blend(t, fovNormal, distanceNormal, presetOffsetA + extraOffset, true); }
        public virtual void ToScopePreset(float t) { Blend(t, fovNear * 0.6f, distanceNear * 0.05f, new Vector3(0.6f, 1.68f, 0f) + extraOffset, true); }
        public virtual void ToWidePreset(float t) { Blend(t, fovWide, distanceWide, presetOffsetB + extraOffset, true); }
        public virtual void ToNearPreset(float t) { Blend(t, fovNear, distanceNear, presetOffsetA + extraOffset, true); }

        public virtual void OnViewHook(object argument)
        {
        }

        public void SetExtraOffset(float x, float y, float z)
        {
            extraOffset = new Vector3(x, y, z);
        }

        public void LoadShaders()
        {
            shaderA = Shader.Find(GameLiterals.Cameras.ShaderA);
            fadeShader = Shader.Find(GameLiterals.Cameras.FadeShader);
            shaderB = Shader.Find(GameLiterals.Cameras.ShaderB);
            Camera cam = Cam;
            if (cam != null)
                cam.nearClipPlane = 10000f;
        }

        void Start()
        {
            if (!active)
            {
                if (cameraTransform == null)
                    CacheCameraTransform();
                LoadShaders();
                Bind();
            }
        }

        public virtual void Bind()
        {
            LocalHero hero = CurrentHero;
            if (hero == null || hero.transform == null)
                return;
            target = hero.transform;
            FaceHero(target);
            distance = distanceNormal;
            Camera cam = Cam;
            if (cam != null)
            {
                CullLayersBeyond(cam, kCullDistance);
                cam.fieldOfView = fovNormal;
            }
            active = true;
            if (probe == null)
            {
                // Only its transform is used: a cube without its collider and with its renderer off,
                // made bare, so that no primitive mesh the project does not ship is asked for.
                probe = new GameObject(GameLiterals.Cameras.ProbeName);
            }
            ResetViewEntries();
            SavePitchLimits();
        }

        public void PlaceProbe()
        {
            if (probe == null)
                return;
            probe.transform.position = target.TransformPoint(lookOffset);
            probe.transform.rotation = Quaternion.identity;
            probe.transform.localScale = new Vector3(0.3f, 0.3f, 0.3f);
        }

        public override void UpdateView()
        {
            if (!active || target == null)
                return;
            LocalHero hero = CurrentHero;
            if (hero == null)
                return;
            Camera cam = Cam;
            if (cam != null)
                cam.nearClipPlane = 0.3f;
            lastDeltaTime = Time.deltaTime;
            PlayerInputController controller = hero.controller;
            if (!Handheld && controller != null)
                controller.lookDelta = new Vector2(Input.GetAxis(GameLiterals.Axes.LookHorizontal), Input.GetAxis(GameLiterals.Axes.LookVertical));
            Vector2 look = controller == null ? Vector2.zero : controller.lookDelta;
            Turn(look);
            cameraTransform.rotation = Quaternion.Euler(-(pitch + pitchBias), yaw + yawBias, 0f);

            if (hero.CanAct())
            {
                // A new fall starts the circle from its beginning.
                orbitStartTime = -1f;
                target.rotation = Quaternion.Euler(0f, yaw, 0f);
                float goal = hero.state == Player.IdleStepState && hero.currentWeapon != null ? hero.currentWeapon.idleStepYaw : 0f;
                bodyYawOffset = Mathf.MoveTowards(bodyYawOffset, goal, 1f);
                target.Rotate(new Vector3(0f, bodyYawOffset, 0f), Space.Self);
                desiredPosition = target.TransformPoint(lookOffset) - cameraTransform.forward.normalized * distance;
                FadeBetween(target.position, desiredPosition, cam);
                FollowTo(desiredPosition, Time.deltaTime);
            }
            else
                CircleFallenHero();
            if (Handheld)
                lastDeltaTime = 0f;
        }

        void CircleFallenHero()
        {
            pitchMin = -kFallenPitchLimit;
            pitchMax = kFallenPitchLimit;
            if (orbitStartTime == -1f)
                orbitStartTime = Time.time;
            float e = (float)(Time.time - (double)orbitStartTime);
            double angle = (e - kOrbitPhase) * kOrbitRate;
            cameraTransform.position = target.TransformPoint(new Vector3((float)(kOrbitRadius * System.Math.Sin(angle)), kOrbitHeight,
                                                                         (float)(kOrbitRadius * System.Math.Cos(angle))));
            cameraTransform.LookAt(target.position, Vector3.up);
        }

        // An object hit between hero and camera moves to the see-through layer and, while a slot is
        // free, takes the fade shader; a frame whose ray hits nothing gives every faded object its
        // shaders back.
        void FadeBetween(Vector3 from, Vector3 to, Camera cam)
        {
            Vector3 d = to - from;
            int mask = 1 << LayerNumbers.worldObjectLayer | 1 << LayerNumbers.seeThroughLayer;
            RaycastHit hit;
            if (Physics.Raycast(from, d, out hit, d.magnitude, mask))
            {
                if (cam != null)
                    cam.useOcclusionCulling = false;
                GameObject o = hit.collider.gameObject;
                if (o.GetComponent<Renderer>() == null && o.transform.parent != null)
                    o = o.transform.parent.gameObject;
                Renderer renderer = o.GetComponent<Renderer>();
                if (renderer != null)
                {
                    o.layer = LayerNumbers.seeThroughLayer;
                    Fade(o, renderer);
                }
            }
            else
            {
                if (cam != null)
                    cam.useOcclusionCulling = true;
                RestoreAll();
            }
        }

        void Fade(GameObject o, Renderer renderer)
        {
            ViewEntry free = null;
            foreach (ViewEntry entry in viewEntries)
            {
                if (entry.fadedObject == o)
                    return;
                if (free == null && entry.fadedObject == null)
                    free = entry;
            }
            if (free == null)
                return;
            free.fadedObject = o;
            Material[] materials = renderer.materials;
            free.savedShaders = new Shader[materials.Length];
            for (int i = 0; i < materials.Length; ++i)
            {
                Material m = materials[i];
                free.savedShaders[i] = m.shader;
                Texture tex = m.mainTexture;
                if (tex == null)
                    tex = m.GetTexture(GameLiterals.Cameras.FadeTextureProperty);
                m.shader = fadeShader;
                Color grey = Color.gray;
                grey.a = 0.1f;
                m.SetColor(GameLiterals.Cameras.FadeColorProperty, grey);
                m.SetTexture(GameLiterals.Cameras.FadeTextureProperty, tex);
            }
        }

        // A faded object destroyed meanwhile frees its slot: there are no materials to restore.
        void RestoreAll()
        {
            foreach (ViewEntry entry in viewEntries)
            {
                if (entry.fadedObject == null)
                {
                    entry.fadedObject = null;
                    entry.savedShaders = null;
                    continue;
                }
                Renderer renderer = entry.fadedObject.GetComponent<Renderer>();
                if (renderer != null && entry.savedShaders != null)
                {
                    Material[] materials = renderer.materials;
                    for (int i = 0; i < materials.Length && i < entry.savedShaders.Length; ++i)
                        materials[i].shader = entry.savedShaders[i];
                }
                entry.fadedObject = null;
                entry.savedShaders = null;
            }
        }
    }
}
