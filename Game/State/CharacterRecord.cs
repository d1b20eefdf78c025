namespace TarneGame
{
    // The character: name, level, scrambled gold and experience, item storage per kind 1-8, the
    // equipped weapon and the catalogue bytes. Per-kind arrays take kind - 1.
    public class CharacterRecord
    {
        public const int kKinds = 8;
        const string kGoldKey = "Tg7ld";
        const string kExperienceKey = "Tx9pr";
        static readonly string[] s_WeaponClips = {
            AnimationNames.stancePistol, AnimationNames.stanceRifle, AnimationNames.stanceLauncher,
            AnimationNames.stanceHeavy, AnimationNames.stanceMelee,
        };

        public string name = "";
        public string balanceCode;
        public string experienceCode;
        // One byte per unlock catalogue (kinds 0-2): 1 + the selected entry's index, 0 for none; the
        // model builder reads them. A loaded record keeps the length its file stores.
        public byte[] appearance = new byte[GameLimits.recordByteCount];
        public short[] stock = new short[kKinds];
        public short[] capacity = new short[kKinds];
        // The entry states of unlock catalogues 0, 1 and 2: 0 locked, 1 unlocked, 2 selected.
        public byte[] slotBytesA = new byte[GameLimits.slotCountA];
        public byte[] slotBytesB = new byte[GameLimits.slotCountB];
        public byte[] slotBytesC = new byte[GameLimits.slotCountC];
        public byte[] upgradeCount = new byte[kKinds];
        // Fixed per-kind tables, never saved.
        public readonly byte[] upgradeLimit = { 10, 10, 10, 10, 10, 10, 10, 5 };
        public readonly byte[] unitPrice = { 2, 3, 1, 2, 3, 3, 4, 6 };
        public readonly byte[] packSize = { 36, 30, 30, 12, 9, 6, 3, 1 };
        // Per appearance tier: 0 not owned, 1 owned, 2 owned and selected.
        public byte[] markers = new byte[GameLimits.markerCount];
        public int weaponItemId;
        // 1-7 have a stance clip of their own.
        public int weaponKind;
        public short trackedChain;
        public byte tier;
        public byte byteB;
        public bool introDone;
        public int serverId;
        public int job;
        public int bodyType;
        // 1-20.
        public short level;
        // Set by the first lottery or board pick at a low level, which wins a fixed card.
        public byte firstLotteryDone;
        // The world map's stage entry last chosen, selected again when the map opens.
        public byte mapSelection;

        public int Job { get { return job; } set { job = value; } }
        public int BodyType { get { return bodyType; } set { bodyType = value; } }
        public short Level { get { return level; } set { level = value; } }
        public int ServerId { get { return serverId; } set { serverId = value; } }

        // Storage, appearance and upgrades stay.
        public void ResetForNewGame()
        {
            tier = 0;
            name = "";
            job = 4;
            bodyType = 0;
            level = 1;
            SetExperience(0);
            SetGold(3000);
            weaponItemId = 1;
            weaponKind = 1;
            trackedChain = 0;
            byteB = 0;
            firstLotteryDone = 0;
            mapSelection = 0;
            serverId = -1;
            System.Array.Clear(slotBytesA, 0, slotBytesA.Length);
            System.Array.Clear(slotBytesB, 0, slotBytesB.Length);
            System.Array.Clear(slotBytesC, 0, slotBytesC.Length);
            markers = new byte[] { 2, 0 };
            introDone = false;
        }

        public void SetIdentity(string name, int job, int bodyType)
        {
            this.name = name;
            Job = job;
            BodyType = bodyType;
        }

        // A record not started yet (its texts unset until the first SetGold/SetExperience) holds
        // none: reading it must not throw for a screen or message that looks before a game starts.
        public int GetGold()
        {
            return balanceCode == null ? 0 : TextScrambler.Unscramble(balanceCode, kGoldKey);
        }

        // Capped above, not below.
        public void SetGold(int value)
        {
            balanceCode = TextScrambler.Scramble(System.Math.Min(value, GameLimits.maxGold), kGoldKey);
        }

        public void AddGold(int delta)
        {
            SetGold((int)System.Math.Min(GameLimits.maxGold, (long)GetGold() + delta));
        }

        public int GetExperience()
        {
            return experienceCode == null ? 0 : TextScrambler.Unscramble(experienceCode, kExperienceKey);
        }

        public void SetExperience(int value)
        {
            experienceCode = TextScrambler.Scramble(value, kExperienceKey);
        }

        // Capped at the last level's end.
        public int AddExperience(int delta)
        {
            int total = (int)System.Math.Min((long)GetExperience() + delta, ExperienceTable.entries[GameLimits.maxLevel]);
            SetExperience(total);
            return total;
        }

        public string GetWeaponKindClipName()
        {
            return WeaponKindClipName(weaponKind);
        }

        // 1 and 2 the first, 3 and 4 the second, 7 the third, 6 the fourth, 5 the fifth, else the first.
        public static string WeaponKindClipName(int kind)
        {
            switch (kind)
            {
                case 3: case 4: return s_WeaponClips[1];
                case 7: return s_WeaponClips[2];
                case 6: return s_WeaponClips[3];
                case 5: return s_WeaponClips[4];
            }
            return s_WeaponClips[0];
        }
    }
}
