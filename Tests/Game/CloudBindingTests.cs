using System;
using System.Collections.Generic;
using System.IO;
using System.Text;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;
using TarneKits;

namespace TarneGame.Tests
{
    // The cloud documents' stand-in folder and the manager's three messages.
    public static class CloudBindingTests
    {
        static string Folder()
        {
            string folder = Path.Combine(Application.temporaryCachePath, "CloudBindingTests");
            if (Directory.Exists(folder))
                Directory.Delete(folder, true);
            return folder;
        }

        static string Errors(List<KeyValuePair<LogType, string>> log)
        {
            var texts = new List<string>();
            foreach (var entry in log)
                if (entry.Key == LogType.Error)
                    texts.Add(entry.Value);
            return string.Join("|", texts.ToArray());
        }

        public static void OffByDefaultEveryOperationAnswersNothing()
        {
            string variable = GameSettings.EnvironmentName(GameLiterals.Settings.CloudAvailable);
            string tests = Environment.GetEnvironmentVariable(variable);
            Assert.Equal("1", tests, "the tests' value");
            Environment.SetEnvironmentVariable(variable, null);
            try
            {
                Assert.Equal("0", GameSettings.Get(GameLiterals.Settings.CloudAvailable, "missing"), "the game's own value");
            }
            finally
            {
                Environment.SetEnvironmentVariable(variable, tests);
            }
            Assert.Equal("Cloud", GameSettings.Get(GameLiterals.Settings.CloudFolder, "missing"), "the folder's name");
            string folder = Folder();
            iCloudBinding.Configure(folder, false);
            Assert.True(!iCloudBinding.IsAvailable() && !CloudStorage.IsAvailable(), "unavailable");
            Assert.True(!iCloudBinding.WriteDocument("a.sav", new byte[] { 1 }), "no write");
            Assert.True(!Directory.Exists(folder), "nothing made");
            Assert.True(iCloudBinding.ReadDocument("a.sav") == null && !iCloudBinding.DocumentExists("a.sav"), "nothing there");
            Assert.Equal(0, iCloudBinding.ListDocuments().Length, "no list");
        }

        public static void DocumentsAreWrittenReadListedAndDeleted()
        {
            string folder = Folder();
            iCloudBinding.Configure(folder, true);
            Assert.True(iCloudBinding.IsAvailable() && CloudStorage.IsAvailable(), "available");
            Assert.True(iCloudBinding.WriteDocument("b.sav", Encoding.UTF8.GetBytes("one")), "written");
            Assert.True(iCloudBinding.WriteDocument("b.sav", Encoding.UTF8.GetBytes("two")), "written over");
            Assert.True(iCloudBinding.WriteDocument("sub/a.sav", new byte[0]), "in a subfolder");
            Assert.True(iCloudBinding.WriteDocument("A.sav", new byte[] { 0, 255 }), "another");
            Assert.Equal("two", Encoding.UTF8.GetString(iCloudBinding.ReadDocument("b.sav")), "read back");
            Assert.Equal("A.sav|b.sav|sub/a.sav", string.Join("|", iCloudBinding.ListDocuments()), "sorted relative paths, no temporary files");
            Assert.True(iCloudBinding.DocumentExists("sub/a.sav") && iCloudBinding.IsDocumentDownloaded("sub/a.sav"), "exists and downloaded");
            Assert.True(iCloudBinding.DeleteDocument("b.sav"), "deleted");
            Assert.True(!iCloudBinding.DocumentExists("b.sav") && !iCloudBinding.DeleteDocument("b.sav"), "gone");
            Assert.True(iCloudBinding.ReadDocument("b.sav") == null, "nothing to read");
        }

        public static void PathsOutsideTheFolderAreRefused()
        {
            string folder = Folder();
            iCloudBinding.Configure(folder, true);
            File.WriteAllText(Path.Combine(Path.GetDirectoryName(folder), "outside.txt"), "secret");
            foreach (string path in new[] { "../outside.txt", "sub/../../outside.txt", "/etc/passwd", "", "a/..", "..\\outside.txt" })
            {
                string shown = path;
                var log = EngineHost.CaptureLog(() =>
                {
                    Assert.True(iCloudBinding.ReadDocument(shown) == null, "no read of " + shown);
                    Assert.True(!iCloudBinding.WriteDocument(shown, new byte[] { 1 }), "no write of " + shown);
                    Assert.True(!iCloudBinding.DocumentExists(shown), "no existence of " + shown);
                });
                Assert.Equal("cloud: refused the path '" + shown + "'", Errors(log).Split('|')[0], "logged for " + shown);
            }
            Assert.Equal("secret", File.ReadAllText(Path.Combine(Path.GetDirectoryName(folder), "outside.txt")), "untouched");
        }

        const string Name = "c \"1\" é.sav";

        public static void ADocumentNotDownloadedIsReportedASecondAfterItIsAsked()
        {
            HostClock.WarmUp();
            string folder = Folder();
            iCloudBinding.Configure(folder, true);
            iCloudBinding.WriteDocument(Name, new byte[] { 7 });
            // The report travels as the native half's JSON text: a quote and a letter past ASCII in the
            // name, and the file's own change time, come through it.
            var written = new DateTime(2024, 5, 6, 7, 8, 9, DateTimeKind.Utc);
            File.SetLastWriteTimeUtc(Path.Combine(folder, Name), written);
            iCloudBinding.MarkNotDownloaded(Name);
            var reports = new List<string>();
            Action<List<iCloudManager.iCloudDocument>> listener = documents =>
            {
                foreach (var document in documents)
                    reports.Add(document.filename + " " + document.isDownloaded + " " + document.contentChangedDate);
            };
            iCloudManager.documentStoreUpdatedEvent += listener;
            try
            {
                HostClock.Frames(5, 0.25f);
                Assert.Equal(0, reports.Count, "nothing before it is asked");
                Assert.True(!iCloudBinding.IsDocumentDownloaded(Name), "not downloaded: asking starts it");
                Assert.True(iCloudBinding.ReadDocument(Name) == null, "not readable yet");
                HostClock.Frames(3, 0.25f);
                Assert.True(!iCloudBinding.IsDocumentDownloaded(Name), "still loading after 0.75 s");
                HostClock.Frames(2, 0.25f);
                Assert.Equal(Name + " True " + written, string.Join("|", reports.ToArray()), "reported once");
                Assert.True(iCloudBinding.IsDocumentDownloaded(Name), "downloaded");
                Assert.Equal(7, iCloudBinding.ReadDocument(Name)[0], "readable");
                HostClock.Frames(5, 0.25f);
                Assert.Equal(1, reports.Count, "not again");
            }
            finally
            {
                iCloudManager.documentStoreUpdatedEvent -= listener;
            }
        }

        // Another device's documents: in the folder before the store starts, known but not here yet.
        public static void DocumentsFoundAtTheStartAreDownloadedOnceAskedFor()
        {
            HostClock.WarmUp();
            string folder = Folder();
            Directory.CreateDirectory(Path.Combine(folder, "sv_4/2"));
            File.WriteAllBytes(Path.Combine(folder, "sv_4/2/Ann"), new byte[] { 9 });
            iCloudBinding.Configure(folder, true);
            iCloudBinding.WriteDocument("mine.sav", new byte[] { 1 });
            var reports = new List<string>();
            Action<List<iCloudManager.iCloudDocument>> listener = documents =>
            {
                foreach (var document in documents)
                    reports.Add(document.filename);
            };
            iCloudManager.documentStoreUpdatedEvent += listener;
            try
            {
                Assert.True(iCloudBinding.DocumentExists("sv_4/2/Ann") && iCloudBinding.ReadDocument("sv_4/2/Ann") == null,
                            "listed, not readable before its download");
                Assert.True(iCloudBinding.IsDocumentDownloaded("mine.sav"), "one written here is downloaded");
                Assert.True(!iCloudBinding.IsDocumentDownloaded("sv_4/2/Ann"), "asking starts the download");
                HostClock.Frames(5, 0.25f);
                Assert.Equal("sv_4/2/Ann", string.Join("|", reports.ToArray()), "reported");
                Assert.Equal(9, iCloudBinding.ReadDocument("sv_4/2/Ann")[0], "readable");
            }
            finally
            {
                iCloudManager.documentStoreUpdatedEvent -= listener;
            }
        }

        public static void TheThreeMessagesRaiseTheirEventsAndMalformedOnesNone()
        {
            iCloudBinding.Configure(Folder(), true);
            GameObject manager = GameObject.Find(iCloudManager.ObjectName);
            Assert.True(manager != null, "the manager's object");
            var seen = new List<string>();
            Action<List<string>> keys = changed => seen.Add("keys " + string.Join(",", changed.ToArray()));
            Action missing = () => seen.Add("missing");
            Action<List<iCloudManager.iCloudDocument>> documents = list =>
            {
                foreach (var d in list)
                    seen.Add("doc " + d.filename + " " + d.isDownloaded + " " + d.contentChangedDate.ToString("yyyy-MM-dd HH:mm:ss"));
                seen.Add("docs " + list.Count);
            };
            iCloudManager.keyValueStoreDidChangeEvent += keys;
            iCloudManager.entitlementsMissingEvent += missing;
            iCloudManager.documentStoreUpdatedEvent += documents;
            try
            {
                manager.SendMessage("keyValueStoreDidChange", "[\"level\", \"gold\"]");
                manager.SendMessage("entitlementsMissing", "");
                manager.SendMessage("documentStoreUpdated",
                    "[{\"path\": \"s1.sav\", \"downloaded\": true, \"changed\": 86400}, {\"path\": \"s2.sav\", \"downloaded\": false, \"changed\": 0.5}]");
                manager.SendMessage("documentStoreUpdated", "[]");
                Assert.Equal("keys level,gold|missing|doc s1.sav True 1970-01-02 00:00:00|doc s2.sav False 1970-01-01 00:00:00|docs 2|docs 0",
                             string.Join("|", seen.ToArray()), "each event");
                seen.Clear();
                var log = EngineHost.CaptureLog(() =>
                {
                    manager.SendMessage("keyValueStoreDidChange", "[\"a\", 1]");
                    manager.SendMessage("keyValueStoreDidChange", "{");
                    manager.SendMessage("documentStoreUpdated", "[{\"path\": \"x\", \"downloaded\": \"yes\", \"changed\": 1}]");
                    manager.SendMessage("documentStoreUpdated", "[{\"path\": \"x\", \"downloaded\": true}]");
                    manager.SendMessage("documentStoreUpdated", "{\"path\": \"x\"}");
                    manager.SendMessage("documentStoreUpdated", "[{\"path\": \"x\", \"downloaded\": true, \"changed\": 1e300}]");
                });
                Assert.Equal(0, seen.Count, "nothing raised");
                Assert.Equal(6, Errors(log).Split('|').Length, "each logged: " + Errors(log));
                Assert.True(Errors(log).StartsWith("iCloudManager: malformed keyValueStoreDidChange message: "), Errors(log));
            }
            finally
            {
                iCloudManager.keyValueStoreDidChangeEvent -= keys;
                iCloudManager.entitlementsMissingEvent -= missing;
                iCloudManager.documentStoreUpdatedEvent -= documents;
            }
        }
    }
}
