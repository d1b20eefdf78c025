using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using TarneEngine;

namespace TarneGame
{
    // The demo's loop played over and over on the virtual clock for TARNE_SOAK_MINUTES minutes of
    // game time (60 frames a second): the World, a fight in Area1, the Arena's waves, a co-op round
    // in Area1 with the server's scripted peer, back to the World and a save. A row of
    // TARNE_SOAK_CSV follows each minute, written when the loop is back in the World so that every
    // row sees the same level: the process's resident memory, the managed heap after a full
    // collection, the engine objects alive, the wall-clock frame times of the minute and the
    // processor time its frames took, the native heap's bytes in use. At the end the last row is
    // held against the one a sixth into the run: the native heap in use may grow by at most 32 MB
    // and the managed heap by 8 MB in a run of 30 minutes (scaled to the run's length), the
    // objects by 5%, and the processor time a frame takes in the last sixth may be at most 1.5
    // times that of the first. A run of ten minutes or more (scripts/soak, on a machine of its
    // own) holds the resident set to the native heap's bound and the p99 wall-clock frame time so
    // too; the suite's two-minute run shares its machine with every other test, where a minute's
    // p99 doubles with the load and the allocator's caches move the resident set.
    [Scenario("SoakLoop")]
    public sealed class SoakLoopScenario : Scenario
    {
        const int kFramesPerMinute = 3600;
        const double kMegabyte = 1024.0 * 1024.0;

        sealed class Row
        {
            public int minute;
            public double rssMb, heapMb, nativeMb;
            public int objects;
            public double p50, p99, max;
            public double cpuMsPerFrame;
            public double[] frameMs;
        }

        readonly List<Row> m_Rows = new List<Row>();
        readonly List<double> m_FrameMs = new List<double>();
        readonly Stopwatch m_Clock = Stopwatch.StartNew();
        int m_StartFrame;
        double m_RowCpuMs;
        int m_RowFrame;

        static int Minutes()
        {
            int minutes;
            string text = Environment.GetEnvironmentVariable("TARNE_SOAK_MINUTES");
            return int.TryParse(text, NumberStyles.None, CultureInfo.InvariantCulture, out minutes) && minutes >= 2 ? minutes : 2;
        }

        static bool LevelStarted(string level)
        {
            var driver = (LevelDriver)TarneEngine.Object.FindObjectOfType(typeof(LevelDriver));
            return Application.loadedLevelName == level && driver != null && driver.Started;
        }

        // glibc's count of the bytes its malloc has handed out and not had back (mallinfo2's
        // uordblks and hblkhd): the native side's own figure of what is alive, which the arenas it
        // keeps for reuse and the code pages first run do not move as they move the resident set.
        [System.Runtime.InteropServices.StructLayout(System.Runtime.InteropServices.LayoutKind.Sequential)]
        struct MallInfo2
        {
            public UIntPtr arena, ordblks, smblks, hblks, hblkhd, usmblks, fsmblks, uordblks, fordblks, keepcost;
        }

        [System.Runtime.InteropServices.DllImport("libc.so.6")]
        static extern MallInfo2 mallinfo2();

        static long NativeBytesInUse()
        {
            MallInfo2 info = mallinfo2();
            return (long)info.uordblks.ToUInt64() + (long)info.hblkhd.ToUInt64();
        }

        static long ResidentBytes()
        {
            // statm: sizes in pages, the second the resident set.
            string[] fields = File.ReadAllText("/proc/self/statm").Split(' ');
            return long.Parse(fields[1], CultureInfo.InvariantCulture) * 4096;
        }

        // The process's user and system time (every thread: the rasterizer's too), from stat's
        // fields 14 and 15 in clock ticks of 10 ms; a minute's frames take many seconds of it.
        static double ProcessCpuMs()
        {
            string stat = File.ReadAllText("/proc/self/stat");
            // The command name may hold spaces: the fields count from after its closing parenthesis.
            string[] fields = stat.Substring(stat.LastIndexOf(')') + 2).Split(' ');
            return (long.Parse(fields[11], CultureInfo.InvariantCulture) + long.Parse(fields[12], CultureInfo.InvariantCulture)) * 10.0;
        }

        static double Percentile(List<double> sorted, double p)
        {
            return sorted.Count == 0 ? 0 : sorted[Math.Min(sorted.Count - 1, (int)(p * sorted.Count))];
        }

        int FramesRun { get { return Time.frameCount - m_StartFrame; } }

        // One frame of the loop: its wall time recorded, the hero kept standing.
        IEnumerator Frame()
        {
            m_FrameMs.Add(m_Clock.Elapsed.TotalMilliseconds);
            m_Clock.Reset();
            m_Clock.Start();
            LocalHero hero = GameApp.Instance.GetWorldState().LocalPlayer;
            if (hero != null)
                hero.Health = hero.maxHealth;
            yield return null;
        }

        IEnumerator Frames(int count)
        {
            for (int i = 0; i < count; ++i)
                yield return Frame();
        }

        IEnumerator Until(ScenarioDriver driver, Func<bool> condition, int frames, string what)
        {
            for (int i = 0; !condition(); ++i)
            {
                driver.Check(i < frames, "timed out waiting for " + what);
                yield return Frame();
            }
        }

        IEnumerator Load(ScenarioDriver driver, string level)
        {
            Application.LoadLevel(level);
            yield return Until(driver, () => LevelStarted(level), 900, level + " started");
        }

        // Every enemy of the level brought down by the driver's hits, one every few frames.
        IEnumerator Fight(ScenarioDriver driver, Func<bool> over, int frames)
        {
            LevelContext context = GameApp.Instance.levelContext;
            for (int i = 0; !over() && i < frames; ++i)
            {
                if (i % 6 == 0)
                {
                    foreach (Enemy e in context.enemies.Values)
                    {
                        if (e.IsInPlay() && e.transform != null)
                        {
                            e.TakeHit(new HitReport { Amount = 100000, Point = e.transform.position, damageType = 2 });
                            break;
                        }
                    }
                }
                yield return Frame();
            }
        }

        IEnumerator Coop(ScenarioDriver driver, int round)
        {
            GameApp app = GameApp.Instance;
            LevelContext offline = app.levelContext;
            string tag = "SK" + Process.GetCurrentProcess().Id + "r" + round;
            string peer = tag + "p";
            app.deviceId = tag;
            yield return ScenarioOnline.LogIn(driver, "SoakLoop");
            yield return ScenarioOnline.MakeRoom(driver, "Soak Room " + round);
            LobbyStage.Control(driver, "peer-join " + GameFlags.Instance.roomId + " " + peer);
            app.netClient.Send(new Message9());
            yield return Until(driver, () => app.levelContext != offline && LevelStarted("Area1"), 900, "the room's Area1 online");
            WorldState world = app.GetWorldState();
            int peerId = -1;
            yield return Until(driver, () => {
                foreach (Player p in world.players)
                {
                    var remote = p as RemotePlayer;
                    if (remote != null && remote.data.record.name == peer && remote.IsInLocalScene())
                        peerId = remote.playerId;
                }
                return peerId >= 0;
            }, 900, "the peer's figure");
            yield return Frames(120);
            LobbyStage.Control(driver, "peer-leave " + peer);
            yield return Until(driver, () => world.FindUnitById(peerId) == null, 900, "the peer gone");
            NetTrace.Remove();
            app.EndNetworkSession();
        }

        void WriteRow(string path)
        {
            GC.Collect();
            GC.WaitForPendingFinalizers();
            GC.Collect();
            var sorted = new List<double>(m_FrameMs);
            sorted.Sort();
            double cpuMs = ProcessCpuMs();
            int frames = Math.Max(1, FramesRun - m_RowFrame);
            var row = new Row {
                cpuMsPerFrame = (cpuMs - m_RowCpuMs) / frames,
                minute = FramesRun / kFramesPerMinute, rssMb = ResidentBytes() / kMegabyte, heapMb = GC.GetTotalMemory(true) / kMegabyte,
                nativeMb = NativeBytesInUse() / kMegabyte,
                objects = TarneEngine.Object.FindObjectsOfType(typeof(TarneEngine.Object)).Length,
                p50 = Percentile(sorted, 0.5), p99 = Percentile(sorted, 0.99), max = sorted.Count == 0 ? 0 : sorted[sorted.Count - 1],
                frameMs = sorted.ToArray(),
            };
            m_FrameMs.Clear();
            m_Rows.Add(row);
            // The next row's time counts from here: the collections above are not a frame's.
            m_RowCpuMs = ProcessCpuMs();
            m_RowFrame = FramesRun;
            string line = string.Format(CultureInfo.InvariantCulture, "{0},{1:0.0},{2:0.00},{3},{4:0.00},{5:0.00},{6:0.00},{7:0.00},{8:0.0}", row.minute, row.rssMb,
                                        row.heapMb, row.objects, row.p50, row.p99, row.max, row.cpuMsPerFrame, row.nativeMb);
            File.AppendAllText(path, line + "\n");
            FlowLog.Write("soak: " + line);
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            int minutes = Minutes();
            string csv = Environment.GetEnvironmentVariable("TARNE_SOAK_CSV");
            driver.Check(!string.IsNullOrEmpty(csv), "TARNE_SOAK_CSV names the rows' file");
            File.WriteAllText(csv, "minute,rss_mb,heap_mb,objects,frame_p50_ms,frame_p99_ms,frame_max_ms,cpu_ms_per_frame,native_mb\n");
            GameApp app = GameApp.Instance;
            yield return driver.WaitFor(() => Application.loadedLevelName == GameLiterals.Levels.Launch && GameConfig.Instance.levels.Count > 0,
                                        10, "the Launch level and the level table");
            m_StartFrame = Time.frameCount;
            m_RowCpuMs = ProcessCpuMs();
            m_RowFrame = 0;
            m_Clock.Reset();
            m_Clock.Start();
            int nextRow = kFramesPerMinute;
            for (int round = 1; FramesRun < minutes * kFramesPerMinute; ++round)
            {
                yield return Load(driver, "World");
                yield return Frames(60);
                yield return Load(driver, "Area1");
                yield return Fight(driver, () => false, 600);
                yield return Load(driver, "Arena");
                BattleWaveManager waves = BattleWaveManager.Instance;
                driver.Check(waves != null, "the Arena's wave battle");
                Time.timeScale = 4f;
                yield return Fight(driver, () => waves.battleOver, 3600);
                Time.timeScale = 1f;
                driver.Check(waves.battleOver, "round " + round + ": the Arena's waves fought to their end");
                yield return Load(driver, "Area1");
                yield return Coop(driver, round);
                yield return Load(driver, "World");
                driver.Check(app.SaveAll(), "round " + round + ": saved");
                FlowLog.Write("soak: round " + round + " at frame " + FramesRun);
                if (FramesRun >= nextRow)
                {
                    // What the last level left is let go first: its objects destroyed at frame ends,
                    // its assets unloaded.
                    yield return Frames(30);
                    Resources.UnloadUnusedAssets();
                    yield return Frames(2);
                    WriteRow(csv);
                    nextRow = (FramesRun / kFramesPerMinute + 1) * kFramesPerMinute;
                }
            }
            driver.Check(m_Rows.Count >= 2, "two rows at least: " + m_Rows.Count);
            // The run's first sixth (minutes 1-5 of 30) against its last.
            int sixth = Math.Max(1, minutes / 6);
            Row first = m_Rows[0], last = m_Rows[m_Rows.Count - 1];
            var early = new List<double>();
            var late = new List<double>();
            double earlyCpu = 0, lateCpu = 0;
            int earlyRows = 0, lateRows = 0;
            foreach (Row row in m_Rows)
            {
                if (row.minute <= sixth || row == m_Rows[0])
                {
                    first = row;
                    early.AddRange(row.frameMs);
                    earlyCpu += row.cpuMsPerFrame;
                    ++earlyRows;
                }
                if (row.minute > last.minute - sixth || row == last)
                {
                    late.AddRange(row.frameMs);
                    lateCpu += row.cpuMsPerFrame;
                    ++lateRows;
                }
            }
            earlyCpu /= earlyRows;
            lateCpu /= lateRows;
            early.Sort();
            late.Sort();
            double earlyP99 = Percentile(early, 0.99), lateP99 = Percentile(late, 0.99);
            double span = minutes / 30.0;
            // A short run's memory bound keeps a floor of 12 MB (a round's level left behind is more
            // than that). It holds the native heap's bytes in use: on a busy machine the resident set
            // of a two-minute run moved by 7.8 MB and once by 16.7 MB between its rows (the
            // allocator's arenas kept for reuse, code first run) while the bytes in use moved by
            // 0.1 MB. The resident set itself is held so only over a long run, where what caches
            // settle into is small beside the bound.
            double memoryBound = Math.Max(32 * span, 12);
            driver.Check(last.nativeMb - first.nativeMb <= memoryBound, "the native heap in use grew " + (last.nativeMb - first.nativeMb).ToString("0.0") + " MB");
            if (minutes >= 10)
                driver.Check(last.rssMb - first.rssMb <= memoryBound, "resident memory grew " + (last.rssMb - first.rssMb).ToString("0.0") + " MB");
            driver.Check(last.heapMb - first.heapMb <= 8 * span, "the managed heap grew " + (last.heapMb - first.heapMb).ToString("0.00") + " MB");
            driver.Check(last.objects <= first.objects * 1.05, "engine objects " + first.objects + " to " + last.objects);
            driver.Check(lateCpu <= earlyCpu * 1.5, "a frame's processor time " + earlyCpu.ToString("0.00") + " to " + lateCpu.ToString("0.00") + " ms");
            if (minutes >= 10)
                driver.Check(lateP99 <= earlyP99 * 1.5, "the p99 frame time " + earlyP99.ToString("0.00") + " to " + lateP99.ToString("0.00") + " ms");
        }
    }
}
