namespace TarneGame
{
    // The shop's Mithril-for-gold offers: a Mithril price buys price x rate x character level gold.
    public class ExchangeOffer
    {
        public readonly int id;
        public readonly int price;
        public readonly int goldRate;

        ExchangeOffer(int id, int price, int goldRate)
        {
            this.id = id;
            this.price = price;
            this.goldRate = goldRate;
        }

        public static readonly ExchangeOffer[] Offers = {
            new ExchangeOffer(1, 10, 100),
            new ExchangeOffer(2, 50, 120),
            new ExchangeOffer(3, 200, 150),
        };

        // Null for an id no offer has.
        public static ExchangeOffer Find(int id)
        {
            foreach (ExchangeOffer offer in Offers)
            {
                if (offer.id == id)
                    return offer;
            }
            return null;
        }
    }
}
