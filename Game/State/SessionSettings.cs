namespace TarneGame
{
    // The session's settings as the room's roster (101) brings them: two rates, in hundredths on
    // the wire, and two switch bytes. A level outside a session keeps the neutral ones.
    public sealed class SessionSettings
    {
        public float RateA = 1f;
        public byte SettingB;
        public byte SettingC;
        public float RateD = 1f;

        public SessionSettings() { }

        public SessionSettings(float rateA, byte settingB, byte settingC, float rateD)
        {
            RateA = rateA;
            SettingB = settingB;
            SettingC = settingC;
            RateD = rateD;
        }

        public override string ToString()
        {
            return RateA.ToString("0.00") + " " + SettingB + " " + SettingC + " " + RateD.ToString("0.00");
        }
    }

    // The session's two limits beside its settings.
    public sealed class SessionLimits
    {
        public short LimitA;
        public short LimitB;

        public override string ToString()
        {
            return LimitA + " " + LimitB;
        }
    }
}
