using System.IO;
using TarneEngine;

namespace TarneGame
{
    // The groups of a layout: each a list of items at points relative to its cell. An item's code
    // has its kind in bits 12-15 (0 a rectangle entry, 1 a point entry) over its entry number.
    public class LayoutGroupSet
    {
        // A group's item count and its point; an item's code and point.
        const int kGroupBytes = 6;
        const int kItemBytes = 6;

        public short[][] codes;
        public Vector2[][] points;
        public Vector2[] groupPoints;

        public void ReadFrom(BinaryReader reader)
        {
            int count = reader.ReadInt16();
            RecordTableStore.CheckCount(reader, count, kGroupBytes, "the group set");
            codes = new short[count][];
            points = new Vector2[count][];
            groupPoints = new Vector2[count];
            for (int g = 0; g < count; ++g)
            {
                int items = reader.ReadInt16();
                RecordTableStore.CheckCount(reader, items, kItemBytes, "group " + g);
                codes[g] = new short[items];
                points[g] = new Vector2[items];
                for (int m = 0; m < items; ++m)
                {
                    codes[g][m] = reader.ReadInt16();
                    float x = reader.ReadInt16(), y = reader.ReadInt16();
                    points[g][m] = new Vector2(x, y);
                }
                float groupX = reader.ReadInt16(), groupY = reader.ReadInt16();
                groupPoints[g] = new Vector2(groupX, groupY);
            }
        }

        public void Clear()
        {
            codes = null;
            groupPoints = null;
        }

        public int ItemCount(int group)
        {
            return codes[group].Length;
        }

        public int ItemIndex(int group, int item)
        {
            return codes[group][item] & 4095;
        }

        public int ItemKind(int group, int item)
        {
            return codes[group][item] >> 12 & 15;
        }

        public Vector2 ItemPoint(int group, int item)
        {
            return points[group][item];
        }

        public Vector2 GroupPoint(int group)
        {
            return groupPoints[group];
        }
    }
}
