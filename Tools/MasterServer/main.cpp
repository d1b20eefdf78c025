// tarne-master-server: our master server for tests and samples. It listens on 127.0.0.1 only
// (port 23466 unless --port is given; 0 lets the system choose), prints "Master server listening
// on 127.0.0.1:<port>" once it listens, and runs until SIGINT or SIGTERM, or for --seconds when
// given. --notice TEXT sends every host that connects a notice (202); --redirect
// HOST:PORT,HOST:PORT sends it a redirect (201) to that master server and facilitator. --relay
// makes it our relay proxy instead (RelayProxy.h; port 10746 unless --port is given), printing
// "Relay proxy listening on 127.0.0.1:<port>"; its relay ports start one above its own.

#include "Runtime/Networking/PeerKit/Peer.h"
#include "Tools/Common/LoopbackService.h"
#include "Tools/MasterServer/MasterServer.h"
#include "Tools/MasterServer/RelayProxy.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    using namespace Tarne;
    using namespace Tarne::PeerKit;
    long port = 23466, seconds = 0;
    std::string notice;
    SystemAddress redirectMaster, redirectFacilitator;
    bool redirect = false, relay = false;
    bool portGiven = false;
    for (int i = 1; i < argc; ++i)
    {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--port") == 0)
            portGiven = true;
        if (LoopbackService::ParseCommonOption(argc, argv, i, port, seconds))
            continue;
        if (std::strcmp(argv[i], "--relay") == 0)
            relay = true;
        else if (std::strcmp(argv[i], "--notice") == 0 && hasValue)
            notice = argv[++i];
        else if (std::strcmp(argv[i], "--redirect") == 0 && hasValue && std::strchr(argv[i + 1], ',') != nullptr)
        {
            const std::string both = argv[++i];
            const size_t comma = both.find(',');
            redirect = redirectMaster.SetFromString(both.substr(0, comma).c_str()) &&
                       redirectFacilitator.SetFromString(both.substr(comma + 1).c_str());
            if (!redirect)
            {
                std::fprintf(stderr, "tarne-master-server: bad --redirect addresses\n");
                return 2;
            }
        }
        else
        {
            std::fprintf(stderr, "usage: tarne-master-server [--port N] [--seconds N] [--notice TEXT] "
                                 "[--redirect HOST:PORT,HOST:PORT] [--relay]\n");
            return 2;
        }
    }
    if (relay && !portGiven)
        port = 10746;
    Peer peer;
    if (!LoopbackService::Listen(peer, port, "tarne-master-server", relay ? "Relay proxy" : "Master server"))
        return 1;
    if (relay)
    {
        RelayProxy proxy(static_cast<uint16_t>(peer.GetInternalID().port + 1));
        LoopbackService::Run(peer, seconds, [&](Packet& packet) {
            const uint8_t id = packet.length > 0 ? packet.data[0] : 0;
            const RelayProxy::Actions actions =
                id == kIdDisconnectionNotification || id == kIdConnectionLost
                    ? proxy.HandleDisconnect(packet.systemAddress)
                    : proxy.HandlePacket(packet.data, packet.length, packet.systemAddress);
            for (const RelayProxy::Send& send : actions.sends)
                peer.Send(send.bytes.data(), static_cast<uint32_t>(send.bytes.size()), kHighPriority, kReliableOrdered, 0,
                          send.to, false);
            for (const SystemAddress& system : actions.closes)
                peer.CloseConnection(system, true);
        });
        return 0;
    }

    MasterServerTables tables;
    LoopbackService::Run(peer, seconds, [&](Packet& packet) {
        const SystemAddress sender = packet.systemAddress;
        const uint8_t id = packet.length > 0 ? packet.data[0] : 0;
        if (id == kIdNewIncomingConnection)
        {
            if (!notice.empty())
            {
                BitStream out;
                out.Write<uint8_t>(kIdMasterServerNotice);
                out.Write<uint32_t>(static_cast<uint32_t>(notice.size()));
                out.WriteBytes(notice.data(), static_cast<uint32_t>(notice.size()));
                peer.Send(out, kHighPriority, kReliableOrdered, 0, sender, false);
            }
            if (redirect)
            {
                BitStream out;
                out.Write<uint8_t>(kIdMasterServerRedirect);
                WriteRelayedAddress(out, redirectMaster);
                WriteRelayedAddress(out, redirectFacilitator);
                peer.Send(out, kHighPriority, kReliableOrdered, 0, sender, false);
            }
        }
        else if (id == kIdDisconnectionNotification || id == kIdConnectionLost)
            tables.DropHost(sender);
        else
            for (auto& reply : tables.HandleRequest(packet.data, packet.length, sender, std::to_string(packet.guid)))
                peer.Send(reply.message, kHighPriority, kReliableOrdered, 0, sender, false);
    });
    return 0;
}
