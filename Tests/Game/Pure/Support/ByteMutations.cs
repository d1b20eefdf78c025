using System;

namespace TarneGame.Tests
{
    // Damaged copies of valid bytes for the readers of outside bytes: one to three bytes changed,
    // the bytes cut short, or a few random bytes appended, chosen by the caller's seeded random.
    public static class ByteMutations
    {
        public static byte[] Mutate(byte[] original, Random random)
        {
            byte[] bytes;
            switch (random.Next(3))
            {
                case 0:
                    bytes = (byte[])original.Clone();
                    for (int n = random.Next(1, 4); n > 0; --n)
                        bytes[random.Next(bytes.Length)] = (byte)random.Next(256);
                    return bytes;
                case 1:
                    bytes = new byte[random.Next(original.Length)];
                    Array.Copy(original, bytes, bytes.Length);
                    return bytes;
                default:
                    bytes = new byte[original.Length + random.Next(1, 8)];
                    Array.Copy(original, bytes, original.Length);
                    for (int i = original.Length; i < bytes.Length; ++i)
                        bytes[i] = (byte)random.Next(256);
                    return bytes;
            }
        }
    }
}
