using System;
using System.IO;
using System.Runtime.CompilerServices;
using System.Text;

namespace TarneEngine
{
    // Sends everything managed code writes to the console into the engine's log, unbuffered: the
    // base writer's other operations arrive here one piece at a time.
    public class TarneLogWriter : TextWriter
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void WriteStringToTarneLog(string s);

        public static void Init()
        {
            Console.SetOut(new TarneLogWriter());
        }

        public override Encoding Encoding
        {
            get { return Encoding.UTF8; }
        }

        public override void Write(char value)
        {
            WriteStringToTarneLog(value.ToString());
        }

        public override void Write(string s)
        {
            WriteStringToTarneLog(s);
        }
    }
}
