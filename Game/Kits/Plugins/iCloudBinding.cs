using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Text;
using TarneEngine;

namespace TarneKits
{
    // The cloud documents, stood in for by a local folder. Paths are relative to it with "/"
    // between folders; an absolute path, one holding "..", or one that resolves outside the folder
    // is refused and logged. Unavailable (the default), every operation answers false, null or
    // nothing. Writes go to a temporary file that is renamed over the document, so a reader never
    // sees half a document. The documents in the folder when it is configured count as not
    // downloaded, and those written since as downloaded.
    public static class iCloudBinding
    {
        // The temporary files of writes: never listed.
        const string TemporaryPrefix = ".~";
        const string TemporarySuffix = ".writing";
        const float DownloadSeconds = 1f;

        static string s_Folder;
        static bool s_Available;
        // Documents that are not downloaded: the game time their download ends, or NaN while
        // nobody has asked.
        static readonly Dictionary<string, float> s_Downloads = new Dictionary<string, float>();

        public static void Configure(string folder, bool available)
        {
            s_Folder = string.IsNullOrEmpty(folder) ? null : Path.GetFullPath(folder);
            s_Available = available && s_Folder != null;
            s_Downloads.Clear();
            if (s_Available)
            {
                Directory.CreateDirectory(s_Folder);
                // What the folder holds at the start came from the cloud, as another device left
                // it: this device knows of each document but has it only once asked for.
                foreach (string path in ListDocuments())
                    s_Downloads[Key(path)] = float.NaN;
                iCloudManager.Ensure();
            }
        }

        public static bool IsAvailable()
        {
            return s_Available;
        }

        public static bool DocumentExists(string path)
        {
            string full = Resolve(path);
            return full != null && File.Exists(full);
        }

        // Null when absent, unreadable or not downloaded yet.
        public static byte[] ReadDocument(string path)
        {
            string full = Resolve(path);
            if (full == null || !File.Exists(full) || s_Downloads.ContainsKey(Key(path)))
                return null;
            try
            {
                return File.ReadAllBytes(full);
            }
            catch (Exception e)
            {
                Debug.LogError("cloud: cannot read '" + path + "': " + e.Message);
                return null;
            }
        }

        public static bool WriteDocument(string path, byte[] bytes)
        {
            string full = Resolve(path);
            if (full == null || bytes == null)
                return false;
            string temporary = Path.Combine(Path.GetDirectoryName(full), TemporaryPrefix + Path.GetFileName(full) + TemporarySuffix);
            try
            {
                Directory.CreateDirectory(Path.GetDirectoryName(full));
                File.WriteAllBytes(temporary, bytes);
                if (File.Exists(full))
                    File.Replace(temporary, full, null);
                else
                    File.Move(temporary, full);
                s_Downloads.Remove(Key(path));
                return true;
            }
            catch (Exception e)
            {
                Debug.LogError("cloud: cannot write '" + path + "': " + e.Message);
                try { File.Delete(temporary); } catch (Exception) { }
                return false;
            }
        }

        public static bool DeleteDocument(string path)
        {
            string full = Resolve(path);
            if (full == null || !File.Exists(full))
                return false;
            try
            {
                File.Delete(full);
                s_Downloads.Remove(Key(path));
                return true;
            }
            catch (Exception e)
            {
                Debug.LogError("cloud: cannot delete '" + path + "': " + e.Message);
                return false;
            }
        }

        // Relative paths of every document, "/" between folders, in ordinal order.
        public static string[] ListDocuments()
        {
            if (!s_Available || !Directory.Exists(s_Folder))
                return new string[0];
            var paths = new List<string>();
            foreach (string file in Directory.GetFiles(s_Folder, "*", SearchOption.AllDirectories))
            {
                if (Path.GetFileName(file).StartsWith(TemporaryPrefix, StringComparison.Ordinal))
                    continue;
                paths.Add(file.Substring(s_Folder.Length).TrimStart(Path.DirectorySeparatorChar).Replace(Path.DirectorySeparatorChar, '/'));
            }
            paths.Sort(string.CompareOrdinal);
            return paths.ToArray();
        }

        // A document not downloaded answers false and starts its download, which ends (and is
        // reported through iCloudManager.documentStoreUpdatedEvent) a second of game time later.
        public static bool IsDocumentDownloaded(string path)
        {
            string full = Resolve(path);
            if (full == null || !File.Exists(full))
                return false;
            string key = Key(path);
            float due;
            if (!s_Downloads.TryGetValue(key, out due))
                return true;
            if (float.IsNaN(due))
                s_Downloads[key] = Time.time + DownloadSeconds;
            return false;
        }

        // Tests: the document counts as not downloaded until it is asked for and its download ends.
        public static void MarkNotDownloaded(string path)
        {
            if (Resolve(path) != null)
                s_Downloads[Key(path)] = float.NaN;
        }

        // The downloads that have ended by now, removed from the waiting ones; null when none.
        internal static List<string> TakeFinishedDownloads(float now)
        {
            List<string> done = null;
            foreach (KeyValuePair<string, float> download in s_Downloads)
                if (!float.IsNaN(download.Value) && download.Value <= now)
                {
                    if (done == null)
                        done = new List<string>();
                    done.Add(download.Key);
                }
            if (done != null)
                foreach (string key in done)
                    s_Downloads.Remove(key);
            return done;
        }

        // The native half's "documentStoreUpdated" text for ended downloads: each path downloaded,
        // changed when its file was last written (now when it is gone).
        internal static string DocumentsMessage(List<string> paths)
        {
            var text = new StringBuilder("[");
            DateTime epoch = new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Utc);
            foreach (string path in paths)
            {
                string full = Resolve(path);
                DateTime changed = full != null && File.Exists(full) ? File.GetLastWriteTimeUtc(full) : DateTime.UtcNow;
                if (text.Length > 1)
                    text.Append(", ");
                text.Append("{\"path\": ");
                AppendQuoted(text, path);
                text.Append(", \"downloaded\": true, \"changed\": ");
                text.Append(Math.Max(0L, (long)(changed - epoch).TotalSeconds).ToString(CultureInfo.InvariantCulture));
                text.Append('}');
            }
            return text.Append(']').ToString();
        }

        static void AppendQuoted(StringBuilder text, string value)
        {
            text.Append('"');
            foreach (char c in value)
            {
                if (c == '"' || c == '\\')
                    text.Append('\\').Append(c);
                else if (c < ' ')
                    text.Append("\\u").Append(((int)c).ToString("x4", CultureInfo.InvariantCulture));
                else
                    text.Append(c);
            }
            text.Append('"');
        }

        static string Key(string path)
        {
            return path.Replace('\\', '/');
        }

        // The full path of a document, or null (logged) for a path that may not be used.
        static string Resolve(string path)
        {
            if (!s_Available)
                return null;
            if (string.IsNullOrEmpty(path) || path.StartsWith("/") || path.StartsWith("\\") || Path.IsPathRooted(path) ||
                Array.IndexOf(path.Replace('\\', '/').Split('/'), "..") >= 0 || path.IndexOf('\0') >= 0)
                return Refuse(path);
            string full;
            try
            {
                full = Path.GetFullPath(Path.Combine(s_Folder, path));
            }
            catch (Exception)
            {
                return Refuse(path);
            }
            if (!full.StartsWith(s_Folder + Path.DirectorySeparatorChar, StringComparison.Ordinal))
                return Refuse(path);
            return full;
        }

        static string Refuse(string path)
        {
            Debug.LogError("cloud: refused the path '" + path + "'");
            return null;
        }
    }

    public static class CloudStorage
    {
        public static bool IsAvailable()
        {
            return iCloudBinding.IsAvailable();
        }
    }
}
