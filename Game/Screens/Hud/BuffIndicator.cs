using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Shows the object of each buff slot while a buff of that slot is active (slot 1 the special
    // buff); a slot past the objects is ignored.
    public class BuffIndicator : MonoBehaviour
    {
        const float kCheckSeconds = 0.15f;

        public GameObject objectA;
        public GameObject objectB;
        [System.NonSerialized] public List<GameObject> objects = new List<GameObject>();
        public float lastCheck;
        bool[] mFlags = new bool[0];

        void Awake()
        {
            objects.Add(objectA);
            objects.Add(objectB);
        }

        void Start()
        {
            lastCheck = Time.time;
        }

        void Update()
        {
            if (!(Time.time - lastCheck > kCheckSeconds))
                return;
            lastCheck = Time.time;
            Refresh(UserStateHUD.Instance.BuildBuffIcons());
        }

        public void Refresh(HudBuffIcon[] icons)
        {
            if (mFlags.Length != objects.Count)
                mFlags = new bool[objects.Count];
            for (int i = 0; i < mFlags.Length; ++i)
                mFlags[i] = false;
            foreach (HudBuffIcon icon in icons)
                if (icon.slot > 0 && icon.slot < mFlags.Length)
                    mFlags[icon.slot] = true;
            for (int i = 0; i < objects.Count; ++i)
            {
                GameObject go = objects[i];
                if (go != null && go.activeSelf != mFlags[i])
                    go.SetActive(mFlags[i]);
            }
        }
    }
}
