using System;
using System.Globalization;
using System.IO;
using TarneEngine;

namespace TarneGame
{
    // The store of the game's data archives. A header gives each archive's record positions; the
    // records (packed tables, blobs, layout records) and the materials the layouts use are loaded
    // on request by a load pass that runs in one call or one unit of work per call. Slot i of an
    // archive is non-null exactly when record i is loaded; its request byte stays set while it is.
    // Read-only: nothing writes a table back. Main thread only.
    public partial class RecordTableStore
    {
        const string kLog = "record tables: ";
        const int kGroupCount = 5;
        const int kTableGroup = 1;
        const int kBlobGroup = 2;
        const int kMaterialGroup = 3;
        const int kLayoutGroup = 4;

        // Where the resources are: the header, the archives and the materials by slot number.
        // Tests point it at fixture archives.
        public static string Prefix = GameLiterals.Folders.Records;

        static RecordTableStore s_Instance;

        public MemoryStream stream;
        public BinaryReader reader;
        public int[][] indexGroups;
        public string[] names;
        public LayoutRecord[] layouts;
        public byte[] layoutRequests;
        public PackedRecordTable[] tables;
        public byte[] tableRequests;
        public BlobRecord[] blobs;
        public byte[] blobRequests;
        public MaterialSlot[] materials;
        // Users of each material among the loaded layout records; 8 bits.
        public byte[] materialRefs;
        public int headerValue;
        public bool runAll;
        // 0 layouts, 1 tables, 2 blobs, 3 materials, 4 finished.
        public byte phase;
        // Of an archive phase: 0 not open, 1 reading records, 2 all requested records read.
        public byte subPhase;
        public short totalSteps;
        public short materialTotal;
        public short stepWeight;
        public short materialWeight;
        public byte progress;
        public short materialsLoaded;
        public short stepsDone;
        public short nextLayout;
        public short nextBlob;
        public short nextTable;
        public short materialsRemaining;
        public short nextMaterial;
        public bool layoutsPending;
        public bool tablesPending;
        public bool blobsPending;
        public bool loaded;

        public static RecordTableStore Instance
        {
            get
            {
                if (s_Instance == null)
                    s_Instance = new RecordTableStore();
                return s_Instance;
            }
        }

        // The header is read once; a failure reaches the caller and the next call tries again.
        public bool EnsureLoaded()
        {
            if (!loaded)
            {
                Load();
                loaded = true;
            }
            return true;
        }

        public bool Load()
        {
            string header = GameLiterals.Records.Header;
            OpenReader(header);
            if (reader == null)
                throw new RecordReadException(kLog + "no header at " + Prefix + header);
            try
            {
                ReadHeader(reader);
            }
            finally
            {
                CloseReader();
            }
            return true;
        }

        // The header word's top byte counts the index groups; group 1 (tables) and group 3
        // (materials) must be there, every pass counting over the material slots. The store is
        // changed only once the whole header has been read.
        public void ReadHeader(BinaryReader header)
        {
            int groupCount = header.ReadInt32() >> 24;
            if (groupCount < kGroupCount)
                throw new RecordReadException(kLog + "the header has " + groupCount + " index groups, not " + kGroupCount);
            short value = header.ReadInt16();
            var groups = (int[][])ReadArray(header, groupCount, 5);
            if (groups[kTableGroup] == null || groups[kMaterialGroup] == null)
                throw new RecordReadException(kLog + "the header has no " + (groups[kTableGroup] == null ? "table" : "material") + " index");
            foreach (int group in new[] { kTableGroup, kBlobGroup, kLayoutGroup })
                CheckPositions(groups, group);
            string label = ReadString(header);
            var nameList = (string[])ReadArray(header, 0, 0);

            headerValue = value;
            indexGroups = groups;
            int materialCount = groups[kMaterialGroup].Length;
            materials = new MaterialSlot[materialCount];
            materialRefs = new byte[materialCount];
            if (groups[kLayoutGroup] != null)
            {
                layouts = new LayoutRecord[groups[kLayoutGroup].Length];
                layoutRequests = new byte[layouts.Length];
            }
            tables = new PackedRecordTable[groups[kTableGroup].Length];
            tableRequests = new byte[tables.Length];
            if (groups[kBlobGroup] != null)
            {
                blobs = new BlobRecord[groups[kBlobGroup].Length];
                blobRequests = new byte[blobs.Length];
            }
            Debug.Log(kLog + label);
            names = nameList;
        }

        // Records lie back to back in index order from the archive's first byte.
        static void CheckPositions(int[][] groups, int group)
        {
            int[] positions = groups[group];
            if (positions == null)
                return;
            for (int i = 0; i < positions.Length; ++i)
            {
                if (positions[i] < 0 || i > 0 && positions[i] < positions[i - 1])
                    throw new RecordReadException(kLog + "index group " + group + ": record " + i + " at " + positions[i]
                        + (positions[i] < 0 ? "" : ", before record " + (i - 1) + " at " + positions[i - 1]));
            }
        }

        public string[] Names
        {
            get { return names; }
        }

        public byte[] MaterialRefs
        {
            get { return materialRefs; }
        }

        // A request for an empty slot; the first of an archive adds its open and close steps.
        bool Request<T>(T[] slots, byte[] requests, int i, bool pending) where T : class
        {
            if (slots == null || i < 0 || i >= slots.Length || slots[i] != null)
                return pending;
            if (!pending)
                totalSteps += 2;
            totalSteps += 1;
            requests[i] = 1;
            return true;
        }

        // Empties a loaded slot; a request that was not served yet stays standing.
        static T Take<T>(T[] slots, byte[] requests, int i) where T : class
        {
            if (slots == null || slots[i] == null)
                return null;
            T record = slots[i];
            slots[i] = null;
            requests[i] = 0;
            return record;
        }

        public void MarkSlotUsed(int i)
        {
            tablesPending = Request(tables, tableRequests, i, tablesPending);
        }

        public void MarkSlotRangeUsed(int first, int last)
        {
            for (int i = first; i <= last; ++i)
                MarkSlotUsed(i);
        }

        public void ReleaseSlot(int i)
        {
            PackedRecordTable table = Take(tables, tableRequests, i);
            if (table != null)
                table.Clear();
        }

        public void ReleaseSlotRange(int first, int last)
        {
            for (int i = first; i <= last; ++i)
                ReleaseSlot(i);
        }

        public void RequestBlob(int i)
        {
            blobsPending = Request(blobs, blobRequests, i, blobsPending);
        }

        public void RequestBlobRange(int first, int last)
        {
            for (int i = first; i <= last; ++i)
                RequestBlob(i);
        }

        public void ReleaseBlob(int i)
        {
            BlobRecord blob = Take(blobs, blobRequests, i);
            if (blob != null)
                blob.Clear();
        }

        public void RequestLayout(int i)
        {
            layoutsPending = Request(layouts, layoutRequests, i, layoutsPending);
        }

        public void RequestLayoutRange(int first, int last)
        {
            for (int i = first; i <= last; ++i)
                RequestLayout(i);
        }

        // Without purgeMaterials the unused materials go at the next pass's material phase.
        public void ReleaseLayout(int i, bool purgeMaterials)
        {
            if (layouts == null || layouts[i] == null)
                return;
            LayoutRecord layout = layouts[i];
            AdjustMaterialRefs(layout.MaterialIndices, false);
            layout.Release();
            Take(layouts, layoutRequests, i);
            if (purgeMaterials)
                PurgeMaterials();
        }

        // Starts a pass; with layouts pending, steps and materials share the progress equally.
        public void ResetHeader(bool runAll, int weight)
        {
            this.runAll = runAll;
            if (layoutsPending)
            {
                stepWeight = (short)(weight / 2);
                materialWeight = (short)(weight / 2);
            }
            else
            {
                materialWeight = 1;
                stepWeight = (short)weight;
            }
            progress = 0;
            phase = 0;
            subPhase = 0;
            materialsRemaining = 0;
            nextMaterial = 0;
            materialsLoaded = 0;
            stepsDone = 0;
            nextLayout = 0;
            nextBlob = 0;
            nextTable = 0;
        }

        // True when the pass is over: with runAll within this call, else after one unit of work a
        // call (open an archive, read a record, close it, count or load a material).
        public bool Step()
        {
            while (true)
            {
                switch (phase)
                {
                    case 0:
                        if (LoadLayouts(runAll))
                            NextPhase();
                        break;
                    case 1:
                        if (LoadTables(runAll))
                            NextPhase();
                        break;
                    case 2:
                        if (LoadBlobs(runAll))
                            NextPhase();
                        break;
                    case 3:
                        if (LoadMaterials(runAll))
                            NextPhase();
                        break;
                    default:
                        Reset();
                        return true;
                }
                int steps = totalSteps == 0 ? 1 : totalSteps;
                int share = materialTotal > 0 ? materialWeight * materialsLoaded / materialTotal : 0;
                progress = (byte)(stepWeight * stepsDone / steps + share);
                if (!runAll)
                    return false;
            }
        }

        void NextPhase()
        {
            phase += 1;
            subPhase = 0;
        }

        public void SetPhase(byte phase)
        {
            this.phase = phase;
            subPhase = 0;
        }

        // Ends a pass; `progress` and `runAll` keep their values.
        public void Reset()
        {
            layoutsPending = false;
            tablesPending = false;
            blobsPending = false;
            phase = 0;
            subPhase = 0;
            materialsRemaining = 0;
            nextMaterial = 0;
            stepWeight = 0;
            materialWeight = 0;
            totalSteps = 0;
            materialTotal = 0;
            stepsDone = 0;
            materialsLoaded = 0;
            nextLayout = 0;
            nextTable = 0;
            nextBlob = 0;
        }

        public void LoadLayoutNow(int i)
        {
            if (!loaded)
            {
                Load();
                loaded = true;
            }
            LoadLayoutNowUnchecked(i);
        }

        public void LoadLayoutNowUnchecked(int i)
        {
            RequestLayout(i);
            ResetHeader(true, -1);
            Step();
        }

        bool LoadLayouts(bool runAll)
        {
            return LoadArchive(GameLiterals.Records.Layouts, kLayoutGroup, "layout", layouts, layoutRequests, ref layoutsPending, ref nextLayout, runAll);
        }

        bool LoadTables(bool runAll)
        {
            return LoadArchive(GameLiterals.Records.Tables, kTableGroup, "table", tables, tableRequests, ref tablesPending, ref nextTable, runAll);
        }

        bool LoadBlobs(bool runAll)
        {
            return LoadArchive(GameLiterals.Records.Blobs, kBlobGroup, "blob", blobs, blobRequests, ref blobsPending, ref nextBlob, runAll);
        }

        // One archive's phase. An archive that cannot be opened loads nothing and its requests
        // stay standing; a record that cannot be read stays unloaded, is logged, and the next is
        // read from its own position, so no record depends on the bytes read before it.
        bool LoadArchive<T>(string archive, int group, string kind, T[] slots, byte[] requests, ref bool pending, ref short next, bool runAll)
            where T : class, ArchiveRecord, new()
        {
            while (pending)
            {
                switch (subPhase)
                {
                    case 0:
                        OpenReader(archive);
                        subPhase = (byte)(reader == null ? 2 : 1);
                        stepsDone += 1;
                        break;
                    case 1:
                        bool finished = true;
                        for (int i = next; i < slots.Length; ++i)
                        {
                            if (slots[i] != null || requests[i] == 0)
                                continue;
                            slots[i] = ReadRecord<T>(kind, indexGroups[group], i);
                            stepsDone += 1;
                            finished = false;
                            next = (short)(i + 1);
                            if (!runAll)
                                break;
                        }
                        if (finished)
                            subPhase = 2;
                        break;
                    default:
                        pending = false;
                        CloseReader();
                        stepsDone += 1;
                        return true;
                }
                if (!runAll)
                    return false;
            }
            return true;
        }

        // A record occupies its position up to the next record's; the last one's end is not
        // needed. One that starts past the archive's end, or whose next record does, does not fit
        // and is refused on its own: the records before it still load.
        T ReadRecord<T>(string kind, int[] positions, int i) where T : class, ArchiveRecord, new()
        {
            long start = positions[i];
            long end = i + 1 < positions.Length ? positions[i + 1] : stream.Length;
            if (start > stream.Length || end > stream.Length)
            {
                Debug.LogError(kLog + kind + " " + i + " does not fit: the index puts it at " + start + " to " + end
                    + ", the archive has " + stream.Length + " bytes");
                return null;
            }
            try
            {
                stream.Position = start;
                var record = new T();
                record.ReadFrom(reader);
                if (stream.Position > end)
                    throw new RecordReadException("read " + (stream.Position - start) + " bytes of a record of " + (end - start));
                var layout = record as LayoutRecord;
                if (layout != null)
                    AdjustMaterialRefs(layout.MaterialIndices, true);
                return record;
            }
            catch (Exception e)
            {
                Debug.LogError(kLog + kind + " " + i + " unreadable: " + e.Message);
                return null;
            }
        }

        bool LoadMaterials(bool runAll)
        {
            while (true)
            {
                if (subPhase == 0)
                {
                    CountMaterials();
                    subPhase = 1;
                }
                else
                {
                    if (materialsRemaining <= 0)
                        return true;
                    bool finished = true;
                    for (int i = nextMaterial; i < materials.Length; ++i)
                    {
                        if (materials[i] != null || materialRefs[i] == 0)
                            continue;
                        finished = false;
                        materials[i] = LoadMaterial(i);
                        materialsRemaining -= 1;
                        materialsLoaded += 1;
                        nextMaterial = (short)(i + 1);
                        if (!runAll)
                            break;
                    }
                    if (finished)
                        return true;
                }
                if (!runAll)
                    return false;
            }
        }

        static MaterialSlot LoadMaterial(int i)
        {
            var slot = new MaterialSlot();
            try
            {
                slot.Load(i.ToString(CultureInfo.InvariantCulture));
            }
            catch (Exception e)
            {
                Debug.LogError(kLog + "material " + i + " unreadable: " + e.Message);
            }
            return slot;
        }

        // Indices outside the material slots are ignored; counts wrap at 8 bits.
        public void AdjustMaterialRefs(short[] indices, bool add)
        {
            if (indices == null)
                return;
            foreach (short index in indices)
            {
                if (index >= 0 && index < materialRefs.Length)
                    materialRefs[index] = (byte)(materialRefs[index] + (add ? 1 : -1));
            }
        }

        // Frees the unused materials and counts the ones this pass must load.
        public void CountMaterials()
        {
            materialsRemaining = 0;
            for (int i = 0; i < materials.Length; ++i)
            {
                if (materialRefs[i] == 0 && materials[i] != null)
                    FreeMaterial(i);
                else if (materialRefs[i] > 0 && materials[i] == null)
                    materialsRemaining += 1;
            }
            materialTotal = materialsRemaining;
        }

        public void PurgeMaterials()
        {
            for (int i = 0; i < materials.Length; ++i)
            {
                if (materialRefs[i] == 0 && materials[i] != null)
                    FreeMaterial(i);
            }
        }

        void FreeMaterial(int i)
        {
            materials[i].Clear();
            materials[i] = null;
        }

        // The text asset's bytes at the prefix and name; null when there is no such text asset.
        public MemoryStream OpenStream(string name)
        {
            var asset = Resources.Load(Prefix + name) as TextAsset;
            stream = asset == null ? null : new MemoryStream(asset.bytes, false);
            return stream;
        }

        // A missing resource leaves no reader, never the previous one: an archive phase would read
        // another archive's bytes as its records.
        public void OpenReader(string name)
        {
            CloseReader();
            if (OpenStream(name) == null)
            {
                Debug.LogError(kLog + "resource " + Prefix + name + " missing");
                return;
            }
            reader = new BinaryReader(stream);
        }

        public void CloseReader()
        {
            if (reader == null)
                return;
            try
            {
                reader.Close();
                stream.Close();
            }
            catch (Exception)
            {
            }
            reader = null;
            stream = null;
        }
    }
}
