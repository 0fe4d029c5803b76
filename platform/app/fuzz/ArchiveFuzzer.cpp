/*
 * Feeds arbitrary bytes to what makes objects from archives: a flattened message given to
 * instantiate_object() (views, controls, menus, lists, cursors, handlers, loopers, windows and
 * applications), and the flattened form of a property table. Whatever is made must archive
 * itself again.
 */

#include <Application.h>
#include <Archivable.h>
#include <DataIO.h>
#include <Looper.h>
#include <Message.h>
#include <PropertyInfo.h>

#include <stdlib.h>

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	BPropertyInfo properties;
	if (properties.Unflatten(B_PROPERTY_INFO_TYPE, data, (ssize_t)size) == B_OK) {
		BMessage holder;
		if (holder.AddFlat("messages", &properties) != B_OK)
			abort();
	}

	BMemoryIO stream(data, size);
	BMessage archive;
	if (archive.Unflatten(&stream) != B_OK)
		return 0;
	BArchivable* object = instantiate_object(&archive);
	if (object == NULL)
		return 0;
	BMessage again;
	if (object->Archive(&again, true) != B_OK)
		abort();
	// A looper ends by Quit(), everything else (an application that never ran too) by delete.
	BLooper* looper = dynamic_cast<BLooper*>(object);
	if (looper != NULL && dynamic_cast<BApplication*>(object) == NULL)
		looper->Quit();
	else
		delete object;
	return 0;
}
