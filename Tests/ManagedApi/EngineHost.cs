using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace TarneEngine.Tests
{
    // What the managed test host does for these tests in place of the shell and the frame loop.
    internal static class EngineHost
    {
        // Closes the previous frame, delivers the queued keys, advances the clock by seconds and
        // hands over the touches reported since.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void StepFrame(float seconds);
        // StepFrame, then the scripts' frame phases as the player runs them: Start, FixedUpdate
        // per fixed step, Update, LateUpdate.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void RunFrame(float seconds);
        // Queued until the next frame.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetKey(int keyCode, bool down);
        // A mouse wheel step, queued until the next frame.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void ScrollWheel(float amount);
        // A mouse movement in pixels, queued until the next frame.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void MoveMouse(float dx, float dy);
        // A finger event at a view point of a 320 x 480 view.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Touch(long id, int phase, float x, float y);
        // An accelerometer sample in g, as the sensor thread reports it.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Accelerate(float x, float y, float z);
        // Marks the mesh as an asset scripts may not read (or may again).
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetMeshReadable(Mesh mesh, bool readable);
        // The flag the frame driver ends the process on.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern bool IsQuitRequested();
        // The instance id, mode flags and "file:line" the last logged message was reported with.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int LastLogInstanceID();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int LastLogMode();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern string LastLogPosition();
        // The super size of the screenshot that waits for the next present, -1 when none waits;
        // drops the request.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int TakeScreenshotRequest();
        // While quiet the console prints nothing; its hooks and the log callbacks still see everything.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetConsoleQuiet(bool quiet);
        // A warning logged by a native thread unknown to the runtime; returns once it is logged.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void LogFromNativeThread(string text);
        // The warning logged by each of count jobs on the engine's job workers; returns once all
        // are done. The workers stay idle afterwards.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void LogFromJobWorkers(int count, string text);

        // Everything written to the engine's console while action runs (no log callback sees it).
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void StartConsoleCapture();
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern string TakeConsoleCapture();

        internal static string CaptureConsole(Action action)
        {
            string text = null;
            StartConsoleCapture();
            try
            {
                action();
            }
            finally
            {
                text = TakeConsoleCapture();
            }
            return text;
        }

        // Every message the log service reports while action runs.
        internal static List<KeyValuePair<LogType, string>> CaptureLog(Action action)
        {
            var messages = new List<KeyValuePair<LogType, string>>();
            Application.RegisterLogCallback((text, stackTrace, type) => messages.Add(new KeyValuePair<LogType, string>(type, text)));
            try
            {
                action();
            }
            finally
            {
                Application.RegisterLogCallback(null);
            }
            return messages;
        }
    }
}
