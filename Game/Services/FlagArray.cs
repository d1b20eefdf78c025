using System;

namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    // The session's statistics: the report id the service assigned, then the counters.
    public class FlagArray
    {
        public const int ReportSize = 255;

        public int reportId;
        public readonly int[] counters = new int[16];

        // A 255-byte big-endian record, the report id first; the character's values and the
        // counters follow once the session's statistics are built.
        public byte[] BuildReport()
        {
            var report = new ByteBuffer(ReportSize);
            report.WriteInt32(reportId);
            foreach (int counter in counters)
                report.WriteInt32(counter);
            return report.Data;
        }

        public void ResetAll()
        {
            Array.Clear(counters, 0, counters.Length);
        }
    }
}
