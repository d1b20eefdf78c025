using System.IO;

namespace TarneGame
{
    // Bytes of a data archive that cannot be what they claim: a count past the stream's end, a
    // negative length, a field that points outside its record. The store logs the message and
    // leaves the record unloaded.
    public class RecordReadException : IOException
    {
        public RecordReadException(string message) : base(message)
        {
        }
    }
}
