/* The kit's resource section: parsed with every length checked against what is there. */

#include "ResourceFormat.h"

#include <errno.h>
#include <string.h>
#include <unistd.h>

namespace vkit {

namespace {

// Reads and writes a resource section that sits at the end of a file, possibly after a program.
// The section is a 16-byte header (magic, version, count, zero), the entries, and a 16-byte
// trailer (magic, zero, 64-bit total size). The trailer comes last so that the section can be
// found from the end of the file, whatever precedes it. ReadResourceSection() uses it to load only
// the section's bytes and passes them to ParseResourceSection(), while FlattenResourceSection()
// produces the same layout.
const char kHeaderMagic[4] = {'V', 'K', 'R', 'S'};
const char kTrailerMagic[4] = {'V', 'K', 'R', 'E'};
const uint32 kVersion = 1;
const size_t kHeaderSize = 16;
const size_t kTrailerSize = 16;
// Larger sections are refused rather than read into memory.
const uint64 kMaxSection = 256 * 1024 * 1024;

// Puts the number together byte by byte, lowest first, so neither alignment nor the machine's byte
// order matters: 01 02 00 00 is 513. The unsigned type prevents sign extension of bytes above 127.
uint32
Get32(const char* bytes)
{
	const unsigned char* b = (const unsigned char*)bytes;
	return (uint32)b[0] | ((uint32)b[1] << 8) | ((uint32)b[2] << 16) | ((uint32)b[3] << 24);
}

uint64
Get64(const char* bytes)
{
	return (uint64)Get32(bytes) | ((uint64)Get32(bytes + 4) << 32);
}

void
Put32(std::string& out, uint32 value)
{
	for (int i = 0; i < 4; i++)
		out.push_back((char)((value >> (8 * i)) & 0xff));
}

void
Put64(std::string& out, uint64 value)
{
	Put32(out, (uint32)value);
	Put32(out, (uint32)(value >> 32));
}

// Repeats short and interrupted reads, so a count below size means the end of the file; -1 is an
// error. pread() leaves the descriptor's position alone.
ssize_t
ReadAt(int fd, off_t offset, void* buffer, size_t size)
{
	size_t done = 0;
	while (done < size) {
		ssize_t got = pread(fd, (char*)buffer + done, size - done, offset + (off_t)done);
		if (got < 0 && errno == EINTR)
			continue;
		if (got <= 0)
			return got < 0 ? -1 : (ssize_t)done;
		done += (size_t)got;
	}
	return (ssize_t)done;
}

} // namespace


// No trailer magic gives B_BAD_VALUE, meaning no section here; damage behind a valid magic gives
// B_BAD_DATA. The outputs are written only after everything has been checked.
status_t
ParseResourceSection(
	const char* data, size_t size, size_t* start, std::vector<Resource>* resources)
{
	if (size < kHeaderSize + kTrailerSize)
		return B_BAD_VALUE;
	const char* trailer = data + size - kTrailerSize;
	if (memcmp(trailer, kTrailerMagic, 4) != 0)
		return B_BAD_VALUE;
	uint64 total = Get64(trailer + 8);
	// Must come before the subtraction below, which would wrap around for a total larger than
	// size.
	if (total < kHeaderSize + kTrailerSize || total > size || total > kMaxSection)
		return B_BAD_DATA;
	size_t begin = size - (size_t)total;
	const char* header = data + begin;
	if (memcmp(header, kHeaderMagic, 4) != 0 || Get32(header + 4) != kVersion)
		return B_BAD_DATA;
	uint32 count = Get32(header + 8);
	const char* at = header + kHeaderSize;
	const char* end = trailer;
	std::vector<Resource> found;
	for (uint32 i = 0; i < count; i++) {
		// Each entry takes at least its four numbers.
		if ((size_t)(end - at) < 16)
			return B_BAD_DATA;
		Resource resource;
		resource.type = Get32(at);
		resource.id = (int32)Get32(at + 4);
		uint32 nameLength = Get32(at + 8);
		at += 12;
		// Compares the length with the bytes left instead of adding it to the pointer, which could
		// run past the buffer.
		if (nameLength > (size_t)(end - at) || nameLength > 1024)
			return B_BAD_DATA;
		resource.name.assign(at, nameLength);
		if (resource.name.find('\0') != std::string::npos)
			return B_BAD_DATA;
		at += nameLength;
		if ((size_t)(end - at) < 4)
			return B_BAD_DATA;
		uint32 dataLength = Get32(at);
		at += 4;
		if (dataLength > (size_t)(end - at))
			return B_BAD_DATA;
		resource.data.assign(at, dataLength);
		at += dataLength;
		// Type and id together identify a resource, so a second entry with the same pair makes the
		// section invalid.
		for (const Resource& other : found) {
			if (other.type == resource.type && other.id == resource.id)
				return B_BAD_DATA;
		}
		found.push_back(std::move(resource));
	}
	// The entries must end exactly where the trailer begins; leftover bytes count as damage.
	if (at != end)
		return B_BAD_DATA;
	if (start != NULL)
		*start = begin;
	if (resources != NULL)
		resources->swap(found);
	return B_OK;
}


std::string
FlattenResourceSection(const std::vector<Resource>& resources)
{
	std::string out(kHeaderMagic, 4);
	Put32(out, kVersion);
	Put32(out, (uint32)resources.size());
	Put32(out, 0);
	for (const Resource& resource : resources) {
		Put32(out, resource.type);
		Put32(out, (uint32)resource.id);
		Put32(out, (uint32)resource.name.size());
		out += resource.name;
		Put32(out, (uint32)resource.data.size());
		out += resource.data;
	}
	out.append(kTrailerMagic, 4);
	Put32(out, 0);
	// The size is taken before these last 8 bytes are appended, hence the + 8. With no resources,
	// out holds 24 bytes here and the stored total is 32.
	Put64(out, (uint64)out.size() + 8);
	return out;
}


status_t
ReadResourceSection(
	int fd, off_t fileSize, ResourceFileKind* kind, off_t* start, std::vector<Resource>* resources)
{
	resources->clear();
	*start = fileSize;
	if (fileSize == 0) {
		*kind = kEmptyFile;
		*start = 0;
		return B_OK;
	}
	char head[4] = {};
	ReadAt(fd, 0, head, sizeof(head));
	// The literal is split because "\x7fELF" would take the E as another hex digit.
	bool elf = memcmp(head,
				   "\x7f"
				   "ELF",
				   4)
		== 0;
	char trailer[kTrailerSize];
	// Tested before the ELF case, so a program that carries a section is kProgramWith. In the
	// cases without a section, start stays at the end of the file.
	if (fileSize >= (off_t)(kHeaderSize + kTrailerSize)
		&& ReadAt(fd, fileSize - kTrailerSize, trailer, kTrailerSize) == (ssize_t)kTrailerSize
		&& memcmp(trailer, kTrailerMagic, 4) == 0) {
		uint64 total = Get64(trailer + 8);
		if (total < kHeaderSize + kTrailerSize || total > (uint64)fileSize || total > kMaxSection)
			return B_BAD_DATA;
		std::string section((size_t)total, '\0');
		if (ReadAt(fd, fileSize - (off_t)total, &section[0], section.size())
			!= (ssize_t)section.size())
			return B_IO_ERROR;
		status_t status = ParseResourceSection(section.data(), section.size(), NULL, resources);
		if (status != B_OK)
			return status;
		*start = fileSize - (off_t)total;
		*kind = *start == 0 ? kResourceFile : kProgramWith;
		return B_OK;
	}
	if (elf) {
		*kind = kProgramWithout;
		return B_OK;
	}
	*kind = memcmp(head, "RS\0\0", 4) == 0 ? kPlatformFile : kOtherFile;
	return B_OK;
}

} // namespace vkit
