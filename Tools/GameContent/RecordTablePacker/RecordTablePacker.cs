using System;

namespace TarneGameContent
{
    // RecordTablePacker TABLES OUTPUT: packs the tables folder's sources into the header and the
    // table, blob and layout archives in OUTPUT. Writes nothing when a source is refused.
    public static class RecordTablePacker
    {
        public static int Main(string[] args)
        {
            if (args.Length != 2)
            {
                Console.Error.WriteLine("usage: RecordTablePacker TABLES OUTPUT");
                return 2;
            }
            try
            {
                RecordArchives.Pack(args[0]).WriteTo(args[1]);
                return 0;
            }
            catch (ContentError e)
            {
                Console.Error.WriteLine("RecordTablePacker: " + e.Message);
                return 1;
            }
        }
    }
}
