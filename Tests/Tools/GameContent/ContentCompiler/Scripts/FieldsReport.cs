using System;
using System.Collections.Generic;
using TarneEngine;

namespace ContentFixture
{
    [Serializable]
    public class Stats
    {
        public int hp;
        public string label = "none";
        public int[] levels;

        public override string ToString()
        {
            return hp + " " + label + " [" + (levels != null ? string.Join(",", Array.ConvertAll(levels, l => l.ToString())) : "") + "]";
        }
    }

    // Prints what the compiler stored, then loads the second level by name and the crate and the body by path.
    public class FieldsReport : MonoBehaviour
    {
        public int count;
        public float speed;
        public string title;
        public Vector3 spot;
        public GameObject partner;
        public Stats stats;
        public List<Stats> team;
        public Texture2D icon;
        public Texture2D tiles;
        public AudioClip chime;

        void Start()
        {
            Line("fields: " + count + " " + speed + " " + title + " " + spot.x + "," + spot.y + "," + spot.z + " " +
                 (partner != null ? partner.name : "null"));
            Line("stats: " + stats);
            Line("team: " + team.Count + " " + team[0] + " / " + team[1]);
            Line("assets: " + icon.name + " " + icon.width + "x" + icon.height + " " + chime.name + " " + chime.samples +
                 " at " + chime.frequency + " " + tiles.name + " " + tiles.width + "x" + tiles.height);
            Rect r = Camera.main.rect;
            Line("camera: " + Camera.main.clearFlags + " " + r.x + " " + r.y + " " + r.width + " " + r.height);
            TextAsset notes = (TextAsset)Resources.Load("notes/Hello.txt");
            byte[] header = ((TextAsset)Resources.Load("records/header")).bytes;
            Line("texts: " + notes.text.Trim() + " / " + string.Join(",", Array.ConvertAll(header, b => b.ToString())));
            Line("level: " + Application.loadedLevel + " " + Application.loadedLevelName);
            GameObject crate = (GameObject)Instantiate(Resources.Load("things/crate"));
            Line("crate: " + crate.name + " " + crate.GetComponent<OrderB>().Values() + " lid " +
                 crate.transform.GetChild(0).localScale.x);
            // Colliders described before their body: both hang on it.
            GameObject body = (GameObject)Instantiate(Resources.Load("things/body"), new Vector3(0, 50, 0), Quaternion.identity);
            Collider[] colliders = body.GetComponents<Collider>();
            Line("body: " + body.rigidbody.mass + " box " + body.GetComponent<BoxCollider>().size + " " + colliders.Length +
                 " on body " + Array.TrueForAll(colliders, c => c.attachedRigidbody == body.rigidbody) + " sphere " +
                 colliders[1].bounds.extents.x);
            Line("order: " + GetComponent<OrderA>().Values() + " / " + GetComponent<OrderB>().Values());
            Application.LoadLevel("Second");
        }

        public static void Line(string text)
        {
            TarneLogWriter.WriteStringToTarneLog("ContentCompiler " + text + "\n");
        }
    }
}
