using System.IO;

namespace TarneGame
{
    // A block of bytes of the blob archive: an Int16 count and the bytes; null for a count of 0.
    public class BlobRecord : ArchiveRecord
    {
        public byte[] data;

        public bool ReadFrom(BinaryReader reader)
        {
            data = (byte[])RecordTableStore.ReadArray(reader, 0, 3);
            return true;
        }

        public void Clear()
        {
            data = null;
        }
    }
}
