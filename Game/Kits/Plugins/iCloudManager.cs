using System;
using System.Collections.Generic;
using TarneEngine;

namespace TarneKits
{
    // The object "iCloudManager" that the cloud's native half sends its script messages to; each
    // message becomes one static event. The message texts are JSON from outside the game: a
    // malformed one is logged and raises nothing.
    public class iCloudManager : MonoBehaviour
    {
        public const string ObjectName = "iCloudManager";

        // One per document of a "documentStoreUpdated" message.
        public class iCloudDocument
        {
            public string filename;
            public bool isDownloaded;
            public DateTime contentChangedDate;
        }

        public static event Action<List<string>> keyValueStoreDidChangeEvent;
        public static event Action entitlementsMissingEvent;
        public static event Action<List<iCloudDocument>> documentStoreUpdatedEvent;

        // Makes the object when the scene has none; it is kept across level loads.
        public static void Ensure()
        {
            if (GameObject.Find(ObjectName) != null)
                return;
            var go = new GameObject(ObjectName);
            go.AddComponent<iCloudManager>();
            DontDestroyOnLoad(go);
        }

        // ["key", ...]
        void keyValueStoreDidChange(string json)
        {
            List<string> keys = null;
            try
            {
                var list = JsonReader.Parse(json) as List<object>;
                if (list == null)
                    throw new FormatException("not a list of keys");
                keys = new List<string>(list.Count);
                foreach (object key in list)
                {
                    if (!(key is string))
                        throw new FormatException("a key that is not a text");
                    keys.Add((string)key);
                }
            }
            catch (Exception e)
            {
                Malformed("keyValueStoreDidChange", e);
                return;
            }
            if (keyValueStoreDidChangeEvent != null)
                keyValueStoreDidChangeEvent(keys);
        }

        void entitlementsMissing(string ignored)
        {
            if (entitlementsMissingEvent != null)
                entitlementsMissingEvent();
        }

        // [{"path": "a/b.sav", "downloaded": true, "changed": seconds since 1970 UTC}, ...]
        void documentStoreUpdated(string json)
        {
            List<iCloudDocument> documents;
            try
            {
                documents = ReadDocuments(json);
            }
            catch (Exception e)
            {
                Malformed("documentStoreUpdated", e);
                return;
            }
            Raise(documents);
        }

        static List<iCloudDocument> ReadDocuments(string json)
        {
            var list = JsonReader.Parse(json) as List<object>;
            if (list == null)
                throw new FormatException("not a list of documents");
            var documents = new List<iCloudDocument>(list.Count);
            foreach (object item in list)
            {
                var map = item as Dictionary<string, object>;
                object path, downloaded, changed;
                if (map == null || !map.TryGetValue("path", out path) || !(path is string) ||
                    !map.TryGetValue("downloaded", out downloaded) || !(downloaded is bool) ||
                    !map.TryGetValue("changed", out changed) || !(changed is long || changed is double))
                    throw new FormatException("a document without a text path, a downloaded flag and a change time");
                double seconds = Convert.ToDouble(changed);
                if (double.IsNaN(seconds) || seconds < 0 || seconds > 253402300799.0)
                    throw new FormatException("a change time out of range");
                documents.Add(new iCloudDocument
                {
                    filename = (string)path,
                    isDownloaded = (bool)downloaded,
                    contentChangedDate = new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Utc).AddSeconds(seconds),
                });
            }
            return documents;
        }

        static void Raise(List<iCloudDocument> documents)
        {
            if (documentStoreUpdatedEvent != null)
                documentStoreUpdatedEvent(documents);
        }

        static void Malformed(string message, Exception e)
        {
            Debug.LogError("iCloudManager: malformed " + message + " message: " + e.Message);
        }

        // The stand-in's ended downloads reach the scripts as a device's do: as the native half's
        // message to this object.
        void Update()
        {
            List<string> done = iCloudBinding.TakeFinishedDownloads(Time.time);
            if (done != null)
                gameObject.SendMessage("documentStoreUpdated", iCloudBinding.DocumentsMessage(done));
        }
    }
}
