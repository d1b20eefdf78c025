using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The sound manager under a main camera, with the game's tone clips ("level_up" lasts 0.2 s).
    public static class SoundManagerTests
    {
        const string kClip = "level_up";
        const string kMusic = "music_default";

        static GameSoundManager Manager()
        {
            HostClock.WarmUp();
            var camera = GameObject.Find("SoundCamera");
            if (camera == null)
            {
                camera = new GameObject("SoundCamera");
                camera.AddComponent<Camera>();
                camera.tag = "MainCamera";
                var child = new GameObject("Sounds");
                child.transform.parent = camera.transform;
                child.AddComponent<GameSoundManager>();
            }
            GameApp.Instance.profile = new PlayerProfile();
            // The engine starts the component on the next frame.
            HostClock.Frames(1, 0.01f);
            GameSoundManager manager = GameSoundManager.Current;
            Assert.True(manager != null, "found under the main camera");
            manager.StopAll();
            manager.Start();
            return manager;
        }

        static int Live(GameSoundManager manager, string path)
        {
            List<AudioObject> list;
            if (!manager.Sounds.TryGetValue(path, out list))
                return -1;
            return list.FindAll(e => e.IsLive).Count;
        }

        public static void PlaysOnceWhileIdle()
        {
            GameSoundManager manager = Manager();
            Assert.True(manager.LoadSoundClip(kClip) != null && manager.LoadSoundClip("no_such_clip") == null, "the tone and a missing clip");
            manager.PlayIfIdle(kClip);
            manager.PlayIfIdle(kClip);
            Assert.Equal(1, Live(manager, kClip), "twice in one frame plays once");
            HostClock.Frames(10, 0.05f);
            Assert.True(!manager.IsPlaying(kClip) && manager.Sounds[kClip].Count == 0, "gone after its length; the stale entry removed");
            manager.PlayIfIdle(kClip);
            Assert.Equal(1, Live(manager, kClip), "plays again");
            manager.Play("no_such_clip");
            Assert.True(!manager.Sounds.ContainsKey("no_such_clip"), "a missing clip creates nothing");
            manager.PlayLoopedFor(kClip, null);
            HostClock.Frames(10, 0.05f);
            Assert.True(!manager.IsPlaying(kClip), "the looped form ends after one length too");
        }

        public static void OwnersAndStopping()
        {
            GameSoundManager manager = Manager();
            var a = new GameObject("a");
            var b = new GameObject("b");
            manager.PlayForIfIdle(kClip, a);
            manager.PlayForIfIdle(kClip, a);
            manager.PlayWithSettingsIfIdle(kClip, Vector3.one, b, 1, 20f);
            Assert.True(manager.IsPlayingFor(kClip, a) && manager.IsPlayingFor(kClip, b) && Live(manager, kClip) == 2, "one per owner");
            manager.StopFor(kClip, a);
            Assert.True(!manager.IsPlayingFor(kClip, a) && manager.IsPlayingFor(kClip, b) && manager.Sounds.ContainsKey(kClip), "only a's stopped");
            manager.StopFor(kClip, b);
            Assert.True(!manager.Sounds.ContainsKey(kClip), "the path removed once empty");
            manager.PlayFor(kClip, a);
            manager.PlayFor(kClip, b);
            HostClock.Frames(10, 0.05f);
            Assert.True(!manager.IsPlayingFor(kClip, a) && manager.Sounds[kClip].Count == 0, "both gone: the list emptied");
            manager.Play(kClip);
            manager.Stop(kClip);
            Assert.True(!manager.Sounds.ContainsKey(kClip), "stopped and removed");
        }

        // The battle music's start: the sounds and loops of its group ("music_") stop, the others play on.
        public static void AGroupsSoundStopsTheOthersOfItsGroupOnly()
        {
            GameSoundManager manager = Manager();
            manager.Play("music_title");
            manager.PlayMusic(kMusic);
            manager.Play("ui_switch");
            manager.StopGroupAndPlay("music_battle");
            Assert.True(Live(manager, "music_title") == -1 && !manager.IsMusicPlaying(kMusic), "the group's sound and loop stopped");
            Assert.Equal("1 1", Live(manager, "music_battle") + " " + Live(manager, "ui_switch"), "the new one plays, another group's plays on");
            Assert.Equal("music_", GameSoundManager.GroupOf("music_battle"), "the group: the name to its first '_'");
            manager.StopAll();
        }

        public static void MuteVolumeAndMusic()
        {
            GameSoundManager manager = Manager();
            manager.Play(kClip);
            manager.SetSoundVolume(0.5f);
            AudioSource live = manager.Sounds[kClip][0].soundObject.GetComponent<AudioSource>();
            Assert.Exactly(0.5f, live.volume, "a live sound changed");
            manager.Play(kClip);
            Assert.Exactly(0.5f, manager.Sounds[kClip][1].soundObject.GetComponent<AudioSource>().volume, "the next play too");
            Assert.Exactly(0.5f, WidgetTools.soundVolume, "and the kit's");
            manager.SetSoundMuted(true);
            Assert.Exactly(0f, WidgetTools.soundVolume, "muted: the kit silent");
            manager.StopAllSounds();
            manager.Play(kClip);
            Assert.True(!manager.Sounds.ContainsKey(kClip), "muted: nothing plays");
            manager.PlayMusic(kMusic);
            Assert.True(manager.IsMusicPlaying(kMusic), "music plays muted");
            manager.SetSoundMuted(false);
            Assert.Exactly(0.5f, WidgetTools.soundVolume, "unmuted: the kit's volume back");
            manager.SetSoundVolume(0f);
            manager.Play(kClip);
            Assert.True(!manager.Sounds.ContainsKey(kClip), "volume 0: nothing plays");
            manager.SetMusicVolume(0.25f);
            GameObject music = manager.Loops[kMusic][0];
            Assert.Exactly(0.25f, music.GetComponent<AudioSource>().volume, "the music's volume");
            HostClock.Frames(30, 0.1f);
            Assert.True(music != null, "music lives on");
            manager.StopAll();
            Assert.True(!manager.IsMusicPlaying(kMusic) && manager.Loops.Count == 0, "until stopped");

            PlayerProfile profile = GameApp.Instance.profile;
            profile.SoundVolume = 0.75f;
            profile.SoundOn = false;
            profile.MusicOn = false;
            Assert.True(manager.soundMuted && manager.musicMuted && manager.soundVolume == 0.75f, "the profile's setters reach the manager");
            manager.Start();
            Assert.True(manager.soundMuted && WidgetTools.soundVolume == 0f, "start takes the profile");
            profile.SoundOn = true;
            Assert.True(!manager.soundMuted && WidgetTools.soundVolume == 0.75f, "and unmuting restores the kit");
            profile.SoundVolume = 1f;
        }
    }
}
