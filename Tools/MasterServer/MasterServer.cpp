/*
 * Keeps a table of host rows for each game type and turns one host request into the replies it
 * calls for. HandleRequest takes the message id from the first byte, then updates or adds a row,
 * answers a query or removes a row. A query is answered through TableOf, which lays the stored
 * cells out in a fixed order of columns. A row belongs to the address that created it, and
 * DropHost has to be called when that host disconnects, or its rows stay listed.
 */
#include "Tools/MasterServer/MasterServer.h"

namespace Tarne
{
using namespace PeerKit;

namespace
{
const char* const kOwnColumns[4] = {"Row id", "Address", "Port", "Updates"};
const char* const kHostColumns[8] = {"NAT", "Game name", "Connected players", "Player limit", "Password protected",
                                     "IP address", "Port", "Comment"};
// Runs parallel to kHostColumns: entry i is the type of column i, so the two arrays must change
// together.
const uint8_t kHostColumnTypes[8] = {kCellNumber, kCellText, kCellNumber, kCellNumber, kCellNumber, kCellBinary,
                                     kCellNumber, kCellText};
constexpr const char* kGuidColumn = "GUID";
} // namespace

std::vector<MasterServerTables::Reply> MasterServerTables::HandleRequest(const uint8_t* data, uint32_t length,
                                                                        const SystemAddress& sender,
                                                                        const std::string& guid)
{
    std::vector<Reply> replies;
    if (length == 0)
        return replies;
    BitStream in(data, length);
    in.IgnoreBytes(1);
    switch (data[0])
    {
    case kIdTableUpdateRow:
    {
        UpdateRowRequest request;
        if (!ReadUpdateRow(in, request) || request.table.empty())
            return replies;
        std::vector<Row>& rows = m_Tables[request.table];
        Row* row = nullptr;
        // A row matches only if the sender owns it, so a host that sends another host's row id
        // gets a row of its own instead. Without an id, the last of the sender's rows in this
        // table is taken.
        for (Row& r : rows)
            if (r.host == sender && (!request.hasRowID || r.rowID == request.rowID))
                row = &r;
        if (row == nullptr)
        {
            rows.push_back(Row{m_NextRowID++, sender, guid, 0, {}});
            // The pointer is taken after push_back, which may move the rows.
            row = &rows.back();
            Reply reply;
            reply.message.Write<uint8_t>(kIdMasterServerHostID);
            reply.message.Write<uint32_t>(row->rowID);
            replies.push_back(std::move(reply));
        }
        ++row->updates;
        for (HostCell& cell : request.cells)
        {
            // Cells are merged by name: a column missing from this update keeps the value of an
            // earlier one.
            bool replaced = false;
            for (HostCell& old : row->cells)
                if (old.columnName == cell.columnName)
                {
                    old = cell;
                    replaced = true;
                }
            if (!replaced)
                row->cells.push_back(std::move(cell));
        }
        return replies;
    }
    case kIdTableQuery:
    {
        std::string table;
        if (!ReadQueryRows(in, table))
            return replies;
        Reply reply;
        reply.message.Write<uint8_t>(kIdTableQueryResult);
        WriteHostTable(reply.message, TableOf(table));
        replies.push_back(std::move(reply));
        return replies;
    }
    case kIdTableRemoveRow:
    {
        std::string table;
        uint32_t rowID = 0;
        if (!ReadRemoveRow(in, table, rowID))
            return replies;
        auto it = m_Tables.find(table);
        // Both the id and the owner must match, so a host cannot remove another host's row by
        // guessing its id.
        if (it != m_Tables.end())
            std::erase_if(it->second, [&](const Row& r) { return r.rowID == rowID && r.host == sender; });
        return replies;
    }
    default: return replies;
    }
}

void MasterServerTables::DropHost(const SystemAddress& host)
{
    for (auto& [type, rows] : m_Tables)
        std::erase_if(rows, [&](const Row& r) { return r.host == host; });
}

size_t MasterServerTables::RowCount(const std::string& gameType) const
{
    auto it = m_Tables.find(gameType);
    return it != m_Tables.end() ? it->second.size() : 0;
}

HostTable MasterServerTables::TableOf(const std::string& gameType) const
{
    HostTable table;
    // The names are compared as pointers, which works because name comes from this same array.
    // Only the address is text. The columns add up to 4 + 8 + 1 = 13, and the cells of each row
    // below must follow the same order.
    for (const char* name : kOwnColumns)
        table.columns.push_back({name, static_cast<uint8_t>(name == kOwnColumns[1] ? kCellText : kCellNumber)});
    for (size_t i = 0; i < 8; ++i)
        table.columns.push_back({kHostColumns[i], kHostColumnTypes[i]});
    table.columns.push_back({kGuidColumn, kCellText});
    auto it = m_Tables.find(gameType);
    if (it == m_Tables.end())
        return table;
    for (const Row& r : it->second)
    {
        HostTableRow row;
        row.rowID = r.rowID;
        row.cells.push_back(HostCell::Number(kOwnColumns[0], r.rowID));
        row.cells.push_back(HostCell::Text(kOwnColumns[1], r.host.ToString(false)));
        row.cells.push_back(HostCell::Number(kOwnColumns[2], r.host.port));
        row.cells.push_back(HostCell::Number(kOwnColumns[3], r.updates));
        for (size_t i = 0; i < 8; ++i)
        {
            // The cell starts with the column's name and type, so a column the host never sent, or
            // sent with another type, still fills its place. Cells with unknown names stay in the
            // row but are not listed.
            HostCell cell;
            cell.columnName = kHostColumns[i];
            cell.type = kHostColumnTypes[i];
            for (const HostCell& c : r.cells)
                if (c.columnName == kHostColumns[i] && c.type == kHostColumnTypes[i])
                    cell = c;
            row.cells.push_back(std::move(cell));
        }
        row.cells.push_back(HostCell::Text(kGuidColumn, r.guid));
        table.rows.push_back(std::move(row));
    }
    return table;
}
} // namespace Tarne
