using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The managed halves of Benchmarks/Game/HudFrameBenchmark.cpp: the HUD's widgets built in code
    // under one panel (the heading strip over 8 tracked enemies and 4 party members, 4 party
    // frames, the status panel, the reticle, the message feed, the entry pump) driven by their own
    // components, or the same widgets written through the same setters by one plain script.
    public static class HudFrameBenchmarkScripts
    {
        static readonly List<GameObject> s_Made = new List<GameObject>();
        static GameObject s_Root;
        static MessageFeed s_Feed;

        static UiSprite Sprite(GameObject parent, string name)
        {
            return LobbyRig.Child(parent, name).AddComponent<UiSprite>();
        }

        static UiLabel Label(GameObject parent, string name)
        {
            return LobbyRig.Child(parent, name).AddComponent<UiLabel>();
        }

        // The hero, 8 enemies around him and 4 party members, registered with the HUD state.
        static void MakeUnits()
        {
            GameApp app = GameApp.Instance;
            app.playerData.record.ResetForNewGame();
            UserStateHUD.Instance.Reset();
            var hero = new LocalHero { controller = new PlayerInputController() };
            var body = new GameObject("Hero");
            s_Made.Add(body);
            hero.Bind(body);
            hero.maxHealth = 100;
            hero.Health = 30;
            hero.maxValue = 16;
            hero.ValuePool = 7;
            app.GetWorldState().LocalPlayer = hero;
            for (int i = 0; i < 8; ++i)
            {
                var enemy = new Enemy { level = 3, maxHealth = 100, health = 60, isActive = true, displayName = "enemy" };
                var e = new GameObject("enemy" + i);
                s_Made.Add(e);
                enemy.Bind(e);
                float a = i * Mathf.PI / 4f;
                e.transform.position = new Vector3(10f * Mathf.Sin(a), 0f, 10f * Mathf.Cos(a));
                UserStateHUD.Instance.EnsureUnitEntry(e.name, enemy);
            }
            Dictionary<string, HudTarget> party = UserStateHUD.Instance.GetPartyTargets();
            for (int i = 0; i < 4; ++i)
            {
                var member = new Player { playerSlot = (byte)i, maxHealth = 100, health = 80, displayName = "member" + i };
                var m = new GameObject("member" + i);
                s_Made.Add(m);
                member.Bind(m);
                m.transform.position = new Vector3(i - 2f, 0f, 5f);
                party["member" + i] = new HudTarget(member, HudTarget.KindUser);
            }
        }

        static CompassMarker[] Markers(GameObject container, int count)
        {
            var markers = new CompassMarker[count];
            for (int i = 0; i < count; ++i)
            {
                GameObject m = LobbyRig.Child(container, "marker" + i);
                m.AddComponent<UiSprite>();
                markers[i] = m.AddComponent<CompassMarker>();
                markers[i].horizontalScale = 4f;
                m.SetActive(false);
            }
            return markers;
        }

        public static void MakeGame()
        {
            MakeUnits();
            s_Root = new GameObject("Hud");
            s_Made.Add(s_Root);
            s_Root.AddComponent<UiPanel>();
            s_Root.AddComponent<FloatingEntryPump>();

            GameObject strip = LobbyRig.Child(s_Root, "Compass");
            GameObject enemies = LobbyRig.Child(strip, "Enemies");
            GameObject members = LobbyRig.Child(strip, "Party");
            GameObject down = LobbyRig.Child(strip, "Down");
            Markers(enemies, 8);
            Markers(members, 4);
            Markers(down, 4);
            var compass = strip.AddComponent<TargetCompass>();
            compass.enemyContainer = enemies;
            compass.partyContainer = members;
            compass.downContainer = down;

            for (int i = 0; i < 4; ++i)
            {
                GameObject f = LobbyRig.Child(s_Root, "Party" + i);
                var frame = f.AddComponent<PartyMemberFrame>();
                frame.slotIndex = i;
                frame.classIcon = Sprite(f, "Icon");
                frame.captionLabel = Label(f, "Caption");
                frame.frameBack = Sprite(f, "Back");
                frame.healthFill = Sprite(f, "Health");
                frame.emptyBack = Sprite(f, "Empty");
                frame.energyFill = Sprite(f, "Energy");
                frame.downMarker = Sprite(f, "Down");
                frame.userMarker = Sprite(f, "User");
            }

            GameObject s = LobbyRig.Child(s_Root, "Status");
            var status = s.AddComponent<PlayerStatusPanel>();
            status.levelLabel = Label(s, "Level");
            status.healthFill = Sprite(s, "Health");
            status.experienceFill = Sprite(s, "Experience");
            status.portrait = Sprite(s, "Portrait");
            status.onlineMarker = Sprite(s, "Online");
            status.energySegment1 = Sprite(s, "Energy1");
            status.energySegment2 = Sprite(s, "Energy2");
            status.energySegment3 = Sprite(s, "Energy3");
            status.energySegment4 = Sprite(s, "Energy4");

            GameObject r = LobbyRig.Child(s_Root, "Reticle");
            GameObject rr = LobbyRig.Child(r, "Root");
            GameObject cross = LobbyRig.Child(rr, "Cross");
            var tint = rr.AddComponent<TintGroup>();
            tint.first = cross;
            tint.second = LobbyRig.Child(rr, "Box");
            var reticle = r.AddComponent<AimingReticle>();
            reticle.root = rr;
            reticle.armUp = Sprite(cross, "Top").transform;
            reticle.armDown = Sprite(cross, "Bottom").transform;
            reticle.armLeft = Sprite(cross, "Left").transform;
            reticle.armRight = Sprite(cross, "Right").transform;

            MakeFeed(s_Root);
        }

        static MessageFeed MakeFeed(GameObject root)
        {
            GameObject f = LobbyRig.Child(root, "Feed");
            for (int i = 0; i < 5; ++i)
            {
                GameObject line = LobbyRig.Child(f, "Line" + i);
                line.AddComponent<UiLabel>();
                line.AddComponent<MessageFeedLine>();
            }
            s_Feed = f.AddComponent<MessageFeed>();
            return s_Feed;
        }

        public static void MakeDirect()
        {
            MakeUnits();
            s_Root = new GameObject("Hud");
            s_Made.Add(s_Root);
            s_Root.AddComponent<UiPanel>();
            var writer = s_Root.AddComponent<DirectHudWriter>();
            GameObject strip = LobbyRig.Child(s_Root, "Compass");
            writer.markers = Markers(LobbyRig.Child(strip, "Enemies"), 12);
            foreach (CompassMarker m in writer.markers)
                m.gameObject.SetActive(true);
            for (int i = 0; i < 4; ++i)
            {
                GameObject f = LobbyRig.Child(s_Root, "Party" + i);
                writer.captions[i] = Label(f, "Caption");
                writer.partyHealth[i] = Sprite(f, "Health");
                writer.partyEnergy[i] = Sprite(f, "Energy");
                writer.partyIcons[i] = Sprite(f, "Icon");
            }
            GameObject s = LobbyRig.Child(s_Root, "Status");
            writer.level = Label(s, "Level");
            writer.health = Sprite(s, "Health");
            writer.experience = Sprite(s, "Experience");
            for (int i = 0; i < 4; ++i)
                writer.energy[i] = Sprite(s, "Energy" + i);
            GameObject cross = LobbyRig.Child(s_Root, "Cross");
            for (int i = 0; i < 4; ++i)
                writer.arms[i] = Sprite(cross, "Arm" + i);
            MakeFeed(s_Root);
        }

        // Notices for the feed and a floating entry for the pump, a few a second as play posts them.
        public static void Post(int frame)
        {
            if (frame % 30 == 0)
                UserStateHUD.Instance.AddFloatingEntry(25, false, 0, Vector3.zero);
            if (frame % 45 == 0)
                s_Feed.Post("notice");
        }

        public static void DestroyAll()
        {
            foreach (GameObject made in s_Made)
                if (made != null)
                    Object.DestroyImmediate(made);
            s_Made.Clear();
            UserStateHUD.Instance.Reset();
            GameApp.Instance.GetWorldState().LocalPlayer = null;
        }
    }

    // The baseline's script: the same marker angles, fills, texts and colours written every frame
    // through the widgets' own setters, without the components' checks and pools.
    public class DirectHudWriter : MonoBehaviour
    {
        public CompassMarker[] markers = new CompassMarker[0];
        public UiLabel[] captions = new UiLabel[4];
        public UiSprite[] partyHealth = new UiSprite[4];
        public UiSprite[] partyEnergy = new UiSprite[4];
        public UiSprite[] partyIcons = new UiSprite[4];
        public UiLabel level;
        public UiSprite health;
        public UiSprite experience;
        public UiSprite[] energy = new UiSprite[4];
        public UiSprite[] arms = new UiSprite[4];
        float mLast = float.NegativeInfinity;

        void Update()
        {
            UserStateHUD state = UserStateHUD.Instance;
            if (Time.time - mLast > 0.05f)
            {
                mLast = Time.time;
                int i = 0;
                foreach (KeyValuePair<string, HudTarget> pair in state.GetEnemyTargets())
                    markers[i++].SetAngle(TargetCompass.AngleOf(pair.Value.GetPosition()));
                foreach (KeyValuePair<string, HudTarget> pair in state.GetPartyTargets())
                    markers[i++].SetAngle(TargetCompass.AngleOf(pair.Value.GetPosition()));
            }
            int k = 0;
            foreach (KeyValuePair<string, HudTarget> pair in state.GetPartyTargets())
            {
                HudTarget t = pair.Value;
                HudFrameWidgets.SetText(captions[k], t.GetName() + GameLiterals.Hud.CaptionSeparator + t.GetTitle());
                HudFrameWidgets.SetColour(captions[k], t.GetTeamColour());
                HudFrameWidgets.SetFill(partyHealth[k], t.GetHealthRatio());
                HudFrameWidgets.SetFill(partyEnergy[k], t.GetEnergyRatio());
                string portrait = t.GetPortraitSprite();
                if (partyIcons[k].spriteName != portrait)
                    partyIcons[k].spriteName = portrait;
                if (++k == 4)
                    break;
            }
            HudFrameWidgets.SetText(level, state.GetLevelText());
            HudFrameWidgets.SetFill(health, (float)state.GetPlayerHealth() / state.GetPlayerMaxHealth());
            HudFrameWidgets.SetFill(experience, 0.5f);
            int n = PlayerStatusPanel.EnergySteps(state.GetPlayerEnergy(), state.GetPlayerMaxEnergy());
            for (int s = 0; s < 4; ++s)
                PlayerStatusPanel.SetSegment(energy[s], n / 4 > s ? -1 : n / 4 == s ? n % 4 : 0, GameLiterals.HudWidgets.EnergySegment);
            for (int a = 0; a < 4; ++a)
                HudFrameWidgets.SetColour(arms[a], state.CurrentTarget.Kind == HudTarget.KindEnemy ? Color.red : Color.green);
            FloatingEntry entry = state.UpdateEntries();
            if (entry != null)
                PrefabBatchLoader.Instance.ShowEntry(entry);
        }
    }
}
