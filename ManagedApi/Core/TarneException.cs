using System;
using System.Runtime.Serialization;

namespace TarneEngine
{
    // The exception the engine raises in scripts for engine-level errors.
    [Serializable]
    public class TarneException : SystemException
    {
        private const int kResult = unchecked((int)0x80004003);
#pragma warning disable 0169, 0414
        // Reserved word-sized slot; nothing reads it.
        private IntPtr unused;
#pragma warning restore 0169, 0414

        public TarneException() : base("A Tarne engine error occurred.")
        {
            HResult = kResult;
        }

        public TarneException(string message) : base(message)
        {
            HResult = kResult;
        }

        public TarneException(string message, Exception innerException) : base(message, innerException)
        {
            HResult = kResult;
        }

        protected TarneException(SerializationInfo info, StreamingContext context) : base(info, context) { }
    }
}
