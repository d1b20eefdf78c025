using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using TarneEngine;

namespace TarneGame
{
    // Names the scenario a class runs: TARNE_SCENARIO=Name picks it.
    [AttributeUsage(AttributeTargets.Class)]
    public sealed class ScenarioAttribute : Attribute
    {
        public readonly string Name;

        public ScenarioAttribute(string name)
        {
            Name = name;
        }
    }

    // One scenario: a coroutine over the player's real frames, with the driver's waits and checks.
    public abstract class Scenario
    {
        public abstract IEnumerator Run(ScenarioDriver driver);
    }

    // Why a scenario stops: its text follows "failed: " as it is.
    public sealed class ScenarioFailure : Exception
    {
        public ScenarioFailure(string why) : base(why)
        {
        }
    }

    // In the test project's boot level, kept across level loads: runs the scenario TARNE_SCENARIO
    // names, prints "scenario Name: passed" or "scenario Name: failed: why" and quits.
    public class ScenarioDriver : MonoBehaviour
    {
        static ScenarioDriver s_Running;

        string m_Name;
        // The scenario's coroutine and the nested ones it yields, innermost last. Stepped here rather
        // than by the engine's scheduler so that a throw anywhere in it ends the scenario with its text.
        readonly List<IEnumerator> m_Steps = new List<IEnumerator>();
        bool m_Finished;

        void Awake()
        {
            // A second copy comes with each later load of the boot level.
            if (s_Running != null)
            {
                m_Finished = true;
                Destroy(gameObject);
                return;
            }
            s_Running = this;
            DontDestroyOnLoad(gameObject);
            m_Name = Environment.GetEnvironmentVariable("TARNE_SCENARIO");
            m_ProgressPath = Environment.GetEnvironmentVariable("TARNE_SCENARIO_PROGRESS");
            if (string.IsNullOrEmpty(m_Name))
            {
                m_Finished = true;
                return;
            }
            try
            {
                m_Steps.Add(Find(m_Name).Run(this));
            }
            catch (Exception e)
            {
                Finish(Why(e));
            }
        }

        // What the scenario waits for, named when the frames run out first.
        string m_Waiting;

        // TARNE_SCENARIO_PROGRESS names a file this run's progress is kept in, for a scenario of
        // another process that waits on this one (WaitForOther): the frame count a few times a
        // second, then "passed" or "failed: why".
        string m_ProgressPath;
        readonly Stopwatch m_SinceProgress = Stopwatch.StartNew();
        const double ProgressSeconds = 0.2;

        void WriteProgress(string text)
        {
            m_SinceProgress.Restart();
            try
            {
                File.WriteAllText(m_ProgressPath, text);
            }
            catch (Exception e)
            {
                TarneEngine.Debug.LogWarning("scenario " + m_Name + ": cannot write its progress to " + m_ProgressPath + ": " + e.Message);
                m_ProgressPath = null;
            }
        }

        void Update()
        {
            if (m_ProgressPath != null && !m_Finished && m_SinceProgress.Elapsed.TotalSeconds >= ProgressSeconds)
                WriteProgress("frame " + Time.frameCount);
            while (!m_Finished && m_Steps.Count != 0)
            {
                IEnumerator step = m_Steps[m_Steps.Count - 1];
                bool more;
                try
                {
                    more = step.MoveNext();
                }
                catch (Exception e)
                {
                    Finish(Why(e));
                    return;
                }
                if (!more)
                {
                    m_Steps.RemoveAt(m_Steps.Count - 1);
                    continue;
                }
                IEnumerator nested = step.Current as IEnumerator;
                if (nested == null)
                    return; // the rest waits for the next frame
                m_Steps.Add(nested);
            }
            if (!m_Finished)
                Finish(null);
        }

        // The frames ran out first: the run must not read as a pass.
        void OnApplicationQuit()
        {
            if (!m_Finished)
                Finish("the player stopped before the scenario ended" + (m_Waiting != null ? ", waiting for " + m_Waiting : ""));
        }

        // Waits, a frame at a time, until condition holds; fails only once seconds have passed on
        // both the game's clock and the wall's. What a wait is for may keep the wall's time (a
        // level or bundle loading on its own thread, a second player, the game server), which a
        // headless run's frames outpace many times over on a loaded machine; the run's frame and
        // second limits still bound it.
        public IEnumerator WaitFor(Func<bool> condition, float seconds, string what)
        {
            float end = Time.time + seconds;
            var wall = System.Diagnostics.Stopwatch.StartNew();
            m_Waiting = what;
            while (!condition())
            {
                if (Time.time > end && wall.Elapsed.TotalSeconds > seconds)
                    throw new ScenarioFailure("timed out waiting for " + what);
                yield return null;
            }
            m_Waiting = null;
        }

        // How long another process may show no progress before a wait on it fails, and how long
        // such a wait may take in all: only a hang reaches either.
        public const double OtherStallSeconds = 60;
        public const double OtherLimitSeconds = 300;

        // Waits, a frame at a time, until condition holds, for as long as another process whose
        // progress file is otherProgress (its TARNE_SCENARIO_PROGRESS) moves on, however slowly a
        // loaded machine runs either of them. Fails when the other reports its failure, when its
        // progress stands still for OtherStallSeconds (it hangs or ended without what this waits
        // for), or after OtherLimitSeconds of the wall's time.
        public IEnumerator WaitForOther(Func<bool> condition, string otherProgress, string what)
        {
            var wall = Stopwatch.StartNew();
            var still = Stopwatch.StartNew();
            var sinceRead = Stopwatch.StartNew();
            string seen = null;
            m_Waiting = what;
            while (!condition())
            {
                if (sinceRead.Elapsed.TotalSeconds >= ProgressSeconds / 2)
                {
                    sinceRead.Restart();
                    string now = ReadProgress(otherProgress);
                    if (!string.IsNullOrEmpty(now) && now != seen)
                    {
                        seen = now;
                        still.Restart();
                        if (now.StartsWith("failed: ", StringComparison.Ordinal))
                            throw new ScenarioFailure("the other run " + now + "; this one was waiting for " + what);
                    }
                }
                if (still.Elapsed.TotalSeconds > OtherStallSeconds)
                    throw new ScenarioFailure("the other run showed no progress for " + OtherStallSeconds + " s (last: " +
                                              (seen ?? "nothing") + ") while this one waited for " + what);
                if (wall.Elapsed.TotalSeconds > OtherLimitSeconds)
                    throw new ScenarioFailure("timed out after " + OtherLimitSeconds + " s waiting for " + what + " (the other: " +
                                              (seen ?? "nothing") + ")");
                yield return null;
            }
            m_Waiting = null;
        }

        static string ReadProgress(string path)
        {
            try
            {
                return File.Exists(path) ? File.ReadAllText(path) : null;
            }
            catch (IOException)
            {
                return null; // being written: the next read sees it
            }
        }

        public void Check(bool condition, string what)
        {
            if (!condition)
                throw new ScenarioFailure(what);
        }

        // A screenshot into the documents folder, read back once the player has written it: yield it,
        // then ask it about its pixels.
        public ScreenshotCheck Shot(string name)
        {
            return new ScreenshotCheck(name);
        }

        static Scenario Find(string name)
        {
            Type found = null;
            foreach (Assembly assembly in AppDomain.CurrentDomain.GetAssemblies())
                foreach (Type type in assembly.GetTypes())
                    foreach (ScenarioAttribute attribute in type.GetCustomAttributes(typeof(ScenarioAttribute), false))
                    {
                        if (attribute.Name != name)
                            continue;
                        if (found != null)
                            throw new ScenarioFailure("two scenarios are named " + name + ": " + found.FullName + " and " + type.FullName);
                        found = type;
                    }
            if (found == null)
                throw new ScenarioFailure("no such scenario");
            if (!typeof(Scenario).IsAssignableFrom(found))
                throw new ScenarioFailure(found.FullName + " is not a Scenario");
            return (Scenario)Activator.CreateInstance(found);
        }

        static string Why(Exception e)
        {
            if (e is TargetInvocationException && e.InnerException != null)
                e = e.InnerException;
            return e is ScenarioFailure ? e.Message : e.ToString();
        }

        // why null: passed.
        void Finish(string why)
        {
            m_Finished = true;
            m_Steps.Clear();
            string outcome = why == null ? "passed" : "failed: " + why;
            if (m_ProgressPath != null)
                WriteProgress(outcome);
            TarneLogWriter.WriteStringToTarneLog("scenario " + m_Name + ": " + outcome + "\n");
            Application.Quit();
        }
    }
}
