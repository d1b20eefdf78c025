#pragma once
// The first byte of every packet the layer delivers. The numbers are fixed: every peer, the NAT
// facilitator and the engine's own messages (127 and up) rely on them.

#include <cstdint>

namespace Tarne::PeerKit
{
enum MessageId : uint8_t
{
    // Layer-internal traffic, never delivered.
    kIdInternalPing = 0,
    kIdInternalFrame = 1, // delivered only when a remote system sends it raw; applications ignore it
    kIdInternalPong = 3,
    kIdConnectionRequest = 4,
    kIdConnectionReply = 5,

    kIdRemoteProcedureCall = 11,
    kIdConnectionRequestAccepted = 14,
    kIdConnectionAttemptFailed = 15,
    kIdAlreadyConnected = 16,
    kIdNewIncomingConnection = 17,
    kIdNoFreeIncomingConnections = 18,
    kIdDisconnectionNotification = 19,
    kIdConnectionLost = 20,
    kIdRSAPublicKeyMismatch = 21,
    kIdConnectionBanned = 22,
    kIdInvalidPassword = 23,
    kIdModifiedPacket = 26,
    kIdTimestamp = 27,
    kIdPong = 28,

    // NAT punch-through: requests to the facilitator and its orders (internal), then the events
    // the client plug-in delivers.
    kIdNatPunchthroughRequest = 66,
    kIdNatConnectAt = 68,
    kIdNatTargetNotConnected = 69,
    kIdNatConnectionToTargetLost = 71,
    kIdNatPunchthroughFailed = 73,
    kIdNatPunchthroughSucceeded = 74,

    // Applications number their own messages from here.
    kIdUserPacketEnum = 127,
};

// Timestamped packets are [kIdTimestamp, 8-byte time in milliseconds, big-endian, id, ...].
constexpr uint32_t kTimestampHeaderBytes = 9;
} // namespace Tarne::PeerKit
