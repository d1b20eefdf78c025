using System;
using System.IO;

namespace TarneGameContent
{
    // A content source's bytes; a file that cannot be read is refused with its path.
    public static class ContentFile
    {
        public static byte[] ReadBytes(string file)
        {
            try
            {
                return File.ReadAllBytes(file);
            }
            catch (IOException e)
            {
                throw new ContentError(file, 0, e.Message);
            }
            catch (UnauthorizedAccessException e)
            {
                throw new ContentError(file, 0, e.Message);
            }
        }
    }
}
