using System;
using System.Collections.Generic;
using System.IO;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;
using TarneKits;

namespace TarneGame.Tests
{
    // The cloud file index, download states, backups and restores over the stand-in folder, and the
    // listener of the cloud's events.
    public static class CloudSavesTests
    {
        static string s_Folder;

        static string Cloud(string test)
        {
            string folder = SaveFixture.TestFolder("CloudSavesTests.cloud." + test);
            iCloudBinding.Configure(folder, true);
            s_Folder = folder;
            return folder;
        }

        static void Put(params string[] paths)
        {
            foreach (string path in paths)
                Assert.True(iCloudBinding.WriteDocument(path, new byte[] { 1 }), "wrote " + path);
        }

        public static void TheIndexByKeyAndVersion()
        {
            Cloud("Index");
            Put("sv_3/1/~profile", "sv_3/1/Ann", "sv_3/4/~profile", "sv_4/2/~profile", "sv_3/4/Xsv_9", "notes.txt", "sv_x/1/a", "a/sv_5/1/b");
            CloudSaveManager cloud = CloudSaveManager.Instance;
            var lines = EngineHost.CaptureLog(cloud.ScanCloudFiles);
            Assert.Equal("4", cloud.LatestKey(), "key 4 the latest");
            Assert.Equal<string>("4 5 1 0", cloud.LatestVersion("3") + " " + cloud.NextVersion("3") + " " + cloud.NextVersion("9") + " " + cloud.LatestVersion(null),
                "versions");
            Assert.Equal("sv_3/4/Xsv_9,sv_3/4/~profile", string.Join(",", cloud.GetFiles("3", 4).ToArray()), "a name holding the marker stays its version's");
            Assert.True(cloud.GetFiles("5", 1) == null && cloud.GetFiles("3", 2) == null, "a marker inside a path is not its start");
            Assert.Equal(3, lines.FindAll(l => l.Value.EndsWith("is not a save file, skipped", StringComparison.Ordinal)).Count, "the strays skipped, logged");
            cloud.PurgeOtherVersions("3", 4);
            Assert.True(!iCloudBinding.DocumentExists("sv_3/1/~profile") && !iCloudBinding.DocumentExists("sv_3/1/Ann")
                && iCloudBinding.DocumentExists("sv_3/4/~profile") && iCloudBinding.DocumentExists("sv_4/2/~profile"), "version 1 of key 3 deleted only");
            cloud.DeleteVersion("4", 2);
            Assert.True(!iCloudBinding.DocumentExists("sv_4/2/~profile") && iCloudBinding.DocumentExists("notes.txt"), "a version deleted");
        }

        public static void DownloadStates()
        {
            Cloud("Downloads");
            var cloud = new CloudSaveManager();
            Assert.True(cloud.AllDownloaded(), "an empty table is all downloaded");
            Put("sv_2/1/~profile");
            iCloudBinding.MarkNotDownloaded("sv_2/1/~profile");
            var document = new iCloudManager.iCloudDocument { filename = "sv_2/1/~profile", isDownloaded = false };
            cloud.OnDocumentsChanged(new List<iCloudManager.iCloudDocument> { document });
            Assert.Equal(DownloadState.InCloud, cloud.downloadStates["sv_2/1/~profile"], "known");
            CloudSaveManager.downloadsRequested = false;
            cloud.RequestDownloads();
            Assert.True(CloudSaveManager.downloadsRequested && cloud.downloadStates["sv_2/1/~profile"] == DownloadState.Requested, "requested");
            cloud.OnDocumentsChanged(new List<iCloudManager.iCloudDocument> { document });
            Assert.Equal(DownloadState.Requested, cloud.downloadStates["sv_2/1/~profile"], "reported not downloaded again: still requested");
            Assert.True(!cloud.AllDownloaded(), "not all downloaded");
            document.isDownloaded = true;
            cloud.OnDocumentsChanged(new List<iCloudManager.iCloudDocument> { document });
            Assert.True(cloud.AllDownloaded(), "downloaded");
            CloudSaveManager.timedOut = false;
            cloud.StartTimeout();
            cloud.CheckTimeout();
            Assert.True(!CloudSaveManager.timedOut, "not before 20 seconds");
        }

        internal static GameApp Saved(string test)
        {
            SaveFixture.LoadTables(GameConfig.NpcTable, AchievementManager.kTable);
            GameConfig.Instance.npcs.Clear();
            GameConfig.Instance.LoadNpcs();
            AchievementManager.Instance.LoadTable();
            QuestManager.Instance.Clear();
            PlayerProfile.currentFormatTag = SaveFormatV2.formatKey;
            Cloud(test);
            SaveFixture.UseFolder("CloudSavesTests.saves." + test);
            GameApp app = GameApp.Instance;
            PlayerProfile profile = SaveFixture.NewProfile();
            foreach (string name in new[] { "Ann", "Bo" })
            {
                PlayerData data = SaveFixture.NewCharacter(name);
                data.npcStates.Reload();
                data.SetGold(name == "Ann" ? 100 : 200);
                profile.AddSaveName(name);
                profile.saveName = name;
                Assert.True(app.SaveAll(), "saved " + name);
            }
            return app;
        }

        static string LocalBytes(GameApp app)
        {
            var files = new List<string>();
            foreach (string file in Directory.GetFiles(app.GetSaveFolder()))
                files.Add(Path.GetFileName(file) + "=" + Convert.ToBase64String(File.ReadAllBytes(file)));
            files.Sort(string.CompareOrdinal);
            return string.Join("|", files.ToArray());
        }

        public static void ABackupRestores()
        {
            GameApp app = Saved("Restore");
            Assert.True(app.BackupToCloud(), "backed up");
            Assert.True(iCloudBinding.DocumentExists("sv_2/1/~profile") && iCloudBinding.DocumentExists("sv_2/1/Ann") && iCloudBinding.DocumentExists("sv_2/1/Bo"),
                "version 1");
            Assert.True(app.BackupToCloud() && !iCloudBinding.DocumentExists("sv_2/1/~profile") && iCloudBinding.DocumentExists("sv_2/2/Bo"),
                "version 2 replaces it");
            string backedUp = LocalBytes(app);
            app.playerData.SetGold(999);
            app.SaveAll();
            app.DeleteCharacterFiles("Ann");
            SaveFixture.NewCharacter("Cy");
            app.profile.AddSaveName("Cy");
            app.profile.saveName = "Cy";
            app.SaveAll();
            byte[] cy = File.ReadAllBytes(Path.Combine(app.GetSaveFolder(), "Cy.sav"));
            Assert.Equal(1, app.RestoreFromCloud(), "restored");
            Assert.Equal(backedUp, LocalBytes(app), "the local files as backed up");
            string[] kept = Directory.GetFiles(Path.Combine(app.GetSaveFolder(), "Replaced"), "Cy.sav", SearchOption.AllDirectories);
            Assert.True(kept.Length == 1 && Convert.ToBase64String(File.ReadAllBytes(kept[0])) == Convert.ToBase64String(cy),
                "a character the cloud copy lacks moved aside, not deleted");
            SaveFixture.NewCharacter("Nobody");
            Assert.True(app.LoadAll() && app.playerData.GetGold() == 200 && app.LoadCharacter("Ann") && app.playerData.GetGold() == 100, "and they load");

            Put("sv_3/1/~profile");
            Assert.Equal(2, app.RestoreFromCloud(), "a newer format's copy: 2");
            Assert.Equal(backedUp, LocalBytes(app), "nothing changed");
        }

        public static void AFailingRestoreReadChangesNothing()
        {
            GameApp app = Saved("FailingRead");
            Assert.True(app.BackupToCloud(), "backed up");
            app.playerData.SetGold(5);
            app.SaveAll();
            string local = LocalBytes(app);
            byte[] ann = iCloudBinding.ReadDocument("sv_2/1/Ann");
            iCloudBinding.MarkNotDownloaded("sv_2/1/Ann");
            Assert.Equal(3, app.RestoreFromCloud(), "a file not downloaded: 3");
            Assert.Equal(local, LocalBytes(app), "nothing local changed");
            iCloudBinding.WriteDocument("sv_2/1/Ann", ann);
            Assert.True(iCloudBinding.WriteDocument("sv_2/1/x.y", new byte[] { 1 }), "a file that is no save file's name");
            Assert.Equal(3, app.RestoreFromCloud(), "a cloud name that is not a character's: 3");
            Assert.Equal(local, LocalBytes(app), "still nothing changed");
        }

        public static void AFailingBackupCopyFailsTheBackup()
        {
            GameApp app = Saved("FailingCopy");
            string cloud = s_Folder;
            // A folder where Bo's copy would go makes its write fail.
            Directory.CreateDirectory(Path.Combine(cloud, "sv_2/1/Bo"));
            Assert.True(!app.BackupToCloud(), "the backup fails");
            Assert.True(!iCloudBinding.DocumentExists("sv_2/1/~profile") && !iCloudBinding.DocumentExists("sv_2/1/Ann"), "its partial version deleted");
            app.profile.loaded = false;
            Assert.True(!app.BackupProfileFile("2", 7), "nothing before a profile is loaded");
        }

        public static void TheListenerHandsOnTheEvents()
        {
            Cloud("Listener");
            var go = new GameObject("listener");
            go.AddComponent<CloudEventListener>();
            GameObject manager = GameObject.Find(iCloudManager.ObjectName);
            try
            {
                CloudSaveManager.entitlementsMissing = false;
                var lines = EngineHost.CaptureLog(() =>
                {
                    manager.SendMessage("keyValueStoreDidChange", "[\"gold\"]");
                    manager.SendMessage("entitlementsMissing", "");
                    manager.SendMessage("entitlementsMissing", "");
                    manager.SendMessage("documentStoreUpdated", "[{\"path\": \"sv_2/9/~profile\", \"downloaded\": false, \"changed\": 1}]");
                    manager.SendMessage("documentStoreUpdated", "[]");
                });
                var texts = lines.ConvertAll(l => l.Value);
                Assert.True(texts.Contains("cloud events: key gold") && CloudSaveManager.entitlementsMissing, "keys logged, the flag set and kept");
                Assert.True(texts.Contains("cloud events: documents updated: 1") && texts.Contains("cloud events: documents updated: 0"),
                    "an empty list still logs its count");
                Assert.Equal(DownloadState.InCloud, CloudSaveManager.Instance.downloadStates["sv_2/9/~profile"], "handed to the save manager");
                Disable(go);
                CloudSaveManager.entitlementsMissing = false;
                manager.SendMessage("entitlementsMissing", "");
                Assert.True(!CloudSaveManager.entitlementsMissing, "no longer subscribed once gone");
            }
            finally
            {
                if (go != null)
                    Disable(go);
            }
        }

        static void Disable(GameObject go)
        {
            go.SetActive(false);
        }
    }
}
