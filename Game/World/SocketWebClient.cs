using System;
using System.Collections.Generic;
using System.IO;
using System.Net.Sockets;
using System.Text;
using System.Threading;

namespace TarneGame
{
    // A blocking HTTP/1.x client over a TCP connection of its own, for the reward check's thread.
    // The body is read to the end of the stream or to its Content-Length, at most 64 KiB; a
    // connection or read failure is retried after 2 seconds.
    public static class SocketWebClient
    {
        public const int DefaultRetries = 2;
        public const int MostBodyBytes = 64 * 1024;
        public const int MostLineBytes = 8 * 1024;
        const int kChunk = 20480;
        const int kTimeoutMs = 2000;
        // Waits between tries; tests shorten it.
        public static int retryWaitMs = 2000;

        public static string RequestText(string address)
        {
            return RequestText(address, "", DefaultRetries);
        }

        public static string RequestText(string address, string body, int retries)
        {
            return Request(new Uri(address), body, retries);
        }

        public static string Request(Uri address)
        {
            return Request(address, "", DefaultRetries);
        }

        public static string Request(Uri address, string body, int retries)
        {
            while (true)
            {
                try
                {
                    return RequestOnce(address, body ?? "");
                }
                catch (Exception)
                {
                    if (retries <= 0)
                        throw;
                    --retries;
                    Thread.Sleep(retryWaitMs);
                }
            }
        }

        static string RequestOnce(Uri address, string body)
        {
            string target = address.PathAndQuery;
            string text = body.Length == 0
                ? "GET " + target + " HTTP/1.0\r\nHost: " + address.Host + "\r\nConnection: close\r\n\r\n"
                : "POST " + target + " HTTP/1.0\r\nHost: " + address.Host + "\r\nContent-Length: " + Encoding.UTF8.GetByteCount(body)
                  + "\r\nConnection: close\r\n\r\n" + body;
            using (var client = new TcpClient())
            {
                client.SendTimeout = kTimeoutMs;
                client.ReceiveTimeout = kTimeoutMs;
                client.Connect(address.Host, address.Port);
                using (NetworkStream stream = client.GetStream())
                {
                    byte[] request = Encoding.UTF8.GetBytes(text);
                    stream.Write(request, 0, request.Length);
                    stream.Flush();
                    if (ReadStatus(stream) != 200)
                        return "";
                    long length = -1;
                    string header;
                    while ((header = ReadLine(stream)).Length != 0)
                    {
                        int colon = header.IndexOf(':');
                        long value;
                        if (colon > 0 && header.Substring(0, colon).Trim().Equals("Content-Length", StringComparison.OrdinalIgnoreCase)
                            && long.TryParse(header.Substring(colon + 1).Trim(), out value) && value >= 0)
                            length = value;
                    }
                    if (length > MostBodyBytes)
                        throw new IOException("reply body of " + length + " bytes, over " + MostBodyBytes);
                    return ReadBody(stream, length);
                }
            }
        }

        // The status line's code; 0 for an empty line or one that is no "VERSION CODE REASON...".
        public static int ReadStatus(Stream stream)
        {
            return StatusOf(ReadLine(stream));
        }

        public static int StatusOf(string line)
        {
            string[] parts = line.Split(' ');
            int status;
            if (parts.Length < 3 || !parts[0].StartsWith("HTTP/", StringComparison.Ordinal) || !int.TryParse(parts[1], out status))
                return 0;
            return status;
        }

        // Bytes up to a line feed or the end of the stream, carriage returns dropped, as UTF-8.
        static string ReadLine(Stream stream)
        {
            var bytes = new List<byte>();
            int b;
            while ((b = stream.ReadByte()) >= 0 && b != '\n')
            {
                if (b == '\r')
                    continue;
                if (bytes.Count == MostLineBytes)
                    throw new IOException("a reply line over " + MostLineBytes + " bytes");
                bytes.Add((byte)b);
            }
            return Encoding.UTF8.GetString(bytes.ToArray());
        }

        static string ReadBody(Stream stream, long length)
        {
            using (var body = new MemoryStream())
            {
                var chunk = new byte[kChunk];
                while (length < 0 || body.Length < length)
                {
                    int want = length < 0 ? kChunk : (int)Math.Min(kChunk, length - body.Length);
                    int got = stream.Read(chunk, 0, want);
                    if (got <= 0)
                        break;
                    if (body.Length + got > MostBodyBytes)
                        throw new IOException("reply body over " + MostBodyBytes + " bytes");
                    body.Write(chunk, 0, got);
                }
                byte[] bytes = body.ToArray();
                int start = bytes.Length >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
                return Encoding.UTF8.GetString(bytes, start, bytes.Length - start);
            }
        }

        public static bool CanConnect(string host, int port = 80)
        {
            try
            {
                using (var client = new TcpClient())
                {
                    client.SendTimeout = kTimeoutMs;
                    client.ReceiveTimeout = kTimeoutMs;
                    client.Connect(host, port);
                    return true;
                }
            }
            catch (Exception)
            {
                return false;
            }
        }
    }
}
