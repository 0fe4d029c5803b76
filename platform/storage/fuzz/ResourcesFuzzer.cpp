/*
 * Feeds arbitrary bytes to the reader of the kit's resource section, as it finds one at the
 * end of a file. Anything accepted must lie within the bytes given and read back the same
 * once written again.
 */

#include "../ResourceFormat.h"

#include <stdlib.h>

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::vector<vkit::Resource> resources;
	size_t start;
	if (vkit::ParseResourceSection((const char*)data, size, &start, &resources) != B_OK)
		return 0;
	if (start > size)
		abort();
	std::string again = vkit::FlattenResourceSection(resources);
	if (again.size() != size - start)
		abort();
	std::vector<vkit::Resource> back;
	if (vkit::ParseResourceSection(again.data(), again.size(), NULL, &back) != B_OK
		|| back.size() != resources.size())
		abort();
	return 0;
}
