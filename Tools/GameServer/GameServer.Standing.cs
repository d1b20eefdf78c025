namespace TarneGameServer
{
    public sealed partial class GameServer
    {
        // A co-op demo peer tells its standing as a player's game does in play, in its first steps:
        // its level after a kill's experience (189, which the others hear as 188; a kill that
        // brought no new level), its grade (129) and its six combat attributes (122) as the server
        // keeps them, and the heal it casts on itself (186: the others place the heal's effect
        // above its figure).
        const int DemoLevelStep = 3, DemoGradeStep = 4, DemoAttributesStep = 5, DemoHealStep = 6;
        public const byte DemoPeerGrade = 9;
        public static readonly int[] DemoPeerAttributes = { 11, 12, 13, 14, 15, 16 };

        void DemoStandingStep(ScriptedPeer peer, Room room, int step)
        {
            switch (step)
            {
                case DemoLevelStep:
                    PeerSends(peer, 189, new WireWriter().I16((short)peer.Session.Level));
                    break;
                case DemoGradeStep:
                    SendToRoom(room, 129, new WireWriter().I32(peer.Session.Account).U8(DemoPeerGrade), peer.Session);
                    break;
                case DemoAttributesStep:
                    var attributes = new WireWriter().I32(peer.Session.Account);
                    foreach (int value in DemoPeerAttributes)
                        attributes.I32(value);
                    SendToRoom(room, 122, attributes, peer.Session);
                    break;
                case DemoHealStep:
                    PeerSends(peer, 186, new WireWriter().U8(0));
                    break;
            }
        }
    }
}
