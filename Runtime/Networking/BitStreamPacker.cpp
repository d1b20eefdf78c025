#include "Runtime/Networking/BitStreamPacker.h"

#include <cmath>
#include <cstring>

namespace Tarne
{
BitStreamPacker::BitStreamPacker(PeerKit::BitStream& stream, std::vector<uint8_t>* newState, const uint8_t* previous,
                                 uint32_t previousSize, bool reading)
    : m_Stream(stream), m_Previous(previous), m_PreviousSize(previous ? previousSize : 0), m_NewState(newState),
      m_Reading(reading), m_PlainWriter(newState == nullptr && !reading)
{
}

BitStreamPacker::BitStreamPacker(PeerKit::BitStream& stream, bool reading)
    : m_Stream(stream), m_Reading(reading), m_PlainWriter(!reading)
{
}

void BitStreamPacker::ReadPrevious(void* slot, uint32_t size)
{
    std::memset(slot, 0, size);
    if (m_ReadPosition < m_PreviousSize)
        std::memcpy(slot, m_Previous + m_ReadPosition, std::min(size, m_PreviousSize - m_ReadPosition));
    m_ReadPosition += size;
}

void BitStreamPacker::AppendState(const void* slot, uint32_t size)
{
    if (m_WritePosition + size > m_NewState->size())
        m_NewState->resize(m_WritePosition + size);
    std::memcpy(m_NewState->data() + m_WritePosition, slot, size);
    m_WritePosition += size;
}

template <class T, class Equal, class Write, class Read>
void BitStreamPacker::SerializeValue(T& value, Equal equal, Write write, Read read)
{
    if (!IsDelta())
    {
        if (m_Reading)
        {
            T read_value = value;
            if (read(read_value))
                value = read_value;
            else
                m_Success = false;
        }
        else
        {
            write(value);
            m_Changed = true;
        }
        return;
    }
    T previous;
    ReadPrevious(&previous, sizeof(T));
    if (!m_Reading)
    {
        if (equal(value, previous))
        {
            m_Stream.Write(false);
            AppendState(&previous, sizeof(T));
        }
        else
        {
            m_Stream.Write(true);
            write(value);
            AppendState(&value, sizeof(T));
            m_Changed = true;
        }
        return;
    }
    bool full = false;
    if (!m_Stream.Read(full))
    {
        m_Success = false;
        value = previous;
    }
    else if (full)
    {
        T read_value = value;
        if (read(read_value))
            value = read_value;
        else
            m_Success = false;
    }
    else
        value = previous;
    AppendState(&value, sizeof(T));
}

void BitStreamPacker::Serialize(bool& value)
{
    if (!IsDelta())
    {
        if (m_Reading)
        {
            if (!m_Stream.Read(value))
                m_Success = false;
        }
        else
        {
            m_Stream.Write(value);
            m_Changed = true;
        }
        return;
    }
    uint8_t previous;
    ReadPrevious(&previous, 1);
    if (m_Reading)
    {
        if (!m_Stream.Read(value))
            m_Success = false;
    }
    else
    {
        m_Stream.Write(value);
        if (static_cast<uint8_t>(value ? 1 : 0) != previous)
            m_Changed = true;
    }
    const uint8_t stored = value ? 1 : 0;
    AppendState(&stored, 1);
}

void BitStreamPacker::Serialize(char& value)
{
    SerializeValue(
        value, [](char a, char b) { return a == b; }, [this](char v) { m_Stream.Write<uint8_t>(static_cast<uint8_t>(v)); },
        [this](char& v) {
            uint8_t byte = 0;
            if (!m_Stream.Read(byte))
                return false;
            v = static_cast<char>(byte);
            return true;
        });
}

void BitStreamPacker::Serialize(int& value)
{
    SerializeValue(
        value, [](int a, int b) { return a == b; }, [this](int v) { m_Stream.Write<int32_t>(v); },
        [this](int& v) {
            int32_t read = 0;
            if (!m_Stream.Read(read))
                return false;
            v = read;
            return true;
        });
}

void BitStreamPacker::Serialize(NetworkViewID& value)
{
    SerializeValue(
        value, [](const NetworkViewID& a, const NetworkViewID& b) { return a == b; },
        [this](const NetworkViewID& v) { NetworkViewID::Pack(v, m_Stream); },
        [this](NetworkViewID& v) { return NetworkViewID::Unpack(m_Stream, v); });
}

void BitStreamPacker::SerializeFloat(float& value, float maxDelta)
{
    SerializeValue(
        value, [maxDelta](float a, float b) { return std::fabs(a - b) < maxDelta; },
        [this](float v) { m_Stream.Write(v); }, [this](float& v) { return m_Stream.Read(v); });
}

void BitStreamPacker::SerializeComponents(Vector3f& value, float maxDelta)
{
    SerializeFloat(value.x, maxDelta);
    SerializeFloat(value.y, maxDelta);
    SerializeFloat(value.z, maxDelta);
}

void BitStreamPacker::SerializeComponents(Quaternionf& value, float maxDelta)
{
    SerializeFloat(value.x, maxDelta);
    SerializeFloat(value.y, maxDelta);
    SerializeFloat(value.z, maxDelta);
    SerializeFloat(value.w, maxDelta);
}

void BitStreamPacker::SerializeTransformStateSlow(Vector3f& position, Quaternionf& rotation, Vector3f& scale,
                                                  float positionDelta, float rotationDelta, float scaleDelta)
{
    Serialize(position, positionDelta);
    Serialize(rotation, rotationDelta);
    Serialize(scale, scaleDelta);
}

void BitStreamPacker::SerializeBytes(uint8_t* bytes, uint32_t count)
{
    if (m_Reading)
    {
        if (!m_Stream.ReadBytes(bytes, count))
            m_Success = false;
    }
    else
    {
        m_Stream.WriteBytes(bytes, count);
        m_Changed = true;
    }
}
} // namespace Tarne
