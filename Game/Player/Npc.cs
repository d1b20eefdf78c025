using System;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // A non-player character: idles with alternating clips, faces the hero while a talk clip plays
    // and turns back to the facing it had when bound. The current behaviour gets every frame.
    public class Npc : GameUnit
    {
        const string kLog = "npc: ";
        public const int kNpcUnitType = 2;
        public const float kTurnSeconds = 1.5f;
        public const float kHomeAngle = 10f;
        // Talk clips 1-3, started by the dialogue screen; the idle clips are the base name and the
        // variant number.
        public static readonly string[] TalkClips = { "talk1", "talk2", "talk3" };
        public const string IdleClipBase = "npc_idle";
        public const string IdleFormat = "0";

        public static readonly NpcBehaviour IdleBehaviour = new NpcIdleBehaviour();
        public static readonly NpcBehaviour FaceHeroBehaviourC = new NpcFaceHeroBehaviour(TalkClips[2]);
        public static readonly NpcBehaviour FaceHeroBehaviourA = new NpcFaceHeroBehaviour(TalkClips[0]);
        public static readonly NpcBehaviour FaceHeroBehaviourB = new NpcFaceHeroBehaviour(TalkClips[1]);
        // Idle-variant weights by NPC name: variant 2 when a draw of 0-99 is above the first value.
        public static readonly Dictionary<string, int[]> IdleWeights = new Dictionary<string, int[]> { { "WorldNpc", new[] { 85, 100 } }, { "WorldSage", new[] { 70, 100 } } };

        // Names already logged for a missing talk clip or idle weight: one line each.
        static readonly HashSet<string> s_Logged = new HashSet<string>();

        // Tests hand in their clock and draws; null is the engine's.
        public static Func<float> Clock;
        public static Func<int, int, int> Draw;

        public short number;
        public int kind;
        public TriggerZone zone;
        public NpcBehaviour behaviour;
        public float waitStart;
        public float waitDuration;
        public Quaternion homeRotation = Quaternion.identity;
        public Vector3 homeForward = Vector3.forward;
        public float turnStart;
        public int configValue;
        // When the last talk page showed, and the pose (1-3) the talk screen last set.
        public float talkTime;
        public int PoseValue;

        public NpcBehaviour Behaviour
        {
            get { return behaviour; }
            set { behaviour = value; }
        }

        public static float Now { get { return Clock != null ? Clock() : Time.time; } }

        public static int RangeInt(int min, int max)
        {
            return Draw != null ? Draw(min, max) : TarneEngine.Random.Range(min, max);
        }

        public static void LogOnce(string key, string text)
        {
            if (s_Logged.Add(key))
                Debug.LogError(kLog + text);
        }

        public override void Bind(GameObject go)
        {
            base.Bind(go);
            unitName = go.name;
            homeRotation = go.transform.localRotation;
            homeForward = go.transform.forward;
            animation = go.GetComponent<Animation>();
            zone = go.GetComponent<TriggerZone>();
            NpcConfig config;
            if (GameConfig.Instance.npcs.TryGetValue(go.name, out config))
                configValue = config.value7;
        }

        public virtual void ResetBehaviour()
        {
            unitType = kNpcUnitType;
            behaviour = IdleBehaviour;
        }

        public virtual void Update(float dt)
        {
            if (behaviour != null)
                behaviour.Execute(this, dt);
        }

        public virtual void RefreshQuestState()
        {
        }

        public int GetZoneValue()
        {
            return zone == null ? 0 : zone.value;
        }

        public void Interact()
        {
            if (zone != null)
                zone.OnEnter();
        }

        public void MarkTalkTime()
        {
            talkTime = Now;
        }

        // Mode 1 and 2 play the first and second talk clip; any other the third. The face-hero
        // behaviour of the clip keeps the character turned to the hero while it plays.
        public void SetTalkPose(int mode)
        {
            int pose = mode == 1 ? 1 : mode == 2 ? 2 : 3;
            PoseValue = pose;
            string clip = TalkClips[pose - 1];
            behaviour = pose == 1 ? FaceHeroBehaviourA : pose == 2 ? FaceHeroBehaviourB : FaceHeroBehaviourC;
            if (HasClip(clip))
                PlayAnimationLooped(clip, WrapMode.ClampForever);
        }

        public void StartWait(float duration)
        {
            waitStart = Now;
            waitDuration = duration;
        }

        public void StartRandomWait(float min, float max)
        {
            waitStart = Now;
            waitDuration = TarneEngine.Random.Range(min, max);
        }

        public void StartTurn()
        {
            turnStart = Now;
        }

        public void TurnToward(Vector3 point)
        {
            Vector3 to = point - transform.position;
            if (to.sqrMagnitude > 0f)
                TurnTo(Quaternion.LookRotation(to.normalized));
        }

        // A full turn takes 1.5 s from StartTurn; later calls hold the target.
        public void TurnTo(Quaternion target)
        {
            float t = (Now - turnStart) / kTurnSeconds;
            transform.rotation = Quaternion.Lerp(transform.rotation, target, t);
        }

        // False, logged once a clip, when the model lacks the clip.
        public bool HasClip(string clip)
        {
            if (animation != null && animation[clip] != null)
                return true;
            LogOnce(unitName + "/" + clip, (unitName ?? "") + " has no clip " + clip);
            return false;
        }

        // True when the clip has played to its end, and when the model lacks it.
        public bool ClipFinished(string clip)
        {
            return !HasClip(clip) || GetAnimationProgress(clip, 1f);
        }
    }

    public abstract class NpcBehaviour
    {
        public abstract void Execute(Npc npc, float dt);
    }

    // Faces the hero until its talk clip ends, then idles and turns back home.
    public class NpcFaceHeroBehaviour : NpcBehaviour
    {
        public readonly string clip;

        public NpcFaceHeroBehaviour(string clip)
        {
            this.clip = clip;
        }

        public override void Execute(Npc npc, float dt)
        {
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world == null ? null : world.LocalPlayer;
            if (hero != null && hero.transform != null)
                npc.TurnToward(hero.transform.position);
            if (!npc.ClipFinished(clip))
                return;
            npc.StopAnimation();
            npc.behaviour = Npc.IdleBehaviour;
            npc.StartTurn();
        }
    }

    public class NpcIdleBehaviour : NpcBehaviour
    {
        // Main controller states of the talk (21) and the dialog (17): the NPC keeps facing the hero.
        static bool InTalk()
        {
            SceneChangeRequest controller = GameApp.Instance.mainController;
            return controller != null && (controller.currentState == 21 || controller.currentState == 17);
        }

        public static int ChooseVariant(string name, int draw)
        {
            int[] weights;
            if (name != null && Npc.IdleWeights.TryGetValue(name, out weights))
                return draw > weights[0] ? 2 : 1;
            // The table names one NPC; every other draws its two variants evenly, as designed.
            return Npc.RangeInt(1, 3);
        }

        public override void Execute(Npc npc, float dt)
        {
            if (npc.IsAnimating())
                return;
            if (!InTalk())
                npc.TurnTo(npc.homeRotation);
            int variant = ChooseVariant(npc.unitName, Npc.RangeInt(0, 100));
            if (Vector3.Angle(npc.transform.forward, npc.homeForward) >= Npc.kHomeAngle)
                return;
            string clip = Npc.IdleClipBase + variant.ToString(Npc.IdleFormat);
            // A model without its idle clips stands still, logged once rather than every frame.
            if (npc.HasClip(clip))
                npc.PlayAnimationLooped(clip, WrapMode.Once);
        }
    }
}
