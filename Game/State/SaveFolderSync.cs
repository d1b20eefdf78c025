using System;
using System.Runtime.InteropServices;
using TarneEngine;

namespace TarneGame
{
    // A save's folder flushed to the disk after its renames, through the engine's native entry: the
    // runtime's file streams flush a file's bytes, but nothing of its file API flushes a folder, and
    // until the folder is flushed a power cut may undo the renames. Without the entry (a runtime the
    // engine does not host) the renames stay as the system keeps them, said once.
    public static class SaveFolderSync
    {
        [DllImport("__Internal")] static extern int _SyncFolder(string path);

        static bool s_NoEntry;

        // False when the folder was not flushed (the reason logged).
        public static bool Sync(string folder)
        {
            if (s_NoEntry)
                return false;
            try
            {
                if (_SyncFolder(folder) == 0)
                    return true;
                Debug.LogError("saves: cannot flush the folder " + folder + " to the disk");
            }
            catch (Exception e)
            {
                if (!(e is EntryPointNotFoundException || e is DllNotFoundException))
                    throw;
                s_NoEntry = true;
                Debug.LogWarning("saves: no folder flush in this runtime; the saves' renames are not flushed");
            }
            return false;
        }
    }
}
