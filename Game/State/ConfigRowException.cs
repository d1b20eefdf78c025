using System;

namespace TarneGame
{
    // Why a configuration row is refused; the loader names the table and row and goes on.
    public class ConfigRowException : Exception
    {
        public ConfigRowException(string reason)
            : base(reason)
        {
        }
    }
}
