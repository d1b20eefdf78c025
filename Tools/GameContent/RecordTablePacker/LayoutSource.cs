using System;
using System.Collections.Generic;
using System.Json;
using System.Text;

namespace TarneGameContent
{
    // A layout record from a JSON object whose members name the stored form's parts and fields:
    //   "materials": [slot, ...]
    //   "rects":  [{"code", "x", "y", "width", "height"}]
    //   "points": [{"x", "y", "mark", "first", "byte", "second", "short"}]
    //   "names":  [{"name", "value"}]
    //   "values": [{"int", "byte", "short1", "short2", "short3", "short4"}]
    //   "groups": [{"items": [{"code", "x", "y"}], "x", "y"}]
    //   "cells":  [{"code", "x", "y"}]
    // A missing part is empty and a missing field 0; an unknown member is refused, so that a misspelt
    // field cannot pass as 0. Codes are 16-bit patterns (0..65535 or their signed forms).
    public sealed class LayoutSource
    {
        readonly string file;
        readonly ArchiveWriter archive;
        public readonly List<int> Materials = new List<int>();

        enum Kind { Int16, Code, Int32, Byte, Text }

        LayoutSource(string file, ArchiveWriter archive)
        {
            this.file = file;
            this.archive = archive;
        }

        // Writes the record at the archive's end and returns the material slots it uses.
        public static List<int> Write(string file, ArchiveWriter archive)
        {
            JsonValue root;
            try
            {
                root = JsonValue.Parse(Strict(file));
            }
            catch (Exception e)
            {
                if (e is ContentError)
                    throw;
                throw new ContentError(file, 0, "not JSON: " + e.Message);
            }
            var source = new LayoutSource(file, archive);
            source.WriteRecord(Object(file, root, "the layout"));
            return source.Materials;
        }

        // A record with every part empty: the seven counts at 0.
        public static void WriteEmpty(ArchiveWriter archive)
        {
            for (int part = 0; part < 7; ++part)
                archive.Int16(0);
        }

        static string Strict(string file)
        {
            try
            {
                return new UTF8Encoding(false, true).GetString(ContentFile.ReadBytes(file));
            }
            catch (DecoderFallbackException)
            {
                throw new ContentError(file, 0, "not UTF-8 text");
            }
        }

        void WriteRecord(JsonObject root)
        {
            Known(root, "the layout", "materials", "rects", "points", "names", "values", "groups", "cells");
            JsonArray materials = List(root, "materials", "materials");
            WriteCount(materials.Count, "materials");
            for (int i = 0; i < materials.Count; ++i)
            {
                int slot = Number(materials[i], "materials[" + i + "]", 0, short.MaxValue);
                Materials.Add(slot);
                archive.Int16(slot);
            }
            Entries(root, "rects", new[] { "code", "x", "y", "width", "height" },
                new[] { Kind.Code, Kind.Int16, Kind.Int16, Kind.Int16, Kind.Int16 });
            Entries(root, "points", new[] { "x", "y", "mark", "first", "byte", "second", "short" },
                new[] { Kind.Int16, Kind.Int16, Kind.Byte, Kind.Int32, Kind.Byte, Kind.Int32, Kind.Int16 });
            Entries(root, "names", new[] { "name", "value" }, new[] { Kind.Text, Kind.Int32 });
            Entries(root, "values", new[] { "int", "byte", "short1", "short2", "short3", "short4" },
                new[] { Kind.Int32, Kind.Byte, Kind.Int16, Kind.Int16, Kind.Int16, Kind.Int16 });
            JsonArray groups = List(root, "groups", "groups");
            WriteCount(groups.Count, "groups");
            for (int g = 0; g < groups.Count; ++g)
            {
                string where = "groups[" + g + "]";
                JsonObject group = Object(file, groups[g], where);
                Known(group, where, "items", "x", "y");
                Entries(group, "items", new[] { "code", "x", "y" }, new[] { Kind.Code, Kind.Int16, Kind.Int16 }, where + ".");
                Field(group, "x", Kind.Int16, where);
                Field(group, "y", Kind.Int16, where);
            }
            Entries(root, "cells", new[] { "code", "x", "y" }, new[] { Kind.Code, Kind.Int16, Kind.Int16 });
        }

        void Entries(JsonObject parent, string part, string[] fields, Kind[] kinds, string prefix = "")
        {
            JsonArray entries = List(parent, part, prefix + part);
            WriteCount(entries.Count, prefix + part);
            for (int i = 0; i < entries.Count; ++i)
            {
                string where = prefix + part + "[" + i + "]";
                JsonObject entry = Object(file, entries[i], where);
                Known(entry, where, fields);
                for (int f = 0; f < fields.Length; ++f)
                    Field(entry, fields[f], kinds[f], where);
            }
        }

        void WriteCount(int count, string path)
        {
            if (count > short.MaxValue)
                throw new ContentError(file, 0, path + ": over " + short.MaxValue + " entries");
            archive.Int16(count);
        }

        void Field(JsonObject entry, string name, Kind kind, string where)
        {
            JsonValue value;
            if (!entry.TryGetValue(name, out value))
                value = null;
            string path = where + "." + name;
            switch (kind)
            {
                case Kind.Text:
                    string text = value == null ? "" : Text(value, path);
                    if (text.Length > RecordLimits.TextUnits)
                        throw new ContentError(file, 0, path + ": a text of " + text.Length + " UTF-16 units, over " + RecordLimits.TextUnits);
                    archive.Text(text);
                    break;
                case Kind.Byte:
                    archive.Byte(value == null ? 0 : Number(value, path, 0, 255));
                    break;
                case Kind.Int16:
                    archive.Int16(value == null ? 0 : Number(value, path, short.MinValue, short.MaxValue));
                    break;
                case Kind.Code:
                    archive.Int16(value == null ? 0 : (short)Number(value, path, short.MinValue, ushort.MaxValue));
                    break;
                default:
                    archive.Int32(value == null ? 0 : Number(value, path, int.MinValue, int.MaxValue));
                    break;
            }
        }

        JsonArray List(JsonObject parent, string name, string path)
        {
            JsonValue value;
            if (!parent.TryGetValue(name, out value) || value == null)
                return new JsonArray();
            var list = value as JsonArray;
            if (list == null)
                throw new ContentError(file, 0, path + ": expected an array");
            return list;
        }

        void Known(JsonObject entry, string where, params string[] names)
        {
            foreach (string key in entry.Keys)
            {
                if (Array.IndexOf(names, key) < 0)
                    throw new ContentError(file, 0, where + ": unknown member \"" + key + "\"");
            }
        }

        static JsonObject Object(string file, JsonValue value, string where)
        {
            var entry = value as JsonObject;
            if (entry == null)
                throw new ContentError(file, 0, where + ": expected an object");
            return entry;
        }

        int Number(JsonValue value, string path, long min, long max)
        {
            long number;
            if (value == null || value.JsonType != JsonType.Number || !long.TryParse(value.ToString(), out number))
                throw new ContentError(file, 0, path + ": expected a whole number");
            if (number < min || number > max)
                throw new ContentError(file, 0, path + ": " + number + " is not in " + min + ".." + max);
            return (int)number;
        }

        string Text(JsonValue value, string path)
        {
            if (value.JsonType != JsonType.String)
                throw new ContentError(file, 0, path + ": expected a text");
            return (string)value;
        }
    }
}
