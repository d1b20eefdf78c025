using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The level's deferred actions over stepped frames of the host's clock (power-of-two steps, so
    // the clock's sums are exact).
    public static class TimedTasksTests
    {
        const float kFrame = 0.25f;

        sealed class Probe : TimedTask
        {
            public readonly string name;
            public readonly List<string> log;
            public Action onRun;

            public Probe(string name, List<string> log, float interval, bool repeat = false)
            {
                this.name = name;
                this.log = log;
                this.interval = interval;
                this.repeat = repeat;
            }

            public override void Execute()
            {
                log.Add(name + "@" + Time.time);
                if (onRun != null)
                    onRun();
            }
        }

        static void Frames(int count)
        {
            for (int i = 0; i < count; ++i)
                EngineHost.StepFrame(kFrame);
        }

        public static void DueStrictlyAfterTheIntervalLatestFirst()
        {
            Frames(3);
            var log = new List<string>();
            var scheduler = new TimedTaskScheduler();
            var first = new Probe("first", log, 0f);
            var second = new Probe("second", log, 0f);
            scheduler.Add(first);
            scheduler.Add(second);
            scheduler.Tick();
            Assert.Equal(0, log.Count, "interval 0 does not run in the frame it was added");
            scheduler.Remove(new Probe("stranger", log, 0f));
            Assert.Equal(2, scheduler.tasks.Count, "removing a task not scheduled changes nothing");
            Frames(1);
            scheduler.Tick();
            Assert.Equal("second,first", Names(log), "both due: latest scheduled first");
            Assert.Equal(0, scheduler.tasks.Count, "one-shot tasks leave");

            var late = new Probe("late", log, 0.5f);
            scheduler.Add(late);
            Frames(2);
            scheduler.Tick();
            Assert.Equal(2, log.Count, "an elapsed time equal to the interval is not due");
            Frames(1);
            scheduler.Tick();
            Assert.Equal(3, log.Count, "due once past it");
        }

        // A switch into a weapon's view mode ends a moment later: the HUD back, the hero's weapon
        // part hidden.
        public static void TheViewModeTaskBringsTheHudBackAndHidesTheWeaponModel()
        {
            using (var stage = new HudStage())
            {
                var muzzle = stage.Keep(new GameObject("Muzzle"));
                stage.player.currentWeapon = new ScriptedGun { Muzzle = muzzle.transform };
                GameObject hud = GameHudRoot.Instance.gameObject;
                hud.SetActive(false);
                var scheduler = new TimedTaskScheduler();
                scheduler.Add(new WeaponModelTask(0.2f));
                scheduler.Tick();
                Assert.True(!hud.activeSelf && muzzle.activeSelf, "not yet due");
                Frames(1);
                scheduler.Tick();
                Assert.True(hud.activeSelf && !muzzle.activeSelf, "due: the HUD back, the weapon hidden");
            }
        }

        public static void RepeatingTaskRestampsAtEachRun()
        {
            Frames(3);
            var log = new List<string>();
            var scheduler = new TimedTaskScheduler();
            var task = new Probe("tick", log, 1f, true);
            scheduler.Add(task);
            float added = Time.time;
            Frames(5);
            scheduler.Tick();
            Frames(4);
            scheduler.Tick();
            Assert.Equal(1, log.Count, "the next run is one interval after the run, not after the due moment");
            Frames(1);
            scheduler.Tick();
            Assert.Equal("tick@" + (added + 1.25f) + ",tick@" + (added + 2.5f), string.Join(",", log.ToArray()), "runs");
            Assert.True(scheduler.tasks.Contains(task), "stays until removed");
            scheduler.Remove(task);
            Frames(8);
            scheduler.Tick();
            Assert.Equal(2, log.Count, "removed");
        }

        public static void ActionsThatChangeTheListMidWalk()
        {
            Frames(3);
            var log = new List<string>();
            var scheduler = new TimedTaskScheduler();
            var a = new Probe("a", log, 0f);
            var b = new Probe("b", log, 0f);
            var c = new Probe("c", log, 0f);
            var d = new Probe("d", log, 0f);
            var added = new Probe("added", log, 0f);
            scheduler.Add(a);
            scheduler.Add(b);
            scheduler.Add(c);
            scheduler.Add(d);
            // d removes itself and a task the walk has still to reach; c removes one the walk has
            // passed and adds one.
            d.onRun = () => { scheduler.Remove(d); scheduler.Remove(b); };
            c.onRun = () => { scheduler.Remove(a); scheduler.Add(added); };
            a.repeat = true;
            Frames(1);
            scheduler.Tick();
            Assert.Equal("d,c", Names(log), "a removed task is skipped");
            Assert.True(scheduler.tasks.Count == 1 && scheduler.tasks[0] == added, "only the task added mid-walk is left");
            Frames(1);
            scheduler.Tick();
            Assert.Equal("d,c,added", Names(log), "the added task runs on the next tick");
        }

        public static void NothingFallsDueWhileTimeStands()
        {
            Frames(3);
            var log = new List<string>();
            var scheduler = new TimedTaskScheduler();
            scheduler.Add(new Probe("frozen", log, 0f));
            float scale = Time.timeScale;
            Time.timeScale = 0f;
            try
            {
                Frames(4);
                scheduler.Tick();
                Assert.Equal(0, log.Count, "time scale 0");
            }
            finally
            {
                Time.timeScale = scale;
            }
            Frames(3);
            scheduler.Tick();
            Assert.Equal(1, log.Count, "runs once time moves");
        }

        static string Names(List<string> log)
        {
            var names = new List<string>();
            foreach (string entry in log)
                names.Add(entry.Substring(0, entry.IndexOf('@')));
            return string.Join(",", names.ToArray());
        }
    }
}
