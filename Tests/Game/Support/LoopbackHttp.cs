using System;
using System.Collections.Generic;
using System.IO;
using System.Net;
using System.Net.Sockets;
using System.Text;
using System.Threading;

namespace TarneGame.Tests
{
    // A small HTTP server on 127.0.0.1 at a port the system chooses: each path answers its set
    // reply (status line, body), a path set silent accepts and never answers, any other is a 404.
    // Records the request lines it saw.
    public sealed class LoopbackHttp : IDisposable
    {
        sealed class Reply
        {
            public string status;
            public byte[] body;
            public bool silent;
            // Sends the body without a Content-Length and closes.
            public bool unframed;
        }

        readonly TcpListener m_Listener;
        readonly Thread m_Thread;
        readonly Dictionary<string, Reply> m_Replies = new Dictionary<string, Reply>();
        readonly List<string> m_Requests = new List<string>();
        readonly List<TcpClient> m_Held = new List<TcpClient>();
        volatile bool m_Stopping;

        public LoopbackHttp()
        {
            m_Listener = new TcpListener(IPAddress.Loopback, 0);
            m_Listener.Start();
            m_Thread = new Thread(Serve) { IsBackground = true };
            m_Thread.Start();
        }

        public int Port { get { return ((IPEndPoint)m_Listener.LocalEndpoint).Port; } }

        public string Url(string path)
        {
            return "http://127.0.0.1:" + Port + path;
        }

        public void Answer(string path, byte[] body, string status = "200 OK", bool unframed = false)
        {
            lock (m_Replies)
                m_Replies[path] = new Reply { status = status, body = body, unframed = unframed };
        }

        public void Answer(string path, string text)
        {
            Answer(path, Encoding.UTF8.GetBytes(text));
        }

        public void Silent(string path)
        {
            lock (m_Replies)
                m_Replies[path] = new Reply { silent = true };
        }

        public List<string> Requests
        {
            get { lock (m_Requests) return new List<string>(m_Requests); }
        }

        void Serve()
        {
            while (!m_Stopping)
            {
                TcpClient client;
                try
                {
                    client = m_Listener.AcceptTcpClient();
                }
                catch (Exception)
                {
                    return;
                }
                ThreadPool.QueueUserWorkItem(_ => Handle(client));
            }
        }

        void Handle(TcpClient client)
        {
            try
            {
                NetworkStream stream = client.GetStream();
                var reader = new StreamReader(stream, Encoding.ASCII);
                string line = reader.ReadLine();
                if (line == null)
                {
                    client.Close();
                    return;
                }
                int length = 0;
                string header;
                while (!string.IsNullOrEmpty(header = reader.ReadLine()))
                    if (header.StartsWith("Content-Length:", StringComparison.OrdinalIgnoreCase))
                        length = int.Parse(header.Substring(15).Trim());
                var body = new char[length];
                for (int read = 0; read < length;)
                {
                    int got = reader.Read(body, read, length - read);
                    if (got <= 0)
                        break;
                    read += got;
                }
                string[] parts = line.Split(' ');
                string path = parts.Length > 1 ? parts[1] : "";
                lock (m_Requests)
                    m_Requests.Add(parts[0] + " " + path + (length > 0 ? " " + length + " bytes" : ""));
                Reply reply;
                lock (m_Replies)
                    m_Replies.TryGetValue(path, out reply);
                if (reply != null && reply.silent)
                {
                    lock (m_Held)
                        m_Held.Add(client);
                    return;
                }
                if (reply == null)
                    reply = new Reply { status = "404 Not Found", body = new byte[0] };
                string head = "HTTP/1.1 " + reply.status + "\r\n" + (reply.unframed ? "" : "Content-Length: " + reply.body.Length + "\r\n")
                    + "Connection: close\r\n\r\n";
                byte[] headBytes = Encoding.ASCII.GetBytes(head);
                stream.Write(headBytes, 0, headBytes.Length);
                stream.Write(reply.body, 0, reply.body.Length);
                stream.Flush();
                client.Close();
            }
            catch (Exception)
            {
                client.Close();
            }
        }

        public void Dispose()
        {
            m_Stopping = true;
            m_Listener.Stop();
            lock (m_Held)
                foreach (TcpClient held in m_Held)
                    held.Close();
        }
    }
}
