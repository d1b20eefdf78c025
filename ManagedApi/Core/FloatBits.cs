using System;

namespace TarneEngine
{
    // The raw pattern of a float as a signed int, for the value types' hash codes: unlike the
    // class library's float hash it keeps -0 apart from 0 and every NaN pattern as it is.
    internal static class FloatBits
    {
        public static int Of(float value) { return BitConverter.SingleToInt32Bits(value); }
    }
}
