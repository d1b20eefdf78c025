using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using System.Text;

namespace TarneEngine
{
    // One web download or upload, started by the constructor. The transfer belongs to the
    // engine; this side builds its arguments, parses the response header text and picks the
    // text encoding from the content type.
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class WWW : IDisposable
    {
        // The engine's download object; owned by the native side, zero once disposed.
        internal IntPtr m_Ptr;

        const string kStatusLinePrefix = "HTTP/";
        const string kStatusKey = "STATUS";
        const string kHeaderSeparator = ": ";

        public WWW(string url)
        {
            InitWWW(url, null, null);
        }

        // A null or empty body makes a plain download.
        public WWW(string url, byte[] postData)
        {
            InitWWW(url, postData, null);
        }

        public WWW(string url, WWWForm form)
        {
            if (form == null)
                throw new NullReferenceException("form");
            byte[] body = form.data;
            InitWWW(url, body, FlattenHeaders(form.headers));
        }

        // A download of a web stream that is kept in the bundle cache under its URL and version:
        // when the cache holds that version already, nothing is downloaded and the bundle comes
        // from the cache; else it is downloaded and cached as it arrives. Only assetBundle is
        // readable (bytes, text and texture are refused).
        public static WWW LoadFromCacheOrDownload(string url, int version)
        {
            return new WWW(url, version, 0);
        }

        // crc: the CRC-32 the downloaded files must have; 0 checks nothing.
        public static WWW LoadFromCacheOrDownload(string url, int version, uint crc)
        {
            return new WWW(url, version, crc);
        }

        private WWW(string url, int version, uint crc)
        {
            InitCachedWWW(url, version, crc);
        }

        public void Dispose()
        {
            DestroyWWW(true);
        }

        ~WWW()
        {
            DestroyWWW(false);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void DestroyWWW(bool cancel);

        // headers: name, value, name, value ...; a null postData is a plain download.
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void InitWWW(string url, byte[] postData, string[] headers);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void InitCachedWWW(string url, int version, uint crc);

        // The raw response header text, one "Name: value" line per header.
        public extern string responseHeadersString { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // A copy of the body; empty until the download has finished.
        public extern byte[] bytes { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Null while there is no error.
        public extern string error { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern Texture2D GetTexture(bool markNonReadable);

        public Texture2D texture
        {
            get { return GetTexture(false); }
        }

        public extern bool isDone { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern float progress { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern AssetBundle assetBundle { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern ThreadPriority threadPriority { [MethodImpl(MethodImplOptions.InternalCall)] set; }

        public Dictionary<string, string> responseHeaders
        {
            get
            {
                if (!isDone)
                    throw new TarneException("WWW is not finished downloading yet");
                return ParseHeaders(responseHeadersString);
            }
        }

        public string text
        {
            get
            {
                if (!isDone)
                    throw new TarneException("WWW is not ready downloading yet");
                byte[] body = bytes;
                return GetTextEncoding().GetString(body, 0, body.Length);
            }
        }

        public static Encoding DefaultEncoding
        {
            get { return Encoding.ASCII; }
        }

        public static string EscapeURL(string s)
        {
            return EscapeURL(s, Encoding.UTF8);
        }

        public static string EscapeURL(string s, Encoding e)
        {
            if (s == null)
                return null;
            if (s == "")
                return "";
            if (e == null)
                return null;
            return UrlTranscoder.Encode(s, e);
        }

        internal static string[] FlattenHeaders(Hashtable headers)
        {
            if (headers == null)
                return null;
            string[] flat = new string[headers.Count * 2];
            int i = 0;
            foreach (DictionaryEntry entry in headers)
            {
                flat[i++] = entry.Key.ToString();
                flat[i++] = entry.Value.ToString();
            }
            return flat;
        }

        // The status line under "STATUS", every "Name: value" line under the upper-cased name;
        // a later line of the same name wins, a line without the separator is skipped.
        internal static Dictionary<string, string> ParseHeaders(string text)
        {
            if (text == null)
                throw new ArgumentException("The response header text is null.", "text");
            Dictionary<string, string> headers = new Dictionary<string, string>();
            StringReader reader = new StringReader(text);
            bool first = true;
            string line;
            while ((line = reader.ReadLine()) != null)
            {
                if (first)
                {
                    first = false;
                    if (line.StartsWith(kStatusLinePrefix))
                    {
                        headers[kStatusKey] = line;
                        continue;
                    }
                }
                int separator = line.IndexOf(kHeaderSeparator);
                if (separator == -1)
                    continue;
                headers[line.Substring(0, separator).ToUpper()] = line.Substring(separator + kHeaderSeparator.Length);
            }
            return headers;
        }

        // The charset of the content type when the class library knows it, else UTF-8.
        internal Encoding GetTextEncoding()
        {
            Dictionary<string, string> headers = responseHeaders;
            string contentType;
            if (headers.TryGetValue("CONTENT-TYPE", out contentType))
            {
                int charset = contentType.IndexOf("charset", StringComparison.OrdinalIgnoreCase);
                if (charset > -1)
                {
                    int equals = contentType.IndexOf('=', charset);
                    if (equals > -1)
                    {
                        // Cut at the next parameter first, so that a quoted name followed by
                        // further parameters loses both its quotes.
                        string name = contentType.Substring(equals + 1);
                        int semicolon = name.IndexOf(';');
                        if (semicolon > -1)
                            name = name.Substring(0, semicolon);
                        name = name.Trim().Trim('\'', '"').Trim();
                        try
                        {
                            return Encoding.GetEncoding(name);
                        }
                        catch (Exception)
                        {
                            Debug.Log("Unsupported encoding: '" + name + "'");
                        }
                    }
                }
            }
            return Encoding.UTF8;
        }
    }
}
