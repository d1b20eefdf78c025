using System;
using System.Collections.Generic;
using System.IO;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The save streams' readers over damaged bytes: valid streams of each format with bytes
    // changed, cut or appended at random (a fixed seed, a bounded count). A read may refuse with
    // a read error, or read; any other fault fails, and a character's read that fails leaves the
    // character as it was.
    public static class SaveMutationTests
    {
        const int kMutations = 1500;

        // The refusals a reader may give: the save readers' own and the stream's end.
        static bool Refusal(Exception e)
        {
            return e is IOException || e is InvalidDataException;
        }

        static PlayerData Character()
        {
            PlayerData data = SaveFixture.SavedCharacter("Ann");
            new HandLaidSave().DefineQuests();
            return data;
        }

        static byte[] Current()
        {
            return SaveFixture.Bytes(GameApp.Instance.playerData.SavePlayerData);
        }

        public static void DamagedCharacterStreamsFailCleanly()
        {
            int slots = ItemBag.slotCount;
            try
            {
                Character();
                var seeds = new List<KeyValuePair<string, byte[]>>();
                foreach (string tag in new[] { SaveFormatV1.formatKey, SaveFormatV2.formatKey })
                    seeds.Add(new KeyValuePair<string, byte[]>(tag, new HandLaidSave { tag = tag }.Character("Vera")));
                GameApp.Instance.playerData.LoadPlayerData(SaveFixture.Reader(seeds[1].Value), SaveFormatV2.formatKey);
                foreach (ISaveFormat format in new ISaveFormat[] { new SaveFormatV3(), new SaveFormatV4() })
                    seeds.Add(new KeyValuePair<string, byte[]>(format is SaveFormatV4 ? SaveFormatV4.formatKey : SaveFormatV3.formatKey,
                        SaveFixture.Bytes(format.WritePlayerData)));
                var random = new Random(20261229);
                foreach (KeyValuePair<string, byte[]> seed in seeds)
                {
                    SaveFixture.NewCharacter("Other").npcStates.Reload();
                    byte[] before = Current();
                    for (int i = 0; i < kMutations; ++i)
                    {
                        byte[] bytes = ByteMutations.Mutate(seed.Value, random);
                        try
                        {
                            GameApp.Instance.playerData.LoadPlayerData(SaveFixture.Reader(bytes), seed.Key);
                            SaveFixture.NewCharacter("Other").npcStates.Reload();
                            before = Current();
                        }
                        catch (Exception e)
                        {
                            if (!Refusal(e))
                                throw new Exception("format " + seed.Key + ", mutation " + i + " (" + BitConverter.ToString(bytes) + "): " + e);
                            Assert.True(Convert.ToBase64String(Current()) == Convert.ToBase64String(before),
                                "format " + seed.Key + ", mutation " + i + ": a failed read changed the character");
                        }
                    }
                }
            }
            finally
            {
                ItemBag.slotCount = slots;
            }
        }

        public static void DamagedProfileStreamsFailCleanly()
        {
            Character();
            PlayerProfile written = SaveFixture.NewProfile();
            written.AddSaveName("Ann");
            written.saveName = "Ann";
            var seeds = new[] { new HandLaidSave { tag = SaveFormatV1.formatKey }.Profile(), new HandLaidSave().Profile(),
                                SaveFixture.Bytes(written.WriteProfile) };
            var random = new Random(1229);
            foreach (byte[] seed in seeds)
            {
                for (int i = 0; i < kMutations; ++i)
                {
                    byte[] bytes = ByteMutations.Mutate(seed, random);
                    try
                    {
                        SaveFixture.NewProfile().ReadProfile(SaveFixture.Reader(bytes));
                    }
                    catch (Exception e)
                    {
                        if (!Refusal(e))
                            throw new Exception("profile mutation " + i + " (" + BitConverter.ToString(bytes) + "): " + e);
                    }
                }
            }
        }
    }
}
