/*
 * Measures one ICMP round trip and publishes it in a reference-counted record that other threads
 * can poll. PingHost copies the address out under the mutex, does the network work unlocked, and
 * locks again to store the result. It gives up one reference on every way out, so whoever hands it
 * a record must have a reference to spare for it.
 */
#include "Runtime/Networking/PingTime.h"

#include "Runtime/Networking/PeerKit/Peer.h"
#include "Runtime/Utilities/Logging.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Tarne
{
namespace
{
constexpr uint8_t kEchoRequest = 8;
constexpr uint8_t kEchoReply = 0;

// With a raw socket every ICMP packet of the machine arrives, our own request on loopback
// included: only an echo reply with our identifier (0) and sequence (0) is the answer. A datagram
// ICMP socket delivers only replies to itself, without the IP header.
bool IsOurReply(const uint8_t* data, ssize_t length, bool raw)
{
    if (raw)
    {
        if (length < 20)
            return false;
        // The low four bits give the IP header's length in 32-bit words: 0x45 means 5 * 4 = 20
        // bytes. With options the header is longer, so the ICMP part has no fixed offset.
        const ssize_t header = (data[0] & 0x0F) * 4;
        if (header < 20 || length < header + 8)
            return false;
        data += header;
        length -= header;
        return data[0] == kEchoReply && data[4] == 0 && data[5] == 0 && data[6] == 0 && data[7] == 0;
    }
    return length >= 1 && data[0] == kEchoReply;
}
} // namespace

PingTime* PingTime::Create(const std::string& address)
{
    return new PingTime(address);
}

// Take the extra reference before the record goes to PingHost; afterwards its Release may already
// have freed the record.
void PingTime::Retain()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_ReferenceCount;
}

void PingTime::Release()
{
    bool last;
    {
        // The inner scope unlocks before the delete below, because the mutex is a member of the
        // object being destroyed.
        std::lock_guard<std::mutex> lock(m_Mutex);
        last = --m_ReferenceCount == 0;
    }
    if (last)
        delete this;
}

int PingTime::GetTime() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Time;
}

bool PingTime::IsDone() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Done;
}

std::string PingTime::GetAddress() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Address;
}

void PingTime::BuildEchoRequest(uint8_t (&packet)[kRequestBytes])
{
    std::memset(packet, 0, sizeof(packet));
    packet[0] = kEchoRequest;
    // The 8-byte header and 55 letters fill 63 bytes; the last one stays 0 from the memset.
    std::memset(packet + 8, 'X', 55);
    uint32_t sum = 0;
    // Adds big-endian 16-bit words while the checksum bytes are still 0. For this packet the sum
    // is 0x9B148.
    for (int i = 0; i < kRequestBytes; i += 2)
        sum += static_cast<uint32_t>(packet[i] << 8 | packet[i + 1]);
    // Folds the carries back into the low 16 bits: 0xB148 + 9 = 0xB151, whose complement 0x4EAE is
    // the checksum. It is a loop because a fold can itself carry.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    const uint16_t checksum = static_cast<uint16_t>(~sum);
    packet[2] = static_cast<uint8_t>(checksum >> 8);
    packet[3] = static_cast<uint8_t>(checksum);
}

void PingTime::PingHost(PingTime* record)
{
    std::string address;
    {
        // The lock covers only the reset and the copy, so the getters need not wait for the
        // network.
        std::lock_guard<std::mutex> lock(record->m_Mutex);
        record->m_Time = -1;
        record->m_Done = false;
        address = record->m_Address;
    }
    // Run once on each path and as its last use of the record, which this Release may delete.
    auto finish = [record] { record->Release(); };
    if (address.empty())
    {
        ErrorAtLine("No IP present in PingTime structure.", __LINE__);
        return finish();
    }
    // Datagram ICMP sockets are refused where the ping group range leaves us out; a raw socket
    // then does the same job.
    bool raw = false;
    int fd = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (fd < 0)
    {
        fd = socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
        raw = true;
    }
    if (fd < 0)
    {
        std::perror("Ping: Error creating socket");
        return finish();
    }
    // Without a receive time-out, recv would block for good when no answer comes. 1000 ms splits
    // into 1 s and 0 µs.
    timeval timeout{kTimeoutMs / 1000, (kTimeoutMs % 1000) * 1000};
    if (setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout)) != 0)
    {
        std::perror("Ping: Error setting socket options");
        close(fd);
        return finish();
    }
    sockaddr_in target{};
    target.sin_family = AF_INET;
    // Connecting fixes the destination, so send and recv below need no address.
    if (inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1 ||
        connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof(target)) != 0)
    {
        std::perror("Ping: Error during connect");
        close(fd);
        return finish();
    }
    uint8_t request[kRequestBytes];
    BuildEchoRequest(request);
    const uint64_t start = PeerKit::GetTimeMS();
    if (send(fd, request, sizeof(request), 0) != kRequestBytes)
    {
        std::perror("Ping: Error sending ICMP packet");
        close(fd);
        return finish();
    }
    int time = -1;
    uint8_t answer[128];
    // The socket's time-out starts anew with each recv, so a run of foreign packets could prolong
    // the wait without end. The elapsed-time check at the bottom of the loop stops that.
    while (true)
    {
        // A raw socket puts an IP header of 20 to 60 bytes before the 64-byte reply, at most 124
        // bytes, which the buffer holds.
        const ssize_t received = recv(fd, answer, raw ? sizeof(answer) : kRequestBytes, 0);
        // A time-out also arrives here as a negative result; time stays -1 and the record is still
        // marked done.
        if (received < 0)
        {
            std::perror("Ping: Error receiving ICMP packet response. Possibly a timeout.");
            break;
        }
        if (received == 0)
        {
            ConsolePrintf("Ping: Nothing to receive");
            close(fd);
            return finish();
        }
        if (IsOurReply(answer, received, raw))
        {
            time = static_cast<int>(PeerKit::GetTimeMS() - start);
            break;
        }
        // Not ours (a raw socket sees every ICMP packet): keep waiting within the time-out.
        if (PeerKit::GetTimeMS() - start >= static_cast<uint64_t>(kTimeoutMs))
        {
            std::fprintf(stderr, "Ping: Error receiving ICMP packet response. Possibly a timeout.\n");
            break;
        }
    }
    if (close(fd) != 0)
        std::perror("Ping: Error closing socket");
    {
        // Time and done change under one lock, so a reader that sees done also finds the final
        // time.
        std::lock_guard<std::mutex> lock(record->m_Mutex);
        record->m_Time = time;
        record->m_Done = true;
    }
    finish();
}
} // namespace Tarne
