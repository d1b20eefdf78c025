using System.Collections.Generic;
using System.Globalization;
using TarneEngine;

namespace TarneGame
{
    // One pair of a point list: a vector and a value.
    public class PointEntry
    {
        public Vector2 point;
        public int value;

        public int Value
        {
            set { this.value = value; }
        }
    }

    // Pairs "x:y" separated by commas, as "3:4,10:-2".
    public class PointList
    {
        public short value;
        public List<PointEntry> entries = new List<PointEntry>();

        public List<PointEntry> Entries
        {
            get { return entries; }
        }

        // A part without a colon logs and ends the parse; the pairs already added stay. A piece that
        // is not an integer fails: the data must be well formed.
        public void Parse(string text)
        {
            if (string.IsNullOrEmpty(text))
                return;
            string[] parts = text.Split(',');
            foreach (string part in parts)
            {
                string[] pieces = part.Split(':');
                if (pieces.Length < 2)
                {
                    Debug.Log("point list: \"" + part + "\" is not a pair");
                    return;
                }
                var entry = new PointEntry();
                entry.point = new Vector2(int.Parse(pieces[0], NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture),
                    int.Parse(pieces[1], NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture));
                entries.Add(entry);
            }
        }
    }
}
