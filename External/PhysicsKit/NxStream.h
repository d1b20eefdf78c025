#pragma once
// The kit's byte stream: cooking writes into one, mesh creation reads back from one. Every scalar
// goes through readBuffer / storeBuffer with its size, in the machine's byte order. A read that
// the stream cannot satisfy leaves the destination untouched and marks the stream failed; the
// kit's readers stop at the first failure.

#include <cstdint>

namespace PhysicsKit
{
class NxStream
{
public:
    virtual ~NxStream() = default;

    uint8_t readByte() const { return ReadValue<uint8_t>(); }
    uint16_t readWord() const { return ReadValue<uint16_t>(); }
    uint32_t readDword() const { return ReadValue<uint32_t>(); }
    float readFloat() const { return ReadValue<float>(); }
    double readDouble() const { return ReadValue<double>(); }
    virtual void readBuffer(void* buffer, uint32_t size) const = 0;

    NxStream& storeByte(uint8_t value) { return StoreValue(value); }
    NxStream& storeWord(uint16_t value) { return StoreValue(value); }
    NxStream& storeDword(uint32_t value) { return StoreValue(value); }
    NxStream& storeFloat(float value) { return StoreValue(value); }
    NxStream& storeDouble(double value) { return StoreValue(value); }
    virtual NxStream& storeBuffer(const void* buffer, uint32_t size) = 0;

    // True once a read or store could not be done.
    virtual bool hasFailed() const = 0;

private:
    template <class T>
    T ReadValue() const
    {
        T value{};
        readBuffer(&value, sizeof(T));
        return value;
    }
    template <class T>
    NxStream& StoreValue(T value)
    {
        return storeBuffer(&value, sizeof(T));
    }
};
} // namespace PhysicsKit
