using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // A figure of a scene bound to one game object, playing that object's clips by name. Every
    // member starts null, 0 or false; the unit kinds set what they use.
    public class UnitBase
    {
        const string kMissingClip = "unit: no clip ";

        public GameObject gameObject;
        public Transform transform;
        // Whose Animation plays the unit's clips; Bind sets the bound object, despawning clears it.
        public GameObject animationObject;
        // Set by the unit kinds; read by IsAnimating.
        public Animation animation;
        public LevelContext levelContext;
        public WorldState worldState;
        public string unitName;
        public bool debugFlag;

        public string UnitName
        {
            get { return unitName; }
            set { unitName = value; }
        }

        public GameObject GameObject
        {
            get { return gameObject; }
        }

        public Transform Transform
        {
            get { return transform; }
        }

        public GameObject AnimationObject
        {
            get { return animationObject; }
        }

        public bool DebugFlag
        {
            get { return debugFlag; }
            set { debugFlag = value; }
        }

        public Vector3 Position
        {
            get { return transform.position; }
            set { transform.position = value; }
        }

        // The Animation of animationObject, looked up again only when the object or the component
        // changes: the states start their clips every frame.
        GameObject m_ClipsObject;
        Animation m_Clips;

        Animation Clips
        {
            get
            {
                if (animationObject == null)
                    return null;
                if (!ReferenceEquals(m_ClipsObject, animationObject) || m_Clips == null)
                {
                    m_ClipsObject = animationObject;
                    m_Clips = animationObject.GetComponent<Animation>();
                }
                return m_Clips;
            }
        }

        AnimationState Clip(string name)
        {
            Animation clips = Clips;
            return clips == null ? null : clips[name];
        }

        // The clips the object of m_MissingOf lacks, each logged once: the states start their clips
        // every frame, and a model without one would log (and build the line) every frame.
        GameObject m_MissingOf;
        HashSet<string> m_Missing;
        string m_LastMissing;

        // The state, or null after one log line naming the clip (per clip and bound object).
        AnimationState ClipToStart(string name)
        {
            AnimationState state = Clip(name);
            if (state == null && FirstMissing(name))
                Debug.Log(kMissingClip + name);
            return state;
        }

        bool FirstMissing(string name)
        {
            // The same name again from the same state is the common case: no hashing.
            if (m_Missing != null && ReferenceEquals(name, m_LastMissing) && ReferenceEquals(m_MissingOf, animationObject))
                return false;
            m_LastMissing = name;
            if (m_Missing == null)
                m_Missing = new HashSet<string>(System.StringComparer.Ordinal);
            if (!ReferenceEquals(m_MissingOf, animationObject))
            {
                m_MissingOf = animationObject;
                m_Missing.Clear();
            }
            return m_Missing.Add(name);
        }

        // A clamp-forever clip still running is left alone.
        bool HoldsClampForever(string name, WrapMode wrapMode)
        {
            return wrapMode == WrapMode.ClampForever && Clips.IsPlaying(name);
        }

        public virtual void StopClip(string name)
        {
            Animation clips = Clips;
            if (clips != null)
                clips.Stop(name);
        }

        public virtual bool IsPlaying(string name)
        {
            Animation clips = Clips;
            return clips != null && Clip(name) != null && clips.IsPlaying(name);
        }

        public virtual void PlayAnimationLooped(string name, WrapMode wrapMode)
        {
            AnimationState state = ClipToStart(name);
            if (state == null || HoldsClampForever(name, wrapMode))
                return;
            state.wrapMode = wrapMode;
            Clips.CrossFade(name, 0.1f, PlayMode.StopAll);
        }

        public virtual void PlayAnimationNow(string name, WrapMode wrapMode)
        {
            AnimationState state = ClipToStart(name);
            if (state == null || HoldsClampForever(name, wrapMode) && !GetAnimationProgress(name, 1f))
                return;
            state.wrapMode = wrapMode;
            Clips.Play(name);
        }

        public virtual void PlayAnimationOnce(string name, WrapMode wrapMode, float speed)
        {
            AnimationState state = ClipToStart(name);
            if (state == null || HoldsClampForever(name, wrapMode))
                return;
            state.wrapMode = wrapMode;
            state.speed = speed;
            Clips.CrossFade(name);
        }

        public virtual void PlayAnimation(string name, WrapMode wrapMode)
        {
            AnimationState state = ClipToStart(name);
            if (state == null || HoldsClampForever(name, wrapMode) && !GetAnimationProgress(name, 1f))
                return;
            state.wrapMode = wrapMode;
            Clips.CrossFade(name, 0.2f);
        }

        public virtual void Bind(GameObject go)
        {
            gameObject = go;
            transform = go.transform;
            animationObject = go;
        }

        public void Show()
        {
            gameObject.SetActive(true);
        }

        public void Hide()
        {
            gameObject.SetActive(false);
        }

        public void StopAnimation()
        {
            Animation clips = Clips;
            if (clips != null)
                clips.Stop();
        }

        public bool IsAnimating()
        {
            return animation != null && animation.isPlaying;
        }

        public bool GetAnimationProgress(string name, float fraction)
        {
            AnimationState state = Clip(name);
            return state != null && Reached(state.time, state.length, state.speed, fraction);
        }

        // The same within the current loop: t' = t - L x trunc(t / L).
        public bool GetLoopedAnimationProgress(string name, float fraction)
        {
            AnimationState state = Clip(name);
            if (state == null)
                return false;
            float length = state.length;
            float t = state.time;
            int loops = (int)(t / length);
            return Reached(t - length * loops, length, state.speed, fraction);
        }

        // Forwards: t >= L x fraction; backwards: L x (1 - fraction) >= t.
        static bool Reached(float t, float length, float speed, float fraction)
        {
            return speed >= 0f ? t >= length * fraction : length * (1f - fraction) >= t;
        }

        public void DebugAnimationState()
        {
            debugFlag = true;
            Animation clips = Clips;
            Debug.Log(clips != null && clips.isPlaying ? "unit: animation playing" : "unit: animation stopped");
        }
    }
}
