using System.IO;

namespace TarneGame
{
    // Declared ahead of the advertising manager: its block of the profile holds no records yet, and
    // the records of a block read are skipped.
    public class AdsManager
    {
        // Network key, byte, byte, int, int.
        const int kRecordBytes = 11;
        static AdsManager s_Instance;

        public static AdsManager Instance
        {
            get
            {
                if (s_Instance == null)
                    s_Instance = new AdsManager();
                return s_Instance;
            }
        }

        public void Save(BinaryWriter writer)
        {
            writer.Write(0);
        }

        public void Load(BinaryReader reader)
        {
            int n = SaveStream.ReadCount(reader, kRecordBytes, "advertising records");
            reader.BaseStream.Seek((long)n * kRecordBytes, SeekOrigin.Current);
        }

        public void GrantGameRewards()
        {
        }
    }
}
