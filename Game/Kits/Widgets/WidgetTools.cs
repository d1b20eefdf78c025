using System;
using Object = TarneEngine.Object;
using TarneEngine;

namespace TarneKits.Widgets
{
    // The kit's helpers, one class for all of them.
    public static class WidgetTools
    {
        public const string SoundVolumeKey = "WidgetKit.SoundVolume";
        // The depth of a widget's box collider: the physics kit makes no shape of a flat box, and
        // the widget camera's rays would pass through it.
        public const float HitDepth = 1f;

        // A screen-sized catcher of taps behind the widgets of its plane, so that their own
        // colliders are met first.
        public static void SizeBlocker(BoxCollider blocker, float width, float height)
        {
            blocker.size = new Vector3(width, height, HitDepth);
            blocker.center = new Vector3(0f, 0f, HitDepth);
        }
        static AudioListener sListener;
        static bool sVolumeLoaded;
        static float sVolume = 1f;

        // The volume of the kit's sounds, kept in the preferences.
        public static float soundVolume
        {
            get
            {
                if (!sVolumeLoaded)
                {
                    sVolumeLoaded = true;
                    sVolume = PlayerPrefs.GetFloat(SoundVolumeKey, 1f);
                }
                return sVolume;
            }
            set
            {
                if (sVolume != value || !sVolumeLoaded)
                {
                    sVolumeLoaded = true;
                    sVolume = value;
                    PlayerPrefs.SetFloat(SoundVolumeKey, value);
                }
            }
        }

        // Plays the clip once at the listener (made on the main camera when the scene has none).
        public static AudioSource PlaySound(AudioClip clip, float volume = 1f)
        {
            volume *= soundVolume;
            if (clip == null || volume <= 0.01f)
                return null;
            if (sListener == null)
            {
                sListener = (AudioListener)Object.FindObjectOfType(typeof(AudioListener));
                if (sListener == null)
                {
                    Camera main = Camera.main;
                    if (main == null)
                        return null;
                    sListener = (AudioListener)main.gameObject.AddComponent(typeof(AudioListener));
                }
            }
            AudioSource source = GetOrAddComponent<AudioSource>(sListener.gameObject);
            source.PlayOneShot(clip, volume);
            return source;
        }

        // Switches the object and all its descendants, children first when switching on so that
        // each child's start sees its parent active.
        public static void SetActiveState(GameObject go, bool state)
        {
            if (go == null)
                return;
            if (state)
            {
                go.SetActive(true);
                SetChildrenActive(go.transform, true);
            }
            else
            {
                SetChildrenActive(go.transform, false);
                go.SetActive(false);
            }
        }

        static void SetChildrenActive(Transform t, bool state)
        {
            for (int i = 0; i < t.childCount; ++i)
                SetActiveState(t.GetChild(i).gameObject, state);
        }

        // Whether the chain from `start` along `next` reaches `self`: a replacement that would loop.
        public static bool ChainReaches<T>(T start, T self, Func<T, T> next) where T : Object
        {
            for (T item = start; item != null; item = next(item))
            {
                if (item == self)
                    return true;
            }
            return false;
        }

        // A control's notification: functionName (when set) with the argument to the event
        // receiver, or to the control's own object when it has none; no receiver is required.
        public static void Notify(GameObject eventReceiver, GameObject own, string functionName, object argument)
        {
            if (string.IsNullOrEmpty(functionName))
                return;
            GameObject receiver = eventReceiver != null ? eventReceiver : own;
            if (receiver != null)
                receiver.SendMessage(functionName, argument, SendMessageOptions.DontRequireReceiver);
        }

        public static T GetOrAddComponent<T>(GameObject go) where T : Component
        {
            T component = go.GetComponent<T>();
            return component != null ? component : go.AddComponent<T>();
        }

        // A new child with the parent's layer and an identity local transform.
        public static GameObject AddChild(GameObject parent, string name = "GameObject")
        {
            var go = new GameObject(name);
            if (parent != null)
            {
                Transform t = go.transform;
                t.parent = parent.transform;
                t.localPosition = Vector3.zero;
                t.localRotation = Quaternion.identity;
                t.localScale = Vector3.one;
                go.layer = parent.layer;
            }
            return go;
        }

        public static T AddChild<T>(GameObject parent) where T : Component
        {
            return AddChild(parent, typeof(T).Name).AddComponent<T>();
        }

        // Detached first, so that lookups this frame no longer see it.
        public static void Destroy(Object obj)
        {
            if (obj == null)
                return;
            var go = obj as GameObject;
            if (go != null)
                go.transform.parent = null;
            Object.Destroy(obj);
        }

        public static T FindInParents<T>(GameObject go) where T : Component
        {
            if (go == null)
                return null;
            for (Transform t = go.transform; t != null; t = t.parent)
            {
                T component = t.gameObject.GetComponent<T>();
                if (component != null)
                    return component;
            }
            return null;
        }

        // The first descendant of that name, depth first.
        public static Transform FindChild(Transform parent, string name)
        {
            if (parent == null)
                return null;
            for (int i = 0; i < parent.childCount; ++i)
            {
                Transform child = parent.GetChild(i);
                if (child.name == name)
                    return child;
                Transform found = FindChild(child, name);
                if (found != null)
                    return found;
            }
            return null;
        }

        public static string StripSymbols(string text)
        {
            return GlyphTable.StripSymbols(text);
        }

        // Moves a pixel-sized position by half a pixel where the GLES 1.1 path samples texel corners.
        public static Vector3 ApplyHalfPixelOffset(Vector3 position, Vector3 scale)
        {
            if (Mathf.RoundToInt(scale.x) % 2 == 1)
                position.x += 0.5f;
            if (Mathf.RoundToInt(scale.y) % 2 == 1)
                position.y += 0.5f;
            return position;
        }

        // The corners of every widget under child in relative's space, enclosed in one box.
        public static Bounds CalculateRelativeWidgetBounds(Transform relative, Transform child)
        {
            UiWidget[] widgets = child.gameObject.GetComponentsInChildren<UiWidget>();
            if (widgets.Length == 0)
                return new Bounds(Vector3.zero, Vector3.zero);
            Matrix4x4 toRelative = relative.worldToLocalMatrix;
            bool first = true;
            Vector3 min = Vector3.zero, max = Vector3.zero;
            var corners = new Vector3[4];
            foreach (UiWidget widget in widgets)
            {
                widget.GetLocalCorners(corners);
                Matrix4x4 toWorld = widget.cachedTransform.localToWorldMatrix;
                for (int i = 0; i < 4; ++i)
                {
                    Vector3 v = toRelative.MultiplyPoint3x4(toWorld.MultiplyPoint3x4(corners[i]));
                    if (first)
                    {
                        min = max = v;
                        first = false;
                    }
                    else
                    {
                        min = Vector3.Min(min, v);
                        max = Vector3.Max(max, v);
                    }
                }
            }
            var bounds = new Bounds(min, Vector3.zero);
            bounds.Encapsulate(max);
            return bounds;
        }

        // The share of the way to go covered in deltaTime, frame-rate independent; long stalls count
        // as one second.
        public static float SpringLerp(float strength, float deltaTime)
        {
            if (deltaTime > 1f)
                deltaTime = 1f;
            if (deltaTime <= 0f)
                return 0f;
            return 1f - (float)Math.Exp(-strength * deltaTime);
        }

        public static float SpringLerp(float from, float to, float strength, float deltaTime)
        {
            return from + (to - from) * SpringLerp(strength, deltaTime);
        }

        public static Vector3 SpringLerp(Vector3 from, Vector3 to, float strength, float deltaTime)
        {
            return Vector3.Lerp(from, to, SpringLerp(strength, deltaTime));
        }

        // A velocity decaying by millisecond steps; returns the distance travelled in deltaTime.
        public static Vector3 SpringDampen(ref Vector3 velocity, float strength, float deltaTime)
        {
            if (deltaTime > 1f)
                deltaTime = 1f;
            float dampening = 1f - strength * 0.001f;
            int ms = (int)Math.Round(deltaTime * 1000f);
            Vector3 offset = Vector3.zero;
            for (int i = 0; i < ms; ++i)
            {
                offset += velocity * 0.06f;
                velocity *= dampening;
            }
            return offset;
        }

        // A box collider sized to the widgets under the object, in its own space; left as it is
        // while no active widget is there to measure (a screen built hidden): the physics refuses
        // a flat box, with an error each time the collider is made.
        public static BoxCollider AddWidgetCollider(GameObject go)
        {
            if (go == null)
                return null;
            BoxCollider box = GetOrAddComponent<BoxCollider>(go);
            Transform t = go.transform;
            Bounds b = CalculateRelativeWidgetBounds(t, t);
            if (b.size.x <= 0f || b.size.y <= 0f)
                return box;
            box.center = b.center;
            // A unit of depth: the physics refuses a box without thickness.
            box.size = new Vector3(b.size.x, b.size.y, 1f);
            return box;
        }

        // A slider's box collider: its bar and half a thumb past either end, as deep across as the
        // taller of the two. Measured over every widget under the slider it would follow wherever
        // the thumb stood when it was built (half a thumb past one end only).
        public static BoxCollider AddSliderCollider(GameObject slider, Transform bar, Transform thumb, bool horizontal)
        {
            if (slider == null || bar == null || thumb == null)
                return AddWidgetCollider(slider);
            BoxCollider box = GetOrAddComponent<BoxCollider>(slider);
            Transform t = slider.transform;
            Bounds b = CalculateRelativeWidgetBounds(t, bar), knob = CalculateRelativeWidgetBounds(t, thumb);
            if (b.size.x <= 0f || b.size.y <= 0f)
                return box;
            box.center = b.center;
            box.size = horizontal ? new Vector3(b.size.x + knob.size.x, Mathf.Max(b.size.y, knob.size.y), 1f)
                                  : new Vector3(Mathf.Max(b.size.x, knob.size.x), b.size.y + knob.size.y, 1f);
            return box;
        }
    }
}
