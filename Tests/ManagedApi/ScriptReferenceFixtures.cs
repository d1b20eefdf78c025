// Fields that only the serializer fills.
#pragma warning disable 649
using System;
using System.Collections.Generic;
using TarneEngine;

namespace GameScripts
{
    [Serializable]
    public class PeerEscort
    {
        public PeerInAwake leader;
    }

    // Refers to another behaviour through a field, an array element, a list element and a nested
    // object, and records what each of them holds when it wakes.
    public class PeerInAwake : MonoBehaviour
    {
        public string label;
        public PeerInAwake peer;
        public PeerInAwake[] crew;
        public List<PeerInAwake> squad;
        public PeerEscort escort;

        static string LabelOf(PeerInAwake other) { return other != null ? other.label : "none"; }

        void Awake()
        {
            Recorder.Add("Awake " + LabelOf(this) + ":" + LabelOf(peer) + "," +
                         LabelOf(crew != null && crew.Length > 0 ? crew[0] : null) + "," +
                         LabelOf(squad != null && squad.Count > 0 ? squad[0] : null) + "," +
                         LabelOf(escort != null ? escort.leader : null));
        }

        public void Refer(string name, PeerInAwake other)
        {
            label = name;
            peer = other;
            crew = other != null ? new PeerInAwake[] { other } : new PeerInAwake[0];
            squad = new List<PeerInAwake>();
            if (other != null)
                squad.Add(other);
            escort = new PeerEscort();
            escort.leader = other;
        }

        // Whether every reference holds exactly this object.
        public bool RefersTo(PeerInAwake other)
        {
            return (object)peer == (object)other && crew.Length == 1 && (object)crew[0] == (object)other &&
                   squad.Count == 1 && (object)squad[0] == (object)other && (object)escort.leader == (object)other;
        }
    }
}
