#pragma once
// Bounded reads of big-endian fields and zero-terminated texts from untrusted bytes: a read that
// does not fit answers false and leaves the position where it was.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace Tarne
{
class BigEndianReader
{
public:
    BigEndianReader(const uint8_t* data, const uint8_t* end) : m_Start(data), m_At(data), m_End(end) {}
    BigEndianReader(const uint8_t* data, size_t length) : BigEndianReader(data, data + length) {}

    bool ReadU32(uint32_t& value)
    {
        if (m_End - m_At < 4)
            return false;
        value = (uint32_t(m_At[0]) << 24) | (uint32_t(m_At[1]) << 16) | (uint32_t(m_At[2]) << 8) | m_At[3];
        m_At += 4;
        return true;
    }

    bool ReadString(std::string& value)
    {
        const auto* zero = static_cast<const uint8_t*>(std::memchr(m_At, 0, static_cast<size_t>(m_End - m_At)));
        if (zero == nullptr)
            return false;
        value.assign(reinterpret_cast<const char*>(m_At), static_cast<size_t>(zero - m_At));
        m_At = zero + 1;
        return true;
    }

    size_t Consumed() const { return static_cast<size_t>(m_At - m_Start); }
    size_t Available() const { return static_cast<size_t>(m_End - m_Start); }
    // From here on nothing past length bytes from the start is read.
    void LimitTo(size_t length) { m_End = m_Start + length; }

private:
    const uint8_t* m_Start;
    const uint8_t* m_At;
    const uint8_t* m_End;
};
} // namespace Tarne
