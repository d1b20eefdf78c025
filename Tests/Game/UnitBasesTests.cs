using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The unit bases over clips made here: the clip starts, progress, regeneration and modifiers.
    public static class UnitBasesTests
    {
        const float kLength = 2f;

        // A unit bound to an object whose Animation holds "Swing", a clip of kLength seconds.
        static GameUnit Unit(out AnimationState swing)
        {
            var go = new GameObject("Unit");
            var animation = (Animation)go.AddComponent(typeof(Animation));
            var clip = new AnimationClip();
            clip.SetCurve("", typeof(Transform), "m_LocalPosition.x", AnimationCurve.Linear(0, 0, kLength, 1));
            animation.AddClip(clip, "Swing");
            var unit = new GameUnit();
            unit.Bind(go);
            unit.animation = animation;
            swing = animation["Swing"];
            return unit;
        }

        public static void BindingTakesTheObjectsParts()
        {
            var go = new GameObject("Body");
            var controller = (CharacterController)go.AddComponent(typeof(CharacterController));
            controller.center = new Vector3(0f, 1f, 0f);
            var unit = new GameUnit();
            unit.Bind(go);
            Assert.True(unit.GameObject == go && unit.Transform == go.transform && unit.AnimationObject == go, "the object, transform, clips");
            Assert.True(unit.Collider == controller, "its collider");
            Assert.True(unit.CharacterController == controller && unit.ControllerCenter == new Vector3(0f, 1f, 0f), "the controller and its centre");
            var bare = new GameObject("Bare");
            var box = new GameObject("Box");
            box.AddComponent(typeof(BoxCollider));
            unit.Bind(box);
            Assert.True(unit.Collider is BoxCollider && unit.CharacterController == controller, "a box: its collider, the controller kept");
            unit.Bind(bare);
            Assert.True(unit.Collider == null, "no collider");
            unit.Position = new Vector3(1f, 2f, 3f);
            Assert.Equal(new Vector3(1f, 2f, 3f), bare.transform.position, "the position is the transform's");
        }

        public static void AClampForeverClipRunningIsLeftAlone()
        {
            AnimationState swing;
            GameUnit unit = Unit(out swing);
            unit.PlayAnimationNow("Swing", WrapMode.ClampForever);
            Assert.True(unit.IsPlaying("Swing") && unit.IsAnimating(), "playing");
            Assert.Equal(WrapMode.ClampForever, swing.wrapMode, "its wrap mode set");
            var cases = new[] {
                new { Time = 1f, Name = "PlayAnimation", Restarts = false },
                new { Time = 1f, Name = "PlayAnimationNow", Restarts = false },
                new { Time = kLength, Name = "PlayAnimation", Restarts = true },
                new { Time = kLength, Name = "PlayAnimationNow", Restarts = true },
                new { Time = kLength, Name = "PlayAnimationLooped", Restarts = false },
                new { Time = kLength, Name = "PlayAnimationOnce", Restarts = false },
            };
            foreach (var c in cases)
            {
                swing.time = c.Time;
                // A call that goes ahead sets the wrap mode again; one that leaves the clip alone does not.
                swing.wrapMode = WrapMode.Once;
                switch (c.Name)
                {
                    case "PlayAnimation": unit.PlayAnimation("Swing", WrapMode.ClampForever); break;
                    case "PlayAnimationNow": unit.PlayAnimationNow("Swing", WrapMode.ClampForever); break;
                    case "PlayAnimationLooped": unit.PlayAnimationLooped("Swing", WrapMode.ClampForever); break;
                    default: unit.PlayAnimationOnce("Swing", WrapMode.ClampForever, 2f); break;
                }
                Assert.Equal(c.Restarts ? WrapMode.ClampForever : WrapMode.Once, swing.wrapMode, c.Name + " at " + c.Time);
            }
            swing.time = 1f;
            unit.PlayAnimationOnce("Swing", WrapMode.Loop, 2f);
            Assert.True(swing.wrapMode == WrapMode.Loop && swing.speed == 2f, "another wrap mode goes ahead, with its speed");
            unit.StopAnimation();
            Assert.True(!unit.IsPlaying("Swing"), "stopped");

            List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() => unit.PlayAnimation("Missing", WrapMode.Loop));
            Assert.True(log.Count == 1 && log[0].Value == "unit: no clip Missing", "a missing clip: one line");
            Assert.True(!unit.IsPlaying("Missing") && !unit.GetAnimationProgress("Missing", 0f) && !unit.GetLoopedAnimationProgress("Missing", 0f),
                "and no answers");
        }

        // The states start their clips every frame: a clip the model lacks is logged once per clip
        // and bound object, not every frame.
        public static void AMissingClipIsLoggedOncePerClipAndObject()
        {
            AnimationState swing;
            GameUnit unit = Unit(out swing);
            string other = "Missing" + 2;
            List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() =>
            {
                for (int i = 0; i < 3; ++i)
                {
                    unit.PlayAnimationLooped("Missing", WrapMode.Loop);
                    unit.PlayAnimationNow(other, WrapMode.Once);
                    unit.PlayAnimationOnce(new string("Missing".ToCharArray()), WrapMode.Once, 1f);
                }
            });
            Assert.Equal("unit: no clip Missing|unit: no clip Missing2", Lines(log), "each name once, however often and by whichever start");
            unit.Bind(new GameObject("Bare"));
            log = EngineHost.CaptureLog(() =>
            {
                unit.PlayAnimation("Missing", WrapMode.Loop);
                unit.PlayAnimation("Missing", WrapMode.Loop);
            });
            Assert.Equal("unit: no clip Missing", Lines(log), "another object: logged again, once");
            unit.animationObject = null;
            log = EngineHost.CaptureLog(() => unit.PlayAnimationLooped("Swing", WrapMode.Loop));
            Assert.Equal("unit: no clip Swing", Lines(log), "no object at all: its clips are missing too");
        }

        static string Lines(List<KeyValuePair<LogType, string>> log)
        {
            var lines = new List<string>();
            foreach (KeyValuePair<LogType, string> line in log)
                lines.Add(line.Value);
            return string.Join("|", lines.ToArray());
        }

        // Sounds play at the unit's body; once that is gone the unit is silent, not a fault.
        public static void AUnitWhoseBodyIsGoneIsSilent()
        {
            SceneObjects.Run(() =>
            {
                GameObject camera = SceneObjects.Make("Main Camera");
                camera.tag = "MainCamera";
                camera.AddComponent<Camera>();
                GameSoundManager sounds = camera.AddComponent<GameSoundManager>();
                EngineHost.RunFrame(0.01f);
                var unit = new GameUnit();
                unit.Bind(SceneObjects.Make("Unit"));
                string clip = GameLiterals.Weapons.SwingSound + 1;
                unit.PlaySound4(clip);
                Assert.True(sounds.IsPlaying(clip), "played at the unit");
                sounds.StopFor(clip, unit.gameObject);
                Object.DestroyImmediate(unit.gameObject);
                unit.PlaySound1(clip);
                unit.PlaySound2(clip);
                unit.PlaySound3(clip);
                unit.PlaySound4(clip);
                Assert.True(!sounds.IsPlaying(clip), "its body gone, nothing plays and nothing throws");
            });
        }

        public static void ProgressOfAClip()
        {
            AnimationState swing;
            GameUnit unit = Unit(out swing);
            unit.PlayAnimationLooped("Swing", WrapMode.Loop);
            swing.time = 2.5f * kLength;
            Assert.True(unit.GetLoopedAnimationProgress("Swing", 0.5f), "2.5 L is half way into its loop");
            Assert.True(!unit.GetLoopedAnimationProgress("Swing", 0.6f), "not 0.6 of it");
            Assert.True(unit.GetAnimationProgress("Swing", 1f), "past its length overall");
            swing.speed = -1f;
            swing.time = 0.5f;
            Assert.True(unit.GetAnimationProgress("Swing", 0.75f) && !unit.GetAnimationProgress("Swing", 0.8f),
                "backwards: L x (1 - fraction) >= t");
        }

        public static void RegenerationOfTheValuePool()
        {
            var unit = new GameUnit { maxValue = 10, valuePool = 5, valueRegen = 3 };
            unit.RegenerateValuePool(0.2f);
            Assert.Equal("5 5", unit.ValuePool + " " + unit.lastSyncedValue, "a timer never started is never ready: only the sync value");
            unit.regenDelayTimer.Start(0f, true);
            unit.RegenerateValuePool(0.2f);
            Assert.Near(0.6f, unit.regenRemainder, 1e-5f, "0.6 accumulated");
            Assert.Equal(5, unit.ValuePool, "the pool unchanged");
            unit.RegenerateValuePool(0.2f);
            Assert.Equal("6 0", unit.ValuePool + " " + unit.regenRemainder, "1.2: one added, the rest dropped");
            unit.valuePool = 9;
            unit.RegenerateValuePool(1f);
            Assert.Equal(12, unit.ValuePool, "one tick may pass the maximum");
            unit.RegenerateValuePool(1f);
            Assert.Equal("12 0", unit.ValuePool + " " + unit.regenRemainder, "at the maximum nothing accumulates");
            var none = new GameUnit { maxValue = 0, valuePool = 3, valueRegen = 3 };
            none.regenDelayTimer.Start(0f, true);
            none.RegenerateValuePool(5f);
            Assert.Equal("3 0", none.ValuePool + " " + none.lastSyncedValue, "no pool: nothing");
        }

        public static void ElementBonusesAndModifiers()
        {
            var unit = new GameUnit();
            Assert.Equal(70, unit.ApplyElementBonus(2, 90), "90 answers 70");
            Assert.Equal(90, unit.GetElementValue(2), "and stores 90");
            Assert.Equal(0, unit.ApplyElementBonus(3, -5), "-5 answers 0");
            Assert.Equal(-5, unit.GetElementValue(3), "and stores -5");
            unit.baseElementValues[3] = 10;
            Assert.Equal(15, unit.ApplyElementBonus(4, 5), "added to the base");

            var targets = new List<SkillTargetType> { SkillTargetType.All, SkillTargetType.Kind3, SkillTargetType.Special, SkillTargetType.None,
                (SkillTargetType)12 };
            unit.ApplyStatModifier(1, 0, 20f, 99, targets);
            UnitStatusEffects s = unit.statusEffects;
            Assert.Near(0.2f, s.percent1, 1e-6f, "target 10: percent1");
            Assert.Near(0.2f, s.targetPercent1[2], 1e-6f, "target 3: entry 2");
            Assert.Near(0.2f, s.percent10, 1e-6f, "target 9: percent10");
            Assert.Near(0.2f, s.targetPercent1[0] + s.targetPercent1[2] + s.targetPercent1[7], 1e-6f, "0 and 12 ignored");
            unit.ApplyStatModifier(21, 0, 7.9f, 0, targets);
            Assert.Equal(7, s.value21, "kind 21 sets 7");
            unit.ApplyStatModifier(21, 0, -7.9f, 0, targets);
            Assert.Equal(-7, s.value21, "and -7, whatever it held");
            unit.ApplyStatModifier(5, 2, 3.9f, 0, targets);
            Assert.Equal("3 3", s.flat5 + " " + s.targetFlat5[2], "kind 5 in another mode: flat");
            unit.ApplyStatModifier(17, 2, 0.5f, 0, targets);
            Assert.Exactly(0.5f, s.maxHealthPercent, "kind 17 mode 2: raw");
            unit.ApplyStatModifier(37, 0, 0f, 0, targets);
            Assert.True(s.allMarked && s.targetMarks[2] && !s.targetMarks[0], "kind 37 marks");
            unit.ApplyStatModifier(7, 0, 50f, 0, targets);
            unit.ApplyStatModifier(99, 0, 50f, 0, targets);
            Assert.Near(0.2f, s.percent1, 1e-6f, "kinds 7 and 99 change nothing");
        }
    }
}
