#pragma once
// One ICMP echo to an address, measured on the network manager's ping thread. The record is
// shared by the asker and the thread and freed by the last Release; every field is read and
// written under its mutex.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace Tarne
{
class PingTime
{
public:
    static constexpr int kRequestBytes = 64;
    static constexpr int kTimeoutMs = 1000;

    // One reference, the caller's.
    static PingTime* Create(const std::string& address);
    void Retain();
    void Release();

    // -1 while unknown or after a failed receive.
    int GetTime() const;
    bool IsDone() const;
    std::string GetAddress() const;

    // The thread routine: sends exactly one echo request, stores the round trip and sets done,
    // then releases the thread's reference.
    static void PingHost(PingTime* record);
    // The 64-byte echo request (type 8, identifier and sequence 0, 55 × 'X', a final 0) with its
    // checksum.
    static void BuildEchoRequest(uint8_t (&packet)[kRequestBytes]);

private:
    explicit PingTime(const std::string& address) : m_Address(address) {}

    mutable std::mutex m_Mutex;
    int m_Time = -1;
    bool m_Done = false;
    std::string m_Address;
    int m_ReferenceCount = 1;
};
} // namespace Tarne
