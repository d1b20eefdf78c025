using TarneEngine;
using static TarneGame.UnitLookup;

namespace TarneGame
{
    // 111: an action a unit performed on another device.
    public sealed class UnitActionResponse : NetReply
    {
        public int unitId;
        public byte action;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            unitId = reader.ReadInt32();
            action = reader.ReadByte();
        }

        public override void Handle()
        {
            Player unit = Find(unitId);
            if (unit != null)
                unit.PerformNetAction(action);
        }
    }

    // 115: the server's result of a hit: the target's vitals, then what the hit shows.
    public sealed class UnitDamageResponse : NetReply
    {
        public int attackerId;
        public int targetId;
        public int shield;
        public int energy;
        public int health;
        public bool silent;
        public int shownAmount;
        public bool critical;
        public byte hitKind;
        public byte noCredit;
        public byte displayKind;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            attackerId = reader.ReadInt32();
            targetId = reader.ReadInt32();
            shield = reader.ReadInt32();
            energy = reader.ReadInt32();
            health = reader.ReadInt32();
            silent = reader.ReadBool();
            shownAmount = reader.ReadInt32();
            critical = reader.ReadBool();
            hitKind = reader.ReadByte();
            noCredit = reader.ReadByte();
            displayKind = reader.ReadByte();
        }

        public override void Handle()
        {
            WorldState world = World;
            if (!InLevel || world == null || world.LocalPlayer == null)
                return;
            Player target = Resolve(targetId);
            if (target == null)
                return;
            target.SetHealth(health);
            target.SetValuePool(energy);
            target.SetShieldPoints(shield);
            // The local player's hit on another player (his weapon's or his summon's, both sent with
            // his id) answers his weapon-event skills as a hit on an enemy does. The reply names no
            // weapon kind: only the skills for every weapon answer it.
            if (target != world.LocalPlayer)
                PlayerSkillSet.OnUnitHitByUser(target, attackerId, critical, (int)SkillTargetType.All, null);
            if (target == world.LocalPlayer || silent || target.transform == null)
                return;
            if (critical)
                target.SpawnHitSplash();
            else
                target.SpawnHitEffect();
            target.CreditHit(attackerId, critical, hitKind, noCredit);
            UserStateHUD.Instance.AddFloatingEntry(shownAmount, critical, displayKind, target.transform.position + Vector3.up * 1.5f);
        }
    }

    // 121: a timed state of another unit, in hundredths.
    public sealed class UnitTimedStatsResponse : NetReply
    {
        public int unitId;
        public float value;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            unitId = reader.ReadInt32();
            value = reader.ReadInt16() / 100f;
        }

        // Another player's knock-back; the local player's own came with its hit.
        public override void Handle()
        {
            if (unitId == GameFlags.Instance.playerId)
                return;
            Player unit = Find(unitId);
            if (unit != null)
                unit.StartKnockback(value);
        }
    }

    // 125: a player comes back into play with the value given.
    public sealed class UnitReviveResponse : NetReply
    {
        public int unitId;
        public short value;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            unitId = reader.ReadInt32();
            value = reader.ReadInt16();
        }

        // The value is the checkpoint the player comes back at; in versus play it starts again.
        // The local player comes back looking ahead, with no focus and his skill buttons rebound.
        public override void Handle()
        {
            WorldState world = World;
            if (!InLevel || world == null || world.LocalPlayer == null)
                return;
            bool versus = App.netSession.IsVersusMode();
            if (unitId != GameFlags.Instance.playerId)
            {
                Player unit = Find(unitId);
                if (unit == null)
                    return;
                if (versus)
                    unit.InitForLevel();
                else
                    unit.ReturnToScene(value);
                unit.SetTarget(null);
                return;
            }
            Camera main = Camera.main;
            HeroCamera view = main == null ? null : main.GetComponent<HeroCamera>();
            if (view != null)
                view.ResetView();
            Player local = world.LocalPlayer;
            if (versus)
                local.InitForLevel();
            else
                local.ReturnToScene(value);
            if (App.netSession.matchState == 1)
                world.SendEnterEvent();
            local.SetTarget(null);
            var hero = local as LocalHero;
            if (hero == null)
                return;
            if (hero.auraEffect != null && !hero.auraKept)
                hero.DestroyAttachment();
            if (hero.skillBar != null)
                hero.skillBar.Refresh();
            hero.Kill();
        }
    }

    // 126: a defeat in a versus match: the counters of the match's entry count it, and the kill
    // feed names the kill, the killer's streak and a special kill, each with its sound.
    public sealed class KillReportResponse : NetReply
    {
        public int killerId;
        public int assistantId;
        public int victimId;
        public short streak;
        public short secondCount;
        public byte specialKill;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            killerId = reader.ReadInt32();
            assistantId = reader.ReadInt32();
            victimId = reader.ReadInt32();
            streak = reader.ReadInt16();
            secondCount = reader.ReadInt16();
            specialKill = reader.ReadByte();
        }

        public override void Handle()
        {
            if (!InLevel)
                return;
            Log("kill " + killerId + " " + assistantId + " " + victimId + " " + streak + " " + secondCount);
            Player killer = Resolve(killerId), assistant = Resolve(assistantId), victim = Resolve(victimId);
            NetSessionState session = App.netSession;
            if (!session.IsVersusMode())
                return;
            int entry = ModeStats.EntryFor(session.playMode);
            if (killer != null && killer.data != null)
                killer.data.ModeStats[entry].kills += 1;
            if (assistant != null && assistant.data != null)
                assistant.data.ModeStats[entry].assists += 1;
            if (victim != null && victim.data != null)
                victim.data.ModeStats[entry].deaths += 1;
            if (killer != null && victim != null)
                KillFeed.PostKill(killer, victim);
            if (killer != null && streak > 1)
                KillFeed.PostStreak(killer, streak);
            if (specialKill == 1)
            {
                VersusSounds.PlayUnlessPlaying(VersusSounds.SpecialKill);
                if (killer != null)
                    KillFeed.PostSpecialKill(killer);
            }
            VersusSounds.PlayUnlessPlaying(VersusSounds.ForStreak(streak));
        }
    }

    // 156: a rescue of a downed player started (0), was interrupted (1) or completed (2).
    public sealed class RescueStateResponse : NetReply
    {
        public int rescuerId;
        public int downedId;
        public byte state;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            rescuerId = reader.ReadInt32();
            downedId = reader.ReadInt32();
            state = reader.ReadByte();
        }

        public const byte Started = 0, Interrupted = 1, Completed = 2;
        const int kRescueAchievement = 3;
        const int kRescueTimeAchievement = 24;

        public override void Handle()
        {
            Log("rescue state " + state + ": " + rescuerId + " of " + downedId);
            WorldState world = World;
            if (world == null || world.LocalPlayer == null)
                return;
            Player local = world.LocalPlayer;
            int localId = GameFlags.Instance.playerId;
            if (rescuerId == localId)
                AsRescuer(local);
            else if (downedId != localId)
                AsOnlooker();
            else
                AsDowned(local);
        }

        void AsRescuer(Player local)
        {
            UserStateHUD hud = UserStateHUD.Instance;
            if (state == Started)
            {
                local.StartRescueTimer();
                local.RecomputeStats();
                local.State = Player.RescueState;
                hud.ActivePrompt = UserStateHUD.RescuePrompt;
                return;
            }
            if (state == Interrupted)
                hud.MessageQueue.PostText(LocalizationManager.Instance.GetText(GameLiterals.TextKeys.RescueInterrupted));
            hud.ClearActivePrompt();
        }

        // Another player rescues a third: its figure kneels while it lasts.
        void AsOnlooker()
        {
            var rescuer = Find(rescuerId) as RemotePlayer;
            if (rescuer == null || !rescuer.IsInLocalScene())
                return;
            if (state == Started)
                rescuer.State = Player.RescueState;
            else if (state == Interrupted || state == Completed)
                rescuer.State = Player.IdleState;
        }

        // The local player is the one rescued: his countdown waits while the rescue runs.
        void AsDowned(Player local)
        {
            CooldownTimer countdown = local.actionGuard == null ? null : local.actionGuard.Timer;
            if (state == Started)
            {
                local.StartRescuedTimer();
                if (countdown != null)
                    countdown.Pause();
            }
            else if (state == Interrupted)
            {
                local.rescuedTimer.Stop();
                if (countdown != null)
                    countdown.Resume();
            }
            else if (state == Completed && local.state != Player.DeadState)
            {
                AchievementManager.AddProgress(kRescueAchievement, 1, 0);
                AchievementManager.AddProgress(kRescueTimeAchievement, countdown == null ? 0 : (int)countdown.GetProgress(), 0);
                local.rescuedTimer.Stop();
                if (App.netClient != null)
                    App.netClient.Send(new ReviveRatioRequest((short)(int)(local.RescueValue * 100f)));
            }
        }
    }

    // 158: a downed unit dies.
    public sealed class UnitDiedResponse : NetReply
    {
        public int playerId;

        public override void Deserialize(byte[] payload)
        {
            playerId = Reader(payload).ReadInt32();
        }

        // Only a unit that is down has a window to close; a standing one is not killed by it.
        public override void Handle()
        {
            Player unit = Find(playerId);
            if (unit != null && unit.IsDown)
                unit.actionGuard.Die();
        }
    }

    // 177: the local player's companion is healed by the value.
    public sealed class CompanionResetResponse : NetReply
    {
        public int playerId;
        public short value;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            playerId = reader.ReadInt32();
            value = reader.ReadInt16();
        }

        public override void Handle()
        {
            Log("companion reset " + playerId + " " + value);
            WorldState world = World;
            if (world == null || !world.IsLocalPlayerId(playerId))
                return;
            var hero = world.LocalPlayer as LocalHero;
            if (hero != null)
                hero.Reset(value);
        }
    }

    // 186: a unit's effect shown (hidden 0) above it.
    public sealed class UnitEffectShowResponse : NetReply
    {
        public int playerId;
        public byte hidden;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            playerId = reader.ReadInt32();
            hidden = reader.ReadByte();
        }

        public override void Handle()
        {
            Player unit = Find(playerId);
            if (unit != null && hidden == 0 && unit.transform != null)
                UIEffectLibrary.Instance.PlaceEffectFive(unit.transform.position + Vector3.up);
        }
    }

    // 197: a hit another player dealt to the local player, with its kind, stagger, knock-down and
    // effect; the factor is in tenths.
    public sealed class OwnDamageResponse : NetReply
    {
        public int playerId;
        public int baseAmount;
        public byte attackKind;
        public short factor;
        public short stagger;
        public bool knockDown;
        public int effectId;

        public int Amount { get { return (int)(baseAmount * (double)factor / 10.0); } }

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            playerId = reader.ReadInt32();
            baseAmount = reader.ReadInt32();
            attackKind = reader.ReadByte();
            factor = reader.ReadInt16();
            stagger = reader.ReadInt16();
            knockDown = reader.ReadBool();
            effectId = reader.ReadInt32();
        }

        public override void Handle()
        {
            WorldState world = World;
            if (world == null || world.LocalPlayer == null || playerId != GameFlags.Instance.playerId)
                return;
            world.LocalPlayer.TakeHit(attackKind, Amount, stagger, knockDown, 0, 0, 0, effectId);
        }
    }

    // 199: a pop-up above another player.
    public sealed class UnitPopupResponse : NetReply
    {
        public int playerId;

        public override void Deserialize(byte[] payload)
        {
            playerId = Reader(payload).ReadInt32();
        }

        public override void Handle()
        {
            WorldState world = World;
            if (!InLevel || world == null || world.LocalPlayer == null || playerId == GameFlags.Instance.playerId)
                return;
            Player unit = Find(playerId);
            if (unit != null && unit.transform != null)
                PrefabBatchLoader.Instance.ShowFixedText(unit.Position + Vector3.up * 1.5f);
        }
    }

    // 119: a drop thrown into the level on another device, named by its number.
    public sealed class DropSpawnResponse : NetReply
    {
        public short dropNumber;
        public Vector3 position;
        public Vector3 impulse;
        public short itemId;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            dropNumber = reader.ReadInt16();
            position = TenthsVector(reader);
            impulse = TenthsVector(reader);
            itemId = reader.ReadInt16();
        }

        public override void Handle()
        {
            if (InLevel && App.dropGenerator != null)
                App.dropGenerator.SpawnRemoteItem(position, impulse, itemId, dropNumber);
        }
    }

    // 120: a drop that another player took leaves the level here.
    public sealed class DropTakenResponse : NetReply
    {
        public short dropNumber;

        public override void Deserialize(byte[] payload)
        {
            dropNumber = Reader(payload).ReadInt16();
        }

        public override void Handle()
        {
            GameObject drop = GameObject.Find(DropGenerator.RemoteDropName(dropNumber));
            if (drop != null && drop.GetComponent<ItemPickup>() != null)
                Object.Destroy(drop);
        }
    }
}
