namespace TarneGame
{
    // An enemy of record table 38, kept by id and by name. An enemy copies every field into its own
    // when it is set up; the fields after the type name are cells 5-54 in order, the floats of
    // form A (a text that does not parse is 0).
    public class EnemyConfig
    {
        public const int kCellCount = 55;

        public int id;
        public string name;
        // Cell 2.
        public short value2;
        // Cell 3: the configuration reference an enemy unit keeps (its model).
        public string model;
        // An EnemyType member's name, matched ignoring case.
        public string typeName;
        public int baseHealth;
        public int baseShield;
        public int value7;
        public int value8;
        public float float9;
        public float float10;
        public float float11;
        public int baseShieldRegen;
        public float float13;
        public float float14;
        public float float15;
        public float float16;
        public int value17;
        public int value18;
        public int value19;
        public int value20;
        public float float21;
        public int value22;
        public int value23;
        public int value24;
        public int value25;
        public int value26;
        public int value27;
        public float float28;
        public int value29;
        public float float30;
        public int value31;
        public int value32;
        public int value33;
        public int value34;
        public int value35;
        public int value36;
        public float float37;
        public float float38;
        public int value39;
        public float float40;
        public float float41;
        public int value42;
        public int value43;
        public float float44;
        public float float45;
        public int value46;
        public float float47;
        public float float48;
        public int value49;
        public float float50;
        public float float51;
        public int value52;
        public int value53;
        public int value54;
    }
}
