using System;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The game's settings: the key=value lines of the settings asset, read once at the first
    // look-up. The environment variable TARNE_GAME_<KEY> (the key in upper case, "." as "_")
    // overrides a key, asked at each look-up, so that tests and the demo hand the game the ports of
    // the loopback servers they start.
    public static class GameSettings
    {
        const string EnvironmentPrefix = "TARNE_GAME_";

        // Null until the first look-up.
        static Dictionary<string, string> values;

        // Values a test sets, over the asset's and the environment's; null removes one.
        static readonly Dictionary<string, string> s_Set = new Dictionary<string, string>();

        public static void Set(string key, string value)
        {
            if (value == null)
                s_Set.Remove(key);
            else
                s_Set[key] = value;
        }

        public static string Get(string key, string fallback)
        {
            string set;
            if (s_Set.TryGetValue(key, out set))
                return set;
            string overridden = Environment.GetEnvironmentVariable(EnvironmentName(key));
            if (overridden != null)
                return overridden;
            if (values == null)
                values = Read();
            string value;
            return values.TryGetValue(key, out value) ? value : fallback;
        }

        public static string EnvironmentName(string key)
        {
            return EnvironmentPrefix + key.ToUpperInvariant().Replace('.', '_');
        }

        static Dictionary<string, string> Read()
        {
            var asset = Resources.Load(GameLiterals.ResourcePaths.Settings) as TextAsset;
            if (asset == null)
            {
                Debug.LogError("GameSettings: no settings asset at " + GameLiterals.ResourcePaths.Settings);
                return new Dictionary<string, string>();
            }
            return KeyValueLines.Table(asset.bytes);
        }
    }
}
