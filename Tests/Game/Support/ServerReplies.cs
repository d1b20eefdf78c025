namespace TarneGame.Tests
{
    // A message of the server as its hex payload (spaces allowed), made as the receive thread
    // makes it and applied as the main thread does.
    public static class ServerReplies
    {
        public static void Receive(short opcode, string hex)
        {
            hex = hex.Replace(" ", "");
            var payload = new byte[hex.Length / 2];
            for (int i = 0; i < payload.Length; ++i)
                payload[i] = System.Convert.ToByte(hex.Substring(2 * i, 2), 16);
            NetReply reply = NetReply.Create(opcode);
            reply.opcode = opcode;
            reply.Deserialize(payload);
            reply.Handle();
        }
    }
}
