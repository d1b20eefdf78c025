using System;
using System.Collections;
using System.Globalization;
using TarneEngine;

namespace TarneGame
{
    // Values by key with typed reads that take the value itself or its text. A value of another
    // type raises the cast error, an unparsable text the parse error: a wrong entry is not read
    // as the default.
    public class KeyedValueBag
    {
        public Hashtable table = new Hashtable();

        public void Clear()
        {
            table.Clear();
        }

        public void Remove(object key)
        {
            table.Remove(key);
        }

        public void RemoveAll(object[] keys)
        {
            if (keys == null)
                return;
            foreach (object key in keys)
                Remove(key);
        }

        public void Set(object key, object value)
        {
            table.Remove(key);
            table.Add(key, value);
        }

        public object Get(object key)
        {
            return table[key];
        }

        static readonly Func<string, bool> s_ParseBool = bool.Parse;
        static readonly Func<string, float> s_ParseFloat = text => float.Parse(text, CultureInfo.InvariantCulture);
        static readonly Func<string, int> s_ParseInt = text => int.Parse(text, CultureInfo.InvariantCulture);
        static readonly Func<string, long> s_ParseLong = text => long.Parse(text, CultureInfo.InvariantCulture);

        // The value itself when it is a T (unboxing: a boxed long is no int), parsed when a text.
        T Read<T>(object key, T fallback, Func<string, T> parse)
        {
            object value = Get(key);
            if (value == null)
                return fallback;
            var text = value as string;
            return text != null ? parse(text) : (T)value;
        }

        public bool GetBool(object key)
        {
            return Read(key, false, s_ParseBool);
        }

        public float GetFloat(object key, float fallback)
        {
            return Read(key, fallback, s_ParseFloat);
        }

        public int GetInt(object key, int fallback)
        {
            return Read(key, fallback, s_ParseInt);
        }

        public long GetLong(object key, long fallback)
        {
            return Read(key, fallback, s_ParseLong);
        }

        public string GetString(object key)
        {
            object value = Get(key);
            return value == null ? "" : value.ToString();
        }

        public Vector2 GetVector2(object key)
        {
            object value = Get(key);
            return value == null ? new Vector2(0f, 0f) : (Vector2)value;
        }

        public Vector3 GetVector3(object key)
        {
            object value = Get(key);
            return value == null ? Vector3.zero : (Vector3)value;
        }

        public GameObject GetGameObject(object key)
        {
            object value = Get(key);
            return value == null ? null : (GameObject)value;
        }
    }
}
