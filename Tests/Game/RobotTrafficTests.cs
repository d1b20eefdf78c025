using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // A playing robot's combat traffic over a minute (and the frames its last timers need) at 60
    // frames a second, in a field scene and in a town, and its inventory keeping the better grade
    // of an id.
    public static class RobotTrafficTests
    {
        const float kFrame = 1f / 60f;

        static Dictionary<short, int> Minute(byte scene)
        {
            var counts = new Dictionary<short, int>();
            SceneObjects.Run(() =>
            {
                var robot = SceneObjects.Make("Fighter").AddComponent<RobotUser>();
                robot.enabled = false;
                var link = new RecordingConnection { online = true };
                robot.Connection = link;
                robot.Now = Time.time;
                robot.CreateCharacter("Fighter", 1, 0);
                robot.Combat.AddItem(new RobotItem { Id = 5, Grade = 1, Kind = RobotItem.WeaponKind, IsEquipment = true, Skill = 3 });
                robot.Navigator.EnterScene(scene);
                link.sent.Clear();
                for (int i = 0; i < 60 * 60 + 5; ++i)
                {
                    EngineHost.StepFrame(kFrame);
                    robot.Now = Time.time;
                    robot.Combat.Update();
                }
                foreach (NetMessage m in link.sent)
                {
                    short key = m.opcode;
                    var vital = m as VitalChangeRequest;
                    if (vital != null && vital.Delta < 0)
                        key = (short)-m.opcode;
                    int n;
                    counts.TryGetValue(key, out n);
                    counts[key] = n + 1;
                }
            });
            return counts;
        }

        static int Count(Dictionary<short, int> counts, int opcode)
        {
            int n;
            return counts.TryGetValue((short)opcode, out n) ? n : 0;
        }

        public static void AMinutesTrafficInAFieldAndInATown()
        {
            var cases = new[] { new { scene = (byte)39, attacks = 1 }, new { scene = (byte)32, attacks = 0 } };
            foreach (var c in cases)
            {
                Dictionary<short, int> counts = Minute(c.scene);
                string where = "scene " + c.scene + ": ";
                Assert.True(Count(counts, 118) >= 59 && Count(counts, 118) <= 60 && Count(counts, 161) == Count(counts, 118),
                            where + Count(counts, 118) + " pairs of +30");
                Assert.True(Count(counts, -118) == 2 && Count(counts, -161) == 2, where + "two pairs of damage");
                Assert.True(Count(counts, 175) >= 2 && Count(counts, 175) <= 3 && Count(counts, 181) == Count(counts, 175), where + "2 or 3 status pairs");
                Assert.Equal(c.attacks, Count(counts, 171), where + "the minute's attack");
            }
        }

        public static void TheInventoryKeepsTheBetterGradeOfAnId()
        {
            var orders = new[] { new byte[] { 3, 2 }, new byte[] { 2, 3 } };
            foreach (byte[] grades in orders)
            {
                var combat = new RobotCombat();
                foreach (byte grade in grades)
                    combat.AddItem(new RobotItem { Id = 8, Grade = grade, Kind = RobotItem.WeaponKind, IsEquipment = true });
                combat.AddItem(new RobotItem { Id = 8, Grade = 1, Kind = RobotItem.WeaponKind, IsEquipment = true, AltSet = true });
                combat.AddItem(new RobotItem { Id = 8, Grade = 1, Kind = 15 });
                Assert.True(combat.Gear.Count == 1 && combat.Gear[0].Grade == 3 && combat.AltGear.Count == 1 && combat.Supplies.Count == 1,
                            grades[0] + " then " + grades[1] + ": gear " + combat.Gear.Count);
            }
        }
    }
}
