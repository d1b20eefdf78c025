#pragma once
// The host table of a master server as the layer's table client and its server exchange it:
// row updates with their cells, queries of a whole table, row removal, and the serialised table
// that answers a query. Texts travel in the layer's text code. Every reader is for untrusted
// bytes: counts are bounded by the bits that remain and a short message reads as false.

#include "Runtime/Networking/PeerKit/BitStream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tarne::PeerKit
{
enum HostTableMessage : uint8_t
{
    kIdTableQuery = 75,
    kIdTableUpdateRow = 76,
    kIdTableRemoveRow = 77,
    kIdTableQueryResult = 78,
    kIdTableUnknown = 79,
    kIdTableWrongPassword = 80,
};

// The master server's own messages to its hosts.
enum MasterServerMessage : uint8_t
{
    kIdMasterServerHostID = 200,  // uint32 row id
    kIdMasterServerRedirect = 201, // relayed-address form of the new master server, then the facilitator
    kIdMasterServerNotice = 202,  // uint32 length, the text
};

enum HostCellType : uint8_t
{
    kCellNumber = 0,
    kCellText = 1,
    kCellBinary = 2,
};

// The protocol version every update and query carries.
constexpr uint8_t kHostTableVersion[3] = {2, 0, 0};
constexpr uint32_t kTableNameCharacters = 32;
constexpr uint32_t kColumnNameCharacters = 64;
constexpr uint32_t kCellTextCharacters = 65535;

struct HostCell
{
    std::string columnName;
    uint8_t type = kCellNumber;
    bool empty = true;
    double number = 0;
    std::string text;
    std::vector<uint8_t> binary;

    static HostCell Number(const char* column, double value);
    static HostCell Text(const char* column, const std::string& value);
    static HostCell Binary(const char* column, const std::vector<uint8_t>& value);
    bool operator==(const HostCell& o) const;
};

struct HostTableColumn
{
    std::string name;
    uint8_t type = kCellNumber;
};

struct HostTableRow
{
    uint32_t rowID = 0;
    std::vector<HostCell> cells; // by column index; the column names are the table's
};

struct HostTable
{
    std::vector<HostTableColumn> columns;
    std::vector<HostTableRow> rows;
};

struct UpdateRowRequest
{
    std::string table;
    bool hasRowID = false;
    uint32_t rowID = 0;
    std::vector<HostCell> cells;
};

void WriteUpdateRow(BitStream& out, const std::string& table, const uint32_t* rowID, const std::vector<HostCell>& cells);
void WriteQueryRows(BitStream& out, const std::string& table);
void WriteRemoveRow(BitStream& out, const std::string& table, uint32_t rowID);
// The readers start after the id byte.
bool ReadUpdateRow(BitStream& in, UpdateRowRequest& request);
bool ReadQueryRows(BitStream& in, std::string& table);
bool ReadRemoveRow(BitStream& in, std::string& table, uint32_t& rowID);

void WriteHostTable(BitStream& out, const HostTable& table);
bool ReadHostTable(BitStream& in, HostTable& table);
} // namespace Tarne::PeerKit
