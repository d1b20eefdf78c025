#pragma once
// The host tables of our master server: one table per game type, a row per registered host with
// cells 0-3 and 12 of the server's own (row id, address, port, update count; the host's guid) and
// the host's cells by name at 4-11. Requests are read with the bounded host-table readers; a
// request that does not read is dropped. Rows go when their host removes them or disconnects.

#include "Runtime/Networking/PeerKit/HostTable.h"
#include "Runtime/Networking/PeerKit/SystemAddress.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Tarne
{
class MasterServerTables
{
public:
    static constexpr size_t kColumnCount = 13;

    struct Reply
    {
        PeerKit::BitStream message;
    };

    // One request from a host (its address and decimal guid); the replies to send it.
    std::vector<Reply> HandleRequest(const uint8_t* data, uint32_t length, const PeerKit::SystemAddress& sender,
                                     const std::string& guid);
    void DropHost(const PeerKit::SystemAddress& host);
    // The serialised table of a game type (empty for one nobody registered).
    PeerKit::HostTable TableOf(const std::string& gameType) const;
    size_t RowCount(const std::string& gameType) const;

private:
    struct Row
    {
        uint32_t rowID;
        PeerKit::SystemAddress host;
        std::string guid;
        uint32_t updates = 0;
        std::vector<PeerKit::HostCell> cells; // the host's, by name
    };
    std::map<std::string, std::vector<Row>> m_Tables;
    uint32_t m_NextRowID = 1;
};
} // namespace Tarne
