namespace TarneGame
{
    // The enemy kinds: 13-26 champions (20 makes kind 6's class again), 27-29 bosses. The
    // configuration names a kind by its member name, ignoring case.
    public enum EnemyType
    {
        Charger = 0,
        KindL = 1,
        RapidTrooper = 2,
        SteadyTrooper = 3,
        Trooper = 4,
        ShotgunTrooper = 5,
        Smasher = 6,
        Berserker = 7,
        KindM = 8,
        Knight = 9,
        KindN = 10,
        Grenadier = 11,
        Drone = 12,
        ChampionCharger = 13,
        ChampionKindL = 14,
        ChampionRapidTrooper = 15,
        ChampionSteadyTrooper = 16,
        ChampionTrooper = 17,
        ChampionShotgunTrooper = 18,
        ChampionSmasher = 19,
        ChampionSmasher2 = 20,
        ChampionBerserker = 21,
        ChampionKindM = 22,
        ChampionKnight = 23,
        ChampionKindN = 24,
        ChampionGrenadier = 25,
        ChampionDrone = 26,
        GunnerBoss = 27,
        BruiserBoss = 28,
        MechBoss = 29,
    }
}
