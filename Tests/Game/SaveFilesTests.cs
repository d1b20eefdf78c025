using System;
using System.Collections.Generic;
using System.IO;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The save files on disk: pairs of data and digest, written through temporaries, read only
    // once verified, damaged ones kept aside, the format upgrade all or nothing.
    public static class SaveFilesTests
    {
        static GameApp Setup(string test)
        {
            SaveFixture.LoadTables(GameConfig.NpcTable, AchievementManager.kTable);
            GameConfig.Instance.npcs.Clear();
            GameConfig.Instance.LoadNpcs();
            AchievementManager.Instance.LoadTable();
            QuestManager.Instance.Clear();
            PlayerProfile.currentFormatTag = SaveFormatV2.formatKey;
            SaveFixture.UseFolder("SaveFilesTests." + test);
            SaveFixture.NewProfile();
            return GameApp.Instance;
        }

        static PlayerData MakeCharacter(GameApp app, string name, int gold)
        {
            PlayerData data = SaveFixture.NewCharacter(name);
            data.npcStates.Reload();
            data.SetGold(gold);
            if (!app.profile.saveNames.Contains(name))
                app.profile.AddSaveName(name);
            app.profile.saveName = name;
            return data;
        }

        static string Folder { get { return GameApp.Instance.GetSaveFolder(); } }
        static string PathOf(string file) { return Path.Combine(Folder, file); }

        // Every file of the folder but the damaged copies, with its bytes.
        static Dictionary<string, string> Snapshot()
        {
            var files = new Dictionary<string, string>();
            foreach (string file in Directory.GetFiles(Folder))
                files[Path.GetFileName(file)] = Convert.ToBase64String(File.ReadAllBytes(file));
            return files;
        }

        static void SameFiles(Dictionary<string, string> before, string what)
        {
            Dictionary<string, string> after = Snapshot();
            Assert.Equal(string.Join(",", new List<string>(before.Keys).ToArray()), string.Join(",", new List<string>(after.Keys).ToArray()), what + ": the same files");
            foreach (KeyValuePair<string, string> file in before)
                Assert.True(after[file.Key] == file.Value, what + ": " + file.Key + " unchanged");
        }

        public static void SavedFilesLoadBack()
        {
            GameApp app = Setup("RoundTrip");
            MakeCharacter(app, "Ann", 4000);
            app.profile.SetValue(33);
            Assert.True(app.SaveAll() && CloudSaveManager.saveCompleted, "saved, and said so");
            Assert.True(File.Exists(PathOf("~profile.sav")) && File.Exists(PathOf("~profile.sig")) && File.Exists(PathOf("Ann.sav"))
                && File.Exists(PathOf("Ann.sig")), "two pairs");
            Assert.Equal(0, Directory.GetFiles(Folder, "*.tmp").Length, "no temporaries left");

            SaveFixture.NewProfile().loaded = false;
            SaveFixture.NewCharacter("Nobody");
            Assert.True(app.LoadAll(), "loaded");
            Assert.Equal("33 Ann 4000 True", app.profile.GetValue() + " " + app.playerData.record.name + " " + app.playerData.GetGold() + " "
                + app.profile.loaded, "profile and character");

            app.profile.saveName = "Bo";
            CloudSaveManager.saveCompleted = true;
            Assert.True(!app.SaveAll() && !CloudSaveManager.saveCompleted, "a main save that is not the current character: not completed");
            Assert.True(!app.SaveCharacterFile("Bo") && !app.SaveCharacterFile(""), "another or no name is not written");
            app.profile.loaded = false;
            Assert.True(!app.SaveAll(), "nothing before a profile is loaded");
        }

        public static void MissingDamagedAndOversizedFiles()
        {
            GameApp app = Setup("Damaged");
            Assert.Equal(2, app.LoadProfile(), "no files: 2");
            MakeCharacter(app, "Ann", 10);
            app.SaveAll();
            File.Delete(PathOf("~profile.sav"));
            Assert.Equal(2, app.LoadProfile(), "a digest alone holds nothing: 2");
            app.SaveAll();
            File.Delete(PathOf("~profile.sig"));
            List<string> lone = SaveFixture.Errors(() => Assert.Equal(3, app.LoadProfile(), "data without its digest: damaged, 3"));
            Assert.True(lone.Exists(e => e.EndsWith("~profile.sav has no digest", StringComparison.Ordinal))
                && lone.Exists(e => e.StartsWith("saves: damaged files kept in ", StringComparison.Ordinal)), "said so, and kept aside: "
                + string.Join("|", lone.ToArray()));
            app.SaveAll();
            byte[] data = File.ReadAllBytes(PathOf("~profile.sav"));
            data[data.Length / 2] ^= 0x40;
            File.WriteAllBytes(PathOf("~profile.sav"), data);
            List<string> errors = SaveFixture.Errors(() => Assert.Equal(3, app.LoadProfile(), "tampered: 3"));
            string kept = errors.Find(e => e.StartsWith("saves: damaged files kept in ", StringComparison.Ordinal));
            Assert.True(kept != null, "the copy logged: " + string.Join("|", errors.ToArray()));
            string damaged = kept.Substring("saves: damaged files kept in ".Length);
            Assert.True(Path.GetDirectoryName(damaged) == PathOf("Damaged") && System.Text.RegularExpressions.Regex.IsMatch(Path.GetFileName(damaged), @"^\d{8}-\d{6}(-\d+)?$"),
                "under Damaged/<UTC time>, numbered beside a pair kept the same second");
            Assert.True(Convert.ToBase64String(File.ReadAllBytes(Path.Combine(damaged, "~profile.sav"))) == Convert.ToBase64String(data)
                && File.Exists(PathOf("~profile.sav")), "copied, not moved");
            // Kept again as it is in a later second, the pair is not copied twice.
            Directory.Move(damaged, Path.Combine(PathOf("Damaged"), "20000101-000000"));
            int copies = Directory.GetFiles(PathOf("Damaged"), "~profile.sav", SearchOption.AllDirectories).Length;
            Assert.True(app.SetAsideFiles("~profile", false), "kept again");
            Assert.Equal(copies, Directory.GetFiles(PathOf("Damaged"), "~profile.sav", SearchOption.AllDirectories).Length,
                         "one copy of an unchanged pair");
            // Two different pairs kept in the same second: the first is not written over.
            string stamp = DateTime.UtcNow.ToString("yyyyMMdd-HHmmss", System.Globalization.CultureInfo.InvariantCulture);
            Directory.CreateDirectory(Path.Combine(PathOf("Damaged"), stamp));
            File.WriteAllBytes(Path.Combine(PathOf("Damaged"), stamp, "~profile.sav"), new byte[] { 7 });
            copies = Directory.GetFiles(PathOf("Damaged"), "~profile.sav", SearchOption.AllDirectories).Length;
            data[0] ^= 0x01;
            File.WriteAllBytes(PathOf("~profile.sav"), data);
            Assert.True(app.SetAsideFiles("~profile", false), "another pair kept");
            Assert.True(File.ReadAllBytes(Path.Combine(PathOf("Damaged"), stamp, "~profile.sav")).Length == 1
                && Directory.GetFiles(PathOf("Damaged"), "~profile.sav", SearchOption.AllDirectories).Length == copies + 1,
                "the earlier copy of the second kept, the new one beside it");

            using (var big = new FileStream(PathOf("~profile.sav"), FileMode.Create))
                big.SetLength(GameApp.MaxSaveFileBytes + 1);
            Assert.Equal(3, app.LoadProfile(), "a file over 16 MiB is refused");

            Assert.True(app.SetAsideFiles("Ann", true) && !File.Exists(PathOf("Ann.sav")), "moved aside");
            Assert.True(!app.SetAsideFiles("Ann", false), "nothing left to keep");
        }

        public static void AnInterruptedSaveIsFinished()
        {
            GameApp app = Setup("Leftover");
            MakeCharacter(app, "Ann", 10);
            app.profile.SetValue(1);
            app.SaveProfileFile();
            byte[] oldDigest = File.ReadAllBytes(PathOf("~profile.sig"));
            app.profile.SetValue(2);
            app.SaveProfileFile();
            // As a crash between the two renames leaves it: new data, old digest, new digest aside.
            File.Move(PathOf("~profile.sig"), PathOf("~profile.sig.tmp"));
            File.WriteAllBytes(PathOf("~profile.sig"), oldDigest);
            app.profile.SetValue(0);
            Assert.Equal(0, app.LoadProfile(), "loaded");
            Assert.True(app.profile.GetValue() == 2 && !File.Exists(PathOf("~profile.sig.tmp")), "the new data, its digest put in place");
            // A first save cut between its renames: the digest only as its leftover.
            File.Move(PathOf("~profile.sig"), PathOf("~profile.sig.tmp"));
            Assert.Equal(0, app.LoadProfile(), "a leftover digest without one in place completes it");
            Assert.True(File.Exists(PathOf("~profile.sig")) && !File.Exists(PathOf("~profile.sig.tmp")), "put in place");
            // A crash before the renames leaves the old pair whole.
            File.WriteAllBytes(PathOf("~profile.sav.tmp"), new byte[] { 1, 2, 3 });
            Assert.Equal(0, app.LoadProfile(), "stray temporaries do not matter");
        }

        public static void ADigestOfTheOldFormStillVerifies()
        {
            GameApp app = Setup("OldDigest");
            MakeCharacter(app, "Ann", 10);
            app.SaveAll();
            byte[] data = File.ReadAllBytes(PathOf("Ann.sav"));
            File.WriteAllBytes(PathOf("Ann.sig"), PlayerProfile.ComputeDeviceDigest(data, "Dch2k"));
            SaveFixture.NewCharacter("Nobody");
            Assert.True(app.LoadCharacter("Ann"), "a digest keyed with this device's id reads");
            app.SaveAll();
            Assert.True(PlayerProfile.VerifyDigest(data, File.ReadAllBytes(PathOf("Ann.sig")), "Dch2k")
                && Convert.ToBase64String(File.ReadAllBytes(PathOf("Ann.sig"))) == Convert.ToBase64String(PlayerProfile.ComputeDigest(data, "Dch2k")),
                "the next save writes the new form");
        }

        // A character whose verified body does not read in its format holds the whole upgrade
        // back, with nothing written; a damaged pair reads in no format: it is kept aside with its
        // name and flagged, and the others upgrade.
        public static void TheUpgradeIsAllOrNothingButForDamagedPairs()
        {
            GameApp app = Setup("Upgrade");
            PlayerProfile.currentFormatTag = SaveFormatV1.formatKey;
            MakeCharacter(app, "Ann", 100);
            app.SaveAll();
            MakeCharacter(app, "Bo", 200);
            app.SaveAll();
            PlayerProfile.currentFormatTag = SaveFormatV2.formatKey;
            byte[] bo = File.ReadAllBytes(PathOf("Bo.sav"));
            var cut = new byte[bo.Length - 10];
            Array.Copy(bo, cut, cut.Length);
            File.WriteAllBytes(PathOf("Bo.sav"), cut);
            File.WriteAllBytes(PathOf("Bo.sig"), PlayerProfile.ComputeDigest(cut, "Dch2k"));
            Dictionary<string, string> before = Snapshot();
            Assert.Equal(1, app.LoadProfile(), "a character that does not read: 1");
            SameFiles(before, "the failed upgrade");
            Assert.True(!app.profile.loaded && !app.SaveAll(), "and nothing is saved over the older files");
            SameFiles(before, "after a save asked for");

            bo[bo.Length / 2] ^= 1;
            File.WriteAllBytes(PathOf("Bo.sav"), bo);
            File.Delete(PathOf("Bo.sig"));
            CloudSaveManager.characterLoadFailed = false;
            app.damagedCharacters.Clear();
            Assert.Equal(0, app.LoadProfile(), "upgraded around the damaged pair");
            Assert.True(CloudSaveManager.characterLoadFailed && string.Join(",", app.damagedCharacters.ToArray()) == "Bo"
                && app.profile.saveNames.Contains("Bo"), "Bo flagged, its name kept");
            Assert.True(Convert.ToBase64String(File.ReadAllBytes(PathOf("Bo.sav"))) == Convert.ToBase64String(bo)
                && Directory.GetFiles(PathOf("Damaged"), "Bo.sav", SearchOption.AllDirectories).Length > 0, "its data in place and kept aside");
            SaveFixture.NewCharacter("Nobody");
            Assert.True(app.LoadCharacter("Ann") && app.playerData.GetGold() == 100, "Ann in the current format");
            Assert.Equal(0, app.LoadProfile(), "and the profile is current: nothing to upgrade");
        }

        // The profile may still name a character whose files were deleted by hand: that alone does
        // not hold the others back in the older format.
        public static void ANamedCharacterWithoutFilesDoesNotStopTheUpgrade()
        {
            GameApp app = Setup("UpgradeGone");
            PlayerProfile.currentFormatTag = SaveFormatV1.formatKey;
            MakeCharacter(app, "Ann", 100);
            app.SaveAll();
            MakeCharacter(app, "Gone", 300);
            app.SaveAll();
            File.Delete(PathOf("Gone.sav"));
            File.Delete(PathOf("Gone.sig"));
            PlayerProfile.currentFormatTag = SaveFormatV2.formatKey;
            Assert.Equal(0, app.LoadProfile(), "upgraded without the missing one");
            SaveFixture.NewCharacter("Nobody");
            Assert.True(app.LoadCharacter("Ann") && app.playerData.GetGold() == 100, "Ann in the current format");
            Assert.Equal(0, app.LoadProfile(), "and the profile is current");
        }

        // After a damaged profile a new one lists the characters found in the folder again, by
        // their files' names, damaged ones too.
        public static void FileNamesGiveTheCharactersBack()
        {
            GameApp app = Setup("Recover");
            foreach (string name in new[] { "Ann", "a b/é", "Zed" })
            {
                MakeCharacter(app, name, 5);
                app.SaveAll();
            }
            File.Delete(PathOf("Zed.sig"));
            File.WriteAllBytes(PathOf("stray%zz.sav"), new byte[] { 1 });
            Assert.Equal("Ann,Zed,a b/é", string.Join(",", app.CharacterNamesInFolder().ToArray()), "every character's file, not the profile's or a stray");
            foreach (string name in new[] { "x%41", "%", "%4", "~profile", "a.b", "%C3" })
                Assert.True(GameApp.SaveNameOf(name) == null, name + " is no character's file name");
        }

        public static void NamesNeverLeaveTheFolder()
        {
            GameApp app = Setup("Names");
            MakeCharacter(app, "../x", 5);
            Assert.True(app.SaveAll(), "saved");
            Assert.Equal("%2E%2E%2Fx", GameApp.FileNameFor("../x"), "escaped");
            Assert.True(File.Exists(PathOf("%2E%2E%2Fx.sav")) && !File.Exists(Path.Combine(Path.GetDirectoryName(Folder), "x.sav")), "inside the folder");
            Assert.Equal("a_b-C9%C3%A9%20.%7E", GameApp.FileNameFor("a_b-C9é .~").Replace("%2E", "."), "UTF-8 bytes, spaces and dots escaped");
            Assert.True(GameApp.FileNameFor("profile") != "~profile", "no character's file is the profile's");
            SaveFixture.NewCharacter("Nobody");
            Assert.True(app.LoadCharacter("../x") && app.playerData.GetGold() == 5, "read back");
        }

        // A name without files is dropped; a damaged character keeps its name, so that the next
        // profile save does not lose it, and is kept aside and flagged for the player.
        public static void SummariesDropMissingNamesAndKeepDamagedOnes()
        {
            GameApp app = Setup("Summaries");
            MakeCharacter(app, "Ann", 1);
            app.SaveAll();
            MakeCharacter(app, "Bo", 2);
            app.SaveAll();
            app.profile.AddSaveName("Ghost");
            byte[] bo = File.ReadAllBytes(PathOf("Bo.sav"));
            bo[3] ^= 1;
            File.WriteAllBytes(PathOf("Bo.sav"), bo);
            CloudSaveManager.characterLoadFailed = false;
            app.damagedCharacters.Clear();
            List<CharacterRecord> summaries = null;
            List<string> errors = SaveFixture.Errors(() => summaries = app.LoadCharacterSummaries());
            Assert.True(summaries.Count == 1 && summaries[0].name == "Ann", "the readable one");
            Assert.Equal("Ann,Bo", string.Join(",", app.profile.saveNames.ToArray()), "the name without files dropped, the damaged one kept");
            Assert.True(errors.Exists(e => e.StartsWith("saves: damaged files kept in ", StringComparison.Ordinal)), "Bo's files kept aside");
            Assert.True(CloudSaveManager.characterLoadFailed && string.Join(",", app.damagedCharacters.ToArray()) == "Bo", "and flagged");
            Assert.True(app.SaveProfileFile() && app.LoadProfile() == 0 && app.profile.saveNames.Contains("Bo"), "a profile save keeps the name");

            CloudSaveManager.characterLoadFailed = false;
            Assert.True(!app.LoadCharacter("Bo") && CloudSaveManager.characterLoadFailed, "a failing load is flagged");
            File.Delete(PathOf("Bo.sig"));
            app.DeleteCharacterFiles("Bo");
            Assert.True(!File.Exists(PathOf("Bo.sav")) && !File.Exists(PathOf("Bo.sig")), "a damaged pair deleted, the data without its digest too");
        }
    }
}
