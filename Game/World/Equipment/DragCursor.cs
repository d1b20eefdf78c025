using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The sprite that follows the finger with the held item's icon. One instance, `instance`.
    public class DragCursor : MonoBehaviour
    {
        public static DragCursor instance;

        // The kit's camera of the object's layer when unset; may stay null.
        public Camera uiCamera;
        Transform mTrans;
        UiSprite mSprite;
        UiAtlas mRestAtlas;
        string mRestSprite;
        public bool showing;

        const int kDepth = 100;

        void Awake()
        {
            instance = this;
        }

        void OnDestroy()
        {
            if (instance == this)
                instance = null;
        }

        public static bool IsShowing()
        {
            return instance != null && instance.showing;
        }

        void Start()
        {
            Prepare();
            if (uiCamera == null)
            {
                WidgetCamera cam = WidgetCamera.FindCameraForLayer(gameObject.layer);
                if (cam != null)
                    uiCamera = cam.cachedCamera;
            }
        }

        void Prepare()
        {
            if (mTrans != null)
                return;
            mTrans = transform;
            mSprite = GetComponentInChildren<UiSprite>();
            if (mSprite != null)
            {
                mRestAtlas = mSprite.atlas;
                mRestSprite = mSprite.spriteName;
                mSprite.depth = kDepth;
            }
        }

        void Update()
        {
            if (mSprite == null || mSprite.atlas == null)
                return;
            Vector3 p = Input.mousePosition;
            if (uiCamera != null)
            {
                p.x = Mathf.Clamp01(p.x / Screen.width);
                p.y = Mathf.Clamp01(p.y / Screen.height) + 0.1f;
                mTrans.position = ViewportPoint(uiCamera, p, mTrans.parent);
                if (uiCamera.orthographic)
                    mTrans.localPosition = WidgetTools.ApplyHalfPixelOffset(mTrans.localPosition, mTrans.localScale);
                // Then 2 in front of that plane, set rather than added so that it does not creep.
                Vector3 local = mTrans.localPosition;
                local.z = -2f;
                mTrans.localPosition = local;
            }
            else
            {
                p.x -= Screen.width * 0.5f;
                p.y -= Screen.height * 0.5f;
                p.y += 10f;
                mTrans.localPosition = WidgetTools.ApplyHalfPixelOffset(p, mTrans.localScale);
            }
        }

        // The camera's viewport point on the plane of `plane` (the screen; the world origin without
        // one). An orthographic camera's is worked out from its size and aspect: the engine's
        // ViewportToWorldPoint does not place it on that plane.
        static Vector3 ViewportPoint(Camera camera, Vector3 viewport, Transform plane)
        {
            Transform eye = camera.transform;
            float z = plane != null ? plane.position.z : 0f;
            if (!camera.orthographic)
            {
                viewport.z = z - eye.position.z;
                return camera.ViewportToWorldPoint(viewport);
            }
            Rect r = camera.rect;
            float aspect = Screen.height > 0 ? Screen.width * r.width / (Screen.height * r.height) : 1f;
            float size = camera.orthographicSize;
            Vector3 at = eye.position + eye.right * ((viewport.x - 0.5f) * 2f * size * aspect) + eye.up * ((viewport.y - 0.5f) * 2f * size);
            at.z = z;
            return at;
        }

        public static void Set(UiAtlas atlas, string spriteName)
        {
            DragCursor cursor = instance;
            if (cursor == null)
                return;
            cursor.Prepare();
            if (cursor.mSprite == null)
                return;
            cursor.mSprite.SetAtlas(atlas);
            cursor.mSprite.SetSpriteName(spriteName);
            cursor.mSprite.MakePixelPerfect();
            Transform t = cursor.mSprite.transform;
            t.localScale = t.localScale * 2f;
            cursor.Update();
            cursor.showing = true;
        }

        public static void Clear()
        {
            DragCursor cursor = instance;
            if (cursor == null)
                return;
            cursor.Prepare();
            Set(cursor.mRestAtlas, cursor.mRestSprite);
            cursor.showing = false;
        }
    }
}
