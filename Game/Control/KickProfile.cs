using TarneEngine;

namespace TarneGame
{
    // One kick: an out phase towards the kick offset, then a back phase to the rest offset, the
    // two lengths in the ratio of their weights.
    public abstract class KickProfile
    {
        // Seconds.
        public float duration;
        public float outWeight;
        public float backWeight;
        public float startTime;
        public float outTime;
        public float backTime;
        public Vector3 startOffset;
        // Multiplies the phase results; flips every evaluation of an alternating kick.
        public int sign = 1;

        public abstract Vector3 GetKickOffset();
        public virtual bool AlternatesSign() { return false; }
        public virtual Vector3 GetRestOffset() { return Vector3.zero; }
        public virtual float GetBackWeight() { return 10f; }
        public virtual float GetOutWeight() { return 1f; }
        public virtual float GetDuration() { return 0.3f; }

        public void Begin(Vector3 from)
        {
            startOffset = from;
            duration = GetDuration();
            outWeight = GetOutWeight();
            backWeight = GetBackWeight();
            outTime = duration * outWeight / (outWeight + backWeight);
            backTime = duration * backWeight / (outWeight + backWeight);
            startTime = Time.time;
        }

        public Vector3 Evaluate()
        {
            if (AlternatesSign())
                sign = -sign;
            float t = Time.time - startTime;
            if (t <= outTime)
                return sign * Lerp(startOffset, GetKickOffset(), t / outTime);
            if (t <= outTime + backTime)
                return sign * Lerp(GetKickOffset(), GetRestOffset(), (t - outTime) / backTime);
            return GetRestOffset();
        }

        public bool IsFinished()
        {
            return outTime + backTime < Time.time - startTime;
        }

        static Vector3 Lerp(Vector3 a, Vector3 b, float u)
        {
            return a * (1f - u) + b * u;
        }
    }

    // The start-up profile: rests at zero.
    public class NullKick : KickProfile
    {
        public override Vector3 GetKickOffset() { return Vector3.zero; }
    }

    public class PitchKick : KickProfile
    {
        public Vector3 kick;
        public PitchKick() { kick = new Vector3(-2f, 0f, 0f); }
        public override Vector3 GetKickOffset() { return kick; }
    }

    public class TurnLeftKick : KickProfile
    {
        public Vector3 kick;
        public TurnLeftKick() { kick = new Vector3(0f, -3f, 3f); }
        public override Vector3 GetKickOffset() { return kick; }
    }

    public class TurnRightKick : KickProfile
    {
        public Vector3 kick;
        public TurnRightKick() { kick = new Vector3(0f, 3f, -3f); }
        public override Vector3 GetKickOffset() { return kick; }
    }

    // Turns the view by a small angle whose sign flips every frame; two equal phases of 0.1 s.
    public class ShudderKick : KickProfile
    {
        public Vector3 kick;
        public ShudderKick() { kick = new Vector3(0f, 2f, 0f); }
        public override Vector3 GetKickOffset() { return kick; }
        public override bool AlternatesSign() { return true; }
        public override float GetBackWeight() { return 1f; }
        public override float GetOutWeight() { return 1f; }
        public override float GetDuration() { return 0.2f; }
    }
}
