using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Text;

namespace TarneEngine
{
    // A form body for WWW: URL-encoded while it holds text fields only, multipart form data once
    // binary data is added. Entries keep the order they were added in.
    public sealed class WWWForm
    {
        // Parallel lists: entry i of each describes entry i of the form.
        List<byte[]> values = new List<byte[]>();
        List<string> names = new List<string>();
        List<string> fileNames = new List<string>(); // null for a plain field
        List<string> contentTypes = new List<string>();
        byte[] boundary;
        bool multipart;

        const string kBoundaryCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        const int kBoundaryLength = 40;
        static readonly System.Random s_BoundaryRandom = new System.Random();

        public WWWForm()
        {
            // A run of 40 random letters and digits does not occur in a body by chance.
            boundary = new byte[kBoundaryLength];
            lock (s_BoundaryRandom)
            {
                for (int i = 0; i < kBoundaryLength; i++)
                    boundary[i] = (byte)kBoundaryCharacters[s_BoundaryRandom.Next(kBoundaryCharacters.Length)];
            }
        }

        public void AddField(string fieldName, string value)
        {
            AddField(fieldName, value, Encoding.UTF8);
        }

        public void AddField(string fieldName, string value, Encoding e)
        {
            names.Add(fieldName);
            fileNames.Add(null);
            values.Add(e.GetBytes(value));
            contentTypes.Add("text/plain; charset=\"" + e.WebName + "\"");
        }

        public void AddField(string fieldName, int i)
        {
            AddField(fieldName, i.ToString());
        }

        public void AddBinaryData(string fieldName, byte[] contents)
        {
            AddBinaryData(fieldName, contents, null, null);
        }

        public void AddBinaryData(string fieldName, byte[] contents, string fileName)
        {
            AddBinaryData(fieldName, contents, fileName, null);
        }

        public void AddBinaryData(string fieldName, byte[] contents, string fileName, string mimeType)
        {
            multipart = true;
            names.Add(fieldName);
            fileNames.Add(fileName);
            values.Add(contents);
            contentTypes.Add(mimeType ?? "application/octet-stream");
        }

        public Hashtable headers
        {
            get
            {
                Hashtable result = new Hashtable();
                if (multipart)
                    result["Content-Type"] = "multipart/form-data; boundary=\"" + Encoding.UTF8.GetString(boundary) + "\"";
                else
                    result["Content-Type"] = "application/x-www-form-urlencoded";
                return result;
            }
        }

        public byte[] data
        {
            get { return multipart ? MultipartData() : UrlEncodedData(); }
        }

        byte[] MultipartData()
        {
            Encoding ascii = WWW.DefaultEncoding;
            byte[] dDash = ascii.GetBytes("--");
            byte[] crlf = ascii.GetBytes("\r\n");
            byte[] contentTypeHeader = ascii.GetBytes("Content-Type: ");
            byte[] dispositionHeader = ascii.GetBytes("Content-disposition: form-data; name=\"");
            byte[] endQuote = ascii.GetBytes("\"");
            byte[] fileNameField = ascii.GetBytes("; filename=\"");
            using (MemoryStream body = new MemoryStream(1024))
            {
                for (int i = 0; i < values.Count; i++)
                {
                    Write(body, crlf);
                    Write(body, dDash);
                    Write(body, boundary);
                    Write(body, crlf);
                    Write(body, contentTypeHeader);
                    Write(body, Encoding.UTF8.GetBytes(contentTypes[i]));
                    Write(body, crlf);
                    Write(body, dispositionHeader);
                    Write(body, Encoding.UTF8.GetBytes(EncodedName(names[i])));
                    Write(body, endQuote);
                    if (fileNames[i] != null)
                    {
                        Write(body, fileNameField);
                        Write(body, Encoding.UTF8.GetBytes(EncodedName(fileNames[i])));
                        Write(body, endQuote);
                    }
                    Write(body, crlf);
                    Write(body, crlf);
                    Write(body, values[i]);
                }
                Write(body, crlf);
                Write(body, dDash);
                Write(body, boundary);
                Write(body, dDash);
                Write(body, crlf);
                return body.ToArray();
            }
        }

        byte[] UrlEncodedData()
        {
            byte[] pairSeparator = WWW.DefaultEncoding.GetBytes("&");
            byte[] nameValueSeparator = WWW.DefaultEncoding.GetBytes("=");
            using (MemoryStream body = new MemoryStream(1024))
            {
                for (int i = 0; i < values.Count; i++)
                {
                    if (i > 0)
                        Write(body, pairSeparator);
                    Write(body, UrlTranscoder.Encode(Encoding.UTF8.GetBytes(names[i])));
                    Write(body, nameValueSeparator);
                    Write(body, UrlTranscoder.Encode(values[i]));
                }
                return body.ToArray();
            }
        }

        // A header word as it is, unless it needs an RFC 2047 encoded word to survive: a quote or
        // backslash would end or escape the quoted parameter it is written into.
        static string EncodedName(string text)
        {
            if (UrlTranscoder.IsPrintableAscii(text, Encoding.UTF8) && !text.Contains("=?") && text.IndexOf('"') < 0 &&
                text.IndexOf('\\') < 0)
                return text;
            return "=?" + Encoding.UTF8.HeaderName + "?Q?" + UrlTranscoder.QuotedPrintableEncode(text, Encoding.UTF8) + "?=";
        }

        static void Write(MemoryStream stream, byte[] bytes)
        {
            stream.Write(bytes, 0, bytes.Length);
        }
    }
}
