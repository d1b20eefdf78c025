using System;
using System.Collections.Generic;
using System.Reflection;
using System.Runtime.Serialization;
using System.Text;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // Downloads against the host's loopback server on 127.0.0.1, through the real internal calls
    // and the real web transport, pumped by hand in place of the run loop.
    public static class WWWTests
    {
        const string kDisposed = "WWW class has already been disposed.";

        public static void ADownloadGivesBodyTextAndHeadersOnlyOnceDone()
        {
            WWW download = new WWW(LoopbackWeb.Url("/hello?x=1"));
            Assert.True(!download.isDone, "not done before the transport ran");
            Assert.Equal(0, download.bytes.Length, "bytes before the end: empty, not null");
            Assert.Throws<TarneException>(() => { string t = download.text; }, "text before the end");
            Assert.Throws<TarneException>(() => { var h = download.responseHeaders; }, "headers before the end");
            LoopbackWeb.Finish(download);
            Assert.Equal(null, download.error, "no error");
            Assert.Equal("hello", download.text, "text");
            Assert.Equal("hello", Encoding.ASCII.GetString(download.bytes), "bytes");
            Assert.Exactly(1.0f, download.progress, "progress with a known length");
            Dictionary<string, string> headers = download.responseHeaders;
            Assert.Equal("test", headers["X-KIND"], "header under its upper-cased name");
            Assert.Equal("text/plain", headers["CONTENT-TYPE"], "content type");
            Assert.True(download.responseHeadersString.Contains("X-Kind: test\n"), "raw header text");
            Assert.Equal("GET /hello?x=1", LoopbackWeb.RequestLine(-1), "request");
            Assert.True(download.assetBundle == null, "a plain download holds no bundle");
            download.Dispose();
        }

        public static void ATextureHasThePicturesSizeOrThePlaceholders()
        {
            using (WWW download = new WWW(LoopbackWeb.Url("/picture.png")))
            {
                Texture2D early = download.texture;
                Assert.Equal(8, early.width, "before the end: the 8 x 8 placeholder");
                Assert.Equal(8, early.height, "placeholder height");
                LoopbackWeb.Finish(download);
                Texture2D texture = download.texture;
                Assert.Equal(37, texture.width, "the PNG's width");
                Assert.Equal(21, texture.height, "the PNG's height");
                Assert.True(texture != early, "every call makes a new texture");
                Object.DestroyImmediate(early);
                Object.DestroyImmediate(texture);
            }
            using (WWW download = new WWW(LoopbackWeb.Url("/hello")))
            {
                LoopbackWeb.Finish(download);
                Texture2D texture = download.texture;
                Assert.Equal(8, texture.width, "bytes that are no image: the placeholder");
                Assert.Equal(8, texture.height, "placeholder height");
                Object.DestroyImmediate(texture);
            }
        }

        public static void AStatusOutsideSuccessIsTheError()
        {
            using (WWW download = new WWW(LoopbackWeb.Url("/missing")))
            {
                LoopbackWeb.Finish(download);
                Assert.Equal("404 not found", download.error, "error text");
                Assert.Equal(0, download.bytes.Length, "no body kept");
            }
        }

        public static void TheContentTypeCharsetChoosesTheTextEncoding()
        {
            foreach (string path in new string[] { "/latin1", "/unknown-charset" })
            {
                using (WWW download = new WWW(LoopbackWeb.Url(path)))
                {
                    LoopbackWeb.Finish(download);
                    Assert.Equal("\u00e9t\u00e9", download.text, path);
                }
            }
        }

        public static void CredentialsInTheURLAnswerTheChallengeAndLeaveTheRequest()
        {
            string url = LoopbackWeb.Url("/private").Replace("http://", "http://player:s3cret@");
            int before = LoopbackWeb.RequestCount();
            using (WWW download = new WWW(url))
            {
                LoopbackWeb.Finish(download);
                Assert.Equal(null, download.error, "accepted");
                Assert.Equal("welcome", download.text, "body");
            }
            Assert.Equal(before + 2, LoopbackWeb.RequestCount(), "one plain request, one answer to the challenge");
            Assert.Equal(null, LoopbackWeb.RequestHeader(-2, "authorization"), "the first request carries no credentials");
            Assert.Equal("GET /private", LoopbackWeb.RequestLine(-1), "the URL reached the server without them");
        }

        public static void PostDataIsSentAndAnEmptyBodyIsAGet()
        {
            byte[] body = { 1, 2, 0, 255 };
            using (WWW post = new WWW(LoopbackWeb.Url("/echo"), body))
            {
                LoopbackWeb.Finish(post);
                Assert.Equal("POST /echo", LoopbackWeb.RequestLine(-1), "a body makes a POST");
                Assert.Equal("4", LoopbackWeb.RequestHeader(-1, "content-length"), "length");
                Assert.Equal(Convert.ToBase64String(body), Convert.ToBase64String(post.bytes), "body echoed");
            }
            foreach (byte[] none in new byte[][] { null, new byte[0] })
            {
                using (WWW get = new WWW(LoopbackWeb.Url("/echo"), none))
                {
                    LoopbackWeb.Finish(get);
                    Assert.Equal("GET /echo", LoopbackWeb.RequestLine(-1), none == null ? "null body" : "empty body");
                }
            }
        }

        public static void AFormIsPostedWithItsContentType()
        {
            WWWForm form = new WWWForm();
            form.AddField("player", "Hero");
            form.AddBinaryData("save", new byte[] { 0, 42 }, "save.dat");
            using (WWW download = new WWW(LoopbackWeb.Url("/echo"), form))
            {
                LoopbackWeb.Finish(download);
                Assert.Equal("POST /echo", LoopbackWeb.RequestLine(-1), "method");
                Assert.Equal((string)form.headers["Content-Type"], LoopbackWeb.RequestHeader(-1, "content-type"),
                             "the form's content type with its boundary");
                Assert.Equal(Convert.ToBase64String(form.data), Convert.ToBase64String(LoopbackWeb.RequestBody(-1)),
                             "the form's body");
            }
            Assert.Throws<NullReferenceException>(() => new WWW(LoopbackWeb.Url("/echo"), (WWWForm)null), "null form");
        }

        // The flat header array as the internal call takes it: name, value pairs; a later equal
        // name wins and a trailing name without a value is dropped.
        public static void HeaderPairsAreReadInOrderAndAnUnpairedNameIsDropped()
        {
            MethodInfo init = typeof(WWW).GetMethod("InitWWW", BindingFlags.NonPublic | BindingFlags.Instance);
            object[][] cases = {
                new object[] { new string[] { "X-A", "1", "X-B" }, "1", null },
                new object[] { new string[] { "X-A", "1", "X-A", "2" }, "2", null },
                new object[] { new string[] { "X-A", "1", "X-B", "3" }, "1", "3" },
            };
            foreach (object[] c in cases)
            {
                WWW download = (WWW)FormatterServices.GetUninitializedObject(typeof(WWW));
                init.Invoke(download, new object[] { LoopbackWeb.Url("/echo"), new byte[] { 7 }, c[0] });
                LoopbackWeb.Finish(download);
                string what = string.Join(",", (string[])c[0]);
                Assert.Equal((string)c[1], LoopbackWeb.RequestHeader(-1, "x-a"), "X-A of " + what);
                Assert.Equal((string)c[2], LoopbackWeb.RequestHeader(-1, "x-b"), "X-B of " + what);
                download.Dispose();
            }
        }

        public static void EveryReadAfterDisposeRaisesAndASecondDisposeDoesNothing()
        {
            WWW download = new WWW(LoopbackWeb.Url("/hello"));
            download.Dispose();
            download.Dispose();
            Action[] reads = {
                () => { bool b = download.isDone; },
                () => { float f = download.progress; },
                () => { byte[] b = download.bytes; },
                () => { string s = download.error; },
                () => { string s = download.responseHeadersString; },
                () => { AssetBundle a = download.assetBundle; },
                () => { download.threadPriority = ThreadPriority.Low; },
            };
            for (int i = 0; i < reads.Length; i++)
                Assert.Throws<NullReferenceException>(reads[i], kDisposed, "read " + i + " after Dispose");
            LoopbackWeb.Drain();
            Assert.Equal(0, LoopbackWeb.RunningRequests(), "the cancelled request ended");
        }

        public static void AFinalizedDownloadIsReleasedOnTheMainThread()
        {
            StartAndDrop();
            GC.Collect();
            GC.WaitForPendingFinalizers();
            LoopbackWeb.Drain();
            Assert.Equal(0, LoopbackWeb.RunningRequests(), "nothing left running");
        }

        static void StartAndDrop()
        {
            new WWW(LoopbackWeb.Url("/hello"));
        }
    }
}
