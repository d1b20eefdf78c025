/*
 * Sets fields of an engine object by editing its serialised form. ApplyDescribedFields writes the
 * object to bytes, has a FieldRewriter walk those bytes, the type tree and the JSON description in
 * step, and reads the result back into the object. Where old bytes exist, WriteStructure copies
 * the fields the description leaves out; below WriteContent values are made anew, and what is left
 * out becomes zero. Errors are thrown before the reading back, so a bad description does not reach
 * the object half applied.
 */
#include "Tools/SampleProjectBuilder/DescribedFields.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Serialize/TypeTree.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

namespace Tarne
{
namespace
{
using nlohmann::json;

// Marks the rewriter's own errors. The type is local to this file, so ApplyDescribedFields passes
// them on as plain std::runtime_error.
struct FieldError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Reads the object's present bytes as its type tree lays them out and writes the new bytes:
// every node is skipped over in the old bytes; named ones are written from their description,
// the others copied.
class FieldRewriter
{
public:
    // Keeps references to both arguments, so they must outlive the rewriter.
    FieldRewriter(const std::vector<uint8_t>& input, const ResolveDescribedReference& resolve)
        : m_Input(input), m_Resolve(resolve)
    {
    }

    // Good for one call only: the position is not reset and the output is moved out.
    std::vector<uint8_t> Rewrite(const TypeTree& root, const json& fields)
    {
        WriteStructure(root, fields, std::string());
        // Bytes left over mean that the tree and the stream disagree, so earlier fields may have
        // been taken from the wrong places.
        if (m_Position != m_Input.size())
            throw FieldError("its stored form does not follow its type tree");
        return std::move(m_Output);
    }

private:
    // An array field is a node whose first child carries the array flag. Text has this shape too,
    // which is why WriteContent tests for it before arrays.
    static bool IsArrayHolder(const TypeTree& node)
    {
        return !node.m_Children.empty() && node.m_Children.front().m_IsArray != 0;
    }
    static const TypeTree& ElementOf(const TypeTree& arrayNode)
    {
        // The array node's children: its count ("size"), then the element ("data").
        if (arrayNode.m_Children.size() != 2)
            throw FieldError("an array without one element type");
        return arrayNode.m_Children.back();
    }
    static bool IsReference(const TypeTree& node) { return node.m_Type.starts_with("PPtr<"); }

    static std::string Join(const std::string& path, const std::string& name)
    {
        return path.empty() ? name : path + "." + name;
    }

    // Bytes of the old stream, bounded by its size.
    size_t Take(size_t count)
    {
        // Compares with what is left instead of adding to the position, so a huge count cannot
        // overflow. The position never passes the end, so the subtraction cannot wrap.
        if (count > m_Input.size() - m_Position)
            throw FieldError("its stored form is shorter than its type tree");
        const size_t start = m_Position;
        m_Position += count;
        return start;
    }
    int32_t TakeCount()
    {
        int32_t count;
        // The bytes are copied out because the position need not be aligned for an int32_t.
        std::memcpy(&count, m_Input.data() + Take(4), 4);
        if (count < 0 || size_t(count) > m_Input.size())
            throw FieldError("a stored count out of range");
        return count;
    }
    // Alignment counts from the start of the stream: position 6 passes over 2 bytes, position 8
    // over none.
    void AlignInput() { Take((4 - m_Position % 4) % 4); }
    void AlignOutput() { m_Output.resize((m_Output.size() + 3) / 4 * 4, 0); }
    static bool AlignsAfter(const TypeTree& node) { return (node.m_MetaFlag & MetaFlagAlignAfter) != 0; }

    template <class T>
    void Put(T value)
    {
        const size_t at = m_Output.size();
        m_Output.resize(at + sizeof(T));
        std::memcpy(m_Output.data() + at, &value, sizeof(T));
    }

    // Passes over a node in the old bytes, copying them when copy is set.
    void Skip(const TypeTree& node, bool copy)
    {
        // The range to copy ends after the alignment, so the old padding is copied along with the
        // content.
        const size_t start = m_Position;
        SkipContent(node);
        if (AlignsAfter(node))
            AlignInput();
        if (copy)
            m_Output.insert(m_Output.end(), m_Input.begin() + ptrdiff_t(start), m_Input.begin() + ptrdiff_t(m_Position));
    }
    void SkipContent(const TypeTree& node)
    {
        if (node.m_IsArray != 0)
        {
            const int32_t count = TakeCount();
            const TypeTree& element = ElementOf(node);
            // Plain elements of a fixed size are passed over in one step. Others are walked one by
            // one, as each may have its own length or padding.
            if (element.m_ByteSize >= 0 && element.m_Children.empty() && !AlignsAfter(element))
                Take(size_t(count) * size_t(element.m_ByteSize));
            else
                for (int32_t i = 0; i < count; ++i)
                    Skip(element, false);
            return;
        }
        if (node.m_Children.empty())
        {
            // A negative size would turn into an enormous count in the cast below.
            if (node.m_ByteSize < 0)
                throw FieldError("a field of no fixed size");
            Take(size_t(node.m_ByteSize));
            return;
        }
        for (const TypeTree& child : node.m_Children)
            Skip(child, false);
    }

    // A new node with zero values, for array elements the description adds.
    void WriteZero(const TypeTree& node)
    {
        // An empty array is just its count of zero, so its element type is not visited.
        if (node.m_IsArray != 0)
            Put<int32_t>(0);
        else if (node.m_Children.empty())
            m_Output.resize(m_Output.size() + size_t(std::max(node.m_ByteSize, 0)), 0);
        else
            for (const TypeTree& child : node.m_Children)
                WriteZero(child);
        // Padding is written for zero values as well, otherwise the fields that follow would be
        // read from shifted positions.
        if (AlignsAfter(node))
            AlignOutput();
    }

    // The node's new value; its old bytes are passed over. fresh: the node has no old bytes (an
    // element the description adds).
    void Write(const TypeTree& node, const json& value, const std::string& path, bool fresh)
    {
        // The old value is passed over although it is being replaced, so that the position stands
        // at the next field for whatever is copied later.
        if (!fresh)
            Skip(node, false);
        WriteContent(node, value, path);
        if (AlignsAfter(node))
            AlignOutput();
    }

    void WriteContent(const TypeTree& node, const json& value, const std::string& path)
    {
        if (node.m_Type == "string" && IsArrayHolder(node))
        {
            if (!value.is_string())
                throw FieldError("field '" + path + "': expected text, got " + value.dump());
            const std::string& text = value.get_ref<const std::string&>();
            // Text is stored as a byte count, the bytes and any padding: from an aligned start,
            // "abc" with alignment takes 4 + 3 + 1 = 8 bytes.
            Put<int32_t>(int32_t(text.size()));
            m_Output.insert(m_Output.end(), text.begin(), text.end());
            if (AlignsAfter(node.m_Children.front()))
                AlignOutput();
            return;
        }
        if (IsReference(node))
        {
            // A reference takes two 32-bit values: the number from the resolver, then 0. For null
            // the first is 0 too and the resolver is not asked.
            Put<int32_t>(value.is_null() ? 0 : m_Resolve(value));
            Put<int32_t>(0);
            return;
        }
        if (IsArrayHolder(node))
        {
            if (!value.is_array())
                throw FieldError("field '" + path + "': expected an array, got " + value.dump());
            const TypeTree& arrayNode = node.m_Children.front();
            const TypeTree& element = ElementOf(arrayNode);
            Put<int32_t>(int32_t(value.size()));
            // An array is replaced as a whole, not merged by index. Its elements are written as
            // fresh, so a field not named in an element becomes zero even if the old element at
            // that index had a value.
            for (size_t i = 0; i < value.size(); ++i)
                Write(element, value[i], path + "[" + std::to_string(i) + "]", true);
            if (AlignsAfter(arrayNode))
                AlignOutput();
            // Nodes after the array in the same holder (none in the engine's forms) keep zeros.
            for (auto child = std::next(node.m_Children.begin()); child != node.m_Children.end(); ++child)
                WriteZero(*child);
            return;
        }
        if (node.m_Children.empty())
        {
            WriteNumber(node, value, path);
            return;
        }
        if (node.m_Type == "TypelessData")
            throw FieldError("field '" + path + "': raw data cannot be described");
        WriteStructureContent(node, value, path);
    }

    // A structure from an object by field name, or from the numbers of its all-number fields.
    void WriteStructureContent(const TypeTree& node, const json& value, const std::string& path)
    {
        // The short form: [1, 2, 3] fills a structure of three plain fields in tree order. The
        // list must give a value for each of them.
        if (value.is_array())
        {
            if (value.size() != node.m_Children.size())
                throw FieldError("field '" + path + "': expected " + std::to_string(node.m_Children.size()) +
                                 " values, got " + value.dump());
            size_t i = 0;
            for (const TypeTree& child : node.m_Children)
            {
                if (!child.m_Children.empty() || child.m_IsArray != 0)
                    throw FieldError("field '" + path + "': describe it by field name, not as a list");
                Write(child, value[i], Join(path, child.m_Name), true);
                ++i;
            }
            return;
        }
        if (!value.is_object())
            throw FieldError("field '" + path + "': expected an object of fields, got " + value.dump());
        // Unknown names are refused before anything of this structure is written, so a misspelt
        // field is an error rather than silently ignored.
        CheckNames(node, value, path);
        for (const TypeTree& child : node.m_Children)
        {
            const json* described = Find(value, child.m_Name);
            if (described != nullptr)
                Write(child, *described, Join(path, child.m_Name), true);
            else
                WriteZero(child);
        }
    }

    // The root or a structure with old bytes: fields not named are copied.
    void WriteStructure(const TypeTree& node, const json& value, const std::string& path)
    {
        if (!value.is_object())
            throw FieldError("fields must be an object, got " + value.dump());
        CheckNames(node, value, path);
        // The tree's order drives the loop, not the description's: the stream holds no names, so a
        // field is known only by its place.
        for (const TypeTree& child : node.m_Children)
        {
            const json* described = Find(value, child.m_Name);
            if (described == nullptr)
                Skip(child, true);
            else if (described->is_object() && !child.m_Children.empty() && !IsArrayHolder(child) &&
                     !IsReference(child))
            {
                // A structure named in part keeps its other fields.
                WriteStructure(child, *described, Join(path, child.m_Name));
                // This child went through neither Skip nor Write, which would have handled its
                // trailing padding, so both streams are aligned here.
                if (AlignsAfter(child))
                {
                    AlignInput();
                    AlignOutput();
                }
            }
            else
                Write(child, *described, Join(path, child.m_Name), false);
        }
    }

    static std::vector<std::string> Names(const TypeTree& node)
    {
        std::vector<std::string> names;
        for (const TypeTree& child : node.m_Children)
            names.push_back(child.m_Name);
        return names;
    }
    static void CheckNames(const TypeTree& node, const json& value, const std::string& path)
    {
        const std::vector<std::string> names = Names(node);
        // An empty result from MatchDescribedFieldName means that the key fits none of the names.
        for (const auto& [key, item] : value.items())
            if (MatchDescribedFieldName(key, names).empty())
                throw FieldError("field '" + Join(path, key) + "': no such field");
    }
    static const json* Find(const json& value, const std::string& name)
    {
        // Uses the same matching as CheckNames, so a key accepted there is found here. If two keys
        // fit one field, the first in iteration order wins. The pointer leads into value and is
        // valid only as long as it is.
        for (const auto& [key, item] : value.items())
            if (MatchDescribedFieldName(key, std::vector<std::string>{name}) == name)
                return &item;
        return nullptr;
    }

    void WriteNumber(const TypeTree& node, const json& value, const std::string& path)
    {
        const std::string& type = node.m_Type;
        // Always throws, so the code after each call may rely on the condition having been met.
        const auto fail = [&](const char* what) {
            throw FieldError("field '" + path + "' (" + type + "): " + what + ", got " + value.dump());
        };
        if (type == "float" || type == "double")
        {
            // Whole numbers are accepted for these fields as well as fractions.
            if (!value.is_number())
                fail("expected a number");
            if (type == "float")
                Put<float>(value.get<float>());
            else
                Put<double>(value.get<double>());
            return;
        }
        // A one-byte field of another type also accepts true or false, stored as 1 or 0; a bool
        // field accepts nothing else.
        if (type == "bool" || (value.is_boolean() && node.m_ByteSize == 1))
        {
            if (!value.is_boolean())
                fail("expected true or false");
            Put<uint8_t>(value.get<bool>() ? 1 : 0);
            return;
        }
        // The form in the JSON counts, not the value: 1.0 is held as a floating-point number and
        // refused.
        if (!value.is_number_integer())
            fail("expected a whole number");
        // Integer types not listed here are written as unsigned and refuse negative values.
        const bool isSigned = type == "SInt8" || type == "SInt16" || type == "int" || type == "SInt32" ||
                              type == "SInt64" || type == "char";
        const int size = node.m_ByteSize;
        if (size != 1 && size != 2 && size != 4 && size != 8)
            fail("a field of an unknown size");
        if (isSigned)
        {
            const int64_t number = value.get<int64_t>();
            // One byte gives (1 << 7) - 1 = 127, and the lowest value allowed is then -128. Eight
            // bytes take the limit directly, as shifting a signed 1 by 63 and subtracting would
            // overflow.
            const int64_t bound = size == 8 ? std::numeric_limits<int64_t>::max() : (int64_t(1) << (size * 8 - 1)) - 1;
            // Tested on the unsigned value first: one above the int64_t range would have wrapped
            // to a negative number and could pass the next test.
            if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(bound))
                fail("out of range");
            if (number > bound || number < -bound - 1)
                fail("out of range");
            PutBytes(uint64_t(number), size);
        }
        else
        {
            // A negative number must be caught before the conversion below, which would make it a
            // large positive one.
            if (!value.is_number_unsigned() && value.get<int64_t>() < 0)
                fail("out of range");
            const uint64_t number = value.get<uint64_t>();
            // Bits beyond the field's width mean overflow: for one byte 255 >> 8 is 0 and passes,
            // 256 >> 8 is 1 and fails. Eight bytes are left out because shifting by 64 is
            // undefined.
            if (size < 8 && number >> (size * 8) != 0)
                fail("out of range");
            PutBytes(number, size);
        }
    }
    void PutBytes(uint64_t number, int size)
    {
        // Narrowing keeps the low bytes, which preserves negative numbers: -1 in two bytes becomes
        // 0xFFFF. WriteNumber has already limited size to 1, 2, 4 or 8.
        switch (size)
        {
        case 1: Put<uint8_t>(uint8_t(number)); break;
        case 2: Put<uint16_t>(uint16_t(number)); break;
        case 4: Put<uint32_t>(uint32_t(number)); break;
        default: Put<uint64_t>(number); break;
        }
    }

    const std::vector<uint8_t>& m_Input;
    const ResolveDescribedReference& m_Resolve;
    // The next unread byte of m_Input. It moves independently of the output's length, since new
    // values may be longer or shorter than the old.
    size_t m_Position = 0;
    std::vector<uint8_t> m_Output;
};
} // namespace

void ApplyDescribedFields(Object& object, const json& fields, const ResolveDescribedReference& resolve)
{
    TypeTree tree;
    // The tree and the bytes must come from the same object in the same state, because the
    // rewriter finds fields by the tree alone.
    GenerateTypeTree(object, tree);
    std::vector<uint8_t> bytes;
    WriteObjectToVector(object, bytes);
    FieldRewriter rewriter(bytes, resolve);
    std::vector<uint8_t> rewritten;
    try
    {
        // Exceptions other than FieldError, such as those thrown by the resolver, pass through the
        // handler below unchanged.
        rewritten = rewriter.Rewrite(tree, fields);
    }
    catch (const FieldError& error)
    {
        throw std::runtime_error(error.what());
    }
    ReadObjectFromVector(object, rewritten);
}
} // namespace Tarne
