using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The co-op boss leg (setting demo.coop.boss): once the demo peer stands beside her, she walks
    // into Area1's boss encounter by the stick. Online her trigger only asks the server; its answer
    // begins the encounter on her client, and the peer walks in beside her. Released, she first
    // stands off at the zone's far end until the bruiser has come to her, runs into its reach until
    // it knocks her back (told to the room), then runs back and fights it from beside the peer,
    // while it chooses between the two of them by their mean distance: each choice is a flow line.
    // The visit ends once it has taken each of them and chosen both from afar and at close
    // quarters, or after its time.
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
        // Metres from the bruiser she stops at: inside its shove's 4 m, outside its body. Game
        // seconds she tries for, and between her stick's aims at it.
        const float kInReach = 2.5f;
        const float kKnockSeconds = 75f;
        const float kSteerSeconds = 0.5f;
        // Where she follows it: Area1's boss zone (x -29 to -8, z -29 to 29) less 3 m at its sides,
        // west of the villager's talk zone, and 5 m north of the bruiser's site and the portal to
        // the World beside it (z -24 and -25).
        const float kHeldWest = -26f, kHeldEast = -11f, kHeldSouth = -19f, kHeldNorth = 26f;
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
            // Then into its reach until its shove or a blow knocks her back: online the room hears
            // her knock-back (121). The shove comes every two seconds within 4 m; a leap puts it off.
            IEnumerator shoved = RunIntoKnockback(boss, watch.hero, thumbs);
            while (shoved.MoveNext())
                yield return shoved.Current;
            if (!(bool)shoved.Current)
            {
                Player hero = watch.hero;
                done("the bruiser did not knock the hero back within " + kKnockSeconds + " s: the hero at " + CoopDemoStep.Place(hero)
                     + " (" + (hero.state == null ? "no state" : hero.state.GetType().Name) + ", health " + hero.Health + " of " + hero.maxHealth + "), the bruiser at "
                     + (boss == null ? "none" : boss.transform.position.x.ToString("0.0") + " " + boss.transform.position.z.ToString("0.0")) + ", " + name + " at " + CoopDemoStep.Place(peer));
                yield break;
            }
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

        // Yields null while she closes in, then whether she was knocked back (the last value). A
        // local hero enters the knock-back state only by a knock-back she takes, which online she
        // tells the room.
        static IEnumerator RunIntoKnockback(BruiserBoss boss, Player hero, StickWalk thumbs)
        {
            float from = Time.time, steered = float.MinValue;
            while (Time.time - from < kKnockSeconds && boss != null && BossTelling.Fighting(boss))
            {
                if (hero.state == Player.KnockbackState)
                {
                    thumbs.Stop();
                    FlowLog.Write(kLog + "the bruiser knocked the hero back at " + Mathf.Abs(hero.knockbackSpeed).ToString("0")
                                  + " m/s from " + StickWalk.Flat(hero.Position - boss.transform.position).magnitude.ToString("0.0")
                                  + " m, the room told (121), at " + BossTelling.Percent(boss) + " %");
                    yield return true;
                    yield break;
                }
                // The stick follows it as it moves, within the part of its zone she may stand in:
                // out of the zone its group is released, and its site lies beside the portal to
                // the World. Where it stands outside that part, she waits at its nearest point.
                if (Time.time - steered > kSteerSeconds)
                {
                    Vector3 at = boss.transform.position;
                    Vector3 held = new Vector3(Mathf.Clamp(at.x, kHeldWest, kHeldEast), at.y, Mathf.Clamp(at.z, kHeldSouth, kHeldNorth));
                    if ((held - at).sqrMagnitude > 0.01f)
                        thumbs.WalkTo(held, kReach);
                    else
                        thumbs.WalkTo(at, kInReach);
                    steered = Time.time;
                }
                yield return null;
            }
            thumbs.Stop();
            yield return false;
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
