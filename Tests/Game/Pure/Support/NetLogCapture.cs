using System;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Tests
{
    // The network layer's log lines in plain mono, which has no engine log to write them to.
    public sealed class NetLogCapture : IDisposable
    {
        readonly Action<LogType, string> previous;
        public readonly List<string> Lines = new List<string>();

        public NetLogCapture()
        {
            previous = NetLog.Sink;
            NetLog.Sink = (type, text) => { lock (Lines) Lines.Add(text); };
        }

        public void Dispose()
        {
            NetLog.Sink = previous;
        }

        public bool Has(string part)
        {
            lock (Lines)
                return Lines.Exists(line => line.Contains(part));
        }
    }
}
