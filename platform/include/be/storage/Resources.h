/*
 * BResources: typed data kept in a file, each piece found by its type and
 * id (and optionally named). A resource file holds only resources; a
 * program holds its resources after its own code, where the kit's xres
 * tool (and the makefile-engine's RSRCS) put them. LoadResource() gives
 * data the object keeps; FindResource() a copy the caller frees with
 * free(). Changes go to the file on Sync() and when the object goes (or is
 * set to another file); a file opened only for reading takes none.
 *
 * SetTo() with clobber empties the resources (a path that names no file
 * makes a resource file there, and a file that is no
 * resource file or program, which is otherwise refused with B_BAD_VALUE).
 * The platform's own binary resource files are not read: B_UNSUPPORTED.
 *
 * The kit's resource format (numbers little-endian), always at the end of
 * the file:
 *
 *   header   "VKRS", version (4 bytes, 1), count (4), zero (4)
 *   count entries, one after the other:
 *            type (4), id (4, signed), name length n (4), n bytes of name
 *            (no NUL), data length d (4), d bytes of data
 *   trailer  "VKRE", zero (4), the size of the whole, header to trailer (8)
 */
#ifndef _RESOURCES_H
#define _RESOURCES_H

#include <BeBuild.h>
#include <SupportDefs.h>
#include <File.h>

#include <image.h>

struct entry_ref;

namespace vkit {
struct ResourceData;
}

class BResources {
public:
	BResources();
	BResources(const BFile* file, bool clobber = false);
	BResources(const char* path, bool clobber = false);
	BResources(const entry_ref* ref, bool clobber = false);
	virtual ~BResources();

	status_t SetTo(const BFile* file, bool clobber = false);
	status_t SetTo(const char* path, bool clobber = false);
	status_t SetTo(const entry_ref* ref, bool clobber = false);
	status_t SetToImage(image_id image, bool clobber = false);
	status_t SetToImage(const void* codeOrDataPointer, bool clobber = false);
	void Unset();
	status_t InitCheck() const;

	const BFile& File() const;

	const void* LoadResource(type_code type, int32 id, size_t* outSize);
	const void* LoadResource(type_code type, const char* name, size_t* outSize);
	status_t PreloadResourceType(type_code type = 0);

	status_t Sync();
	status_t MergeFrom(BFile* fromFile);
	status_t WriteTo(BFile* file);

	status_t AddResource(
		type_code type, int32 id, const void* data, size_t length, const char* name = NULL);
	bool HasResource(type_code type, int32 id);
	bool HasResource(type_code type, const char* name);

	bool GetResourceInfo(int32 byIndex, type_code* typeFound, int32* idFound,
		const char** nameFound, size_t* lengthFound);
	bool GetResourceInfo(type_code byType, int32 andIndex, int32* idFound, const char** nameFound,
		size_t* lengthFound);
	bool GetResourceInfo(
		type_code byType, int32 andID, const char** nameFound, size_t* lengthFound);
	bool GetResourceInfo(
		type_code byType, const char* andName, int32* idFound, size_t* lengthFound);
	bool GetResourceInfo(const void* byPointer, type_code* typeFound, int32* idFound,
		size_t* lengthFound, const char** nameFound);

	status_t RemoveResource(const void* resource);
	status_t RemoveResource(type_code type, int32 id);

	status_t WriteResource(
		type_code type, int32 id, const void* data, off_t offset, size_t length);
	status_t ReadResource(type_code type, int32 id, void* data, off_t offset, size_t length);

	void* FindResource(type_code type, int32 id, size_t* lengthFound);
	void* FindResource(type_code type, const char* name, size_t* lengthFound);

private:
	BResources(const BResources&) = delete;
	BResources& operator=(const BResources&) = delete;

	vkit::ResourceData* fData;
};

#endif /* _RESOURCES_H */
