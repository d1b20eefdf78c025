using System.Collections;
using TarneEngine;

namespace BundleFixture
{
    // Downloads the packed bundle from the data folder and reports its main asset, then a file URL
    // outside the data folder, which must fail; then quits (the downloads' pace is the wall clock's,
    // so the run's frame count is only a ceiling).
    public class BundleReport : MonoBehaviour
    {
        static void Line(string text)
        {
            Debug.Log("BundlePacker " + text);
        }

        IEnumerator Start()
        {
            WWW www = new WWW("file://" + Application.dataPath + "/Bundles/enemy_area_test.tarne3d");
            yield return www;
            Line("download: " + (www.error ?? "no error") + " " + www.bytes.Length + " " +
                 System.Text.Encoding.ASCII.GetString(www.bytes, 0, 8));
            Object main = www.assetBundle.mainAsset;
            var model = (GameObject)Instantiate(main);
            Transform skin = model.transform.Find("Skin");
            Line("main asset: " + main.name + " " + main.GetType().Name + " " + model.transform.childCount + " " +
                 skin.name + " " + (skin.GetComponent<MeshFilter>().mesh != null) + " " +
                 model.transform.Find("Muzzle").localPosition.z);
            // A rig's model with the bundle's own components before the rig's.
            WWW rig = new WWW("file://" + Application.dataPath + "/Bundles/enemy_rig_test.tarne3d");
            yield return rig;
            var rigged = (GameObject)Instantiate(rig.assetBundle.mainAsset);
            var marker = rigged.GetComponent<BundleMarker>();
            Line("rig bundle: " + (marker != null ? marker.value : -1) + " " + (rigged.transform.Find("BodyCollider") != null));
            WWW outside = new WWW("file:///etc/passwd");
            yield return outside;
            Line("outside: " + outside.error + " " + outside.bytes.Length);
            Application.Quit();
        }
    }

    // A script a bundle's own component list gives its model.
    public class BundleMarker : MonoBehaviour
    {
        public int value;
    }
}
