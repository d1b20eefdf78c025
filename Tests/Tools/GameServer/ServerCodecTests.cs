using System;
using System.Collections.Generic;
using System.Linq;
using System.Text;
using TarneEngine.TestSupport;
using TarneGameServer;

namespace TarneGameServer.Tests
{
    public static class ServerCodecTests
    {
        static string Describe(List<Frame> frames)
        {
            return string.Join(" ", frames.Select(f => f.Opcode + ":" + BitConverter.ToString(f.Payload)));
        }

        public static void FramesSplitAtEveryOffsetComeOutWhole()
        {
            // Three frames back to back: a payload, an empty one, and a negative opcode.
            byte[] stream = WireWriter.Frame(12, new byte[] { 1, 2, 3 })
                .Concat(WireWriter.Frame(100, new byte[0]))
                .Concat(WireWriter.Frame(-2, new byte[] { 9 })).ToArray();
            const string expected = "12:01-02-03 100: -2:09";
            for (int cut = 0; cut <= stream.Length; ++cut)
                for (int second = cut; second <= stream.Length; ++second)
                {
                    var assembler = new FrameAssembler(16384);
                    var frames = new List<Frame>();
                    Assert.True(assembler.Feed(stream, 0, cut, frames), "first part");
                    Assert.True(assembler.Feed(stream, cut, second - cut, frames), "second part");
                    Assert.True(assembler.Feed(stream, second, stream.Length - second, frames), "third part");
                    Assert.Equal(expected, Describe(frames), "cut at " + cut + " and " + second);
                    Assert.True(!assembler.Partial, "nothing left over");
                }
            var whole = new List<Frame>();
            new FrameAssembler(16384).Feed(stream, 0, stream.Length, whole);
            Assert.Equal(3, whole.Count, "all in one read");
        }

        public static void RefusesNegativeAndOverlongLengths()
        {
            var cases = new[]
            {
                new { Header = new byte[] { 0, 7, 0xFF, 0xFF }, Length = -1 },
                new { Header = new byte[] { 0, 7, 0x80, 0x00 }, Length = -32768 },
                new { Header = new byte[] { 0, 7, 0x4E, 0x20 }, Length = 20000 },
                new { Header = new byte[] { 0, 7, 0x40, 0x01 }, Length = 16385 },
            };
            foreach (var c in cases)
            {
                var assembler = new FrameAssembler(16384);
                var frames = new List<Frame>();
                byte[] stream = WireWriter.Frame(5, new byte[] { 1 }).Concat(c.Header).Concat(new byte[40]).ToArray();
                Assert.True(!assembler.Feed(stream, 0, stream.Length, frames), "length " + c.Length + " fails");
                Assert.Equal(c.Length, assembler.BadLength, "the length named");
                Assert.Equal(1, frames.Count, "the frame before it kept");
                Assert.True(!assembler.Feed(stream, 0, stream.Length, frames), "no frames after a failure");
                Assert.Equal(1, frames.Count, "nothing more assembled");
            }
            var limit = new List<Frame>();
            Assert.True(new FrameAssembler(16384).Feed(WireWriter.Frame(5, new byte[16384]), 0, 16388, limit), "the bound itself passes");
            Assert.Equal(16384, limit[0].Payload.Length, "payload at the bound");
        }

        public static void FieldsReadBackAsWritten()
        {
            byte[] payload = new WireWriter().U8(250).Bool(true).I16(-2).I32(-70000).I64(-5000000000L)
                .Tenths(-12.34f).Tenths(100.5f).Payload();
            Assert.Equal("FA-01-FF-FE-FF-FE-EE-90-FF-FF-FF-FE-D5-FA-0E-00-FF-85-03-ED", BitConverter.ToString(payload), "big-endian bytes");
            var reader = new WireReader(payload);
            Assert.Equal((byte)250, reader.U8(), "u8");
            Assert.True(reader.Bool(), "bool");
            Assert.Equal((short)-2, reader.I16(), "i16");
            Assert.Equal(-70000, reader.I32(), "i32");
            Assert.Equal(-5000000000L, reader.I64(), "i64");
            Assert.Equal((short)-123, new WireReader(payload, 16, 2).I16(), "-12.34 in tenths");
            Assert.Near(-12.3f, reader.Tenths(), 1e-4f, "tenths read");
            Assert.Near(100.5f, reader.Tenths(), 1e-4f, "tenths read back");
            Assert.Equal(0, reader.Remaining, "all read");
            Assert.True(!new WireReader(new byte[] { 2 }).Bool(), "only the byte 1 is true");
        }

        public static void TextsOfZero255And300Bytes()
        {
            foreach (int length in new[] { 0, 1, 255 })
            {
                string text = new string('a', Math.Max(0, length - 1)) + (length > 0 ? "z" : "");
                byte[] payload = new WireWriter().Text8(text).Text16(text).Payload();
                Assert.Equal(1 + length + 2 + length, payload.Length, "sizes of " + length);
                var reader = new WireReader(payload);
                Assert.Equal(text, reader.Text8(), "text8 of " + length);
                Assert.Equal(text, reader.Text16(), "text16 of " + length);
            }
            string long300 = new string('\u00e9', 150); // 300 bytes of UTF-8
            Assert.Throws<ArgumentException>(() => new WireWriter().Text8(long300), "300 bytes do not fit text8");
            byte[] wide = new WireWriter().Text16(long300).Payload();
            Assert.Equal(302, wide.Length, "300 bytes in text16");
            Assert.Equal(long300, new WireReader(wide).Text16(), "read back");
            Assert.Throws<ArgumentException>(() => new WireWriter().Text16(new string('a', 40000)), "over the 16-bit count");
        }

        public static void ShortPayloadsThrowWithoutReadingPast()
        {
            var cases = new Func<WireReader, object>[]
            {
                r => r.I16(), r => r.I32(), r => r.I64(), r => r.Text8(), r => r.Text16(), r => r.Bytes(5),
            };
            byte[] bytes = { 3, 0x41, 0x42, 0x43, 0 };
            foreach (var read in cases)
                Assert.Throws<ShortPayloadException>(() => read(new WireReader(bytes, 1, 1)), "one byte is short");
            Assert.Throws<ShortPayloadException>(() => new WireReader(new byte[] { 5, 0x41 }).Text8(), "a text longer than the rest");
            Assert.Throws<ShortPayloadException>(() => new WireReader(new byte[] { 0xFF, 0xFF }).Text16(), "a negative text16 count");
            Assert.Throws<ShortPayloadException>(() => new WireReader(new byte[0]).U8(), "an empty payload");
            Assert.Equal("ABC", new WireReader(bytes, 0, 4).Text8(), "a text ending at the bound");
        }

        // Random bytes, seeded: the assembler only ever fails on a bad length, the reader only
        // with a short payload, and nothing is read past a payload.
        public static void RandomBytesOnlyFailAsRefusals()
        {
            var random = new Random(107);
            var frames = new List<Frame>();
            for (int round = 0; round < 2000; ++round)
            {
                var stream = new byte[random.Next(0, 200)];
                random.NextBytes(stream);
                var assembler = new FrameAssembler(64);
                frames.Clear();
                for (int at = 0; at < stream.Length && !assembler.Failed;)
                {
                    int part = Math.Min(stream.Length - at, random.Next(1, 17));
                    assembler.Feed(stream, at, part, frames);
                    at += part;
                }
                foreach (Frame frame in frames)
                {
                    Assert.True(frame.Payload.Length <= 64, "payloads within the bound");
                    var reader = new WireReader(frame.Payload);
                    try
                    {
                        while (reader.Remaining > 0)
                        {
                            switch (random.Next(6))
                            {
                                case 0: reader.U8(); break;
                                case 1: reader.I16(); break;
                                case 2: reader.I32(); break;
                                case 3: reader.I64(); break;
                                case 4: reader.Text8(); break;
                                default: reader.Text16(); break;
                            }
                        }
                    }
                    catch (ShortPayloadException)
                    {
                    }
                    Assert.True(reader.Remaining >= 0, "never past the end");
                }
            }
        }
    }
}
