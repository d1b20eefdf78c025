using TarneEngine;

namespace TarneGame.Tests
{
    // The managed halves of Benchmarks/Game/MotionFollowerBenchmark.cpp: figures walking a line,
    // a sample every 200 ms as the hero reports them, shown 450 ms behind the newest.
    public static class MotionFollowerBenchmarkScripts
    {
        const int kSamples = NetworkMotionFollower.Capacity;
        const int kStepMs = 200;
        const int kDelayMs = 450;

        static RemotePlayer[] s_Figures;
        static int s_Now;

        public static void MakeFigures(int count)
        {
            s_Figures = new RemotePlayer[count];
            s_Now = kSamples * kStepMs;
            for (int f = 0; f < count; ++f)
            {
                var figure = new RemotePlayer();
                figure.Bind(new GameObject("benchmark figure " + f));
                for (int i = 0; i < kSamples; ++i)
                    figure.QueueMove(new Vector3(f, 0f, i * 0.8f), i, i * kStepMs, 0);
                s_Figures[f] = figure;
            }
        }

        public static int Follow()
        {
            foreach (RemotePlayer figure in s_Figures)
                figure.MotionFollower.Update(s_Now, kDelayMs, 0.02f);
            return s_Figures.Length;
        }

        public static int PlaceAtNewest()
        {
            foreach (RemotePlayer figure in s_Figures)
            {
                PoseSample newest = figure.MotionFollower.samples[0];
                Transform t = figure.transform;
                t.position = newest.position;
                t.rotation = Quaternion.Euler(0f, newest.yaw, 0f);
            }
            return s_Figures.Length;
        }
    }
}
