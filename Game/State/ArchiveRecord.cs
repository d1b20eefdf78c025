using System.IO;

namespace TarneGame
{
    // A record of one of the store's archives, read from its position in the archive. A failed
    // read raises; the store then drops the record whole.
    public interface ArchiveRecord
    {
        bool ReadFrom(BinaryReader reader);
    }
}
