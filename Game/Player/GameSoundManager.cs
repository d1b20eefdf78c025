using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // One playback: the object carrying its audio source and what it was played for.
    public struct AudioObject
    {
        public GameObject soundObject;
        public Object owner;

        public AudioObject(GameObject soundObject, Object owner)
        {
            this.soundObject = soundObject;
            this.owner = owner;
        }

        public bool IsLive
        {
            get { return soundObject != null; }
        }

        // Engine-object equality: a destroyed owner equals none.
        public bool IsFor(Object other)
        {
            return owner == other;
        }
    }

    // The game's sound effects and music, on the main camera or a child of it (which follows the
    // camera, the listener). Each effect is a short-lived object
    // under the manager registered by clip path (and owner), destroyed once its clip has played;
    // the registry answers whether a sound still plays and is pruned by those queries. Music is a
    // second registry of looping sources.
    public class GameSoundManager : MonoBehaviour
    {
        const string kSoundPrefix = "sound_";
        const string kMusicPrefix = "music_";
        const float kPositionedMaxDistance = 300f;
        const int kLinearRolloff = 1;

        readonly Dictionary<string, List<AudioObject>> sounds = new Dictionary<string, List<AudioObject>>();
        readonly Dictionary<string, List<GameObject>> loops = new Dictionary<string, List<GameObject>>();
        public bool soundMuted;
        public bool musicMuted;
        public float soundVolume = 1f;
        public float musicVolume = 1f;

        // Null without a main camera or a manager on it or below it.
        public static GameSoundManager Current
        {
            get
            {
                Camera main = Camera.main;
                if (main == null)
                    return null;
                GameSoundManager own = main.GetComponent<GameSoundManager>();
                return own != null ? own : main.gameObject.GetComponentInChildren<GameSoundManager>();
            }
        }

        public Dictionary<string, List<AudioObject>> Sounds { get { return sounds; } }
        public Dictionary<string, List<GameObject>> Loops { get { return loops; } }

        public void Start()
        {
            // At its parent's origin: the world's for a root object, the camera's for a child.
            transform.localPosition = Vector3.zero;
            transform.localRotation = Quaternion.identity;
            PlayerProfile profile = GameApp.Instance.profile;
            soundMuted = !profile.soundOn;
            musicMuted = !profile.musicOn;
            soundVolume = profile.soundVolume;
            musicVolume = profile.musicVolume;
            ApplyKitVolume();
            sounds.Clear();
            loops.Clear();
        }

        // The widget kit's clicks follow the effects: silent while muted, and back when unmuted.
        void ApplyKitVolume()
        {
            WidgetTools.soundVolume = soundMuted ? 0f : soundVolume;
        }

        public AudioClip LoadClip(string path)
        {
            return Resources.Load(path, typeof(AudioClip)) as AudioClip;
        }

        public AudioClip LoadSoundClip(string path)
        {
            return Resources.Load(path, typeof(AudioClip)) as AudioClip;
        }

        enum Placement { AtPosition, WithSettings, AtManager, Looped }

        void PlaySound(string path, Object owner, Vector3 position, Placement placement, int rolloff, float maxDistance)
        {
            if (soundVolume == 0f || soundMuted)
                return;
            AudioClip clip = LoadSoundClip(path);
            if (clip == null)
                return;
            var go = new GameObject(kSoundPrefix + clip.name);
            go.transform.parent = transform;
            go.transform.position = placement == Placement.AtPosition || placement == Placement.WithSettings ? position : transform.position;
            AudioSource source = go.AddComponent<AudioSource>();
            source.clip = clip;
            source.volume = soundVolume;
            if (placement == Placement.AtPosition)
                source.maxDistance = kPositionedMaxDistance;
            else if (placement == Placement.WithSettings)
                source.maxDistance = maxDistance;
            if (placement == Placement.Looped)
                source.loop = true;
            source.Play();
            if (placement == Placement.AtPosition)
                source.rolloffMode = kLinearRolloff;
            else if (placement == Placement.WithSettings)
                source.rolloffMode = rolloff;
            source.playOnAwake = false;
            source.mute = soundMuted;
            AddSoundObject(path, new AudioObject(go, owner));
            LastPlayed = go;
            Destroy(go, clip.length);
        }

        // The object of the last effect played; null before one or while muted.
        public GameObject LastPlayed { get; private set; }

        // A live sound object entered under its path and owner again, unless it is there already
        // (the registry forgets an entry once its path has nothing live, or on a stop).
        public void RegisterObject(string path, GameObject soundObject, Object owner)
        {
            if (soundObject == null)
                return;
            List<AudioObject> list;
            if (sounds.TryGetValue(path, out list) && list != null)
                foreach (AudioObject entry in list)
                    if (entry.soundObject == soundObject)
                        return;
            AddSoundObject(path, new AudioObject(soundObject, owner));
        }

        public void PlayAtPosition(string path, Object owner, Vector3 position) { PlaySound(path, owner, position, Placement.AtPosition, 0, 0f); }

        // Rolloff 0 logarithmic, 1 linear.
        public void PlayWithSettings(string path, Vector3 position, Object owner, int rolloff, float maxDistance)
        {
            PlaySound(path, owner, position, Placement.WithSettings, rolloff, maxDistance);
        }

        public void PlayFor(string path, Object owner) { PlaySound(path, owner, Vector3.zero, Placement.AtManager, 0, 0f); }
        public void PlayLoopedFor(string path, Object owner) { PlaySound(path, owner, Vector3.zero, Placement.Looped, 0, 0f); }
        public void PlayAtDefault(string path, Vector3 position) { PlayAtPosition(path, null, position); }
        public void PlayAtWithSettings(string path, Vector3 position, int rolloff, float maxDistance) { PlayWithSettings(path, position, null, rolloff, maxDistance); }
        public void Play(string path) { PlayFor(path, null); }
        public void PlayLooped(string path) { PlayLoopedFor(path, null); }

        public void PlayIfIdle(string path) { if (!IsPlaying(path)) Play(path); }

        // One sound of a group at a time (the battle musics): every sound and loop whose name
        // shares the text up to the first '_' stops, then this one plays.
        public void StopGroupAndPlay(string path)
        {
            string group = GroupOf(path);
            var names = new List<string>(sounds.Keys);
            names.AddRange(loops.Keys);
            foreach (string name in names)
            {
                if (GroupOf(name) != group)
                    continue;
                Stop(name);
                List<GameObject> looped;
                if (loops.TryGetValue(name, out looped))
                {
                    foreach (GameObject go in looped)
                        if (go != null)
                            Destroy(go);
                    loops.Remove(name);
                }
            }
            Play(path);
        }

        public static string GroupOf(string path)
        {
            int cut = path.IndexOf('_');
            return cut < 0 ? path : path.Substring(0, cut + 1);
        }
        public void PlayLoopedIfIdle(string path) { if (!IsPlaying(path)) PlayLooped(path); }
        public void PlayAtDefaultIfIdle(string path, Vector3 position) { if (!IsPlaying(path)) PlayAtDefault(path, position); }

        public void PlayAtWithSettingsIfIdle(string path, Vector3 position, int rolloff, float maxDistance)
        {
            if (!IsPlaying(path))
                PlayAtWithSettings(path, position, rolloff, maxDistance);
        }

        public void PlayForIfIdle(string path, Object owner) { if (!IsPlayingFor(path, owner)) PlayFor(path, owner); }
        public void PlayLoopedForIfIdle(string path, Object owner) { if (!IsPlayingFor(path, owner)) PlayLoopedFor(path, owner); }
        public void PlayAtPositionIfIdle(string path, Object owner, Vector3 position) { if (!IsPlayingFor(path, owner)) PlayAtPosition(path, owner, position); }

        public void PlayWithSettingsIfIdle(string path, Vector3 position, Object owner, int rolloff, float maxDistance)
        {
            if (!IsPlayingFor(path, owner))
                PlayWithSettings(path, position, owner, rolloff, maxDistance);
        }

        public bool IsPlaying(string path)
        {
            List<AudioObject> list;
            if (!sounds.TryGetValue(path, out list) || list == null || list.Count == 0)
                return false;
            foreach (AudioObject entry in list)
            {
                if (entry.IsLive)
                    return true;
            }
            list.Clear();
            return false;
        }

        public bool IsPlayingFor(string path, Object owner)
        {
            List<AudioObject> list;
            if (!sounds.TryGetValue(path, out list) || list == null || list.Count == 0)
                return false;
            bool anyLive = false;
            foreach (AudioObject entry in list)
            {
                if (!entry.IsLive)
                    continue;
                anyLive = true;
                if (entry.IsFor(owner))
                    return true;
            }
            if (!anyLive)
                list.Clear();
            return false;
        }

        public void Stop(string path)
        {
            List<AudioObject> list;
            if (!sounds.TryGetValue(path, out list))
                return;
            DestroyAll(list);
            sounds.Remove(path);
        }

        public void StopFor(string path, Object owner)
        {
            List<AudioObject> list;
            if (!sounds.TryGetValue(path, out list))
                return;
            list.RemoveAll(entry =>
            {
                if (!entry.IsFor(owner))
                    return false;
                if (entry.IsLive)
                    Destroy(entry.soundObject);
                return true;
            });
            if (list.Count == 0)
                sounds.Remove(path);
        }

        static void DestroyAll(List<AudioObject> list)
        {
            foreach (AudioObject entry in list)
            {
                if (entry.IsLive)
                    Destroy(entry.soundObject);
            }
            list.Clear();
        }

        public void StopAllSounds()
        {
            foreach (List<AudioObject> list in sounds.Values)
                DestroyAll(list);
            sounds.Clear();
        }

        public void StopAllLoops()
        {
            foreach (List<GameObject> list in loops.Values)
            {
                foreach (GameObject go in list)
                {
                    if (go != null)
                        Destroy(go);
                }
            }
            loops.Clear();
        }

        // Reached through engine messages only: at quit nothing may go on sounding while the
        // audio shuts down.
        public void StopAll()
        {
            StopAllLoops();
            StopAllSounds();
        }

        void OnApplicationQuit()
        {
            StopAll();
        }

        // Played whatever the mute flag and volume: the flag mutes it.
        public void PlayMusic(string path)
        {
            AudioClip clip = LoadClip(path);
            Debug.Log("sound: music " + path + (clip == null ? " (no clip)" : ""));
            if (clip == null)
                return;
            var go = new GameObject(kMusicPrefix + clip.name);
            go.transform.parent = transform;
            go.transform.position = transform.position;
            AudioSource source = go.AddComponent<AudioSource>();
            source.clip = clip;
            source.loop = true;
            source.volume = musicVolume;
            source.playOnAwake = false;
            source.mute = musicMuted;
            source.Play();
            AddLoopObject(path, go);
        }

        public bool IsMusicPlaying(string path)
        {
            List<GameObject> list;
            return loops.TryGetValue(path, out list) && list != null && list.Count > 0;
        }

        public void SetSoundMuted(bool value)
        {
            soundMuted = value;
            ForEachSound(source => source.mute = value);
            ApplyKitVolume();
        }

        public void SetMusicMuted(bool value)
        {
            musicMuted = value;
            ForEachLoop(source => source.mute = value);
        }

        public void SetSoundVolume(float value)
        {
            soundVolume = value;
            ForEachSound(source => source.volume = value);
            ApplyKitVolume();
        }

        public void SetMusicVolume(float value)
        {
            musicVolume = value;
            ForEachLoop(source => source.volume = value);
        }

        void ForEachSound(System.Action<AudioSource> change)
        {
            foreach (List<AudioObject> list in sounds.Values)
            {
                foreach (AudioObject entry in list)
                {
                    if (entry.IsLive)
                        change(entry.soundObject.GetComponent<AudioSource>());
                }
            }
        }

        void ForEachLoop(System.Action<AudioSource> change)
        {
            foreach (List<GameObject> list in loops.Values)
            {
                foreach (GameObject go in list)
                {
                    if (go != null)
                        change(go.GetComponent<AudioSource>());
                }
            }
        }

        public void AddSoundObject(string path, AudioObject entry)
        {
            List<AudioObject> list;
            if (!sounds.TryGetValue(path, out list) || list == null)
                sounds[path] = list = new List<AudioObject>();
            list.Add(entry);
        }

        public void AddLoopObject(string path, GameObject go)
        {
            List<GameObject> list;
            if (!loops.TryGetValue(path, out list) || list == null)
                loops[path] = list = new List<GameObject>();
            list.Add(go);
        }
    }
}
