#pragma once
// What the avatar and controller assets share: a Velkado constant read into the asset's own
// arena with its recorded size, checked once after reading, and the users told when it changes.
// A constant that fails its check is dropped, so the asset reads as having none.

#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/UserList.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Velkado/BlobTransfer.h"
#include "Runtime/Velkado/ChainedAllocator.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Tarne
{
template <class Constant>
class ConstantAsset : public NamedObject
{
public:
    static constexpr uint32_t kBlockSize = 4096;

    ConstantAsset(MemLabelId memLabel, ObjectCreationMode mode) : NamedObject(memLabel, mode), m_ObjectUsers(this) {}
    ~ConstantAsset() override
    {
        m_ObjectUsers.Clear();
        m_Constant = nullptr;
        m_Arena.Release();
    }

    UserList& GetObjectUsers() { return m_ObjectUsers; }
    const Constant* GetConstant() const { return m_Constant; }
    uint32_t GetConstantSize() const { return m_ConstantSize; }

protected:
    // From the last user to the first.
    void NotifyObjectUsers(const MessageIdentifier& message)
    {
        const MessageHandler& handler = GetMessageHandler();
        m_ObjectUsers.SendMessage([&](Object* user) {
            MessageData data;
            handler.DeliverToObject(user, message, data);
        });
    }

    // Replaces the constant by the one stored in bytes (as the constant's writer lays it out);
    // false, with the constant gone, when the bytes do not hold a sound one.
    template <class Read>
    bool ReplaceConstant(const std::vector<uint8_t>& bytes, Read read, const MessageIdentifier& message)
    {
        m_Constant = nullptr;
        m_Arena.Release();
        m_Constant = read(bytes, m_Arena);
        m_ConstantSize = m_Constant != nullptr ? static_cast<uint32_t>(bytes.size()) : 0;
        NotifyObjectUsers(message);
        return m_Constant != nullptr;
    }

    template <class TransferFunction, class Validate>
    void TransferConstant(TransferFunction& transfer, const char* sizeName, const char* name, Validate validate)
    {
        transfer.Transfer(m_ConstantSize, sizeName);
        velkado::memory::ChainedAllocator scratch(kBlockSize);
        Constant* constant = nullptr;
        if constexpr (TransferFunction::IsReading())
        {
            // The recorded size is the file's word: bound it by the bytes left before reserving.
            const size_t bound = transfer.GetCachedReader().GetRemainingBytes() + 2 * sizeof(Constant);
            m_ConstantSize = static_cast<uint32_t>(std::min<size_t>(m_ConstantSize, bound));
            m_Constant = nullptr;
            m_Arena.Release();
            m_Arena.Reserve(m_ConstantSize);
            constant = velkado::memory::AllocateObject<Constant>(m_Arena, 16);
        }
        else if constexpr (TransferFunction::IsWriting())
        {
            constant = m_Constant;
            if (constant == nullptr)
                constant = velkado::memory::AllocateObject<Constant>(scratch, 16);
        }
        else
        {
            // Type trees and remapping walk a default constant.
            constant = velkado::memory::AllocateObject<Constant>(scratch, 16);
        }
        if (constant == nullptr)
            return;
        {
            // Writing may make default targets for null references; they go to scratch.
            velkado::memory::Allocator& blobs = TransferFunction::IsReading() ? static_cast<velkado::memory::Allocator&>(m_Arena)
                                                                               : scratch;
            velkado::BlobAllocatorScope scope(transfer, blobs);
            transfer.Transfer(*constant, name);
        }
        if constexpr (TransferFunction::IsReading())
        {
            std::string reason;
            if (validate(*constant, reason))
                m_Constant = constant;
            else
                ErrorAtLine("The " + std::string(name) + " of '" + std::string(GetName()) + "' is damaged (" + reason +
                                ") and is not used.",
                            __LINE__, GetInstanceID());
        }
    }

private:
    UserList m_ObjectUsers;
    velkado::memory::ChainedAllocator m_Arena{kBlockSize};
    Constant* m_Constant = nullptr; // in m_Arena, null when there is none or it was damaged
    uint32_t m_ConstantSize = 0;
};
} // namespace Tarne
