namespace TarneGame.Bot
{
    // A fire discipline for the cover yard's gunners (setting demo.battle.cover). A frame of it:
    // true when it walks and aims her itself this frame (the fight is left out); otherwise it has
    // set whom the fighter fights and whether she holds fire.
    interface IYardDrill
    {
        bool Steer(Fighter fighter, StickWalk thumbs);
    }
}
