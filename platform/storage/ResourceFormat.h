/* The kit's resource format (Resources.h describes it): reading and writing the section. */
#ifndef _VKIT_RESOURCE_FORMAT_H
#define _VKIT_RESOURCE_FORMAT_H

#include <SupportDefs.h>

#include <string>
#include <vector>

namespace vkit {

struct Resource {
	type_code type;
	int32 id;
	std::string name;
	std::string data;
};

/* Where the file is, as far as its resources go. */
enum ResourceFileKind {
	kEmptyFile,      // no bytes: a new resource file
	kResourceFile,   // the kit's section and nothing before it
	kProgramWith,    // bytes of a program (or any file) followed by the kit's section
	kProgramWithout, // an ELF program without resources
	kPlatformFile,   // a resource file of the platform's own format
	kOtherFile       // anything else
};

/* Looks at the end of a file (its size given) for the section: the kind, where the section
 * begins (or where one would go), and the resources. B_BAD_DATA for a damaged section. */
status_t ReadResourceSection(int fd, off_t fileSize, ResourceFileKind* kind, off_t* start,
	std::vector<Resource>* resources);
/* The same, from bytes in memory (for the fuzzer and the tests). */
status_t ParseResourceSection(
	const char* data, size_t size, size_t* start, std::vector<Resource>* resources);
std::string FlattenResourceSection(const std::vector<Resource>& resources);

} // namespace vkit

#endif /* _VKIT_RESOURCE_FORMAT_H */
