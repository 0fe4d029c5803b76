/* BResources: a file's resources, kept in memory and written back whole on Sync(). */

#include <Resources.h>

#include <Entry.h>
#include <Path.h>

#include "ResourceFormat.h"

#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

using vkit::Resource;

namespace vkit {

// Keeps a file's whole set of resources in a vector of type, id, name and bytes. SetTo() reads the
// set in one go, lookups and edits work on the vector, and Sync() writes the section out again.
// The shared state is this struct: status gates lookups and edits, and changed says that the
// vector differs from the file. Unset() runs before another file is taken on and again in the
// destructor, so that pending edits go to the old file before it is let go. Pointers handed out
// lead into the vector's own bytes and hold until the list or that resource changes.
struct ResourceData {
	BFile file;
	// B_OK means that file, start and resources belong together; with other values the lookups
	// answer as if nothing were there.
	status_t status = B_NO_INIT;
	// Kept in the order read or added, which is the order that GetResourceInfo() counts in.
	std::vector<Resource> resources;
	off_t start = 0; // where the section begins (or will)
	// Set by edits and by clobbering, cleared once Sync() has written the whole section.
	bool changed = false;
};

} // namespace vkit

namespace {

// Type and id together are the key: AddResource() refuses a second resource with the same pair, so
// the first match will do.
Resource*
Find(vkit::ResourceData* data, type_code type, int32 id)
{
	for (Resource& resource : data->resources) {
		if (resource.type == type && resource.id == id)
			return &resource;
	}
	return NULL;
}

// Names need not be unique, as AddResource() checks the id alone; the first match in list order
// wins.
Resource*
Find(vkit::ResourceData* data, type_code type, const char* name)
{
	if (name == NULL)
		return NULL;
	for (Resource& resource : data->resources) {
		if (resource.type == type && resource.name == name)
			return &resource;
	}
	return NULL;
}

// Compares with the start of each resource's bytes, so the pointer must be one that LoadResource()
// returned; an address further inside finds nothing.
Resource*
FindByPointer(vkit::ResourceData* data, const void* pointer)
{
	for (Resource& resource : data->resources) {
		if (resource.data.data() == pointer)
			return &resource;
	}
	return NULL;
}

} // namespace


BResources::BResources() :
	fData(new vkit::ResourceData)
{
}


// Delegates first because SetTo() begins with Unset(), which already reads fData. A failure shows
// up in InitCheck().
BResources::BResources(const BFile* file, bool clobber) :
	BResources()
{
	SetTo(file, clobber);
}


BResources::BResources(const char* path, bool clobber) :
	BResources()
{
	SetTo(path, clobber);
}


BResources::BResources(const entry_ref* ref, bool clobber) :
	BResources()
{
	SetTo(ref, clobber);
}


BResources::~BResources()
{
	Unset();
	delete fData;
}


status_t
BResources::SetTo(const BFile* file, bool clobber)
{
	// Must come before fData->file is replaced, or unsaved edits would be written to the new file.
	Unset();
	if (file == NULL || file->InitCheck() != B_OK)
		return fData->status = file == NULL ? B_BAD_VALUE : file->InitCheck();
	// Works on a copy from here on, which is why the other overloads can pass a BFile from their
	// own stack.
	fData->file = *file;
	if (fData->file.InitCheck() != B_OK)
		return fData->status = fData->file.InitCheck();
	struct stat st;
	status_t status = fData->file.GetStat(&st);
	if (status != B_OK) {
		fData->file.Unset();
		return fData->status = status;
	}
	vkit::ResourceFileKind kind = vkit::kOtherFile;
	status = vkit::ReadResourceSection(
		fData->file._Descriptor(), st.st_size, &kind, &fData->start, &fData->resources);
	// These two kinds can be read without an error and still hold no section to use, so they are
	// turned into errors here. Clobbering may override that below.
	if (status == B_OK && (kind == vkit::kPlatformFile || kind == vkit::kOtherFile)) {
		status = kind == vkit::kPlatformFile ? (status_t)B_UNSUPPORTED : (status_t)B_BAD_VALUE;
		fData->start = 0;
	}
	// Without clobber a failed read leaves neither a partly filled list nor an open file behind.
	if (status != B_OK && !clobber) {
		fData->resources.clear();
		fData->file.Unset();
		return fData->status = status;
	}
	// The start of the section survives for a program alone. If its own bytes end at 8000, start
	// stays 8000 and Sync() cuts there; for other files start is 0 and the old content goes.
	if (clobber) {
		// Emptied: a program keeps its own bytes, anything else becomes a resource file.
		if (status != B_OK || kind != vkit::kProgramWithout)
			fData->start =
				kind == vkit::kProgramWith || kind == vkit::kProgramWithout ? fData->start : 0;
		fData->resources.clear();
		// Marks even an empty list as unsaved, so the emptied section is written although nothing
		// is added.
		fData->changed = true;
	}
	return fData->status = B_OK;
}


status_t
BResources::SetTo(const char* path, bool clobber)
{
	if (path == NULL) {
		Unset();
		return fData->status = B_BAD_VALUE;
	}
	// Written to where possible, else only read; clobbered, made when it is not there.
	BFile file(path, B_READ_WRITE | (clobber ? B_CREATE_FILE : 0));
	// A file that may not be written can still be read; Sync() then answers B_NOT_ALLOWED if there
	// are changes.
	if (file.InitCheck() != B_OK && !clobber)
		file.SetTo(path, B_READ_ONLY);
	if (file.InitCheck() != B_OK) {
		Unset();
		return fData->status = file.InitCheck();
	}
	return SetTo(&file, clobber);
}


status_t
BResources::SetTo(const entry_ref* ref, bool clobber)
{
	BPath path(ref);
	if (path.InitCheck() != B_OK) {
		Unset();
		return fData->status = path.InitCheck();
	}
	return SetTo(path.Path(), clobber);
}


status_t
BResources::SetToImage(image_id image, bool clobber)
{
	image_info info;
	status_t status = get_image_info(image, &info);
	if (status != B_OK) {
		Unset();
		return fData->status = status;
	}
	return SetTo(info.name, clobber);
}


status_t
BResources::SetToImage(const void* codeOrDataPointer, bool clobber)
{
	// The file of the program or library that holds the pointer; NULL: the program itself.
	const char* path = "/proc/self/exe";
	// dladdr() can report the program under the relative name it was started with. Only an
	// absolute path is taken, and otherwise the link in /proc stands.
	Dl_info info;
	if (codeOrDataPointer != NULL && dladdr(codeOrDataPointer, &info) != 0
		&& info.dli_fname != NULL && info.dli_fname[0] == '/')
		path = info.dli_fname;
	char resolved[PATH_MAX]; // realpath writes up to PATH_MAX
	if (realpath(path, resolved) == NULL) {
		Unset();
		return fData->status = _vkit_status_for_errno(errno);
	}
	// Opened for reading only, as the file belongs to running code.
	BFile file(resolved, B_READ_ONLY);
	return SetTo(&file, clobber);
}


void
BResources::Unset()
{
	// The result of Sync() is dropped here, so a caller who must know whether the edits were saved
	// calls Sync() first.
	if (fData->status == B_OK && fData->changed)
		Sync();
	fData->file.Unset();
	fData->resources.clear();
	fData->start = 0;
	fData->changed = false;
	fData->status = B_NO_INIT;
}


status_t
BResources::InitCheck() const
{
	return fData->status;
}


const BFile&
BResources::File() const
{
	return fData->file;
}


// The bytes stay owned by this object and must not be freed. outSize is left alone when nothing is
// found; FindResource() gives a copy that outlives later edits.
const void*
BResources::LoadResource(type_code type, int32 id, size_t* outSize)
{
	Resource* resource = fData->status == B_OK ? Find(fData, type, id) : NULL;
	if (resource == NULL)
		return NULL;
	if (outSize != NULL)
		*outSize = resource->data.size();
	return resource->data.data();
}


const void*
BResources::LoadResource(type_code type, const char* name, size_t* outSize)
{
	Resource* resource = fData->status == B_OK ? Find(fData, type, name) : NULL;
	if (resource == NULL)
		return NULL;
	if (outSize != NULL)
		*outSize = resource->data.size();
	return resource->data.data();
}


status_t
BResources::PreloadResourceType(type_code)
{
	// Everything is read when the file is set.
	return fData->status;
}


status_t
BResources::Sync()
{
	if (fData->status != B_OK)
		return fData->status;
	if (!fData->changed)
		return B_OK;
	if (!fData->file.IsWritable())
		return B_NOT_ALLOWED;
	// Flattened before the file is touched, since the next step cuts the old section off.
	std::string section = vkit::FlattenResourceSection(fData->resources);
	// In place of the old section; for a program after its own bytes.
	status_t status = fData->file.SetSize(fData->start);
	if (status != B_OK)
		return status;
	// The file was shortened first so that no tail of a longer old section remains. With start
	// 8000, an old section of 300 bytes and a new one of 100, the file goes from 8300 to 8000 to
	// 8100 bytes.
	ssize_t written = fData->file.WriteAt(fData->start, section.data(), section.size());
	if (written < 0)
		return (status_t)written;
	// A short write counts as a failure. changed stays true on this and the earlier error paths,
	// so a later Sync() tries again from memory.
	if ((size_t)written != section.size())
		return B_DEVICE_FULL;
	fData->changed = false;
	return fData->file.Sync();
}


status_t
BResources::MergeFrom(BFile* fromFile)
{
	if (fData->status != B_OK)
		return fData->status;
	BResources other(fromFile);
	if (other.InitCheck() != B_OK)
		return other.InitCheck();
	for (const Resource& resource : other.fData->resources) {
		// A resource with the same type and id is replaced whole, its name included; the others
		// are appended. The file itself changes at the next Sync().
		Resource* mine = Find(fData, resource.type, resource.id);
		if (mine != NULL)
			*mine = resource;
		else
			fData->resources.push_back(resource);
	}
	if (!other.fData->resources.empty())
		fData->changed = true;
	return B_OK;
}


status_t
BResources::WriteTo(BFile* file)
{
	if (fData->status != B_OK)
		return fData->status;
	// Copied first because SetTo() clears the list, after saving pending edits to the old file.
	// From then on this object belongs to the new file.
	std::vector<Resource> resources = fData->resources;
	status_t status = SetTo(file, true);
	if (status != B_OK)
		return status;
	// SetTo() with clobber has worked out where the section starts in the new file, so just the
	// list has to be put back before Sync().
	fData->resources.swap(resources);
	fData->changed = true;
	return Sync();
}


status_t
BResources::AddResource(
	type_code type, int32 id, const void* data, size_t length, const char* name)
{
	if (fData->status != B_OK)
		return fData->status;
	if (data == NULL && length > 0)
		return B_BAD_VALUE;
	// Existing resources are not overwritten: remove the old one first, or change its bytes with
	// WriteResource().
	if (Find(fData, type, id) != NULL)
		return B_FILE_EXISTS;
	fData->resources.push_back(
		{type, id, name != NULL ? name : "", std::string((const char*)data, length)});
	fData->changed = true;
	return B_OK;
}


bool
BResources::HasResource(type_code type, int32 id)
{
	return fData->status == B_OK && Find(fData, type, id) != NULL;
}


bool
BResources::HasResource(type_code type, const char* name)
{
	return fData->status == B_OK && Find(fData, type, name) != NULL;
}


// Each output is optional. The name points into the resource itself and holds as long as the
// resource stays unchanged in the list.
static void
Tell(const Resource& resource, type_code* type, int32* id, const char** name, size_t* length)
{
	if (type != NULL)
		*type = resource.type;
	if (id != NULL)
		*id = resource.id;
	if (name != NULL)
		*name = resource.name.c_str();
	if (length != NULL)
		*length = resource.data.size();
}


bool
BResources::GetResourceInfo(int32 byIndex, type_code* typeFound, int32* idFound,
	const char** nameFound, size_t* lengthFound)
{
	if (fData->status != B_OK || byIndex < 0 || (size_t)byIndex >= fData->resources.size())
		return false;
	Tell(fData->resources[byIndex], typeFound, idFound, nameFound, lengthFound);
	return true;
}


bool
BResources::GetResourceInfo(
	type_code byType, int32 andIndex, int32* idFound, const char** nameFound, size_t* lengthFound)
{
	if (fData->status != B_OK || andIndex < 0)
		return false;
	for (const Resource& resource : fData->resources) {
		// The count goes down on a type match alone, since && skips the right side otherwise. With
		// types A, B, A and index 1, the first A lowers it to 0, B is passed over and the second A
		// is told.
		if (resource.type == byType && andIndex-- == 0) {
			Tell(resource, NULL, idFound, nameFound, lengthFound);
			return true;
		}
	}
	return false;
}


bool
BResources::GetResourceInfo(
	type_code byType, int32 andID, const char** nameFound, size_t* lengthFound)
{
	Resource* resource = fData->status == B_OK ? Find(fData, byType, andID) : NULL;
	if (resource == NULL)
		return false;
	Tell(*resource, NULL, NULL, nameFound, lengthFound);
	return true;
}


bool
BResources::GetResourceInfo(
	type_code byType, const char* andName, int32* idFound, size_t* lengthFound)
{
	Resource* resource = fData->status == B_OK ? Find(fData, byType, andName) : NULL;
	if (resource == NULL)
		return false;
	Tell(*resource, NULL, idFound, NULL, lengthFound);
	return true;
}


bool
BResources::GetResourceInfo(const void* byPointer, type_code* typeFound, int32* idFound,
	size_t* lengthFound, const char** nameFound)
{
	Resource* resource = fData->status == B_OK ? FindByPointer(fData, byPointer) : NULL;
	if (resource == NULL)
		return false;
	Tell(*resource, typeFound, idFound, nameFound, lengthFound);
	return true;
}


// The status is tested before the pointer, so an object without a file reports its own error and
// not B_BAD_VALUE.
static status_t
Remove(vkit::ResourceData* data, Resource* resource)
{
	if (data->status != B_OK)
		return data->status;
	if (resource == NULL)
		return B_BAD_VALUE;
	// The distance from the first element is the index to erase. Later resources move down by one,
	// which matters to callers who remove while counting by index.
	data->resources.erase(data->resources.begin() + (resource - data->resources.data()));
	data->changed = true;
	return B_OK;
}


status_t
BResources::RemoveResource(const void* resource)
{
	return Remove(fData, fData->status == B_OK ? FindByPointer(fData, resource) : NULL);
}


status_t
BResources::RemoveResource(type_code type, int32 id)
{
	return Remove(fData, fData->status == B_OK ? Find(fData, type, id) : NULL);
}


status_t
BResources::WriteResource(type_code type, int32 id, const void* data, off_t offset, size_t length)
{
	if (fData->status != B_OK)
		return fData->status;
	if (offset < 0 || (data == NULL && length > 0) || (uint64)offset + length > 256 * 1024 * 1024)
		return B_BAD_VALUE;
	Resource* resource = Find(fData, type, id);
	if (resource == NULL)
		return B_BAD_VALUE;
	// Grows the data when needed and does not shrink it. For 10 bytes, an offset of 12 and a
	// length of 4, the size becomes 16 and bytes 10 and 11 are zero.
	if (resource->data.size() < (size_t)offset + length)
		resource->data.resize((size_t)offset + length, '\0');
	memcpy(&resource->data[(size_t)offset], data, length);
	fData->changed = true;
	return B_OK;
}


status_t
BResources::ReadResource(type_code type, int32 id, void* data, off_t offset, size_t length)
{
	if (fData->status != B_OK)
		return fData->status;
	if (offset < 0 || (data == NULL && length > 0))
		return B_BAD_VALUE;
	Resource* resource = Find(fData, type, id);
	if (resource == NULL)
		return B_BAD_VALUE;
	// Reading at or past the end succeeds and copies nothing.
	if ((uint64)offset >= resource->data.size())
		return B_OK;
	// Cut to what is there: 10 bytes read from offset 8 with length 5 give 2. The count is not
	// reported, so the caller needs the size from GetResourceInfo().
	size_t count = std::min(length, resource->data.size() - (size_t)offset);
	memcpy(data, resource->data.data() + offset, count);
	return B_OK;
}


static void*
Copy(const Resource* resource, size_t* lengthFound)
{
	if (resource == NULL)
		return NULL;
	// At least one byte is asked for, so that an empty resource is not mistaken for one not found.
	// The caller releases the copy with free().
	void* copy = malloc(resource->data.size() > 0 ? resource->data.size() : 1);
	if (copy == NULL)
		return NULL;
	memcpy(copy, resource->data.data(), resource->data.size());
	if (lengthFound != NULL)
		*lengthFound = resource->data.size();
	return copy;
}


void*
BResources::FindResource(type_code type, int32 id, size_t* lengthFound)
{
	return Copy(fData->status == B_OK ? Find(fData, type, id) : NULL, lengthFound);
}


void*
BResources::FindResource(type_code type, const char* name, size_t* lengthFound)
{
	return Copy(fData->status == B_OK ? Find(fData, type, name) : NULL, lengthFound);
}
