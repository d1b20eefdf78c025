using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // One item of a robot's inventory: what its combat traffic reads of it.
    public sealed class RobotItem
    {
        public const int WeaponKind = 2;
        public const int SupportKind = 9;

        public short Id;
        public byte Grade;
        public int Kind;
        public bool IsEquipment;
        public bool AltSet;
        public byte Skill;
    }

    // The combat traffic of a playing robot: an attack with a random piece of its gear every
    // minute (away from the towns), a status report every 25 s, and health and energy changes
    // every second and every 30 s; its own health and energy stay as they are.
    public sealed class RobotCombat
    {
        public const float AttackSeconds = 60f, StatusSeconds = 25f, RegenSeconds = 1f, DamageSeconds = 30f;
        const short kRegen = 30, kHealthDamage = -150, kEnergyDamage = -100;
        const int kSupportValue = 1000;

        static readonly Dictionary<byte, Vector3> s_AttackPositions = new Dictionary<byte, Vector3>
        {
            { 33, new Vector3(10.19911f, 0.8746616f, 2.963272f) },
            { 34, new Vector3(171.4607f, 0.04998789f, 129.5167f) },
            { 38, new Vector3(-0.5275726f, 0f, -1.316895f) },
            { 39, new Vector3(-0.5275726f, 0f, -1.316895f) },
        };

        public RobotUser Owner;
        public readonly List<RobotItem> Gear = new List<RobotItem>();
        public readonly List<RobotItem> AltGear = new List<RobotItem>();
        public readonly List<RobotItem> Supplies = new List<RobotItem>();
        public readonly CooldownTimer AttackTimer = new CooldownTimer();
        public readonly CooldownTimer StatusTimer = new CooldownTimer();
        public readonly CooldownTimer RegenTimer = new CooldownTimer();
        public readonly CooldownTimer DamageTimer = new CooldownTimer();

        // The robot keeps no item catalogue of its own, so its lists start empty.
        public void Init(RobotUser robot)
        {
            Owner = robot;
            AttackTimer.Start(AttackSeconds, false);
            StatusTimer.Start(StatusSeconds, false);
            RegenTimer.Start(RegenSeconds, false);
            DamageTimer.Start(DamageSeconds, false);
        }

        // One item an id, the better grade kept.
        public void AddItem(RobotItem item)
        {
            List<RobotItem> list = !item.IsEquipment ? Supplies : item.AltSet ? AltGear : Gear;
            for (int i = list.Count - 1; i >= 0; --i)
            {
                if (list[i].Id != item.Id)
                    continue;
                if (item.Grade < list[i].Grade)
                    return;
                list.RemoveAt(i);
            }
            list.Add(item);
        }

        // The side code: the robot's flag byte times 16, in a byte.
        byte Side { get { return (byte)(Owner.SideFlag * 16); } }

        public void Update()
        {
            if (Owner == null)
                return;
            float now = Owner.Now;
            if (AttackTimer.IsReadyAt(now))
            {
                AttackTimer.Restart();
                Attack();
            }
            if (StatusTimer.IsReadyAt(now))
            {
                StatusTimer.Restart();
                Owner.Send(new TrackedUnitMessage(0, Side));
                Owner.Send(new CompanionKilledMessage());
            }
            if (RegenTimer.IsReadyAt(now))
            {
                RegenTimer.Restart();
                Owner.Send(new HealthChangeRequest(0, kRegen, (short)Owner.Health));
                Owner.Send(new EnergyChangeRequest(0, kRegen, (short)Owner.Energy));
            }
            if (DamageTimer.IsReadyAt(now))
            {
                DamageTimer.Restart();
                Owner.Send(new HealthChangeRequest(0, kHealthDamage, (short)Owner.Health));
                Owner.Send(new EnergyChangeRequest(0, kEnergyDamage, (short)Owner.Energy));
            }
        }

        void Attack()
        {
            if (Gear.Count == 0)
                return;
            RobotItem item = Gear[Random.Range(0, Gear.Count)];
            RobotNavigator navigator = Owner.Navigator;
            if (navigator.Zone == 0)
                return;
            if (item.Kind == RobotItem.WeaponKind)
            {
                Vector3 at;
                if (!s_AttackPositions.TryGetValue(navigator.Scene, out at))
                    at = Vector3.zero;
                Owner.Send(new UnitSnapshotMessage(0, Side, (byte)Owner.Level, item.Skill, at, Vector3.zero, new short[0]));
            }
            else if (item.Kind == RobotItem.SupportKind)
            {
                Owner.Send(new Message180(kSupportValue));
            }
        }
    }
}
