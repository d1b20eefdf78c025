using System;

namespace TarneGame
{
    // Thrown by a member of a type that a later part of the game builds: the type is declared with
    // the members its callers name, and a call that reaches one not yet built fails loudly, naming
    // it, rather than doing nothing.
    public class NotBuiltException : Exception
    {
        public NotBuiltException(string member)
            : base(member + " is not built yet")
        {
        }
    }
}
