using System.Collections.Generic;
using System.Globalization;
using TarneEngine;
using TarneKits;

namespace TarneGame
{
    // The save files stored under one key: their names by version.
    public class CloudFileEntry
    {
        public string key;
        public Dictionary<int, List<string>> versions = new Dictionary<int, List<string>>();

        public CloudFileEntry(string key)
        {
            this.key = key;
        }
    }

    public enum DownloadState
    {
        InCloud = 0,
        Requested = 1,
        Downloaded = 2,
    }

    // The game's view of its save files in the cloud documents: which exist by key and version,
    // which are downloaded, whether the download wait has run out, and the flags the save code and
    // the sync screen share. A document's path is the marker, the key, the separator, the version
    // and the rest: "sv_2/5/~profile". Paths parse from their start, so a name holding the
    // marker cannot mislead the scan; a path out of that form is skipped and logged.
    public class CloudSaveManager
    {
        public const string Marker = "sv_";
        public const string Separator = "/";
        public const string DefaultKey = "0";
        const string kLog = "cloud saves: ";
        const float kDownloadSeconds = 20f;
        // Keys and versions are short decimal numbers.
        const int kMaxNumberDigits = 9;

        static CloudSaveManager s_Instance;

        public static int syncState;
        public static bool downloadsRequested;
        public static bool timedOut;
        public static bool syncActive;
        public static bool syncPending;
        // Cleared while a save writes; set once every file of it is written.
        public static bool saveCompleted;
        public static bool cloudPromptShown;
        public static bool characterLoadFailed;
        public static bool saveDamaged;
        public static bool reloadSuppressed;
        // The cloud reported that this build may not use it.
        public static bool entitlementsMissing;
        // A restore from the cloud copy, as the options screen runs it: idle, or pending once
        // its query has started; the query is answered by the next documents report, or times
        // out with the download wait. restoreStatus: 0 unset, 1 no cloud files, 2 cloud files
        // listed, 3 cloud copy ready, 4 timed out.
        public static bool restoreIdle = true;
        public static bool restorePending;
        public static bool queryStarted;
        public static bool queryAnswered;
        public static bool queryTimedOut;
        public static int restoreStatus;

        public Dictionary<string, CloudFileEntry> fileIndex = new Dictionary<string, CloudFileEntry>();
        public CooldownTimer downloadTimer = new CooldownTimer();
        public Dictionary<string, DownloadState> downloadStates = new Dictionary<string, DownloadState>();

        public static CloudSaveManager Instance
        {
            get
            {
                if (s_Instance == null)
                    s_Instance = new CloudSaveManager();
                return s_Instance;
            }
        }

        public static void ResetFlags()
        {
            syncState = 0;
            downloadsRequested = false;
            timedOut = false;
        }

        public static bool IsCloudAvailable()
        {
            return iCloudBinding.IsAvailable();
        }

        // The key and version of a path, or false for one out of form.
        public static bool ParsePath(string path, out string key, out int version)
        {
            key = null;
            version = 0;
            if (path == null || !path.StartsWith(Marker, System.StringComparison.Ordinal))
                return false;
            string rest = path.Substring(Marker.Length);
            int keyEnd = rest.IndexOf(Separator, System.StringComparison.Ordinal);
            if (keyEnd <= 0 || !IsNumber(rest.Substring(0, keyEnd)))
                return false;
            string tail = rest.Substring(keyEnd + Separator.Length);
            int versionEnd = tail.IndexOf(Separator, System.StringComparison.Ordinal);
            string number = versionEnd < 0 ? tail : tail.Substring(0, versionEnd);
            if (!IsNumber(number))
                return false;
            key = rest.Substring(0, keyEnd);
            version = int.Parse(number, CultureInfo.InvariantCulture);
            return true;
        }

        static bool IsNumber(string text)
        {
            if (text.Length == 0 || text.Length > kMaxNumberDigits)
                return false;
            foreach (char c in text)
            {
                if (c < '0' || c > '9')
                    return false;
            }
            return true;
        }

        public void ScanCloudFiles()
        {
            fileIndex.Clear();
            string[] paths = iCloudBinding.ListDocuments();
            if (paths == null || paths.Length == 0)
                return;
            Debug.Log(kLog + paths.Length + " documents");
            foreach (string path in paths)
            {
                string key;
                int version;
                if (!ParsePath(path, out key, out version))
                {
                    Debug.Log(kLog + "\"" + path + "\" is not a save file, skipped");
                    continue;
                }
                CloudFileEntry entry;
                if (!fileIndex.TryGetValue(key, out entry))
                    fileIndex[key] = entry = new CloudFileEntry(key);
                List<string> names;
                if (!entry.versions.TryGetValue(version, out names))
                    entry.versions[version] = names = new List<string>();
                names.Add(path);
            }
            Debug.Log(kLog + fileIndex.Count + " keys");
        }

        public List<string> GetFiles(string key, int version)
        {
            CloudFileEntry entry;
            List<string> names;
            if (key == null || !fileIndex.TryGetValue(key, out entry) || !entry.versions.TryGetValue(version, out names))
                return null;
            return names;
        }

        public int LatestVersion(string key)
        {
            CloudFileEntry entry;
            if (key == null || !fileIndex.TryGetValue(key, out entry))
                return 0;
            int latest = 0;
            foreach (int version in entry.versions.Keys)
            {
                if (version > latest)
                    latest = version;
            }
            return latest;
        }

        public int NextVersion(string key)
        {
            return LatestVersion(key) + 1;
        }

        public string LatestKey()
        {
            string kept = DefaultKey;
            foreach (string key in fileIndex.Keys)
            {
                if (long.Parse(key, CultureInfo.InvariantCulture) > long.Parse(kept, CultureInfo.InvariantCulture))
                    kept = key;
            }
            return kept;
        }

        public void PurgeOtherVersions(string key, int keepVersion)
        {
            CloudFileEntry entry;
            if (key == null || !fileIndex.TryGetValue(key, out entry))
                return;
            foreach (KeyValuePair<int, List<string>> version in entry.versions)
            {
                if (version.Key == keepVersion)
                    continue;
                foreach (string name in version.Value)
                {
                    if (iCloudBinding.DocumentExists(name))
                        iCloudBinding.DeleteDocument(name);
                }
            }
        }

        // From the folder itself, so that files written since the last scan go as well.
        public void DeleteVersion(string key, int version)
        {
            foreach (string path in iCloudBinding.ListDocuments())
            {
                string k;
                int v;
                if (ParsePath(path, out k, out v) && k == key && v == version)
                    iCloudBinding.DeleteDocument(path);
            }
        }

        // Lists the cloud files and starts the downloads of the latest copy; the download wait
        // bounds the query.
        public void StartCloudQuery()
        {
            Debug.Log(kLog + "cloud query");
            ScanCloudFiles();
            StartTimeout();
            IsCloudCopyReady();
        }

        // Every file of the latest copy downloaded; asking starts the download of one that is not.
        public bool IsCloudCopyReady()
        {
            string key = LatestKey();
            List<string> files = GetFiles(key, LatestVersion(key));
            if (files == null || files.Count == 0)
                return false;
            bool ready = true;
            foreach (string file in files)
                ready &= iCloudBinding.IsDocumentDownloaded(file);
            return ready;
        }

        public void OnDocumentsChanged(List<iCloudManager.iCloudDocument> documents)
        {
            Debug.Log(kLog + "documents changed");
            if (queryStarted)
                queryAnswered = true;
            if (documents != null)
            {
                foreach (iCloudManager.iCloudDocument document in documents)
                {
                    if (document == null)
                        continue;
                    string name = FileNameOf(document.filename);
                    if (document.isDownloaded)
                        MarkDownloaded(name);
                    else
                        MarkKnown(name);
                }
            }
            LogDownloadStates();
        }

        public void MarkKnown(string name)
        {
            if (name != null && !downloadStates.ContainsKey(name))
                downloadStates[name] = DownloadState.InCloud;
        }

        public void MarkDownloaded(string name)
        {
            if (name != null)
                downloadStates[name] = DownloadState.Downloaded;
        }

        public void RequestDownloads()
        {
            Debug.Log(kLog + "downloads requested before: " + downloadsRequested);
            var asked = new List<string>();
            foreach (KeyValuePair<string, DownloadState> state in downloadStates)
            {
                if (state.Value != DownloadState.InCloud)
                    continue;
                downloadsRequested = true;
                bool downloaded = iCloudBinding.IsDocumentDownloaded(state.Key);
                Debug.Log(kLog + state.Key + (downloaded ? " is downloaded" : " is downloading"));
                asked.Add(state.Key);
            }
            foreach (string name in asked)
                downloadStates[name] = DownloadState.Requested;
        }

        public bool AllDownloaded()
        {
            foreach (KeyValuePair<string, DownloadState> state in downloadStates)
            {
                if (state.Value != DownloadState.Downloaded)
                {
                    Debug.Log(kLog + state.Key + " is not downloaded");
                    return false;
                }
            }
            return true;
        }

        public void LogDownloadStates()
        {
            foreach (KeyValuePair<string, DownloadState> state in downloadStates)
                Debug.Log(kLog + state.Key + " " + state.Value);
        }

        // The path from the marker at its start; a path without it is kept whole.
        public static string FileNameOf(string path)
        {
            if (path == null)
                return null;
            int at = path.IndexOf(Marker, System.StringComparison.Ordinal);
            return at <= 0 ? path : path.Substring(at);
        }

        public void StartTimeout()
        {
            downloadTimer.Start(kDownloadSeconds, false);
        }

        public void CheckTimeout()
        {
            if (!downloadTimer.IsReady())
                return;
            timedOut = true;
            if (queryStarted)
                queryTimedOut = true;
        }
    }
}
