using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The co-op boss leg (setting demo.coop.boss): once the demo peer stands beside her, she walks
    // into Area1's boss encounter by the stick. Online her trigger only asks the server; its answer
    // begins the encounter on her client, and the peer walks in beside her. Released, she first
    // stands off at the zone's far end until the bruiser has come to her, then runs back and fights
    // it from beside the peer, while it chooses between the two of them by their mean distance:
    // each choice is a flow line. The visit ends once it has taken each of them and chosen both
    // from afar and at close quarters, or after its time.
    static class CoopBossVisit
    {
        const string kLog = "co-op boss: ";
        // Round the villager's zone and the crate, into the trigger on the boss's walk-in.
        static readonly Vector3[] kWalkIn = { new Vector3(-3f, 0f, -6f), new Vector3(-10f, 0f, -3f), new Vector3(-19f, 0f, -3f) };
        // Inside the boss zone, beyond the bruiser's middle range from where it walks in.
        static readonly Vector3 kFarSpot = new Vector3(-16f, 0f, 25f);
        const float kReach = 1.5f;
        const float kWaitSeconds = 60f;
        // Game seconds at range, then at close quarters.
        const float kRangeSeconds = 40f;
        const float kCloseSeconds = 120f;
        // Metres from her the bruiser comes before she runs back to the peer.
        const float kDrawnNear = 10f;
        // Metres from the peer she fights at.
        const float kBesidePeer = 1.5f;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoCoopBoss, "0") == "1"; }
        }

        public static IEnumerator Encounter(WorldState world, StickWalk thumbs, RemotePlayer peer, System.Action<string> done)
        {
            float since = Time.realtimeSinceStartup;
            string name = peer.data.record.name;
            thumbs.WalkAlong(kWalkIn, kReach);
            while (EncounterDirector.Current == null || world.EncounterPhase != 1)
            {
                if (Time.realtimeSinceStartup - since > kWaitSeconds)
                {
                    thumbs.Stop();
                    done("the encounter did not begin");
                    yield break;
                }
                yield return null;
            }
            thumbs.Stop();
            FlowLog.Write(kLog + "the server's answer began the encounter, the hero at " + CoopDemoStep.Place(world.LocalPlayer) + ", " + name + " at " + CoopDemoStep.Place(peer));
            EncounterDirector director = EncounterDirector.Current;
            BruiserBoss boss = null;
            while (director.current != EncounterDirector.FightState || (boss = BruiserDemoStep.FindBruiser()) == null)
            {
                if (Time.realtimeSinceStartup - since > kWaitSeconds)
                {
                    done("the encounter released no bruiser");
                    yield break;
                }
                yield return null;
            }
            FlowLog.Write(kLog + "released: the bruiser's fight holds " + boss.engagedPlayers.Count + " players, "
                          + (boss.IsAuthority ? "the hero's client deciding" : "another client deciding") + "; " + name + " at " + CoopDemoStep.Place(peer));
            var watch = new Watch { boss = boss, hero = world.LocalPlayer, peer = peer, name = name };
            // First at the zone's far end until it has come to her; then she runs back to the peer,
            // which leaves both beyond its middle range, where it goes for the farther.
            thumbs.WalkTo(kFarSpot, kReach);
            float from = Time.time;
            while (BossTelling.Fighting(boss) && Time.time - from < kRangeSeconds && (thumbs.Walking || watch.Distance(watch.hero) > kDrawnNear))
            {
                watch.Tell();
                yield return null;
            }
            thumbs.Stop();
            // Then beside the peer, where the bruiser coming for either has both within its reach;
            // she stands and fires.
            thumbs.WalkTo(peer.Position + Vector3.right * kBesidePeer, kReach);
            var fighter = new Fighter(thumbs, kLog, false);
            from = Time.time;
            while (BossTelling.Fighting(boss) && Time.time - from < kCloseSeconds && !(watch.Both && watch.nearSeen && watch.farSeen))
            {
                watch.Tell();
                if (!thumbs.Walking)
                    fighter.Fight(float.MaxValue, boss.GroupId);
                yield return null;
            }
            fighter.Stop();
            FlowLog.Write(kLog + "the bruiser " + (watch.Both ? "took each of them" : "took " + (watch.heroTaken ? "the hero" : watch.peerTaken ? name : "no one"))
                          + ", chose from afar " + Seen(watch.farSeen) + ", at close quarters " + Seen(watch.nearSeen) + ", at " + BossTelling.Percent(boss) + " %");
            done(null);
        }

        static string Seen(bool seen)
        {
            return seen ? "seen" : "unseen";
        }

        // The bruiser's choices as they show: each move out of its stance is told with whom it
        // takes and the band of the two players' mean distance it chose by.
        sealed class Watch
        {
            public BruiserBoss boss;
            public Player hero, peer;
            public string name;
            public bool heroTaken, peerTaken, farSeen, nearSeen;
            EnemyState last;

            public bool Both { get { return heroTaken && peerTaken; } }

            public void Tell()
            {
                EnemyState s = boss.state;
                bool chose = last == Enemy.CombatReadyState && s != last;
                last = s;
                GameUnit target = boss.target;
                if (!chose || target == null)
                    return;
                heroTaken |= target == hero;
                peerTaken |= target == peer;
                float dHero = Distance(hero), dPeer = Distance(peer);
                float mean = (dHero + dPeer) / 2f;
                string band = mean < boss.attackRange ? "close" : mean < boss.paramC25 ? "middle" : "far";
                farSeen |= band == "far";
                nearSeen |= band == "close";
                string who = target == hero ? "the hero" : target == peer ? name : target.GetType().Name;
                FlowLog.Write(kLog + "the bruiser goes for " + who + " (" + s.GetType().Name + "): " + dHero.ToString("0.0") + " m to the hero, "
                              + dPeer.ToString("0.0") + " m to " + name + ", the two " + band);
            }

            public float Distance(Player p)
            {
                return p == null || p.transform == null ? 0f : StickWalk.Flat(p.transform.position - boss.transform.position).magnitude;
            }
        }
    }
}
