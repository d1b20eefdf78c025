using System;

namespace TarneGame
{
    public partial class GameApp
    {
        // The last daily statistics upload attempt, local time; due at once in a new process.
        public static DateTime LastStatsUpload = DateTime.MinValue;
    }
}
