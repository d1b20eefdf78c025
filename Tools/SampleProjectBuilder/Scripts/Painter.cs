using System;
using System.Collections;
using TarneEngine;

namespace SampleScripts
{
    // Reports the queues of two shaders found by name, names the texture of its scene field and the
    // shader of its first material field, reads back a colour set on a new material, then downloads the gradient picture from TARNE_SAMPLE_IMAGE_URL and names the texture the download
    // gives.
    public class Painter : MonoBehaviour
    {
        public Texture2D checker;
        public Material ground;
        public Material glass;
        public Material heroSkin;

        IEnumerator Start()
        {
            SampleLog.Line("Painter: Diffuse queue " + Shader.Find("Diffuse").renderQueue + ", Transparent/Diffuse queue " +
                           Shader.Find("Transparent/Diffuse").renderQueue);
            SampleLog.Line("Painter: " + checker.name + " " + checker.width + "x" + checker.height);
            SampleLog.Line("Painter: " + ground.name + " uses " + ground.shader.name);
            Material skin = new Material(Shader.Find("VertexLit"));
            skin.SetColor("_Color", new Color(0.25f, 0.5f, 0.75f, 1f));
            SampleLog.Line("Painter: VertexLit colour " + skin.GetColor("_Color"));
            DestroyImmediate(skin);
            string url = Environment.GetEnvironmentVariable("TARNE_SAMPLE_IMAGE_URL");
            if (string.IsNullOrEmpty(url))
                url = "http://127.0.0.1:8000/gradient.jpg";
            WWW download = new WWW(url);
            yield return download;
            if (download.error != null)
            {
                SampleLog.Line("Painter: error: " + download.error);
                yield break;
            }
            Texture2D gradient = download.texture;
            SampleLog.Line("Painter: " + url.Substring(url.LastIndexOf('/') + 1) + " " + gradient.width + "x" +
                           gradient.height);
        }
    }
}
