namespace TarneGame
{
    // The item detail popup's small weapon panel: the weapon panel's fill on fewer widgets, with
    // two comparisons (stats 0 and 10 against the held weapon's first two values) and the stored
    // stock of the item's kind alone.
    public class CompactWeaponDetailPanel : WeaponDetailPanel
    {
        public override void Fill(ItemData item)
        {
            base.Fill(item);
            CompareWithWeapon();
        }

        public new void CompareWithWeapon()
        {
            if (shown == null)
                return;
            double[] references = HeldWeaponValues();
            int[] stats = { 0, 10 };
            for (int i = 0; i < stats.Length && i < compareLabels.Length; ++i)
            {
                int value = stats[i] < shown.stats.Count ? (int)shown.stats[stats[i]].value : 0;
                SetText(compareLabels[i], CompareText(Decimal(value), (int)references[i], value, false));
            }
            if (countLabel != null)
            {
                int kind = shown.kind;
                int stored = kind >= 1 && kind <= CharacterRecord.kKinds ? GameApp.Instance.playerData.record.stock[kind - 1] : 0;
                countLabel.SetText(Decimal(stored));
            }
        }
    }
}
