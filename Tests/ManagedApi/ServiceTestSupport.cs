using System;
using System.Runtime.CompilerServices;

namespace TarneEngine.TestSupport
{
    // The platform's screen manager at a size, registered as the player registers it at start-up.
    public static class ScreenFixture
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Install(int width, int height);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Remove();
    }

    // The loopback HTTP server the test host runs on 127.0.0.1, and the web transport's pump.
    // Paths: "/hello" (text, header X-Kind), "/latin1" (ISO-8859-1 text), "/unknown-charset"
    // (UTF-8 text under an unknown charset name), "/echo" (the request body back), "/private"
    // (basic authentication of player:s3cret), anything else 404.
    public static class LoopbackWeb
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string Url(string path);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool Pump(int timeoutMs);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int RunningRequests();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int RequestCount();
        // index: of the requests the server saw; -1 the last one.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string RequestLine(int index);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string RequestHeader(int index, string lowerCaseName);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern byte[] RequestBody(int index);

        // Pumps until the download is done (bounded).
        public static void Finish(WWW download)
        {
            for (int turn = 0; !download.isDone && turn < 10000; turn++)
                Pump(100);
            Assert.True(download.isDone, "the download finished");
        }

        // Pumps until no request is running (bounded).
        public static void Drain()
        {
            for (int turn = 0; Pump(100) && turn < 10000; turn++)
            {
            }
        }
    }

    // The local notifications the platform delivered, in order of arrival (index from 0).
    public static class ReceivedNotifications
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string AlertBody(int index);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string SoundName(int index);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int BadgeNumber(int index);
        // Seconds since 1 January 2001, 00:00 UTC.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern double FireDate(int index);
    }

    // What the host's movie player (a stand-in that plays every movie for one second) was last
    // asked to show.
    public static class Movies
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string LastLocation();
        // 0 red .. 3 alpha, in 0..1.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float LastColor(int channel);
        // 0 none, 1 embedded, 2 full screen.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LastControlStyle();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool IsPlaying();
    }

    // The main loop as the player's frame drives it: deferred calls on the host's virtual clock,
    // one queued game-centre callback per frame.
    public static class MainLoop
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int frames);
        // Notifications cleared and cancelled, the game centre signed out with an empty queue.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ResetServices();
    }
}
