/* BAppFileInfo: a program's description of itself, in its attributes and its resources. */

#include <AppFileInfo.h>

#include <File.h>
#include <Mime.h>
#include <Resources.h>

#include "Attributes.h"
#include "Icons.h"

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>

namespace {

// Reads and writes what a program says about itself: type, signature, catalogue entry, flags,
// version, supported types and icons. Each value is kept under a fixed name as an attribute of the
// file, as a resource inside it, or both. Getters and setters turn values from and to bytes and go
// through _Read, _Write and _Remove, which choose the store by fWhere and fResources. Reading
// prefers the attribute and falls back to the resource, while writing and removing go to both
// stores in use. SetTo has to succeed first, as these helpers otherwise return fStatus.
const char kSignature[] = "BEOS:APP_SIG";
const char kType[] = "BEOS:TYPE";
const char kFlags[] = "BEOS:APP_FLAGS";
const char kVersion[] = "BEOS:APP_VERSION";
const char kTypes[] = "BEOS:FILE_TYPES";
const char kCatalog[] = "SYS:NAME";

const type_code kFlagsType = 'APPF';
const type_code kVersionType = 'APPV';

// A NULL type names the program's own icon, "BEOS:M:STD_ICON" in the mini size. The large icon for
// "text/plain" is "BEOS:L:text/plain".
std::string
IconName(const char* type, icon_size which)
{
	std::string name = which == B_MINI_ICON ? "BEOS:M:" : "BEOS:L:";
	return name + (type != NULL ? type : "STD_ICON");
}

type_code
IconType(icon_size which)
{
	return which == B_MINI_ICON ? B_MINI_ICON_TYPE : B_LARGE_ICON_TYPE;
}

} // namespace


BAppFileInfo::BAppFileInfo() :
	fResources(NULL),
	fWhere(B_USE_BOTH_LOCATIONS)
{
}


BAppFileInfo::BAppFileInfo(BFile* file) :
	BAppFileInfo()
{
	SetTo(file);
}


BAppFileInfo::~BAppFileInfo()
{
	delete fResources;
}


status_t
BAppFileInfo::SetTo(BFile* file)
{
	// The old resources belong to the previous file. The pointer is cleared at once, so that the
	// early return below leaves NULL, and not a deleted object, for the destructor or the next
	// SetTo.
	delete fResources;
	fResources = NULL;
	status_t status = BNodeInfo::SetTo(file);
	if (status != B_OK)
		return status;
	// A file that can take no resources (neither program nor resource file) has attributes.
	BResources* resources = new BResources(file);
	if (resources->InitCheck() == B_OK)
		fResources = resources;
	else
		delete resources;
	// This is a success without resources too: fResources stays NULL, and the helpers then use the
	// attributes alone.
	return B_OK;
}


// After B_OK the caller must free the copy; after another status there is nothing to free. A NUL
// is added behind the data but not counted, so a 3-byte value takes 4 bytes and gives a length of
// 3. Whatever the reason an attribute cannot be read, the resources are tried next.
status_t
BAppFileInfo::_Read(const char* name, type_code type, int32 id, void** data, size_t* length) const
{
	if (fStatus != B_OK)
		return fStatus;
	if (IsUsingAttributes()) {
		type_code found;
		std::string value;
		if (vkit::ReadAttribute(fNode->_Descriptor(), name, &found, &value) == B_OK) {
			*data = malloc(value.size() + 1);
			if (*data == NULL)
				return B_NO_MEMORY;
			memcpy(*data, value.data(), value.size());
			((char*)*data)[value.size()] = '\0';
			*length = value.size();
			return B_OK;
		}
	}
	if (IsUsingResources() && fResources != NULL) {
		size_t size;
		// By name; at the usual id too, unless the resource has none of its own (-1).
		const void* resource = fResources->LoadResource(type, name, &size);
		if (resource == NULL && id >= 0)
			resource = fResources->LoadResource(type, id, &size);
		if (resource != NULL) {
			*data = malloc(size + 1);
			if (*data == NULL)
				return B_NO_MEMORY;
			memcpy(*data, resource, size);
			((char*)*data)[size] = '\0';
			*length = size;
			return B_OK;
		}
	}
	return B_ENTRY_NOT_FOUND;
}


// Both stores are tried even if the first one fails, and the first error is the one returned.
status_t
BAppFileInfo::_Write(const char* name, type_code type, int32 id, const void* data, size_t length)
{
	if (fStatus != B_OK)
		return fStatus;
	status_t status = B_OK;
	if (IsUsingAttributes()) {
		ssize_t written = fNode->WriteAttr(name, type, 0, data, length);
		if (written < 0)
			status = (status_t)written;
	}
	if (IsUsingResources() && fResources != NULL) {
		// Replaced by name (or at the id) in place.
		int32 existing;
		size_t size;
		// A resource that already has this name keeps its own id, whatever id was passed. It is
		// removed to make room at that id, and the result is ignored because there may be nothing
		// to remove yet.
		if (fResources->GetResourceInfo(type, name, &existing, &size))
			id = existing;
		fResources->RemoveResource(type, id);
		status_t written = fResources->AddResource(type, id, data, length, name);
		if (written == B_OK)
			written = fResources->Sync();
		if (status == B_OK)
			status = written;
	}
	return status;
}


// Removing what is not there counts as success. Sync is needed only if a resource was really taken
// out, and its status is then the result.
status_t
BAppFileInfo::_Remove(const char* name, type_code type, int32 id)
{
	if (fStatus != B_OK)
		return fStatus;
	if (IsUsingAttributes())
		fNode->RemoveAttr(name);
	if (IsUsingResources() && fResources != NULL) {
		int32 existing;
		size_t size;
		if (fResources->GetResourceInfo(type, name, &existing, &size))
			id = existing;
		if (fResources->RemoveResource(type, id) == B_OK)
			return fResources->Sync();
	}
	return B_OK;
}


// A string of the program's, NUL-terminated, that must fit size bytes.
#define VKIT_READ_STRING(name, type, id, text, size)                   \
	do {                                                               \
		if ((text) == NULL)                                            \
			return B_BAD_VALUE;                                        \
		void* data;                                                    \
		size_t length;                                                 \
		status_t status = _Read((name), (type), (id), &data, &length); \
		if (status != B_OK)                                            \
			return status;                                             \
		size_t used = strnlen((const char*)data, length);              \
		if (used >= (size)) {                                          \
			free(data);                                                \
			return B_BAD_DATA;                                         \
		}                                                              \
		memcpy((text), data, used);                                    \
		(text)[used] = '\0';                                           \
		free(data);                                                    \
		return B_OK;                                                   \
	} while (0)


status_t
BAppFileInfo::GetType(char* type) const
{
	// The caller's buffer must have B_MIME_TYPE_LENGTH bytes. Text of that length or longer gives
	// B_BAD_DATA, since the NUL needs the last byte.
	VKIT_READ_STRING(kType, B_MIME_STRING_TYPE, 2, type, B_MIME_TYPE_LENGTH);
}


status_t
BAppFileInfo::SetType(const char* type)
{
	if (type == NULL)
		return _Remove(kType, B_MIME_STRING_TYPE, 2);
	if (!BMimeType::IsValid(type))
		return B_BAD_VALUE;
	// The NUL is stored along with the text. The id is 2 because the signature has the same type
	// code and sits at 1; with equal ids, writing one resource would replace the other.
	return _Write(kType, B_MIME_STRING_TYPE, 2, type, strlen(type) + 1);
}


status_t
BAppFileInfo::GetSignature(char* signature) const
{
	VKIT_READ_STRING(kSignature, B_MIME_STRING_TYPE, 1, signature, B_MIME_TYPE_LENGTH);
}


status_t
BAppFileInfo::SetSignature(const char* signature)
{
	if (signature == NULL)
		return _Remove(kSignature, B_MIME_STRING_TYPE, 1);
	if (!BMimeType::IsValid(signature))
		return B_BAD_VALUE;
	return _Write(kSignature, B_MIME_STRING_TYPE, 1, signature, strlen(signature) + 1);
}


status_t
BAppFileInfo::GetCatalogEntry(char* catalogEntry) const
{
	// The buffer must be three times as large here as for a type or a signature.
	VKIT_READ_STRING(kCatalog, B_STRING_TYPE, 1, catalogEntry, B_MIME_TYPE_LENGTH * 3);
}


status_t
BAppFileInfo::SetCatalogEntry(const char* catalogEntry)
{
	if (catalogEntry == NULL)
		return _Remove(kCatalog, B_STRING_TYPE, 1);
	return _Write(kCatalog, B_STRING_TYPE, 1, catalogEntry, strlen(catalogEntry) + 1);
}


status_t
BAppFileInfo::GetAppFlags(uint32* flags) const
{
	if (flags == NULL)
		return B_BAD_VALUE;
	void* data;
	size_t length;
	status_t status = _Read(kFlags, kFlagsType, 1, &data, &length);
	if (status != B_OK)
		return status;
	// Only a value of exactly four bytes is taken; otherwise the caller's flags stay as they were.
	if (length != sizeof(uint32))
		status = B_BAD_DATA;
	else
		memcpy(flags, data, sizeof(uint32));
	free(data);
	return status;
}


status_t
BAppFileInfo::SetAppFlags(uint32 flags)
{
	return _Write(kFlags, kFlagsType, 1, &flags, sizeof(flags));
}


status_t
BAppFileInfo::RemoveAppFlags()
{
	return _Remove(kFlags, kFlagsType, 1);
}


status_t
BAppFileInfo::GetSupportedTypes(BMessage* types) const
{
	if (types == NULL)
		return B_BAD_VALUE;
	void* data;
	size_t length;
	status_t status = _Read(kTypes, B_MESSAGE_TYPE, 1, &data, &length);
	if (status != B_OK)
		return status;
	// The flattened message knows its own size: the data must hold all of it.
	BMessage found;
	uint32 total = 0;
	// Bytes 4 to 7 hold the size of the whole flattened message. Unflatten is not told how much
	// data there is, so the size is compared first: a header that says 200 with 120 bytes stored
	// gives B_BAD_DATA. Below 8 bytes total stays 0, and the minimum of 16 turns the value down.
	if (length >= 8)
		memcpy(&total, (const char*)data + 4, 4);
	status = length >= 16 && total <= length ? found.Unflatten((const char*)data) : B_BAD_DATA;
	free(data);
	if (status != B_OK)
		return B_BAD_DATA;
	*types = found;
	return B_OK;
}


status_t
BAppFileInfo::SetSupportedTypes(const BMessage* types, bool updateMimeDB, bool)
{
	if (fStatus != B_OK)
		return fStatus;
	if (types == NULL)
		return _Remove(kTypes, B_MESSAGE_TYPE, 1);
	const char* type;
	// All types are checked before anything is written, so one invalid entry leaves the stored
	// list unchanged.
	for (int32 i = 0; types->FindString("types", i, &type) == B_OK; i++) {
		if (!BMimeType::IsValid(type))
			return B_BAD_VALUE;
	}
	ssize_t size = types->FlattenedSize();
	std::string flat((size_t)size, '\0');
	status_t status = types->Flatten(&flat[0], size);
	if (status == B_OK)
		status = _Write(kTypes, B_MESSAGE_TYPE, 1, flat.data(), flat.size());
	char signature[B_MIME_TYPE_LENGTH];
	// The MIME database knows a program by its signature. Without a readable one this step is
	// skipped, and the write still counts as successful.
	if (status == B_OK && updateMimeDB && GetSignature(signature) == B_OK) {
		BMimeType app(signature);
		app.SetSupportedTypes(types);
	}
	return status;
}


status_t
BAppFileInfo::SetSupportedTypes(const BMessage* types, bool syncAll)
{
	return SetSupportedTypes(types, true, syncAll);
}


status_t
BAppFileInfo::SetSupportedTypes(const BMessage* types)
{
	return SetSupportedTypes(types, true, false);
}


// A list that cannot be read counts as not supporting the type. An entry may also be a supertype:
// "text" contains "text/plain".
bool
BAppFileInfo::IsSupportedType(const char* type) const
{
	BMessage types;
	if (type == NULL || GetSupportedTypes(&types) != B_OK)
		return false;
	BMimeType wanted(type);
	const char* each;
	for (int32 i = 0; types.FindString("types", i, &each) == B_OK; i++) {
		BMimeType supported(each);
		// "application/octet-stream" stands for any file.
		if (supported.Contains(&wanted) || supported == B_FILE_MIME_TYPE)
			return true;
	}
	return false;
}


bool
BAppFileInfo::Supports(BMimeType* type) const
{
	return type != NULL && type->InitCheck() == B_OK && IsSupportedType(type->Type());
}


status_t
BAppFileInfo::GetIcon(BBitmap* icon, icon_size which) const
{
	return GetIconForType(NULL, icon, which);
}


status_t
BAppFileInfo::SetIcon(const BBitmap* icon, icon_size which)
{
	return SetIconForType(NULL, icon, which);
}


status_t
BAppFileInfo::GetVersionInfo(version_info* info, version_kind kind) const
{
	if (info == NULL || (kind != B_APP_VERSION_KIND && kind != B_SYSTEM_VERSION_KIND))
		return B_BAD_VALUE;
	void* data;
	size_t length;
	status_t status = _Read(kVersion, kVersionType, 1, &data, &length);
	if (status != B_OK)
		return status;
	// Both kinds, one after the other; an older file may hold only the first.
	size_t offset = kind == B_APP_VERSION_KIND ? 0 : sizeof(version_info);
	// With a single record stored, the application's version is found at offset 0, but the
	// system's needs twice the size and gives B_BAD_DATA.
	if (length < offset + sizeof(version_info)) {
		free(data);
		return B_BAD_DATA;
	}
	memcpy(info, (const char*)data + offset, sizeof(version_info));
	// The stored texts need not be terminated, so the last byte of each is forced to NUL for
	// callers that read them as C strings.
	info->short_info[sizeof(info->short_info) - 1] = '\0';
	info->long_info[sizeof(info->long_info) - 1] = '\0';
	free(data);
	return B_OK;
}


status_t
BAppFileInfo::SetVersionInfo(const version_info* info, version_kind kind)
{
	if (fStatus != B_OK)
		return fStatus;
	if (kind != B_APP_VERSION_KIND && kind != B_SYSTEM_VERSION_KIND)
		return B_BAD_VALUE;
	version_info both[2];
	memset(both, 0, sizeof(both));
	void* data;
	size_t length;
	// Both kinds share one value, so the other kind is read back to survive the write. What is
	// missing or cut short stays zero.
	if (_Read(kVersion, kVersionType, 1, &data, &length) == B_OK) {
		memcpy(both, data, std::min(length, sizeof(both)));
		free(data);
	}
	// The kind serves as the index and must match the order GetVersionInfo reads. NULL blanks this
	// kind only; the value itself stays.
	if (info == NULL)
		memset(&both[kind], 0, sizeof(version_info));
	else
		both[kind] = *info;
	return _Write(kVersion, kVersionType, 1, both, sizeof(both));
}


status_t
BAppFileInfo::GetIconForType(const char* type, BBitmap* icon, icon_size which) const
{
	if (icon == NULL || (type != NULL && !BMimeType::IsValid(type)))
		return B_BAD_VALUE;
	void* data;
	size_t length;
	// Icons for types have no fixed id, so -1 leaves only the search by name.
	status_t status = _Read(
		IconName(type, which).c_str(), IconType(which), type == NULL ? 101 : -1, &data, &length);
	if (status != B_OK)
		return status;
	status = vkit::SetIconFromBits(std::string((const char*)data, length), which, icon);
	free(data);
	return status;
}


status_t
BAppFileInfo::SetIconForType(const char* type, const BBitmap* icon, icon_size which)
{
	if (type != NULL && !BMimeType::IsValid(type))
		return B_BAD_VALUE;
	std::string name = IconName(type, which);
	// The standard icons at id 101; those for types at a free id above.
	int32 id = 101;
	// An icon already stored under the name keeps its id, which _Write and _Remove look up again.
	// For a new one a free id is searched: with 102 and 103 taken it gets 104. If 101 were passed
	// on for an unknown name, the helpers would fall back to that id and replace or remove the
	// program's standard icon.
	if (type != NULL && fResources != NULL) {
		int32 existing;
		size_t size;
		if (!fResources->GetResourceInfo(IconType(which), name.c_str(), &existing, &size)) {
			for (id = 102; fResources->HasResource(IconType(which), id); id++) {
			}
		}
	}
	if (icon == NULL)
		return _Remove(name.c_str(), IconType(which), id);
	std::string bits;
	status_t status = vkit::IconBits(icon, which, &bits);
	if (status != B_OK)
		return status;
	return _Write(name.c_str(), IconType(which), id, bits.data(), bits.size());
}


// This affects later calls only; values already stored are not moved from one place to the other.
void
BAppFileInfo::SetInfoLocation(info_location location)
{
	fWhere = location;
}


bool
BAppFileInfo::IsUsingAttributes() const
{
	return (fWhere & B_USE_ATTRIBUTES) != 0;
}


bool
BAppFileInfo::IsUsingResources() const
{
	return (fWhere & B_USE_RESOURCES) != 0;
}
