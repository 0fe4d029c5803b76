/*
 * Feeds arbitrary bytes to BMessage::Unflatten and hands what it accepts to
 * instantiate_object(): whatever class the archive names, making it again must not crash or
 * leak, and what is made must be archivable again.
 */

#include <Archivable.h>
#include <DataIO.h>
#include <Message.h>

#include <stdlib.h>

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	BMemoryIO stream(data, size);
	BMessage archive;
	if (archive.Unflatten(&stream) != B_OK)
		return 0;
	BArchivable* object = instantiate_object(&archive);
	if (object != NULL) {
		BMessage again;
		object->Archive(&again);
		delete object;
	}
	find_instantiation_func(&archive);
	validate_instantiation(&archive, "BView");
	return 0;
}
