/*
 * Feeds arbitrary bytes to BMessage::Unflatten. Anything accepted must be a
 * well-formed message: every field readable, and flattening it again must
 * give a message equal to it.
 */

#include <DataIO.h>
#include <Entry.h>
#include <Message.h>

#include <stdlib.h>

#include <string>
#include <vector>

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	BMemoryIO stream(data, size);
	BMessage message;
	if (message.Unflatten(&stream) != B_OK)
		return 0;

	char* name;
	type_code type;
	int32 count;
	for (int32 i = 0; message.GetInfo(B_ANY_TYPE, i, &name, &type, &count) == B_OK; i++) {
		for (int32 j = 0; j < count; j++) {
			const void* item;
			ssize_t itemSize;
			if (message.FindData(name, type, j, &item, &itemSize) != B_OK)
				abort();
			if (type == B_REF_TYPE) {
				entry_ref ref;
				if (message.FindRef(name, j, &ref) != B_OK)
					abort();
			}
			if (type == B_MESSAGE_TYPE) {
				BMessage inner;
				if (message.FindMessage(name, j, &inner) != B_OK)
					abort();
			}
		}
	}

	std::vector<char> flat((size_t)message.FlattenedSize());
	if (message.Flatten(flat.data(), (ssize_t)flat.size()) != B_OK)
		abort();
	BMessage again;
	if (again.Unflatten(flat.data()) != B_OK || !again.HasSameData(message, false)
		|| again.what != message.what)
		abort();
	return 0;
}
