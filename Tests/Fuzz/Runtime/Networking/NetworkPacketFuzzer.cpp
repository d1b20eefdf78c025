// Feeds arbitrary bytes to every reader of network bytes: the layer's call frames, relayed
// addresses and NAT orders, compact view ids, delta reads of the value packer, the string code,
// and the network manager's packet handling for its own ids (127-136) on a manager whose peer
// never starts, as server and as client, the payload of a script's remote call (header, relay,
// strings, byte arrays) and its handler, a received network instantiation, the master server's
// answers to the master-server interface, the requests our master server reads and the packets our
// relay proxy reads from servers and clients. The first byte picks the reader; nothing may read past
// the input (the sanitizers check), and no count from the input may drive unbounded work.
//
// With TARNE_FUZZ_SEED_DIR set, writes a seed corpus with the layer's own writers and exits.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/RegisterAllClasses.h"
#include "Runtime/Networking/BitStreamPacker.h"
#include "Runtime/Networking/MasterServerInterface.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkSettings.h"
#include "Runtime/Networking/PeerKit/NatPunchthroughClient.h"
#include "Runtime/Networking/PeerKit/Peer.h"
#include "Runtime/Networking/PeerKit/StringCompressor.h"
#include "Runtime/Networking/RPCPayload.h"
#include "Runtime/Networking/RegisterNetworkClasses.h"
#include "Runtime/Networking/ScriptRPC.h"
#include "Runtime/Utilities/RuntimeInitialize.h"
#include "Tests/Fuzz/FuzzerSetup.h"
#include "Tools/MasterServer/MasterServer.h"
#include "Tools/MasterServer/RelayProxy.h"

#include <cstdio>

using namespace Tarne;
using namespace Tarne::PeerKit;
using FuzzSupport::Check;

namespace
{
// Turns each input into one call of a network reader. The first byte modulo kReaderCount selects
// the reader and the rest is its body; Seed writes the same prefix, so reordering the enumerators
// changes what an existing corpus means. The peer, manager and master-server interface are built
// once and shared by the runs, so the readers that change the manager's role or the host list
// reset them afterwards, while tables and relay proxies are made afresh. The server, client and
// proxy packets share the switch's default branch.
enum Reader : uint8_t
{
    kCallFrame,
    kViewIDs,
    kDeltaRead,
    kStringCode,
    kServerPacket,
    kClientPacket,
    kProxyPacket,
    kScriptCall,
    kInstantiate,
    kMasterServerAnswer,
    kMasterServerRequest,
    kRelayPacket,
    kReaderCount
};

Peer* s_Peer = nullptr;
NetworkManager* s_Manager = nullptr;
MasterServerInterface* s_MasterServer = nullptr;
int s_Calls = 0;

std::string Seed(Reader reader, const BitStream& body)
{
    std::string bytes(1, static_cast<char>(reader));
    bytes.append(reinterpret_cast<const char*>(body.GetData()), body.GetNumberOfBytesUsed());
    return bytes;
}

void WriteSeeds(const std::string& folder)
{
    std::vector<std::string> seeds;
    // The same order and string limit as the "Fuzzed" handler reads: a 32-bit integer, a view id,
    // then a string. Both must change together.
    BitStream args;
    args.Write<int32_t>(7);
    NetworkViewID::Pack(NetworkViewID::MakeSceneID(3), args);
    StringCompressor::Instance().EncodeString("hello", 4096, args);
    const uint64_t time = 123456;
    SystemAddress relayed;
    relayed.SetFromString("203.0.113.5:7777");
    // The null stamp gives a call without a time, the other one with it; each is written plain and
    // wrapped for relaying, four seeds in all.
    for (const uint64_t* stamp : {static_cast<const uint64_t*>(nullptr), &time})
    {
        BitStream call;
        Peer::WriteRPCPacket(call, "Fuzzed", &args, stamp);
        seeds.push_back(Seed(kCallFrame, call));
        BitStream wrapped;
        Peer::WriteRPCPacket(wrapped, "Fuzzed", &args, stamp, relayed, kIdRelayedMessage);
        seeds.push_back(Seed(kProxyPacket, wrapped));
    }
    // Goes to the call-frame reader because ReadCallFrame hands its bytes to the NAT client as
    // well.
    BitStream order;
    order.Write<uint8_t>(kIdNatConnectAt);
    order.Write<uint8_t>(1);
    order.Write<uint64_t>(99);
    WriteRelayedAddress(order, relayed);
    seeds.push_back(Seed(kCallFrame, order));

    BitStream ids;
    for (const NetworkViewID& id : {NetworkViewID::MakeAllocatedID(5), NetworkViewID::MakeAllocatedID(20000),
                                    NetworkViewID::MakeSceneID(700), NetworkViewID::MakeSceneID(5000)})
        NetworkViewID::Pack(id, ids);
    seeds.push_back(Seed(kViewIDs, ids));

    // Follows ReadDelta's layout: a length byte, that many bytes of previous state, then the
    // packed fields.
    BitStream delta;
    delta.Write<uint8_t>(8); // previous-state length
    delta.WriteBytes("\x01\x00\x00\x00\x02\x00\x00\x00", 8);
    {
        std::vector<uint8_t> state;
        BitStreamPacker writer(delta, &state, nullptr, 0, false);
        int a = 5;
        float f = 1.5f;
        bool b = true;
        writer.Serialize(a);
        writer.Serialize(f, 0.1f);
        writer.Serialize(b);
    }
    seeds.push_back(Seed(kDeltaRead, delta));

    BitStream text;
    StringCompressor::Instance().EncodeString("Strings sent via remote calls", 4096, text);
    seeds.push_back(Seed(kStringCode, text));

    // The reader names the receiving side: a server's init message is seeded for the client, and a
    // client's for the server.
    BitStream serverInit;
    serverInit.Write<uint8_t>(kIdServerInit);
    for (int32_t v : {1, 0, 3, 50, 2, 1, 2})
        serverInit.Write<int32_t>(v);
    seeds.push_back(Seed(kClientPacket, serverInit));
    BitStream clientInit;
    clientInit.Write<uint8_t>(kIdClientInit);
    clientInit.Write<int32_t>(1);
    seeds.push_back(Seed(kServerPacket, clientInit));
    // A leading time stamp is the one id that HandleAsManager does not remap for these readers, so
    // this message arrives as written.
    BitStream state;
    state.Write<uint8_t>(kIdTimestamp);
    state.Write<uint64_t>(5);
    state.Write<uint8_t>(kIdStateUpdate);
    NetworkViewID::Pack(NetworkViewID::MakeSceneID(1), state);
    seeds.push_back(Seed(kClientPacket, state));
    BitStream remove;
    remove.Write<uint8_t>(kIdRemoveRPCs);
    remove.Write<int32_t>(1);
    NetworkViewID::Pack(NetworkViewID::MakeAllocatedID(60), remove);
    remove.Write<int32_t>(-1);
    seeds.push_back(Seed(kServerPacket, remove));
    // The real message follows the relay id and address, so its own id is not the first byte. The
    // proxy reader leaves all bytes as they are.
    BitStream relayedInit;
    relayedInit.Write<uint8_t>(kIdRelayedMessage);
    WriteRelayedAddress(relayedInit, relayed);
    relayedInit.Write<uint8_t>(kIdClientInit);
    relayedInit.Write<int32_t>(3);
    relayedInit.Write<int32_t>(1);
    seeds.push_back(Seed(kProxyPacket, relayedInit));
    BitStream relayInit;
    relayInit.Write<uint8_t>(kIdRelayInitReply);
    relayInit.Write<int32_t>(1);
    relayInit.Write<uint16_t>(4000);
    seeds.push_back(Seed(kProxyPacket, relayInit));

    // One call is for the others and buffered, one for a single player. The string is followed by
    // a byte array because ReadScriptCall reads them in that turn.
    for (const RPCHeader& header : {RPCHeader{NetworkViewID::MakeSceneID(1), kRPCOthers | kRPCBuffered, false, -1},
                                    RPCHeader{NetworkViewID::MakeAllocatedID(60), kRPCSpecificPlayer, true, 2}})
    {
        BitStream call;
        WriteRPCHeader(call, header);
        WriteRPCString(call, "Hello");
        const uint8_t bytes[] = {1, 2, 3};
        WriteRPCByteArray(call, bytes, sizeof(bytes));
        seeds.push_back(Seed(kScriptCall, call));
    }

    BitStream instantiate;
    instantiate.Write<int32_t>(0);
    for (uint32_t word : {1u, 2u, 3u, 4u})
        instantiate.Write<uint32_t>(word);
    instantiate.Write<uint8_t>(255);
    for (float f : {1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f, 1.0f})
        instantiate.Write(f);
    // The count must match the view ids packed after it, here two.
    instantiate.Write<int32_t>(2);
    NetworkViewID::Pack(NetworkViewID::MakeAllocatedID(51), instantiate);
    NetworkViewID::Pack(NetworkViewID::MakeAllocatedID(52), instantiate);
    seeds.push_back(Seed(kInstantiate, instantiate));

    MasterServerTables tables;
    BitStream update;
    const std::vector<uint8_t> slots(32, '7');
    WriteUpdateRow(update, "Race", nullptr,
                   {HostCell::Number("NAT", 0), HostCell::Text("Game name", "Track"), HostCell::Binary("IP address", slots),
                    HostCell::Number("Port", 4000), HostCell::Text("Comment", "fast")});
    seeds.push_back(Seed(kMasterServerRequest, update));
    // The table must hold a row before WriteHostTable runs, so the update is also handled here and
    // not just stored as a seed.
    tables.HandleRequest(update.GetData(), update.GetNumberOfBytesUsed(), relayed, "42");
    BitStream query, removeRow, answer;
    WriteQueryRows(query, "Race");
    seeds.push_back(Seed(kMasterServerRequest, query));
    WriteRemoveRow(removeRow, "Race", 1);
    seeds.push_back(Seed(kMasterServerRequest, removeRow));
    answer.Write<uint8_t>(kIdTableQueryResult);
    WriteHostTable(answer, tables.TableOf("Race"));
    seeds.push_back(Seed(kMasterServerAnswer, answer));
    BitStream notice;
    notice.Write<uint8_t>(kIdMasterServerNotice);
    notice.Write<uint32_t>(5);
    notice.WriteBytes("hello", 5);
    seeds.push_back(Seed(kMasterServerAnswer, notice));

    // The relay packets: [sender (0 server, 1 client, 2 stranger), packet].
    const auto relaySeed = [&](uint8_t sender, const BitStream& body) {
        BitStream framed;
        framed.Write<uint8_t>(sender);
        framed.WriteBytes(body.GetData(), body.GetNumberOfBytesUsed());
        seeds.push_back(Seed(kRelayPacket, framed));
    };
    // Ports 7000 and 8000 are the server and client that the kRelayPacket case sets up, so the
    // connect request names a registered server and the wrapper a connected client. Change them in
    // both places.
    BitStream relayRequest, relayWrapper, relayInitRequest, relayedClientInit;
    relayRequest.Write<uint8_t>(kIdRelayConnectRequest);
    WriteRelayedAddress(relayRequest, SystemAddress(0x0100007F, 7000));
    relayRequest.Write<int32_t>(kRelayProtocolVersion);
    relaySeed(2, relayRequest);
    relayWrapper.Write<uint8_t>(kIdRelayWrapper);
    WriteRelayedAddress(relayWrapper, SystemAddress(0x0100007F, 8000));
    relayWrapper.Write<uint8_t>(kIdServerInit);
    relaySeed(0, relayWrapper);
    relayInitRequest.Write<uint8_t>(kIdRelayInitRequest);
    relayInitRequest.Write<int32_t>(kRelayProtocolVersion);
    relaySeed(2, relayInitRequest);
    relayedClientInit.Write<uint8_t>(kIdClientInit);
    relayedClientInit.Write<int32_t>(1);
    relaySeed(1, relayedClientInit);

    for (size_t i = 0; i < seeds.size(); ++i)
        FuzzSupport::WriteSeed(folder, static_cast<int>(i), seeds[i]);
}

void ReadCallFrame(const std::vector<uint8_t>& bytes)
{
    s_Peer->HandleRPCPacket(bytes.data(), static_cast<uint32_t>(bytes.size()), SystemAddress(0x0100007F, 1));
    BitStream in(bytes.data(), static_cast<uint32_t>(bytes.size()));
    SystemAddress address;
    ReadRelayedAddress(in, address);
    Packet packet;
    packet.Assign(bytes.data(), static_cast<uint32_t>(bytes.size()));
    NatPunchthroughClient nat;
    nat.OnReceive(*s_Peer, packet);
    // The next call reads the same packet, so its length must still agree with its bytes after
    // OnReceive.
    Check(packet.length == packet.bytes.size());
    FacilitateNatPunchthrough(*s_Peer, packet);
}

void ReadViewIDs(BitStream& in)
{
    NetworkViewID id;
    uint32_t before = in.GetReadOffset();
    // Each id must consume something, otherwise the loop would never end on a stream that stops
    // advancing.
    while (NetworkViewID::Unpack(in, id))
    {
        Check(in.GetReadOffset() > before);
        before = in.GetReadOffset();
    }
    // The failed read that ends the loop must leave a default id, not the last one unpacked.
    Check(id == NetworkViewID());
}

void ReadDelta(BitStream& in)
{
    // One byte holds the length, so the previous state is at most 255 bytes however long the input
    // is.
    uint8_t previousSize = 0;
    in.Read(previousSize);
    std::vector<uint8_t> previous(previousSize);
    in.ReadBytes(previous.data(), previousSize);
    std::vector<uint8_t> next(previous.size(), 0);
    BitStreamPacker reader(in, &next, previous.data(), static_cast<uint32_t>(previous.size()), true);
    // A fixed 16 rounds of 7 fields make 112 reads for any input, so the work is bounded and short
    // inputs run dry midway, which the reader must survive.
    for (int round = 0; round < 16; ++round)
    {
        int i = 0;
        float f = 0;
        bool b = false;
        char c = 0;
        NetworkViewID id;
        Vector3f v(0, 0, 0);
        Quaternionf q(0, 0, 0, 1);
        reader.Serialize(i);
        reader.Serialize(f, 0.1f);
        reader.Serialize(b);
        reader.Serialize(c);
        reader.Serialize(id);
        reader.Serialize(v, 0.01f);
        reader.Serialize(q, 0.01f);
    }
    uint8_t block[16];
    BitStreamPacker plain(in, true);
    plain.SerializeBytes(block, sizeof(block));
}

// A script call's payload: the header, then strings and byte arrays as long as they read; then
// the whole payload through the handler, as server.
void ReadScriptCall(const std::vector<uint8_t>& bytes, BitStream& in)
{
    RPCHeader header;
    if (ReadRPCHeader(in, header))
    {
        // Only the low three bits may be set: 7 passes, while 8 leaves 8 after the mask and fails.
        Check((header.mode & ~7) == 0);
        for (int round = 0; round < 64; ++round)
        {
            std::string text;
            std::vector<uint8_t> array;
            // The read offset counts bits, so byte sizes are multiplied by 8 to compare with it.
            const uint32_t before = in.GetReadOffset();
            const bool readText = ReadRPCString(in, text);
            if (readText)
                Check(text.size() < kMaxRPCStringCharacters);
            if (ReadRPCByteArray(in, array))
                Check(array.size() * 8 <= before + bytes.size() * 8);
            // The array is tried even when the string failed, but a round that fails its string or
            // consumes nothing is the last.
            if (!readText || in.GetReadOffset() == before)
                break;
        }
    }
    // The handler gets the whole payload again, header included, not the rest of the stream.
    RPCParameters call;
    call.input = bytes.data();
    call.numberOfBitsOfData = static_cast<uint32_t>(bytes.size() * 8);
    call.sender.SetFromString("127.0.0.1:4000");
    call.functionName = "Fuzzed";
    s_Manager->SetPeerTypeForTests(kServer);
    HandleScriptRPC(call);
    // The manager is shared, so the server role ends with this call; the next input starts
    // disconnected.
    s_Manager->SetPeerTypeForTests(kDisconnected);
    s_Manager->Disconnect(0);
}

void HandleAsManager(const std::vector<uint8_t>& bytes, Reader reader)
{
    // For server and client packets the first byte is folded onto ten ids: 23 becomes
    // kIdStateUpdate + 23 % 10, that is kIdStateUpdate + 3. An empty packet is passed on
    // unchanged.
    Packet packet;
    packet.Assign(bytes.data(), static_cast<uint32_t>(bytes.size()));
    // Engine ids only: the layer's own ids are the layer's frames.
    if (reader != kProxyPacket && packet.length > 0 && packet.data[0] != kIdTimestamp)
        packet.data[0] = static_cast<uint8_t>(kIdStateUpdate + packet.data[0] % 10);
    if (reader == kProxyPacket)
        packet.systemAddress.SetFromString(("127.0.0.1:" + std::to_string(GetNetworkSettings().proxyServer.port)).c_str());
    else
        packet.systemAddress.SetFromString("127.0.0.1:4000");
    s_Manager->SetPeerTypeForTests(reader == kClientPacket ? kClient : kServer);
    s_Manager->HandlePacketForTests(packet);
    s_Manager->SetPeerTypeForTests(kDisconnected);
    s_Manager->Disconnect(0);
    // A connection surviving Disconnect would carry over into the next input.
    Check(s_Manager->GetConnections().empty());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The order matters: classes are registered before CreateObject makes two of them, and the
    // manager is put in the context before any input is handled. InitializeFuzzer comes last
    // because it may write the seeds and exit.
    ExecuteRuntimeInitializeCallbacks();
    if (!InitializeEngineClasses(&RegisterNetworkClasses))
        return 1;
    s_Peer = new Peer();
    // The name has to match the one the seeds call. The bit count is rounded up to whole bytes: 13
    // bits give (13 + 7) / 8 = 2.
    s_Peer->RegisterAsRemoteProcedureCall("Fuzzed", [](const RPCParameters& call) {
        BitStream in(call.input, (call.numberOfBitsOfData + 7) / 8);
        int32_t value = 0;
        NetworkViewID id;
        std::string text;
        in.Read(value);
        NetworkViewID::Unpack(in, id);
        StringCompressor::Instance().DecodeString(text, 4096, in);
        ++s_Calls;
    });
    s_Manager = CreateObject<NetworkManager>();
    s_Manager->Reset();
    GetManagerContext().SetManager(ManagerContext::kNetworkManager, s_Manager);
    s_MasterServer = CreateObject<MasterServerInterface>();
    s_MasterServer->Reset();
    return FuzzSupport::InitializeFuzzer(&WriteSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // 200 % 12 is 8, which is kInstantiate; the remainder never reaches kReaderCount.
    const Reader reader = static_cast<Reader>(data[0] % kReaderCount);
    const std::vector<uint8_t> bytes = FuzzSupport::CopyInput(data + 1, size - 1);
    BitStream in(bytes.data(), static_cast<uint32_t>(bytes.size()));
    switch (reader)
    {
    case kCallFrame: ReadCallFrame(bytes); break;
    case kViewIDs: ReadViewIDs(in); break;
    case kDeltaRead: ReadDelta(in); break;
    case kScriptCall: ReadScriptCall(bytes, in); break;
    case kMasterServerAnswer:
    {
        // Connection events would start connections: only the master server's own messages.
        if (bytes.empty() || bytes[0] < kIdTableQueryResult || bytes[0] == kIdRemoteProcedureCall)
            break;
        Packet packet;
        packet.Assign(bytes.data(), static_cast<uint32_t>(bytes.size()));
        if (packet.data[0] == kIdMasterServerRedirect)
            break;
        s_MasterServer->HandlePacket(packet);
        // Every record came from bytes of the answer.
        Check(s_MasterServer->PollHostList().size() <= bytes.size());
        // Hosts left in the shared interface would count against the next answer's size.
        s_MasterServer->ClearHostList();
        break;
    }
    case kMasterServerRequest:
    {
        // New tables for every request, so no rows carry over; any reply must hold at least one
        // byte.
        MasterServerTables tables;
        for (auto& reply : tables.HandleRequest(bytes.data(), static_cast<uint32_t>(bytes.size()), SystemAddress(), "1"))
            Check(reply.message.GetNumberOfBytesUsed() > 0);
        break;
    }
    case kRelayPacket:
    {
        // A proxy with one server (127.0.0.1:7000) and its client (127.0.0.1:8000); the first
        // byte picks the sender. Nothing sent may grow past the packet and the relay's framing.
        if (bytes.empty())
            break;
        const SystemAddress server(0x0100007F, 7000), client(0x0100007F, 8000), stranger(0x0100007F, 9000);
        RelayProxy proxy(5000);
        // The server registers before the client asks for it; the client count below confirms that
        // the setup worked before the input's packet is sent.
        const uint8_t initRequest[] = {kIdRelayInitRequest};
        proxy.HandlePacket(initRequest, 1, server);
        BitStream request;
        request.Write<uint8_t>(kIdRelayConnectRequest);
        WriteRelayedAddress(request, server);
        proxy.HandlePacket(request.GetData(), request.GetNumberOfBytesUsed(), client);
        Check(proxy.ClientCount() == 1);
        const SystemAddress senders[3] = {server, client, stranger};
        const SystemAddress& sender = senders[bytes[0] % 3];
        // The sender byte is not part of the packet, so an input body of one byte sends an empty
        // packet.
        const uint32_t length = static_cast<uint32_t>(bytes.size() - 1);
        // The bound adds only constants to the length: 10 bytes in allow 10 + 1 + 4 + 6 = 21 plus
        // kRelayedAddressBytes out for each send.
        for (const RelayProxy::Send& send : proxy.HandlePacket(bytes.data() + 1, length, sender).sends)
            Check(!send.bytes.empty() && send.bytes.size() <= length + 1 + kRelayedAddressBytes + 4 + 6);
        const RelayProxy::Actions gone = proxy.HandleDisconnect(sender);
        Check(gone.sends.size() + gone.closes.size() <= 2);
        // The setup made one of each, and the single packet can add at most one more.
        Check(proxy.ClientCount() <= 2 && proxy.ServerCount() <= 2);
        break;
    }
    case kInstantiate:
        // No prefabs are known: the payload is read, its view ids bounded, and nothing made.
        Check(s_Manager->InstantiateReceived(in, SystemAddress(0x0100007F, 1), 0) == nullptr);
        break;
    case kStringCode:
    {
        std::string text;
        // 4096 is the limit passed in, and a decoded text must stay below it, so 4095 characters
        // is the longest. A failed decode is not checked.
        if (StringCompressor::Instance().DecodeString(text, 4096, in))
            Check(text.size() < 4096);
        break;
    }
    default: HandleAsManager(bytes, reader); break;
    }
    return 0;
}
