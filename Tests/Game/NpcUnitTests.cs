using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The non-player character's turns, idle choice and talk behaviours over a fixture figure.
    public static class NpcUnitTests
    {
        static float s_Now;
        static int s_Draw;

        static Npc Make(string name, params string[] clips)
        {
            var go = new GameObject(name);
            var animation = (Animation)go.AddComponent(typeof(Animation));
            foreach (string clipName in clips)
            {
                var clip = new AnimationClip();
                clip.SetCurve("", typeof(Transform), "m_LocalPosition.x", AnimationCurve.Linear(0, 0, 1, 1));
                animation.AddClip(clip, clipName);
            }
            Npc.Clock = () => s_Now;
            Npc.Draw = (min, max) => s_Draw;
            var npc = new Npc();
            npc.Bind(go);
            npc.ResetBehaviour();
            return npc;
        }

        static void Dispose(Npc npc)
        {
            Npc.Clock = null;
            Npc.Draw = null;
            Object.DestroyImmediate(npc.gameObject);
        }

        public static void TurnToReachesTheTargetAtOneAndAHalfSeconds()
        {
            Npc npc = Make("Turner");
            try
            {
                Quaternion target = Quaternion.Euler(0f, 90f, 0f);
                s_Now = 10f;
                npc.StartTurn();
                npc.TurnTo(target);
                Assert.Near(Quaternion.identity, npc.transform.rotation, 1e-5f, "at once: unchanged");
                s_Now = 10.75f;
                npc.TurnTo(target);
                Assert.Near(45f, Quaternion.Angle(Quaternion.identity, npc.transform.rotation), 0.01f, "0.75 s: halfway");
                s_Now = 11.5f;
                npc.TurnTo(target);
                Assert.Near(target, npc.transform.rotation, 1e-5f, "1.5 s: the target");
                Assert.True(npc.unitType == Npc.kNpcUnitType && npc.Behaviour == Npc.IdleBehaviour && npc.unitName == "Turner", "an idle NPC unit");
            }
            finally
            {
                Dispose(npc);
            }
        }

        public static void IdleStartsOnlyFacingHomeWithTheWeightedVariant()
        {
            Npc npc = Make("WorldNpc", Npc.IdleClipBase + "1", Npc.IdleClipBase + "2");
            try
            {
                s_Now = 0f;
                npc.StartTurn();
                var cases = new[] {
                    new { angle = 9.9f, draw = 85, clip = "1" },
                    new { angle = 9.9f, draw = 86, clip = "2" },
                    new { angle = 10.02f, draw = 0, clip = "" },
                };
                foreach (var c in cases)
                {
                    npc.StopAnimation();
                    npc.transform.rotation = Quaternion.Euler(0f, c.angle, 0f);
                    s_Draw = c.draw;
                    // The turn back home holds still at its start.
                    npc.Update(0.02f);
                    string playing = npc.IsPlaying(Npc.IdleClipBase + "1") ? "1" : npc.IsPlaying(Npc.IdleClipBase + "2") ? "2" : "";
                    Assert.Equal(c.clip, playing, c.angle + " degrees, draw " + c.draw);
                }
                Assert.True(NpcIdleBehaviour.ChooseVariant("Nobody", 99) == s_Draw, "no weights: the even draw");
            }
            finally
            {
                Dispose(npc);
            }
        }

        public static void TheTalkAndDialogStatesHoldTheTurnHome()
        {
            Npc npc = Make("Stayer");
            SceneChangeRequest previous = GameApp.Instance.mainController;
            var controller = new GameObject("Flow").AddComponent<RecordingController>();
            GameApp.Instance.mainController = controller;
            try
            {
                foreach (int s in new[] { 17, 21, 6 })
                {
                    controller.currentState = s;
                    npc.transform.rotation = Quaternion.Euler(0f, 90f, 0f);
                    s_Now = 0f;
                    npc.StartTurn();
                    s_Now = 2f;
                    npc.Update(0.02f);
                    bool turned = Quaternion.Angle(Quaternion.identity, npc.transform.rotation) < 0.01f;
                    Assert.Equal(s == 6, turned, "state " + s);
                }
            }
            finally
            {
                GameApp.Instance.mainController = previous;
                Object.DestroyImmediate(controller.gameObject);
                Dispose(npc);
            }
        }

        public static void ATalkFacesTheHeroUntilItsClipEndsAndAMissingClipEndsAtOnce()
        {
            Npc npc = Make("Talker", Npc.TalkClips[1]);
            try
            {
                s_Now = 0f;
                npc.SetTalkPose(2);
                Assert.True(npc.PoseValue == 2 && npc.Behaviour == Npc.FaceHeroBehaviourB && npc.IsAnimating(), "the talk's pose 2: the second clip, facing the hero");
                npc.Update(0.02f);
                Assert.True(npc.Behaviour == Npc.FaceHeroBehaviourB, "the second talk clip still plays");
                npc.animation[Npc.TalkClips[1]].time = 5f;
                s_Now = 3f;
                npc.Update(0.02f);
                Assert.True(npc.Behaviour == Npc.IdleBehaviour && npc.turnStart == 3f && !npc.IsAnimating(), "ended: idle, the turn home starts");
                List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() =>
                {
                    npc.Behaviour = Npc.FaceHeroBehaviourA;
                    npc.Update(0.02f);
                    npc.Behaviour = Npc.FaceHeroBehaviourA;
                    npc.Update(0.02f);
                });
                Assert.True(npc.Behaviour == Npc.IdleBehaviour, "a clip the model lacks counts as finished");
                Assert.Equal(1, log.FindAll(l => l.Value.Contains("no clip " + Npc.TalkClips[0])).Count, "logged once");
            }
            finally
            {
                Dispose(npc);
            }
        }
    }
}
