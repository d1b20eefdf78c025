namespace TarneGame
{
    // The shop's Mithril-for-balance offers, by index 0-5: a Mithril price buys price x factor x
    // character level of the character's balance.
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
            new ExchangeOffer(0, 100, 12),
            new ExchangeOffer(1, 500, 15),
            new ExchangeOffer(2, 1000, 16),
            new ExchangeOffer(3, 5000, 17),
            new ExchangeOffer(4, 10000, 18),
            new ExchangeOffer(5, 100000, 20),
        };

        public int Amount(int level)
        {
            return price * goldRate * level;
        }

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
