using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Net.Sockets;
using System.Text;

namespace TarneGameServer.Tests
{
    // A client made of literal bytes: frames built field by field here, never with the server's
    // or the game's codec.
    public sealed class RawClient : IDisposable
    {
        readonly TcpClient tcp;
        readonly NetworkStream stream;
        public int Account;
        public Socket Socket { get { return tcp.Client; } }

        public RawClient(int port)
        {
            tcp = new TcpClient("127.0.0.1", port) { NoDelay = true };
            tcp.ReceiveTimeout = 5000;
            stream = tcp.GetStream();
        }

        public static byte[] B(params int[] bytes) { return bytes.Select(b => (byte)b).ToArray(); }
        public static byte[] I16(int v) { return B(v >> 8 & 255, v & 255); }
        public static byte[] I32(int v) { return B(v >> 24 & 255, v >> 16 & 255, v >> 8 & 255, v & 255); }
        public static byte[] I64(long v) { return I32((int)(v >> 32)).Concat(I32((int)v)).ToArray(); }
        public static byte[] Text8(string t) { byte[] u = Encoding.UTF8.GetBytes(t); return B(u.Length).Concat(u).ToArray(); }
        public static byte[] Text16(string t) { byte[] u = Encoding.UTF8.GetBytes(t); return I16(u.Length).Concat(u).ToArray(); }
        public static byte[] Cat(params byte[][] parts) { return parts.SelectMany(p => p).ToArray(); }

        public void Raw(byte[] bytes) { stream.Write(bytes, 0, bytes.Length); }

        public void Send(int opcode, params byte[][] fields)
        {
            byte[] payload = Cat(fields);
            Raw(Cat(I16(opcode), I16(payload.Length), payload));
        }

        void ReadFully(byte[] into)
        {
            for (int at = 0; at < into.Length;)
            {
                int n = stream.Read(into, at, into.Length - at);
                if (n <= 0)
                    throw new EndOfStreamException("connection closed");
                at += n;
            }
        }

        // The next frame, heartbeats included.
        Fields ReadFrame(out int opcode)
        {
            var header = new byte[4];
            ReadFully(header);
            opcode = (short)(header[0] << 8 | header[1]);
            var payload = new byte[(header[2] << 8) | header[3]];
            ReadFully(payload);
            return new Fields(payload);
        }

        // What the server tells an entrant and the room of it besides the roster (the rate 133, the
        // notices 117 and 123 of no effect, the HUD's party notices 189) and a session after its
        // account (13, 20, 50): passed over like heartbeats unless asked for.
        static readonly int[] Notices = { 133, 117, 123, 189, 13, 20, 50 };

        static bool Passed(int got, int asked)
        {
            return got != asked && (got == 100 || Array.IndexOf(Notices, got) >= 0);
        }

        // The next frame that is not a heartbeat or a notice, whatever its opcode.
        public Fields Next(out int opcode)
        {
            while (true)
            {
                Fields f = ReadFrame(out opcode);
                if (!Passed(opcode, -1))
                    return f;
            }
        }

        // The next frame that is not a heartbeat or a notice (unless one is asked for).
        public Fields Expect(int opcode)
        {
            while (true)
            {
                int got;
                Fields f = ReadFrame(out got);
                if (Passed(got, opcode))
                    continue;
                if (got != opcode)
                    throw new UnexpectedFrame(opcode, got, f.Bytes);
                return f;
            }
        }

        // The next frame of the opcode, passing over those of the skipped ones.
        public Fields ExpectPassing(int opcode, params int[] skipped)
        {
            while (true)
            {
                try
                {
                    return Expect(opcode);
                }
                catch (UnexpectedFrame e)
                {
                    if (Array.IndexOf(skipped, e.Opcode) < 0)
                        throw;
                }
            }
        }

        // The first frame of the opcode that the test accepts, passing over at most the given
        // number of other frames (heartbeats not counted). Bounded by what the server sends, not
        // by the time it takes on a loaded machine.
        public Fields ExpectAmong(int opcode, int frames, Func<Fields, bool> accepted)
        {
            for (int passed = 0; passed <= frames; ++passed)
            {
                int got;
                Fields f = Next(out got);
                if (got == opcode && accepted(new Fields(f.Bytes)))
                    return f;
            }
            throw new Exception("no accepted frame " + opcode + " among the next " + frames + " frames");
        }

        // Makes the server handle everything sent so far before another client's frame.
        public void Sync()
        {
            Send(100, B(0), I64(0));
            Expect(100);
        }

        // True when the server closed the connection within the read timeout.
        public bool ClosedByServer()
        {
            try
            {
                var one = new byte[1];
                return stream.Read(one, 0, 1) == 0;
            }
            catch (IOException)
            {
                return true;
            }
        }

        // Nothing but heartbeats arrives within the time.
        public void Silent(int milliseconds)
        {
            tcp.ReceiveTimeout = milliseconds;
            try
            {
                Fields f = Expect(-32768);
                throw new Exception("unexpected frame " + BitConverter.ToString(f.Bytes));
            }
            catch (IOException)
            {
            }
            finally
            {
                tcp.ReceiveTimeout = 5000;
            }
        }

        // Login port: log in as user; answers the account and the game port.
        public static RawClient Login(ServerProcess server, string user)
        {
            int account, port;
            using (var login = new RawClient(server.Login))
            {
                login.Send(1, Text8(user), Text8("b"), Text8("c"));
                Fields reply = login.Expect(1);
                if (reply.U8() != 0)
                    throw new Exception("login refused");
                account = reply.I32();
                string address = reply.Text8();
                port = int.Parse(address.Substring(address.IndexOf(':') + 1));
            }
            var game = new RawClient(port);
            game.Send(12, I32(account), Text8(user), Text8("platform"), B(0));
            Fields ok = game.Expect(12);
            if (ok.U8() != 1 || ok.I32() != account)
                throw new Exception("account refused");
            // The session's opening follows the account: a time notice without a stamp, then the
            // two values the game reads and does not use.
            if (game.Expect(13).Bytes.Length != 1 || game.Expect(20).Bytes.Length != 1 || game.Expect(50).Bytes.Length != 20)
                throw new Exception("no session opening after the account");
            game.Account = account;
            return game;
        }

        public void Dispose() { tcp.Close(); }
    }

    public sealed class UnexpectedFrame : Exception
    {
        public readonly int Opcode;

        public UnexpectedFrame(int expected, int got, byte[] payload)
            : base(string.Format("expected opcode {0}, got {1} ({2})", expected, got, BitConverter.ToString(payload)))
        {
            Opcode = got;
        }
    }

    // Reads a received payload, big-endian.
    public sealed class Fields
    {
        public readonly byte[] Bytes;
        int at;
        public Fields(byte[] bytes) { Bytes = bytes; }
        public int Left { get { return Bytes.Length - at; } }
        public int U8() { return Bytes[at++]; }
        public int I16() { int v = (short)(Bytes[at] << 8 | Bytes[at + 1]); at += 2; return v; }
        public int I32() { int v = Bytes[at] << 24 | Bytes[at + 1] << 16 | Bytes[at + 2] << 8 | Bytes[at + 3]; at += 4; return v; }
        public long I64() { long h = (uint)I32(); return h << 32 | (uint)I32(); }
        public string Text8() { int n = U8(); string t = Encoding.UTF8.GetString(Bytes, at, n); at += n; return t; }
        public string Text16() { int n = I16(); string t = Encoding.UTF8.GetString(Bytes, at, n); at += n; return t; }
    }
}
