#include "Runtime/Networking/PeerKit/HostTable.h"

#include "Runtime/Networking/PeerKit/StringCompressor.h"

#include <cstring>

namespace Tarne::PeerKit
{
namespace
{
const StringCompressor& Text() { return StringCompressor::Instance(); }

void WriteDouble(BitStream& out, double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    out.Write<uint64_t>(bits);
}

bool ReadDouble(BitStream& in, double& value)
{
    uint64_t bits = 0;
    if (!in.Read(bits))
        return false;
    std::memcpy(&value, &bits, sizeof(value));
    return true;
}

// The value of a cell of a known type: the empty bit, then the value.
void WriteCellValue(BitStream& out, const HostCell& cell)
{
    out.Write(cell.empty);
    if (cell.empty)
        return;
    switch (cell.type)
    {
    case kCellNumber: WriteDouble(out, cell.number); break;
    case kCellText: Text().EncodeString(cell.text, kCellTextCharacters, out); break;
    default:
        out.Write<uint32_t>(static_cast<uint32_t>(cell.binary.size()));
        out.AlignWriteToByteBoundary();
        out.WriteBytes(cell.binary.data(), static_cast<uint32_t>(cell.binary.size()));
        break;
    }
}

bool ReadCellValue(BitStream& in, HostCell& cell)
{
    if (!in.Read(cell.empty))
        return false;
    if (cell.empty)
        return true;
    switch (cell.type)
    {
    case kCellNumber: return ReadDouble(in, cell.number);
    case kCellText: return Text().DecodeString(cell.text, kCellTextCharacters, in);
    case kCellBinary:
    {
        uint32_t length = 0;
        if (!in.Read(length))
            return false;
        // Aligned like the writer: the bits up to the byte boundary are skipped.
        const uint32_t pad = (8 - in.GetReadOffset() % 8) % 8;
        if (!in.IgnoreBits(pad) || length > in.GetNumberOfUnreadBits() / 8)
            return false;
        cell.binary.resize(length);
        return in.ReadBytes(cell.binary.data(), length);
    }
    default: return false;
    }
}

bool ReadVersion(BitStream& in)
{
    uint8_t version[3] = {};
    return in.ReadBytes(version, 3);
}
} // namespace

HostCell HostCell::Number(const char* column, double value)
{
    HostCell cell;
    cell.columnName = column;
    cell.type = kCellNumber;
    cell.empty = false;
    cell.number = value;
    return cell;
}

HostCell HostCell::Text(const char* column, const std::string& value)
{
    HostCell cell;
    cell.columnName = column;
    cell.type = kCellText;
    cell.empty = false;
    cell.text = value;
    return cell;
}

HostCell HostCell::Binary(const char* column, const std::vector<uint8_t>& value)
{
    HostCell cell;
    cell.columnName = column;
    cell.type = kCellBinary;
    cell.empty = false;
    cell.binary = value;
    return cell;
}

bool HostCell::operator==(const HostCell& o) const
{
    return columnName == o.columnName && type == o.type && empty == o.empty && number == o.number && text == o.text &&
           binary == o.binary;
}

void WriteUpdateRow(BitStream& out, const std::string& table, const uint32_t* rowID, const std::vector<HostCell>& cells)
{
    out.Write<uint8_t>(kIdTableUpdateRow);
    out.WriteBytes(kHostTableVersion, 3);
    Text().EncodeString(table, kTableNameCharacters, out);
    out.Write(false); // no password
    out.Write<uint8_t>(1); // update mode
    out.Write(rowID != nullptr);
    if (rowID != nullptr)
        out.Write<uint32_t>(*rowID);
    out.Write<uint8_t>(static_cast<uint8_t>(cells.size()));
    for (const HostCell& cell : cells)
    {
        Text().EncodeString(cell.columnName, kColumnNameCharacters, out);
        out.Write<uint8_t>(cell.type);
        WriteCellValue(out, cell);
    }
}

bool ReadUpdateRow(BitStream& in, UpdateRowRequest& request)
{
    request = UpdateRowRequest();
    bool password = false;
    uint8_t mode = 0, count = 0;
    if (!ReadVersion(in) || !Text().DecodeString(request.table, kTableNameCharacters, in) || !in.Read(password) ||
        password || !in.Read(mode) || !in.Read(request.hasRowID) ||
        (request.hasRowID && !in.Read(request.rowID)) || !in.Read(count))
        return false;
    for (uint8_t i = 0; i < count; ++i)
    {
        HostCell cell;
        if (!Text().DecodeString(cell.columnName, kColumnNameCharacters, in) || !in.Read(cell.type) ||
            cell.type > kCellBinary || !ReadCellValue(in, cell))
            return false;
        request.cells.push_back(std::move(cell));
    }
    return true;
}

void WriteQueryRows(BitStream& out, const std::string& table)
{
    out.Write<uint8_t>(kIdTableQuery);
    out.WriteBytes(kHostTableVersion, 3);
    Text().EncodeString(table, kTableNameCharacters, out);
    out.Write(false);
    out.Write<uint8_t>(0); // columns
    out.Write<uint8_t>(0); // filters
    out.Write<uint8_t>(0); // row ids
}

bool ReadQueryRows(BitStream& in, std::string& table)
{
    bool password = false;
    uint8_t counts[3] = {};
    return ReadVersion(in) && Text().DecodeString(table, kTableNameCharacters, in) && in.Read(password) && !password &&
           in.Read(counts[0]) && in.Read(counts[1]) && in.Read(counts[2]);
}

void WriteRemoveRow(BitStream& out, const std::string& table, uint32_t rowID)
{
    out.Write<uint8_t>(kIdTableRemoveRow);
    Text().EncodeString(table, kTableNameCharacters, out);
    out.Write(false);
    out.Write<uint32_t>(rowID);
}

bool ReadRemoveRow(BitStream& in, std::string& table, uint32_t& rowID)
{
    bool password = false;
    return Text().DecodeString(table, kTableNameCharacters, in) && in.Read(password) && !password && in.Read(rowID);
}

// Serialised form: column count, each column's name and type; row count, each row's id and its
// cells in column order (the empty bit, then the value).
void WriteHostTable(BitStream& out, const HostTable& table)
{
    out.Write<uint32_t>(static_cast<uint32_t>(table.columns.size()));
    for (const HostTableColumn& column : table.columns)
    {
        Text().EncodeString(column.name, kColumnNameCharacters, out);
        out.Write<uint8_t>(column.type);
    }
    out.Write<uint32_t>(static_cast<uint32_t>(table.rows.size()));
    for (const HostTableRow& row : table.rows)
    {
        out.Write<uint32_t>(row.rowID);
        for (size_t c = 0; c < table.columns.size(); ++c)
        {
            HostCell cell = c < row.cells.size() ? row.cells[c] : HostCell();
            cell.type = table.columns[c].type;
            WriteCellValue(out, cell);
        }
    }
}

bool ReadHostTable(BitStream& in, HostTable& table)
{
    table = HostTable();
    uint32_t columns = 0;
    // A column takes at least 9 bits (an empty name and its type).
    if (!in.Read(columns) || columns > in.GetNumberOfUnreadBits() / 9)
        return false;
    for (uint32_t c = 0; c < columns; ++c)
    {
        HostTableColumn column;
        if (!Text().DecodeString(column.name, kColumnNameCharacters, in) || !in.Read(column.type) ||
            column.type > kCellBinary)
            return false;
        table.columns.push_back(std::move(column));
    }
    uint32_t rows = 0;
    // A row takes at least its id and one empty bit per column.
    if (!in.Read(rows) || rows > in.GetNumberOfUnreadBits() / (32 + columns))
        return false;
    for (uint32_t r = 0; r < rows; ++r)
    {
        HostTableRow row;
        if (!in.Read(row.rowID))
            return false;
        for (const HostTableColumn& column : table.columns)
        {
            HostCell cell;
            cell.columnName = column.name;
            cell.type = column.type;
            if (!ReadCellValue(in, cell))
                return false;
            row.cells.push_back(std::move(cell));
        }
        table.rows.push_back(std::move(row));
    }
    return true;
}
} // namespace Tarne::PeerKit
