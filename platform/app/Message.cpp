/* BMessage: typed, named fields, and the flattened form documented in Message.h. */

#include <Message.h>

#include <DataIO.h>
#include <Flattenable.h>
#include <Entry.h>
#include <Messenger.h>

#include "LooperRecord.h"
#include "Recycler.h"

#include <unistd.h>

#include <cinttypes>
#include <memory>
#include <string>
#include <vector>

namespace vkit {

// One named field and its values. An item is the raw bytes of one value, whatever the type, so
// fields can be copied, compared and written out without knowing what they mean. AddData(),
// RemoveData() and ParseMessage() keep these rules: a field has at least one item, an item whose
// type has a size in FixedSizeOf() has just that size, and a string item ends in a NUL. The Find
// methods count on them and do not check sizes again.
struct MessageField {
	std::string name;
	type_code type;
	// Says that the items share one length. AddData() and ReplaceData() clear it when an item of
	// another length joins others, and ParseMessage() refuses data that sets it over items of
	// unequal length.
	bool fixedSize;
	std::vector<std::string> items;
};

// Made only once a message has fields: most messages sent have none.
struct MessageData {
	std::vector<MessageField> fields;
	// The current specifier (-1 for none), and its property as last asked for.
	int32 specifier = -1;
	// Backs the pointer that GetCurrentSpecifier() hands out, so a later call asking for the
	// property overwrites the text. It is no part of the content: FlattenTo() leaves it out and
	// HasSameData() does not look at it.
	std::string property;

	// A derived type would inherit this operator and may be larger, hence the test: a recycled
	// block has room for exactly a MessageData.
	static void* operator new(size_t size)
	{
		return size == sizeof(MessageData) ? Recycler<sizeof(MessageData)>::Allocate()
										   : ::operator new(size);
	}

	// Takes the size so that it can make the same choice as operator new: a block must go back to
	// the allocator it came from.
	static void operator delete(void* block, size_t size)
	{
		if (size == sizeof(MessageData))
			Recycler<sizeof(MessageData)>::Free(block);
		else
			::operator delete(block);
	}
};

} // namespace vkit

using vkit::MessageField;

namespace {

// What a message without its own data reads: always empty.
std::vector<MessageField>&
NoFields()
{
	// Allocated once and not freed, so a message read while the program exits still finds it.
	// Messages without data share this one vector, so nothing may be added through the reference.
	static std::vector<MessageField>* sNone = new std::vector<MessageField>;
	return *sNone;
}

} // namespace

// For reading. Code that adds fields must first make a MessageData, as AddData() does, or it would
// write to the shared empty vector. The argument is evaluated twice, so it should have no side
// effects.
#define FIELDS(data) ((data) != NULL ? (data)->fields : NoFields())

namespace {

// The first four bytes of the flattened form. Data that starts otherwise gives B_NOT_A_MESSAGE,
// while damage further on gives B_BAD_DATA.
const char kMagic[4] = {'V', 'K', 'M', '1'};
// Four parts of 4 bytes: the magic, the total size, what and the number of fields. A message
// without fields flattens to just these 16 bytes.
const size_t kHeaderSize = 16;
// A flattened message larger than this is refused rather than read.
const uint32 kMaxFlattenedSize = 256 * 1024 * 1024;
// Bounds the recursion between ValidItem() and ParseMessage(), and with it the stack that nested
// data can use. The outermost message has depth 0; depth 32 is still read and 33 is refused.
const int kMaxNesting = 32;

// The size of each item of the fixed-size types; 0 for the others.
size_t
FixedSizeOf(type_code type)
{
	// These are stored sizes, which need not match the sizes in memory: a pointer takes 8 bytes
	// even where pointers are narrower, a rectangle is four floats, and a messenger is three
	// 32-bit numbers. Changing one makes messages flattened before unreadable, since ValidItem()
	// insists on the exact size.
	switch (type) {
		case B_INT8_TYPE:
		case B_UINT8_TYPE:
		case B_BOOL_TYPE:
		case B_CHAR_TYPE:
			return 1;
		case B_INT16_TYPE:
		case B_UINT16_TYPE:
			return 2;
		case B_INT32_TYPE:
		case B_UINT32_TYPE:
		case B_FLOAT_TYPE:
			return 4;
		case B_INT64_TYPE:
		case B_UINT64_TYPE:
		case B_DOUBLE_TYPE:
		case B_POINTER_TYPE:
		case B_POINT_TYPE:
		case B_OFF_T_TYPE:
		case B_TIME_TYPE:
		case B_SIZE_T_TYPE:
		case B_SSIZE_T_TYPE:
			return 8;
		case B_RECT_TYPE:
			return 16;
		case B_MESSENGER_TYPE:
			return 12;
		default:
			return 0;
	}
}

// Writes the lowest byte first on whatever machine, so 0x12345678 becomes 78 56 34 12.
// Reader::UInt32() is the reverse.
void
PutUInt32(std::string& out, uint32 value)
{
	char bytes[4];
	for (int i = 0; i < 4; i++)
		bytes[i] = (char)((value >> (8 * i)) & 0xff);
	out.append(bytes, 4);
}

// The low half goes first, as Reader::UInt64() expects it.
void
PutUInt64(std::string& out, uint64 value)
{
	PutUInt32(out, (uint32)value);
	PutUInt32(out, (uint32)(value >> 32));
}

// Reads from a byte range; every read checks what is left.
class Reader {
public:
	// Keeps the pointer without copying, so the bytes must outlive the reader and the pointers
	// Bytes() returns. fOffset does not pass fSize, which is why the subtraction fSize - fOffset
	// in the checks cannot wrap around.
	Reader(const char* data, size_t size) :
		fData(data),
		fSize(size),
		fOffset(0)
	{
	}

	bool UInt32(uint32* value)
	{
		if (fSize - fOffset < 4)
			return false;
		// Read as unsigned: a plain char of 0x80 or more could be negative, and its sign bits
		// would spill into the higher bytes of the result.
		const unsigned char* bytes = (const unsigned char*)fData + fOffset;
		*value = (uint32)bytes[0] | ((uint32)bytes[1] << 8) | ((uint32)bytes[2] << 16)
			| ((uint32)bytes[3] << 24);
		fOffset += 4;
		return true;
	}

	bool UInt64(uint64* value)
	{
		// When only the second half is missing, the first has already been consumed. Callers give
		// up at the first failed read, so the position left behind does not matter.
		uint32 low, high;
		if (!UInt32(&low) || !UInt32(&high))
			return false;
		*value = (uint64)low | ((uint64)high << 32);
		return true;
	}

	bool UInt8(uint8* value)
	{
		if (fSize - fOffset < 1)
			return false;
		*value = (uint8)fData[fOffset++];
		return true;
	}

	bool Bytes(size_t count, const char** bytes)
	{
		// Compares count with what is left instead of adding it to the offset, because a huge
		// count from damaged data could overflow the sum and pass.
		if (fSize - fOffset < count)
			return false;
		*bytes = fData + fOffset;
		fOffset += count;
		return true;
	}

	size_t Left() const { return fSize - fOffset; }

private:
	const char* fData;
	size_t fSize;
	size_t fOffset;
};

// Lays a ref out as device (8 bytes), directory (8), path length (4), path, name length (4) and
// name, without NULs. The path "/tmp" and the name "a" give 8 + 8 + 4 + 4 + 4 + 1 = 29 bytes.
// DecodeRef() reads the same order.
std::string
EncodeRef(const entry_ref& ref)
{
	std::string out;
	// The step through int64 extends the sign of a negative device, so narrowing it again in
	// DecodeRef() gives the same value.
	PutUInt64(out, (uint64)(int64)ref.device);
	PutUInt64(out, (uint64)ref.directory);
	const char* path = ref._DirectoryPath() != NULL ? ref._DirectoryPath() : "";
	const char* name = ref.name != NULL ? ref.name : "";
	PutUInt32(out, (uint32)strlen(path));
	out.append(path);
	PutUInt32(out, (uint32)strlen(name));
	out.append(name);
	return out;
}

// The reverse of EncodeRef(). The ref is changed after the whole of the data has proved good, and
// may be NULL to check the data alone, as ValidItem() does.
bool
DecodeRef(const std::string& data, entry_ref* ref)
{
	Reader reader(data.data(), data.size());
	uint64 device, directory;
	uint32 pathLength, nameLength;
	const char* path;
	const char* name;
	// The order of the tests matters: a length must have been read before Bytes() can use it.
	// Bytes left after the name count as damage.
	if (!reader.UInt64(&device) || !reader.UInt64(&directory) || !reader.UInt32(&pathLength)
		|| !reader.Bytes(pathLength, &path) || !reader.UInt32(&nameLength)
		|| !reader.Bytes(nameLength, &name) || reader.Left() != 0)
		return false;
	std::string pathText(path, pathLength);
	std::string nameText(name, nameLength);
	// The texts are handed on as C strings, so a NUL inside one would cut it short without notice.
	if (pathText.find('\0') != std::string::npos || nameText.find('\0') != std::string::npos)
		return false;
	if (ref != NULL) {
		ref->device = (dev_t)device;
		ref->directory = (ino_t)directory;
		// A length of 0 becomes NULL, so an unset path or name comes back unset. EncodeRef()
		// writes NULL and the empty text alike, so the two cannot be told apart afterwards.
		ref->_SetDirectoryPath(pathLength > 0 ? pathText.c_str() : NULL);
		ref->set_name(nameLength > 0 ? nameText.c_str() : NULL);
	}
	return true;
}

// Three 32-bit numbers, the 12 bytes FixedSizeOf() gives for a messenger. FindMessenger() reads
// them in this order.
std::string
EncodeMessenger(const BMessenger& messenger)
{
	std::string out;
	PutUInt32(out, (uint32)messenger.Team());
	PutUInt32(out, (uint32)messenger._LooperToken());
	PutUInt32(out, (uint32)messenger._HandlerToken());
	return out;
}

// Declared ahead because ValidItem() and ParseMessage() call each other for nested messages.
status_t ParseMessage(
	const char* data, size_t size, int depth, uint32* what, std::vector<MessageField>* fields);

// Whether an item is well-formed for its type.
bool
ValidItem(type_code type, const std::string& item, int depth)
{
	// Comes before the switch so that the bool case can count on there being one byte to look at.
	size_t fixed = FixedSizeOf(type);
	if (fixed != 0 && item.size() != fixed)
		return false;
	switch (type) {
		case B_BOOL_TYPE:
			return item[0] == 0 || item[0] == 1;
		case B_STRING_TYPE:
			return !item.empty() && item.back() == '\0';
		case B_REF_TYPE:
			return DecodeRef(item, NULL);
		// Parses the nested message to its full depth and throws the result away. Doing it here
		// lets FindMessage() hand the item to Unflatten() without its length: the total in the
		// item's header is known to equal the item's size.
		case B_MESSAGE_TYPE:
		{
			uint32 what;
			std::vector<MessageField> fields;
			return ParseMessage(item.data(), item.size(), depth + 1, &what, &fields) == B_OK;
		}
		default:
			return true;
	}
}

// Reads a whole flattened message, checking items as it goes. fields must be empty on entry, since
// new names are compared with those already in it. On failure what and fields may be partly
// filled, so callers parse into locals and take them over after B_OK.
status_t
ParseMessage(
	const char* data, size_t size, int depth, uint32* what, std::vector<MessageField>* fields)
{
	if (depth > kMaxNesting)
		return B_BAD_DATA;
	if (size < kHeaderSize)
		return B_BAD_DATA;
	if (memcmp(data, kMagic, 4) != 0)
		return B_NOT_A_MESSAGE;
	Reader reader(data + 4, size - 4);
	uint32 total, count;
	if (!reader.UInt32(&total) || !reader.UInt32(what) || !reader.UInt32(&count))
		return B_BAD_DATA;
	// The size in the header must match the range exactly, so neither a cut-off message nor one
	// with bytes appended gets through.
	if (total != size)
		return B_BAD_DATA;

	for (uint32 i = 0; i < count; i++) {
		MessageField field;
		uint8 flags, nameLength;
		uint32 itemCount;
		const char* name;
		// Besides data that runs out, this refuses an empty name, a field without items and flag
		// bits other than the lowest, the one that FlattenTo() writes.
		if (!reader.UInt32(&field.type) || !reader.UInt8(&flags) || !reader.UInt8(&nameLength)
			|| nameLength == 0 || (flags & ~1u) != 0 || !reader.Bytes(nameLength, &name)
			|| !reader.UInt32(&itemCount) || itemCount == 0)
			return B_BAD_DATA;
		field.name.assign(name, nameLength);
		if (field.name.find('\0') != std::string::npos)
			return B_BAD_DATA;
		// Names are unique within a message. FindField() stops at the first match, so a second
		// field of the same name could not be reached.
		for (const MessageField& other : *fields) {
			if (other.name == field.name)
				return B_BAD_DATA;
		}
		field.fixedSize = (flags & 1) != 0;
		// Each item takes at least its 4-byte size: a count beyond that is damage.
		if (itemCount > reader.Left() / 4)
			return B_BAD_DATA;
		for (uint32 j = 0; j < itemCount; j++) {
			uint32 itemSize;
			const char* bytes;
			if (!reader.UInt32(&itemSize) || !reader.Bytes(itemSize, &bytes))
				return B_BAD_DATA;
			field.items.emplace_back(bytes, itemSize);
			if (!ValidItem(field.type, field.items.back(), depth))
				return B_BAD_DATA;
			// Comparing with the first item is enough to hold them all to one length. This catches
			// types without a size of their own, such as raw data marked as fixed.
			if (field.fixedSize && field.items.back().size() != field.items.front().size())
				return B_BAD_DATA;
		}
		fields->push_back(std::move(field));
	}
	// The count of fields must account for the whole range; what is left over means that count or
	// a length is wrong.
	if (reader.Left() != 0)
		return B_BAD_DATA;
	return B_OK;
}

// Writes the form ParseMessage() reads. out must be empty on entry, because the total is its whole
// length and is put at offset 4. A message with one int32 field named "a" takes 16 for the header,
// 4 + 1 + 1 + 1 + 4 for the field and 4 + 4 for the item: 35 bytes.
void
FlattenTo(uint32 what, const std::vector<MessageField>& fields, std::string& out)
{
	out.append(kMagic, 4);
	// Holds the place of the total size, which is known and filled in once the fields are written.
	PutUInt32(out, 0);
	PutUInt32(out, what);
	PutUInt32(out, (uint32)fields.size());
	for (const MessageField& field : fields) {
		PutUInt32(out, field.type);
		out.push_back(field.fixedSize ? 1 : 0);
		// The length of a name has one byte here, so names must stay within 255 bytes. The length
		// checks in AddData() and Rename() stand guard over this.
		out.push_back((char)field.name.size());
		out.append(field.name);
		PutUInt32(out, (uint32)field.items.size());
		for (const std::string& item : field.items) {
			PutUInt32(out, (uint32)item.size());
			out.append(item);
		}
	}
	std::string total;
	PutUInt32(total, (uint32)out.size());
	out.replace(4, 4, total);
}

// Shows a code as its four characters, highest byte first, with a dot for what cannot be printed:
// 0x41420043 gives "AB.C".
std::string
TypeName(type_code type)
{
	std::string name;
	for (int shift = 24; shift >= 0; shift -= 8) {
		char c = (char)((type >> shift) & 0xff);
		name.push_back(c >= 32 && c < 127 ? c : '.');
	}
	return name;
}

} // namespace


// One size class holds a BMessage and the kit's delivered copy of one.
static const size_t kMessageBlock = 64;
// Were either type to outgrow the block, operator new would quietly turn to the general allocator.
// These stop the build instead, so that kMessageBlock is raised along with the type.
static_assert(sizeof(BMessage) <= kMessageBlock, "a message fits its block");
static_assert(sizeof(vkit::DeliveredMessage) <= kMessageBlock, "a delivered one too");


// Derived types inherit this, so the size may be larger than a BMessage. Up to 64 bytes comes from
// the recycler, and beyond that from the general allocator.
void*
BMessage::operator new(size_t size)
{
	return size <= kMessageBlock ? vkit::Recycler<kMessageBlock>::Allocate()
								 : ::operator new(size);
}


// The destructor is virtual, so size is that of the real object even when it is deleted through a
// BMessage pointer. The test must stay the same as in operator new, or a block would go back to
// the wrong allocator.
void
BMessage::operator delete(void* block, size_t size)
{
	if (size <= kMessageBlock)
		vkit::Recycler<kMessageBlock>::Free(block);
	else
		::operator delete(block);
}


BMessage::BMessage() :
	what(0),
	fData(NULL),
	fDelivery(NULL),
	fOwnsDelivery(false)
{
}


BMessage::BMessage(uint32 command) :
	what(command),
	fData(NULL),
	fDelivery(NULL),
	fOwnsDelivery(false)
{
}


// Copies what and the fields but not the delivery. The copy therefore has no return address to
// reply to, and destroying it sends no B_NO_REPLY on behalf of the original.
BMessage::BMessage(const BMessage& other) :
	what(other.what),
	fData(FIELDS(other.fData).empty() ? NULL : new vkit::MessageData(*other.fData)),
	fDelivery(NULL),
	fOwnsDelivery(false)
{
}


BMessage::~BMessage()
{
	_FinishDelivery();
	delete fData;
}


// Ends the message's tie to its sender. DeliveredMessage calls this from its own destructor, while
// its delivery member still exists; the call from ~BMessage() then finds NULL and does nothing.
// Left to the base destructor alone, it would read a member already destroyed.
void
BMessage::_FinishDelivery()
{
	if (fDelivery == NULL)
		return;
	// A sender still waiting for an answer gets B_NO_REPLY rather than waiting forever.
	if (fDelivery->sourceWaiting && !fDelivery->replied) {
		// Must happen while fDelivery is still set, as SendReply() takes the return address from
		// it.
		BMessage noReply(B_NO_REPLY);
		SendReply(&noReply);
	}
	if (fOwnsDelivery)
		delete fDelivery;
	fDelivery = NULL;
	fOwnsDelivery = false;
}


// Takes over what, the fields and the current specifier, and leaves this message's own delivery as
// it is, so a delivered message that is assigned to can still be replied to.
BMessage&
BMessage::operator=(const BMessage& other)
{
	if (this != &other) {
		what = other.what;
		if (FIELDS(other.fData).empty()) {
			// The emptied MessageData is kept for fields added later. This is why a message with
			// data can still have no fields, and why IsEmpty() looks at the fields and not at the
			// pointer.
			if (fData != NULL) {
				fData->fields.clear();
				fData->specifier = -1;
			}
		} else if (fData != NULL) {
			fData->fields = other.fData->fields;
			fData->specifier = other.fData->specifier;
		} else {
			fData = new vkit::MessageData(*other.fData);
		}
	}
	return *this;
}


// Gives a message a delivery of its own, made at the first call and freed by _FinishDelivery().
// Later calls return the one already there, be it owned or borrowed.
vkit::MessageDelivery*
BMessage::_MakeDelivery()
{
	if (fDelivery == NULL) {
		fDelivery = new vkit::MessageDelivery;
		fOwnsDelivery = true;
	}
	return fDelivery;
}


// Borrows a delivery that the caller keeps, so it must stay alive until _FinishDelivery() has run.
// The previous one is finished first, which answers a sender still waiting on it.
void
BMessage::_UseDelivery(vkit::MessageDelivery* delivery)
{
	_FinishDelivery();
	fDelivery = delivery;
	fOwnsDelivery = false;
}


// Searches in the order the fields were added. The pointer is good until a field is added or
// removed, since that can move the others. A NULL name also gives NULL, which callers sort out
// when they want to answer B_BAD_VALUE.
static MessageField*
FindField(vkit::MessageData* data, const char* name)
{
	if (name == NULL || data == NULL)
		return NULL;
	for (MessageField& field : data->fields) {
		if (field.name == name)
			return &field;
	}
	return NULL;
}


// The index counts just the fields of the type asked for. With int32 "a", string "b" and int32
// "c", asking for B_INT32_TYPE at index 1 finds "c". The name returned points into the message and
// must not be freed or kept past a change to it.
status_t
BMessage::GetInfo(type_code typeRequested, int32 index, char** nameFound, type_code* typeFound,
	int32* countFound) const
{
	if (index < 0)
		return B_BAD_INDEX;
	int32 seen = 0;
	for (MessageField& field : FIELDS(fData)) {
		if (typeRequested != B_ANY_TYPE && field.type != typeRequested)
			continue;
		if (seen++ != index)
			continue;
		if (nameFound != NULL)
			*nameFound = const_cast<char*>(field.name.c_str());
		if (typeFound != NULL)
			*typeFound = field.type;
		if (countFound != NULL)
			*countFound = (int32)field.items.size();
		return B_OK;
	}
	// No field of the type at all is B_BAD_TYPE, which covers an empty message too; some, but not
	// as many as index asks for, is B_BAD_INDEX.
	return seen == 0 ? B_BAD_TYPE : B_BAD_INDEX;
}


// On failure the count is set to 0 but the type is left untouched, so a caller must look at the
// status before using the type.
status_t
BMessage::GetInfo(const char* name, type_code* typeFound, int32* countFound) const
{
	MessageField* field = FindField(fData, name);
	if (field == NULL) {
		if (countFound != NULL)
			*countFound = 0;
		return name == NULL ? B_BAD_VALUE : B_NAME_NOT_FOUND;
	}
	if (typeFound != NULL)
		*typeFound = field->type;
	if (countFound != NULL)
		*countFound = (int32)field->items.size();
	return B_OK;
}


status_t
BMessage::GetInfo(const char* name, type_code* typeFound, bool* fixedSize) const
{
	MessageField* field = FindField(fData, name);
	if (field == NULL)
		return name == NULL ? B_BAD_VALUE : B_NAME_NOT_FOUND;
	if (typeFound != NULL)
		*typeFound = field->type;
	if (fixedSize != NULL)
		*fixedSize = field->fixedSize;
	return B_OK;
}


int32
BMessage::CountNames(type_code type) const
{
	int32 count = 0;
	for (const MessageField& field : FIELDS(fData)) {
		if (type == B_ANY_TYPE || field.type == type)
			count++;
	}
	return count;
}


bool
BMessage::IsEmpty() const
{
	return FIELDS(fData).empty();
}


// Looks at the highest byte of what, the first character of a four-character constant: '_abc' is a
// system message and 'abc_' is not.
bool
BMessage::IsSystem() const
{
	return ((what >> 24) & 0xff) == '_';
}


bool
BMessage::IsReply() const
{
	return fDelivery != NULL && fDelivery->isReply;
}


// Prints a line for each item, with its index when the field has several. Numbers are copied out
// with memcpy() because an item is a run of bytes with no promise of alignment, and the sizes
// copied rely on those of FixedSizeOf().
void
BMessage::PrintToStream() const
{
	printf("BMessage('%s') {\n", TypeName(what).c_str());
	for (const MessageField& field : FIELDS(fData)) {
		for (size_t i = 0; i < field.items.size(); i++) {
			const std::string& item = field.items[i];
			if (field.items.size() > 1)
				printf("        %s[%zu] = ", field.name.c_str(), i);
			else
				printf("        %s = ", field.name.c_str());
			switch (field.type) {
				case B_STRING_TYPE:
					printf("string(\"%s\", %zu bytes)\n", item.c_str(), item.size());
					break;
				case B_INT32_TYPE:
				{
					int32 value;
					memcpy(&value, item.data(), 4);
					printf("int32(%" PRId32 " or 0x%" PRIx32 ")\n", value, (uint32)value);
					break;
				}
				case B_INT64_TYPE:
				{
					int64 value;
					memcpy(&value, item.data(), 8);
					printf("int64(%" PRId64 ")\n", value);
					break;
				}
				case B_INT8_TYPE:
					printf("int8(%d)\n", (int)(int8)item[0]);
					break;
				case B_INT16_TYPE:
				{
					int16 value;
					memcpy(&value, item.data(), 2);
					printf("int16(%d)\n", (int)value);
					break;
				}
				case B_UINT32_TYPE:
				{
					uint32 value;
					memcpy(&value, item.data(), 4);
					printf("uint32(%" PRIu32 " or 0x%" PRIx32 ")\n", value, value);
					break;
				}
				case B_POINTER_TYPE:
				{
					uint64 value;
					memcpy(&value, item.data(), 8);
					printf("pointer(0x%" PRIx64 ")\n", value);
					break;
				}
				case B_MESSAGE_TYPE:
				{
					uint32 innerWhat = 0;
					// In the flattened form what comes after the magic and the total size, at
					// offset 8, so it can be shown without unflattening the inner message.
					if (item.size() >= 12)
						memcpy(&innerWhat, item.data() + 8, 4);
					printf("message('%s', %zu bytes)\n", TypeName(innerWhat).c_str(), item.size());
					break;
				}
				case B_BOOL_TYPE:
					printf("bool(%s)\n", item[0] ? "true" : "false");
					break;
				case B_FLOAT_TYPE:
				{
					float value;
					memcpy(&value, item.data(), 4);
					printf("float(%.4f)\n", value);
					break;
				}
				case B_DOUBLE_TYPE:
				{
					double value;
					memcpy(&value, item.data(), 8);
					printf("double(%.8f)\n", value);
					break;
				}
				case B_POINT_TYPE:
				{
					float v[2];
					memcpy(v, item.data(), 8);
					printf("BPoint(x:%.1f, y:%.1f)\n", v[0], v[1]);
					break;
				}
				case B_RECT_TYPE:
				{
					float v[4];
					memcpy(v, item.data(), 16);
					printf("BRect(l:%.1f, t:%.1f, r:%.1f, b:%.1f)\n", v[0], v[1], v[2], v[3]);
					break;
				}
				case B_REF_TYPE:
				{
					entry_ref ref;
					char path[B_PATH_NAME_LENGTH + B_FILE_NAME_LENGTH];
					if (DecodeRef(item, &ref) && ref._GetPath(path, sizeof(path)))
						printf("entry_ref(path:\"%s\")\n", path);
					else
						printf("entry_ref(unset)\n");
					break;
				}
				default:
					printf("type '%s', %zu bytes\n", TypeName(field.type).c_str(), item.size());
					break;
			}
		}
	}
	printf("}\n");
	fflush(stdout);
}


// Changes the name in place, so the field keeps its position and its items. The new name must not
// belong to a field of the message, the renamed one included: renaming "a" to "a" gives
// B_NAME_IN_USE.
status_t
BMessage::Rename(const char* oldEntry, const char* newEntry)
{
	if (newEntry == NULL || newEntry[0] == '\0' || strlen(newEntry) > B_FIELD_NAME_LENGTH)
		return B_BAD_VALUE;
	MessageField* field = FindField(fData, oldEntry);
	if (field == NULL)
		return B_NAME_NOT_FOUND;
	if (FindField(fData, newEntry) != NULL)
		return B_NAME_IN_USE;
	field->name = newEntry;
	return B_OK;
}


bool
BMessage::WasDelivered() const
{
	return fDelivery != NULL && fDelivery->delivered;
}


// Turns false once a reply has been sent, though the delivery still records that the sender was
// waiting.
bool
BMessage::IsSourceWaiting() const
{
	return fDelivery != NULL && fDelivery->sourceWaiting && !fDelivery->replied;
}


// Teams are compared with getpid(), so a team here is a process id. A negative one means no sender
// was recorded and does not count as remote.
bool
BMessage::IsSourceRemote() const
{
	return fDelivery != NULL && fDelivery->replyTeam >= 0 && fDelivery->replyTeam != getpid();
}


// Without a recorded sender this is a messenger as its default constructor leaves it.
BMessenger
BMessage::ReturnAddress() const
{
	BMessenger messenger;
	if (fDelivery != NULL && fDelivery->replyLooper >= 0)
		messenger._SetTo(fDelivery->replyTeam, fDelivery->replyLooper, fDelivery->replyHandler);
	return messenger;
}


const BMessage*
BMessage::Previous() const
{
	return NULL;
}


bool
BMessage::WasDropped() const
{
	return HasPoint(vkit::kDropPointField);
}


// The offset is zeroed first because FindPoint() leaves its output alone when the field is
// missing. A message that was not dropped thus gives (0, 0) for both, and WasDropped() tells that
// apart from a real drop there.
BPoint
BMessage::DropPoint(BPoint* offset) const
{
	if (offset != NULL) {
		*offset = BPoint(0, 0);
		FindPoint(vkit::kDropOffsetField, offset);
	}
	BPoint point(0, 0);
	FindPoint(vkit::kDropPointField, &point);
	return point;
}


// The reply can live on the stack, since Deliver() queues a copy.
status_t
BMessage::SendReply(uint32 command, BHandler* replyTo)
{
	BMessage reply(command);
	return SendReply(&reply, replyTo);
}


status_t
BMessage::SendReply(BMessage* reply, BHandler* replyTo, bigtime_t timeout)
{
	BMessenger messenger;
	if (replyTo != NULL)
		messenger.SetTo(replyTo);
	return SendReply(reply, messenger, timeout);
}


// Sends to the looper and handler recorded in this message's delivery; replyTo is where an answer
// to the reply should go. Without a recorded return address the result is B_BAD_REPLY.
status_t
BMessage::SendReply(BMessage* reply, BMessenger replyTo, bigtime_t timeout)
{
	if (reply == NULL)
		return B_BAD_VALUE;
	if (fDelivery == NULL || fDelivery->replyLooper < 0)
		return B_BAD_REPLY;
	// One reply is allowed when the sender is blocked waiting for it. A sender that is not waiting
	// can be sent several, as they arrive like other messages.
	if (fDelivery->sourceWaiting && fDelivery->replied)
		return B_DUPLICATE_REPLY;
	vkit::MessageDelivery delivery;
	delivery.isReply = true;
	// A messenger with a negative looper token leaves the delivery's defaults in place, so the
	// reply carries no return address.
	if (replyTo._LooperToken() >= 0) {
		delivery.replyTeam = replyTo.Team();
		delivery.replyLooper = replyTo._LooperToken();
		delivery.replyHandler = replyTo._HandlerToken();
	}
	// Set before the delivery and whatever its result, so IsSourceWaiting() is false from here on
	// and _FinishDelivery() will not send a B_NO_REPLY as well.
	fDelivery->replied = true;
	return vkit::Deliver(
		fDelivery->replyLooper, fDelivery->replyHandler, *reply, delivery, timeout);
}


status_t
BMessage::SendReply(uint32 command, BMessage* replyToReply)
{
	BMessage reply(command);
	return SendReply(&reply, replyToReply);
}


// Replies and waits for an answer to the reply, which lands in replyToReply. The work is left to
// BMessenger::SendMessage(), aimed at the return address, with one timeout for sending and another
// for the answer.
status_t
BMessage::SendReply(
	BMessage* reply, BMessage* replyToReply, bigtime_t sendTimeout, bigtime_t replyTimeout)
{
	if (reply == NULL || replyToReply == NULL)
		return B_BAD_VALUE;
	if (fDelivery == NULL || fDelivery->replyLooper < 0)
		return B_BAD_REPLY;
	BMessenger messenger = ReturnAddress();
	fDelivery->replied = true;
	return messenger.SendMessage(reply, replyToReply, sendTimeout, replyTimeout);
}


// Adds up what FlattenTo() would write, without writing it: 11 bytes and the name for a field, 4
// bytes and the contents for an item. The two must change together, since callers size the buffer
// for Flatten() with this.
ssize_t
BMessage::FlattenedSize() const
{
	size_t size = kHeaderSize;
	for (const MessageField& field : FIELDS(fData)) {
		size += 4 + 1 + 1 + field.name.size() + 4;
		for (const std::string& item : field.items)
			size += 4 + item.size();
	}
	return (ssize_t)size;
}


// A buffer larger than needed is fine, as the header records the real length. One that is too
// small is refused before anything is written to it.
status_t
BMessage::Flatten(char* buffer, ssize_t size) const
{
	if (buffer == NULL || size < 0)
		return B_BAD_VALUE;
	std::string flat;
	FlattenTo(what, FIELDS(fData), flat);
	if ((size_t)size < flat.size())
		return B_BAD_VALUE;
	memcpy(buffer, flat.data(), flat.size());
	return B_OK;
}


// Writes the same bytes as the buffer form. The size is set after a complete write, so it says
// nothing when an error is returned.
status_t
BMessage::Flatten(BDataIO* stream, ssize_t* size) const
{
	if (stream == NULL)
		return B_BAD_VALUE;
	std::string flat;
	FlattenTo(what, FIELDS(fData), flat);
	status_t status = stream->WriteExactly(flat.data(), flat.size());
	if (status != B_OK)
		return status;
	if (size != NULL)
		*size = (ssize_t)flat.size();
	return B_OK;
}


// Takes over unflattened fields.
static vkit::MessageData*
AdoptFields(vkit::MessageData* data, std::vector<MessageField>& fields)
{
	if (data == NULL)
		data = new vkit::MessageData;
	// A swap costs no copying, and leaves the message's previous fields in the caller's vector, to
	// be freed when that goes out of scope.
	data->fields.swap(fields);
	// The flattened form keeps no current specifier: the last one added is current again.
	MessageField* specifiers = FindField(data, "specifiers");
	data->specifier = specifiers != NULL && specifiers->type == B_MESSAGE_TYPE
		? (int32)specifiers->items.size() - 1
		: -1;
	return data;
}


// No length is passed: the buffer must hold as many bytes as its header says. The message changes
// after the whole of the data has been parsed, so on an error it keeps its old contents. The
// delivery is not touched either way.
status_t
BMessage::Unflatten(const char* flatBuffer)
{
	if (flatBuffer == NULL)
		return B_BAD_VALUE;
	if (memcmp(flatBuffer, kMagic, 4) != 0)
		return B_NOT_A_MESSAGE;
	Reader reader(flatBuffer + 4, 4);
	uint32 total = 0;
	reader.UInt32(&total);
	if (total < kHeaderSize || total > kMaxFlattenedSize)
		return B_BAD_DATA;
	uint32 newWhat;
	std::vector<MessageField> fields;
	status_t status = ParseMessage(flatBuffer, total, 0, &newWhat, &fields);
	if (status != B_OK)
		return status;
	// The parse has copied what it needs, so from here flatBuffer may go away. It can lie in this
	// very message, when FindMessage() is asked to unflatten an item into the message that holds
	// it.
	what = newWhat;
	fData = AdoptFields(fData, fields);
	return B_OK;
}


// Reads the header first to learn the total, then exactly the rest, so the stream is left at the
// first byte after the message and several can be read in a row. An error leaves the message as it
// was, but the stream has moved.
status_t
BMessage::Unflatten(BDataIO* stream)
{
	if (stream == NULL)
		return B_BAD_VALUE;
	char header[kHeaderSize];
	status_t status = stream->ReadExactly(header, kHeaderSize);
	if (status != B_OK)
		return status;
	if (memcmp(header, kMagic, 4) != 0)
		return B_NOT_A_MESSAGE;
	Reader reader(header + 4, 4);
	uint32 total = 0;
	reader.UInt32(&total);
	// A total below the header's 16 bytes cannot be right; exactly 16 is a message without fields,
	// for which the loop below does not run.
	if (total < kHeaderSize || total > kMaxFlattenedSize)
		return B_BAD_DATA;

	// Grow the buffer as data arrives, so a damaged size cannot make us allocate it all.
	std::string flat(header, kHeaderSize);
	while (flat.size() < total) {
		// Reads at most 64 KB at a time. A total of 150000 is read as the 16 of the header, then
		// 65536, 65536 and 18912.
		size_t chunk = std::min<size_t>(total - flat.size(), 64 * 1024);
		size_t offset = flat.size();
		flat.resize(offset + chunk);
		status = stream->ReadExactly(&flat[offset], chunk);
		if (status != B_OK)
			return status;
	}
	uint32 newWhat;
	std::vector<MessageField> fields;
	status = ParseMessage(flat.data(), flat.size(), 0, &newWhat, &fields);
	if (status != B_OK)
		return status;
	what = newWhat;
	fData = AdoptFields(fData, fields);
	return B_OK;
}


// The way in for the typed Add methods. It appends an item to the field of that name, making the
// field if there is none. A field holds one type, so a second type under the same name gives
// B_BAD_TYPE. Checks come before changes: a refused item leaves the message as it was.
status_t
BMessage::AddData(const char* name, type_code type, const void* data, ssize_t numBytes,
	bool isFixedSize, int32 count)
{
	(void)count;
	if (name == NULL || name[0] == '\0' || strlen(name) > B_FIELD_NAME_LENGTH
		|| (data == NULL && numBytes > 0) || numBytes < 0 || type == B_ANY_TYPE)
		return B_BAD_VALUE;
	size_t fixed = FixedSizeOf(type);
	if (fixed != 0 && (size_t)numBytes != fixed)
		return B_BAD_VALUE;
	// Copied before the fields are touched, so data may point into this message, as when an item
	// got from FindData() is added again.
	std::string item((const char*)data, (size_t)numBytes);
	// Any value other than 0 becomes 1, the form ValidItem() demands when the message is read
	// back.
	if (type == B_BOOL_TYPE)
		item[0] = item[0] != 0 ? 1 : 0;
	// Adds the NUL that FindString() relies on when it returns the bytes as a C string: "abc"
	// given as 3 bytes is stored as 4.
	if (type == B_STRING_TYPE && (item.empty() || item.back() != '\0'))
		item.push_back('\0');
	// These two have an inner structure that Find methods decode later, so damage is refused here.
	// Depth 0 stands for this message, which puts an added one at depth 1, as when the whole is
	// unflattened.
	if (type == B_REF_TYPE || type == B_MESSAGE_TYPE) {
		if (!ValidItem(type, item, 0))
			return B_BAD_VALUE;
	}

	MessageField* field = FindField(fData, name);
	if (field == NULL) {
		if (fData == NULL)
			fData = new vkit::MessageData;
		// A type with a size of its own makes the field fixed whatever the caller said; for other
		// types the caller decides.
		fData->fields.push_back(MessageField{name, type, fixed != 0 || isFixedSize, {}});
		field = &fData->fields.back();
	} else if (field->type != type) {
		return B_BAD_TYPE;
	}
	// An item of another length is accepted and the field stops being fixed: raw data of 4 bytes
	// followed by 6 keeps both. Were the flag left on, ParseMessage() would refuse the flattened
	// message.
	if (field->fixedSize && !field->items.empty() && field->items.front().size() != item.size())
		field->fixedSize = false;
	field->items.push_back(std::move(item));
	return B_OK;
}


// A NULL string is stored as the empty one, while ReplaceString() refuses it. The length passed
// includes the NUL.
status_t
BMessage::AddString(const char* name, const char* string)
{
	if (string == NULL)
		string = "";
	return AddData(name, B_STRING_TYPE, string, (ssize_t)strlen(string) + 1, false);
}


status_t
BMessage::AddString(const char* name, const BString& string)
{
	return AddString(name, string.String());
}


// Defines an Add method that stores the value's bytes as they lie in memory. sizeof(Type) must
// equal the size in FixedSizeOf(), or AddData() would refuse every value.
#define VKIT_ADD(Name, Type, TypeCode)                               \
	status_t BMessage::Add##Name(const char* name, Type value)       \
	{                                                                \
		return AddData(name, TypeCode, &value, sizeof(value), true); \
	}

VKIT_ADD(Int8, int8, B_INT8_TYPE)
VKIT_ADD(UInt8, uint8, B_UINT8_TYPE)
VKIT_ADD(Int16, int16, B_INT16_TYPE)
VKIT_ADD(UInt16, uint16, B_UINT16_TYPE)
VKIT_ADD(Int32, int32, B_INT32_TYPE)
VKIT_ADD(UInt32, uint32, B_UINT32_TYPE)
VKIT_ADD(Int64, int64, B_INT64_TYPE)
VKIT_ADD(UInt64, uint64, B_UINT64_TYPE)
VKIT_ADD(Float, float, B_FLOAT_TYPE)
VKIT_ADD(Double, double, B_DOUBLE_TYPE)


status_t
BMessage::AddBool(const char* name, bool value)
{
	uint8 byte = value ? 1 : 0;
	return AddData(name, B_BOOL_TYPE, &byte, 1, true);
}


status_t
BMessage::AddPoint(const char* name, BPoint point)
{
	// Stored as plain floats in a set order, so the form does not depend on how BPoint is laid
	// out. FindPoint() reads them back the same way.
	float values[2] = {point.x, point.y};
	return AddData(name, B_POINT_TYPE, values, sizeof(values), true);
}


status_t
BMessage::AddRect(const char* name, BRect rect)
{
	float values[4] = {rect.left, rect.top, rect.right, rect.bottom};
	return AddData(name, B_RECT_TYPE, values, sizeof(values), true);
}


status_t
BMessage::AddRef(const char* name, const entry_ref* ref)
{
	if (ref == NULL)
		return B_BAD_VALUE;
	std::string data = EncodeRef(*ref);
	return AddData(name, B_REF_TYPE, data.data(), (ssize_t)data.size(), false);
}


status_t
BMessage::AddPointer(const char* name, const void* pointer)
{
	// Widened to 64 bits to fit the fixed 8 bytes. The address alone is stored: the message
	// neither owns nor copies what it points to.
	uint64 value = (uint64)(uintptr_t)pointer;
	return AddData(name, B_POINTER_TYPE, &value, sizeof(value), true);
}


// Stores the message flattened, so later changes to it do not show here, and its delivery is left
// behind. As the flat copy is made first, a message can even be added to itself. Nesting beyond
// kMaxNesting makes AddData() answer B_BAD_VALUE.
status_t
BMessage::AddMessage(const char* name, const BMessage* message)
{
	if (message == NULL)
		return B_BAD_VALUE;
	std::string flat;
	FlattenTo(message->what, FIELDS(message->fData), flat);
	return AddData(name, B_MESSAGE_TYPE, flat.data(), (ssize_t)flat.size(), false);
}


status_t
BMessage::AddMessenger(const char* name, BMessenger messenger)
{
	std::string data = EncodeMessenger(messenger);
	return AddData(name, B_MESSENGER_TYPE, data.data(), (ssize_t)data.size(), true);
}


// Later items move down by one, so code removing several should go from the last index to the
// first.
status_t
BMessage::RemoveData(const char* name, int32 index)
{
	MessageField* field = FindField(fData, name);
	if (field == NULL)
		return name == NULL ? B_BAD_VALUE : B_NAME_NOT_FOUND;
	if (index < 0 || index >= (int32)field->items.size())
		return B_BAD_INDEX;
	field->items.erase(field->items.begin() + index);
	// A field without items must not stay: GetInfo() would still find it, and ParseMessage()
	// refuses one in flattened data.
	if (field->items.empty())
		return RemoveName(name);
	return B_OK;
}


status_t
BMessage::RemoveName(const char* name)
{
	if (name == NULL)
		return B_BAD_VALUE;
	if (fData == NULL)
		return B_NAME_NOT_FOUND;
	for (auto i = fData->fields.begin(); i != fData->fields.end(); ++i) {
		if (i->name == name) {
			fData->fields.erase(i);
			return B_OK;
		}
	}
	return B_NAME_NOT_FOUND;
}


// Removes the fields and the current specifier. what and the delivery stay, so an emptied message
// can still be replied to.
status_t
BMessage::MakeEmpty()
{
	if (fData != NULL) {
		fData->fields.clear();
		fData->specifier = -1;
	}
	return B_OK;
}


status_t
BMessage::FindData(const char* name, type_code type, const void** data, ssize_t* numBytes) const
{
	return FindData(name, type, 0, data, numBytes);
}


// The lookup behind the typed Find and Has methods. The order of the checks decides the error:
// name, then type, then index. B_ANY_TYPE accepts whatever type the field has. Either output may
// be NULL.
status_t
BMessage::FindData(
	const char* name, type_code type, int32 index, const void** data, ssize_t* numBytes) const
{
	if (name == NULL)
		return B_BAD_VALUE;
	MessageField* field = FindField(fData, name);
	if (field == NULL)
		return B_NAME_NOT_FOUND;
	if (type != B_ANY_TYPE && field->type != type)
		return B_BAD_TYPE;
	if (index < 0 || index >= (int32)field->items.size())
		return B_BAD_INDEX;
	// Points into the message, with no copy made. It is good until the message is changed or
	// destroyed; even adding an item to the same field can move the others.
	if (data != NULL)
		*data = field->items[index].data();
	if (numBytes != NULL)
		*numBytes = (ssize_t)field->items[index].size();
	return B_OK;
}


// NULL stands for each kind of failure alike: no such field, another type or an index out of
// range.
const char*
BMessage::FindString(const char* name, int32 index) const
{
	const char* string = NULL;
	FindString(name, index, &string);
	return string;
}


status_t
BMessage::FindString(const char* name, const char** string) const
{
	return FindString(name, 0, string);
}


// The string belongs to the message, as with FindData(). On failure the caller's pointer is left
// as it was.
status_t
BMessage::FindString(const char* name, int32 index, const char** string) const
{
	const void* data;
	status_t status = FindData(name, B_STRING_TYPE, index, &data, NULL);
	if (status == B_OK && string != NULL)
		*string = (const char*)data;
	return status;
}


status_t
BMessage::FindString(const char* name, BString* string) const
{
	return FindString(name, 0, string);
}


status_t
BMessage::FindString(const char* name, int32 index, BString* string) const
{
	const char* value = NULL;
	status_t status = FindString(name, index, &value);
	// Unlike the pointer form, this one sets the output on failure too, to the empty string, so an
	// old value does not linger.
	if (string != NULL)
		string->SetTo(status == B_OK ? value : "");
	return status;
}


// Defines both Find forms and the Has method for a type. The copy of sizeof(Type) bytes needs no
// check, as items of another size are not let into a field of this type. memcpy() is used because
// the bytes may not be aligned for Type. On failure value is left as it was.
#define VKIT_FIND(Name, Type, TypeCode)                                             \
	status_t BMessage::Find##Name(const char* name, Type* value) const              \
	{                                                                               \
		return Find##Name(name, 0, value);                                          \
	}                                                                               \
	status_t BMessage::Find##Name(const char* name, int32 index, Type* value) const \
	{                                                                               \
		const void* data;                                                           \
		status_t status = FindData(name, TypeCode, index, &data, NULL);             \
		if (status == B_OK && value != NULL)                                        \
			memcpy(value, data, sizeof(Type));                                      \
		return status;                                                              \
	}                                                                               \
	bool BMessage::Has##Name(const char* name, int32 index) const                   \
	{                                                                               \
		return HasData(name, TypeCode, index);                                      \
	}

// The same without the Has method; it serves the unsigned types below.
#define VKIT_FIND_ONLY(Name, Type, TypeCode)                                        \
	status_t BMessage::Find##Name(const char* name, Type* value) const              \
	{                                                                               \
		return Find##Name(name, 0, value);                                          \
	}                                                                               \
	status_t BMessage::Find##Name(const char* name, int32 index, Type* value) const \
	{                                                                               \
		const void* data;                                                           \
		status_t status = FindData(name, TypeCode, index, &data, NULL);             \
		if (status == B_OK && value != NULL)                                        \
			memcpy(value, data, sizeof(Type));                                      \
		return status;                                                              \
	}

VKIT_FIND(Int8, int8, B_INT8_TYPE)
VKIT_FIND_ONLY(UInt8, uint8, B_UINT8_TYPE)
VKIT_FIND(Int16, int16, B_INT16_TYPE)
VKIT_FIND_ONLY(UInt16, uint16, B_UINT16_TYPE)
VKIT_FIND(Int32, int32, B_INT32_TYPE)
VKIT_FIND_ONLY(UInt32, uint32, B_UINT32_TYPE)
VKIT_FIND(Int64, int64, B_INT64_TYPE)
VKIT_FIND_ONLY(UInt64, uint64, B_UINT64_TYPE)
VKIT_FIND(Float, float, B_FLOAT_TYPE)
VKIT_FIND(Double, double, B_DOUBLE_TYPE)


status_t
BMessage::FindBool(const char* name, bool* value) const
{
	return FindBool(name, 0, value);
}


status_t
BMessage::FindBool(const char* name, int32 index, bool* value) const
{
	const void* data;
	status_t status = FindData(name, B_BOOL_TYPE, index, &data, NULL);
	if (status == B_OK && value != NULL)
		*value = *(const uint8*)data != 0;
	return status;
}


status_t
BMessage::FindPoint(const char* name, BPoint* point) const
{
	return FindPoint(name, 0, point);
}


status_t
BMessage::FindPoint(const char* name, int32 index, BPoint* point) const
{
	const void* data;
	status_t status = FindData(name, B_POINT_TYPE, index, &data, NULL);
	if (status == B_OK && point != NULL) {
		// Goes through an array of floats, the form AddPoint() stored, since the item's bytes may
		// not be aligned for reading in place.
		float values[2];
		memcpy(values, data, sizeof(values));
		point->x = values[0];
		point->y = values[1];
	}
	return status;
}


status_t
BMessage::FindRect(const char* name, BRect* rect) const
{
	return FindRect(name, 0, rect);
}


status_t
BMessage::FindRect(const char* name, int32 index, BRect* rect) const
{
	const void* data;
	status_t status = FindData(name, B_RECT_TYPE, index, &data, NULL);
	if (status == B_OK && rect != NULL) {
		float values[4];
		memcpy(values, data, sizeof(values));
		rect->left = values[0];
		rect->top = values[1];
		rect->right = values[2];
		rect->bottom = values[3];
	}
	return status;
}


status_t
BMessage::FindRef(const char* name, entry_ref* ref) const
{
	return FindRef(name, 0, ref);
}


// Decodes the item anew at each call, into strings of the ref's own through its setters. With a
// NULL ref it tells whether the item is there.
status_t
BMessage::FindRef(const char* name, int32 index, entry_ref* ref) const
{
	const void* data;
	ssize_t size;
	status_t status = FindData(name, B_REF_TYPE, index, &data, &size);
	if (status != B_OK)
		return status;
	if (ref != NULL && !DecodeRef(std::string((const char*)data, size), ref))
		return B_BAD_DATA;
	return B_OK;
}


status_t
BMessage::FindPointer(const char* name, void** pointer) const
{
	return FindPointer(name, 0, pointer);
}


// Gives back the address that was stored. Whether the object still exists is for the caller to
// know, and the address has meaning only in the process that added it.
status_t
BMessage::FindPointer(const char* name, int32 index, void** pointer) const
{
	const void* data;
	status_t status = FindData(name, B_POINTER_TYPE, index, &data, NULL);
	if (status == B_OK && pointer != NULL) {
		uint64 value;
		memcpy(&value, data, sizeof(value));
		*pointer = (void*)(uintptr_t)value;
	}
	return status;
}


status_t
BMessage::FindMessage(const char* name, BMessage* message) const
{
	return FindMessage(name, 0, message);
}


status_t
BMessage::FindMessage(const char* name, int32 index, BMessage* message) const
{
	const void* data;
	status_t status = FindData(name, B_MESSAGE_TYPE, index, &data, NULL);
	// The item's length is not needed: items were parsed in full when they came in, so the total
	// in the header is right. The fields of message are replaced, not added to.
	if (status == B_OK && message != NULL)
		status = message->Unflatten((const char*)data);
	return status;
}


status_t
BMessage::FindMessenger(const char* name, BMessenger* messenger) const
{
	return FindMessenger(name, 0, messenger);
}


status_t
BMessage::FindMessenger(const char* name, int32 index, BMessenger* messenger) const
{
	const void* data;
	status_t status = FindData(name, B_MESSENGER_TYPE, index, &data, NULL);
	if (status == B_OK && messenger != NULL) {
		// The 12 bytes are certain, as items of this type have that size, so the three reads
		// cannot fail and their results go unchecked. The order is that of EncodeMessenger().
		Reader reader((const char*)data, 12);
		uint32 team, looper, handler;
		reader.UInt32(&team);
		reader.UInt32(&looper);
		reader.UInt32(&handler);
		messenger->_SetTo((team_id)team, (int32)looper, (int32)handler);
	}
	return status;
}


status_t
BMessage::ReplaceData(const char* name, type_code type, const void* data, ssize_t numBytes)
{
	return ReplaceData(name, type, 0, data, numBytes);
}


// Overwrites one item that already exists; it does not add a field or an item. The type must be
// the field's own, and B_ANY_TYPE does not serve as a wildcard here. On an error the old item
// stays.
status_t
BMessage::ReplaceData(
	const char* name, type_code type, int32 index, const void* data, ssize_t numBytes)
{
	MessageField* field = FindField(fData, name);
	if (field == NULL)
		return name == NULL ? B_BAD_VALUE : B_NAME_NOT_FOUND;
	if (field->type != type)
		return B_BAD_TYPE;
	if (index < 0 || index >= (int32)field->items.size())
		return B_BAD_INDEX;
	if (data == NULL || numBytes < 0)
		return B_BAD_VALUE;
	size_t fixed = FixedSizeOf(type);
	if (fixed != 0 && (size_t)numBytes != fixed)
		return B_BAD_VALUE;
	// The same copy and tidying as in AddData(): a bool becomes 0 or 1 and a string gets its NUL,
	// before the check that demands both.
	std::string item((const char*)data, numBytes);
	if (type == B_BOOL_TYPE)
		item[0] = item[0] != 0 ? 1 : 0;
	if (type == B_STRING_TYPE && (item.empty() || item.back() != '\0'))
		item.push_back('\0');
	if (!ValidItem(type, item, 0))
		return B_BAD_VALUE;
	// With a single item there is nothing to differ from, so the field stays fixed at the new
	// length. With two items of 4 bytes, replacing one by 6 bytes clears the flag.
	if (field->fixedSize && field->items.size() > 1 && item.size() != field->items[0].size())
		field->fixedSize = false;
	field->items[index] = std::move(item);
	return B_OK;
}


status_t
BMessage::ReplaceString(const char* name, const char* string)
{
	return ReplaceString(name, 0, string);
}


// NULL is refused here, where AddString() would store the empty string.
status_t
BMessage::ReplaceString(const char* name, int32 index, const char* string)
{
	if (string == NULL)
		return B_BAD_VALUE;
	return ReplaceData(name, B_STRING_TYPE, index, string, (ssize_t)strlen(string) + 1);
}


status_t
BMessage::ReplaceString(const char* name, const BString& string)
{
	return ReplaceString(name, 0, string.String());
}


status_t
BMessage::ReplaceString(const char* name, int32 index, const BString& string)
{
	return ReplaceString(name, index, string.String());
}


// Defines both Replace forms; the one without an index changes the first item and leaves the
// others. As with VKIT_ADD, sizeof(Type) must be the size FixedSizeOf() gives.
#define VKIT_REPLACE(Name, Type, TypeCode)                                      \
	status_t BMessage::Replace##Name(const char* name, Type value)              \
	{                                                                           \
		return Replace##Name(name, 0, value);                                   \
	}                                                                           \
	status_t BMessage::Replace##Name(const char* name, int32 index, Type value) \
	{                                                                           \
		return ReplaceData(name, TypeCode, index, &value, sizeof(value));       \
	}

VKIT_REPLACE(Int8, int8, B_INT8_TYPE)
VKIT_REPLACE(UInt8, uint8, B_UINT8_TYPE)
VKIT_REPLACE(Int16, int16, B_INT16_TYPE)
VKIT_REPLACE(UInt16, uint16, B_UINT16_TYPE)
VKIT_REPLACE(Int32, int32, B_INT32_TYPE)
VKIT_REPLACE(UInt32, uint32, B_UINT32_TYPE)
VKIT_REPLACE(Int64, int64, B_INT64_TYPE)
VKIT_REPLACE(UInt64, uint64, B_UINT64_TYPE)
VKIT_REPLACE(Float, float, B_FLOAT_TYPE)
VKIT_REPLACE(Double, double, B_DOUBLE_TYPE)


status_t
BMessage::ReplaceBool(const char* name, bool value)
{
	return ReplaceBool(name, 0, value);
}


status_t
BMessage::ReplaceBool(const char* name, int32 index, bool value)
{
	// Passed on as one byte, the stored size, since sizeof(bool) is up to the compiler.
	uint8 byte = value ? 1 : 0;
	return ReplaceData(name, B_BOOL_TYPE, index, &byte, 1);
}


status_t
BMessage::ReplacePoint(const char* name, BPoint point)
{
	return ReplacePoint(name, 0, point);
}


status_t
BMessage::ReplacePoint(const char* name, int32 index, BPoint point)
{
	float values[2] = {point.x, point.y};
	return ReplaceData(name, B_POINT_TYPE, index, values, sizeof(values));
}


status_t
BMessage::ReplaceRect(const char* name, BRect rect)
{
	return ReplaceRect(name, 0, rect);
}


status_t
BMessage::ReplaceRect(const char* name, int32 index, BRect rect)
{
	float values[4] = {rect.left, rect.top, rect.right, rect.bottom};
	return ReplaceData(name, B_RECT_TYPE, index, values, sizeof(values));
}


status_t
BMessage::ReplaceRef(const char* name, const entry_ref* ref)
{
	return ReplaceRef(name, 0, ref);
}


status_t
BMessage::ReplaceRef(const char* name, int32 index, const entry_ref* ref)
{
	if (ref == NULL)
		return B_BAD_VALUE;
	std::string data = EncodeRef(*ref);
	return ReplaceData(name, B_REF_TYPE, index, data.data(), (ssize_t)data.size());
}


status_t
BMessage::ReplacePointer(const char* name, const void* pointer)
{
	return ReplacePointer(name, 0, pointer);
}


status_t
BMessage::ReplacePointer(const char* name, int32 index, const void* pointer)
{
	uint64 value = (uint64)(uintptr_t)pointer;
	return ReplaceData(name, B_POINTER_TYPE, index, &value, sizeof(value));
}


status_t
BMessage::ReplaceMessage(const char* name, const BMessage* message)
{
	return ReplaceMessage(name, 0, message);
}


// Flattens before replacing, so message may be this one. The item is a snapshot, as with
// AddMessage().
status_t
BMessage::ReplaceMessage(const char* name, int32 index, const BMessage* message)
{
	if (message == NULL)
		return B_BAD_VALUE;
	std::string flat;
	FlattenTo(message->what, FIELDS(message->fData), flat);
	return ReplaceData(name, B_MESSAGE_TYPE, index, flat.data(), (ssize_t)flat.size());
}


status_t
BMessage::ReplaceMessenger(const char* name, BMessenger messenger)
{
	return ReplaceMessenger(name, 0, messenger);
}


status_t
BMessage::ReplaceMessenger(const char* name, int32 index, BMessenger messenger)
{
	std::string data = EncodeMessenger(messenger);
	return ReplaceData(name, B_MESSENGER_TYPE, index, data.data(), (ssize_t)data.size());
}


// Compares names, types and the bytes of the items, in order within a field. what, the fixed-size
// flag, the current specifier and the delivery do not count. Being a comparison of bytes, it takes
// 0.0 and -0.0 as different.
bool
BMessage::HasSameData(const BMessage& other, bool ignoreFieldOrder, bool) const
{
	if (FIELDS(fData).size() != FIELDS(other.fData).size())
		return false;
	for (size_t i = 0; i < FIELDS(fData).size(); i++) {
		// Both messages have data whenever the loop runs: their counts are equal and above 0.
		const MessageField& mine = fData->fields[i];
		// Looking up one side's fields in the other is enough, because names are unique and the
		// counts match, so no extra field can hide in the other message.
		const MessageField* theirs =
			ignoreFieldOrder ? FindField(other.fData, mine.name.c_str()) : &other.fData->fields[i];
		if (theirs == NULL || theirs->name != mine.name || theirs->type != mine.type
			|| theirs->items != mine.items)
			return false;
	}
	return true;
}


// Also false when the name exists with another type, unless type is B_ANY_TYPE. An item that is
// there counts whatever its value, be it 0 or an empty string.
bool
BMessage::HasData(const char* name, type_code type, int32 index) const
{
	return FindData(name, type, index, NULL, NULL) == B_OK;
}


bool
BMessage::HasString(const char* name, int32 index) const
{
	return HasData(name, B_STRING_TYPE, index);
}


bool
BMessage::HasBool(const char* name, int32 index) const
{
	return HasData(name, B_BOOL_TYPE, index);
}


bool
BMessage::HasPoint(const char* name, int32 index) const
{
	return HasData(name, B_POINT_TYPE, index);
}


bool
BMessage::HasRect(const char* name, int32 index) const
{
	return HasData(name, B_RECT_TYPE, index);
}


bool
BMessage::HasRef(const char* name, int32 index) const
{
	return HasData(name, B_REF_TYPE, index);
}


bool
BMessage::HasPointer(const char* name, int32 index) const
{
	return HasData(name, B_POINTER_TYPE, index);
}


bool
BMessage::HasMessage(const char* name, int32 index) const
{
	return HasData(name, B_MESSAGE_TYPE, index);
}


bool
BMessage::HasMessenger(const char* name, int32 index) const
{
	return HasData(name, B_MESSENGER_TYPE, index);
}


const char*
BMessage::GetString(const char* name, const char* defaultValue) const
{
	return GetString(name, 0, defaultValue);
}


// The result points into the message or is defaultValue itself, so it is not for the caller to
// free. A field of another type gives the default too.
const char*
BMessage::GetString(const char* name, int32 index, const char* defaultValue) const
{
	const char* value;
	return FindString(name, index, &value) == B_OK ? value : defaultValue;
}


// Defines the Get methods, which swallow the error: a stored value equal to the default cannot be
// told from a missing one, and callers who care should use Find. value starts out unset and is
// read only after B_OK.
#define VKIT_GET(Name, Type)                                                         \
	Type BMessage::Get##Name(const char* name, Type defaultValue) const              \
	{                                                                                \
		return Get##Name(name, 0, defaultValue);                                     \
	}                                                                                \
	Type BMessage::Get##Name(const char* name, int32 index, Type defaultValue) const \
	{                                                                                \
		Type value;                                                                  \
		return Find##Name(name, index, &value) == B_OK ? value : defaultValue;       \
	}

VKIT_GET(Bool, bool)
VKIT_GET(Int8, int8)
VKIT_GET(UInt8, uint8)
VKIT_GET(Int16, int16)
VKIT_GET(UInt16, uint16)
VKIT_GET(Int32, int32)
VKIT_GET(UInt32, uint32)
VKIT_GET(Int64, int64)
VKIT_GET(UInt64, uint64)
VKIT_GET(Float, float)
VKIT_GET(Double, double)


void*
BMessage::GetPointer(const char* name, const void* defaultValue) const
{
	return GetPointer(name, 0, defaultValue);
}


// The cast is needed because the default comes in as const while the result is not; nothing is
// written through it here.
void*
BMessage::GetPointer(const char* name, int32 index, const void* defaultValue) const
{
	void* value;
	return FindPointer(name, index, &value) == B_OK ? value : const_cast<void*>(defaultValue);
}


// As VKIT_GET, but the default is taken by reference, and a copy is returned, so the result does
// not depend on the message afterwards.
#define VKIT_GET_OBJECT(Name, Type)                                                         \
	Type BMessage::Get##Name(const char* name, const Type& defaultValue) const              \
	{                                                                                       \
		return Get##Name(name, 0, defaultValue);                                            \
	}                                                                                       \
	Type BMessage::Get##Name(const char* name, int32 index, const Type& defaultValue) const \
	{                                                                                       \
		Type value;                                                                         \
		return Find##Name(name, index, &value) == B_OK ? value : defaultValue;              \
	}

VKIT_GET_OBJECT(Point, BPoint)
VKIT_GET_OBJECT(Rect, BRect)


#define VKIT_FIND_VALUE(Name, Type, Empty)                              \
	Type BMessage::Find##Name(const char* name, int32 index) const      \
	{                                                                   \
		Type value;                                                     \
		return Find##Name(name, index, &value) == B_OK ? value : Empty; \
	}

VKIT_FIND_VALUE(Int8, int8, 0)
VKIT_FIND_VALUE(Int16, int16, 0)
VKIT_FIND_VALUE(Int32, int32, 0)
VKIT_FIND_VALUE(Int64, int64, 0)
VKIT_FIND_VALUE(Bool, bool, false)
VKIT_FIND_VALUE(Float, float, 0)
VKIT_FIND_VALUE(Double, double, 0)
VKIT_FIND_VALUE(Point, BPoint, BPoint())
VKIT_FIND_VALUE(Rect, BRect, BRect())
VKIT_FIND_VALUE(Pointer, void*, NULL)


static const char* const kSpecifiers = "specifiers";


// This and the next three build a specifier message, whose what tells its kind, and pass it to
// AddSpecifier(const BMessage*), which stores a copy; the local one can go. A NULL property is
// stored as the empty string by AddString().
status_t
BMessage::AddSpecifier(const char* property)
{
	BMessage specifier(B_DIRECT_SPECIFIER);
	specifier.AddString("property", property);
	return AddSpecifier(&specifier);
}


status_t
BMessage::AddSpecifier(const char* property, int32 index)
{
	BMessage specifier(B_INDEX_SPECIFIER);
	specifier.AddString("property", property);
	specifier.AddInt32("index", index);
	return AddSpecifier(&specifier);
}


status_t
BMessage::AddSpecifier(const char* property, int32 index, int32 range)
{
	// Checked before anything is built, so a negative range leaves the message unchanged. The
	// index is not checked.
	if (range < 0)
		return B_BAD_VALUE;
	BMessage specifier(B_RANGE_SPECIFIER);
	specifier.AddString("property", property);
	specifier.AddInt32("index", index);
	specifier.AddInt32("range", range);
	return AddSpecifier(&specifier);
}


status_t
BMessage::AddSpecifier(const char* property, const char* name)
{
	BMessage specifier(B_NAME_SPECIFIER);
	specifier.AddString("property", property);
	specifier.AddString("name", name);
	return AddSpecifier(&specifier);
}


// Specifiers are kept in a field like others, so they travel with the flattened message. The one
// just added becomes the current one: after three calls the current index is 2. If a field of that
// name holds another type, AddMessage() fails and the current specifier stays.
status_t
BMessage::AddSpecifier(const BMessage* specifier)
{
	if (specifier == NULL)
		return B_BAD_VALUE;
	status_t status = AddMessage(kSpecifiers, specifier);
	if (status != B_OK)
		return status;
	type_code type;
	int32 count = 0;
	GetInfo(kSpecifiers, &type, &count);
	// fData exists here, since AddMessage() has just stored an item in it.
	fData->specifier = count - 1;
	return B_OK;
}


// Chooses among the specifiers already stored, including those PopSpecifier() has stepped past,
// which remain in the field.
status_t
BMessage::SetCurrentSpecifier(int32 index)
{
	type_code type;
	int32 count = 0;
	if (GetInfo(kSpecifiers, &type, &count) != B_OK || type != B_MESSAGE_TYPE)
		return B_BAD_SCRIPT_SYNTAX;
	if (index < 0 || index >= count)
		return B_BAD_INDEX;
	// GetInfo() found a field, so fData is not NULL.
	fData->specifier = index;
	return B_OK;
}


// Each output may be NULL. On failure index is set to -1 and the others are left alone. Asking for
// the property writes to the message although the method is const, so threads sharing one message
// must take turns.
status_t
BMessage::GetCurrentSpecifier(
	int32* index, BMessage* specifier, int32* what, const char** property) const
{
	if (index != NULL)
		*index = -1;
	int32 current = fData != NULL ? fData->specifier : -1;
	if (current < 0)
		return B_BAD_SCRIPT_SYNTAX;
	BMessage found;
	status_t status = FindMessage(kSpecifiers, current, &found);
	if (status != B_OK)
		return B_BAD_SCRIPT_SYNTAX;
	if (index != NULL)
		*index = current;
	if (what != NULL)
		*what = (int32)found.what;
	if (property != NULL) {
		// The answer must outlive the copy found here: the message keeps it.
		const char* text = found.FindString("property");
		fData->property = text != NULL ? text : "";
		*property = fData->property.c_str();
	}
	if (specifier != NULL)
		*specifier = found;
	return B_OK;
}


bool
BMessage::HasSpecifiers() const
{
	return fData != NULL && fData->specifier >= 0;
}


// Steps back to the specifier added before, without removing one: from index 1 to 0, then to -1,
// after which HasSpecifiers() is false and a further call gives B_BAD_VALUE.
status_t
BMessage::PopSpecifier()
{
	if (fData == NULL || fData->specifier < 0)
		return B_BAD_VALUE;
	fData->specifier--;
	return B_OK;
}


// Flattens an object into a string for AddFlat() and ReplaceFlat(). A negative size is an error
// code and is returned as the status. The NULL check here covers both callers, who use object
// after this returns B_OK.
static status_t
FlatData(const BFlattenable* object, std::string* data)
{
	if (object == NULL)
		return B_BAD_VALUE;
	ssize_t size = object->FlattenedSize();
	if (size < 0)
		return (status_t)size;
	data->resize((size_t)size);
	return object->Flatten(&(*data)[0], size);
}


status_t
BMessage::AddFlat(const char* name, BFlattenable* object, int32 count)
{
	return AddFlat(name, (const BFlattenable*)object, count);
}


// The object supplies its type code and whether its size is fixed. If its code is one the kit
// knows, AddData() applies that type's rules too, such as the size from FixedSizeOf().
status_t
BMessage::AddFlat(const char* name, const BFlattenable* object, int32 count)
{
	std::string data;
	status_t status = FlatData(object, &data);
	if (status != B_OK)
		return status;
	return AddData(
		name, object->TypeCode(), data.data(), (ssize_t)data.size(), object->IsFixedSize(), count);
}


status_t
BMessage::FindFlat(const char* name, BFlattenable* object) const
{
	return FindFlat(name, 0, object);
}


// The type stored in the field, not the object's own TypeCode(), is offered to the object, so a
// class that accepts several types can read each of them. The status of Unflatten() is the result.
status_t
BMessage::FindFlat(const char* name, int32 index, BFlattenable* object) const
{
	if (object == NULL)
		return B_BAD_VALUE;
	type_code type;
	int32 count;
	status_t status = GetInfo(name, &type, &count);
	if (status != B_OK)
		return status;
	if (!object->AllowsTypeCode(type))
		return B_BAD_TYPE;
	const void* data;
	ssize_t size;
	// size is passed on because the object cannot know the length of an item otherwise; data
	// points into the message and is good for the length of the call.
	status = FindData(name, type, index, &data, &size);
	if (status != B_OK)
		return status;
	return object->Unflatten(type, data, size);
}


status_t
BMessage::ReplaceFlat(const char* name, BFlattenable* object)
{
	return ReplaceFlat(name, 0, object);
}


// The field must already have the object's type code. Whether the size is fixed is not passed on,
// as ReplaceData() works that out from the lengths.
status_t
BMessage::ReplaceFlat(const char* name, int32 index, BFlattenable* object)
{
	std::string data;
	status_t status = FlatData(object, &data);
	if (status != B_OK)
		return status;
	return ReplaceData(name, object->TypeCode(), index, data.data(), (ssize_t)data.size());
}


bool
BMessage::HasFlat(const char* name, const BFlattenable* object) const
{
	return HasFlat(name, 0, object);
}


// Tells whether the object would take the field's type and the item exists. The data is not
// unflattened, so FindFlat() can still fail on its contents.
bool
BMessage::HasFlat(const char* name, int32 index, const BFlattenable* object) const
{
	type_code type;
	int32 count;
	return object != NULL && GetInfo(name, &type, &count) == B_OK && object->AllowsTypeCode(type)
		&& index >= 0 && index < count;
}
