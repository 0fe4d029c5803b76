/* BMimeType: valid types, the user's database of them, and guessing a file's type. */

#include <Mime.h>

#include <Bitmap.h>
#include <Directory.h>
#include <Messenger.h>
#include <NodeInfo.h>
#include <Path.h>
#include <String.h>

#include "Icons.h"
#include "MimeDatabase.h"
#include "MimeGuess.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <vector>

// Implements BMimeType on top of the record files, the icon conversion and the type guessing.
// Getters read a type's record through Record(), GetText() or GetMessage(); setters pass a change
// to Edit(), which reads the record, alters it, writes it back and tells the watchers through
// Notify(). Nothing of a record is kept in the object, which holds only the type string and a
// status. The watcher list is shared by the whole process and guarded by sWatchersLock. The
// guessing calls end in SetGuess(), and update_mime_info() stores their result on files.
const char* B_APP_MIME_TYPE = "application/x-vnd.Be-elfexecutable";
const char* B_PEF_APP_MIME_TYPE = "application/x-be-executable";
const char* B_PE_APP_MIME_TYPE = "application/x-vnd.Be-peexecutable";
const char* B_ELF_APP_MIME_TYPE = "application/x-vnd.Be-elfexecutable";
const char* B_RESOURCE_MIME_TYPE = "application/x-be-resource";
const char* B_FILE_MIME_TYPE = "application/octet-stream";

namespace {

const char kDirectoryType[] = "application/x-vnd.Be-directory";
const char kSymLinkType[] = "application/x-vnd.Be-symlink";

std::mutex sWatchersLock;
// Held by a pointer that is not deleted, so the list still exists while static destructors run.
std::vector<BMessenger>* sWatchers = new std::vector<BMessenger>;

void
Notify(
	const char* type, int32 which, uint32 action, const char* extraType = NULL, bool large = false)
{
	std::vector<BMessenger> watchers;
	{
		// The list is copied so that the messages go out without the lock; StartWatching() and
		// StopWatching() need not wait for a delivery.
		std::lock_guard<std::mutex> guard(sWatchersLock);
		watchers = *sWatchers;
	}
	if (watchers.empty())
		return;
	BMessage message(B_META_MIME_CHANGED);
	message.AddString("be:type", type);
	message.AddInt32("be:which", which);
	message.AddInt32("be:action", (int32)action);
	if (extraType != NULL)
		message.AddString("be:extra_type", extraType);
	if ((which & (B_ICON_CHANGED | B_ICON_FOR_TYPE_CHANGED)) != 0)
		message.AddBool("be:large_icon", large);
	// The timeout of 0 keeps a watcher with a full queue from holding up the caller; such a
	// watcher misses the message.
	for (const BMessenger& watcher : watchers)
		watcher.SendMessage(&message, (BHandler*)NULL, 0);
}

// The slash is in this set, so IsValid() has to step over the one separator it allows.
bool
IsTSpecial(char c)
{
	return strchr("()<>@,;:\\\"[]?=/", c) != NULL;
}

// Shared-mime-info's names for what the platform calls a program.
const char*
PlatformName(const std::string& type)
{
	if (type == "application/x-executable" || type == "application/x-pie-executable")
		return B_ELF_APP_MIME_TYPE;
	return NULL;
}

// An empty guess becomes B_FILE_MIME_TYPE, so the result is a usable type even when nothing
// matched.
status_t
SetGuess(BMimeType* result, const std::string& guess)
{
	if (guess.empty())
		return result->SetTo(B_FILE_MIME_TYPE);
	const char* platform = PlatformName(guess);
	return result->SetTo(platform != NULL ? platform : guess.c_str());
}

std::string
IconField(icon_size which)
{
	return which == B_MINI_ICON ? "icon:16" : "icon:32";
}

} // namespace


BMimeType::BMimeType() :
	fType(NULL),
	fStatus(B_NO_INIT)
{
}


BMimeType::BMimeType(const char* mimeType) :
	BMimeType()
{
	// The delegated constructor has already set fType to NULL, which SetTo() relies on when it
	// frees the old string.
	SetTo(mimeType);
}


BMimeType::~BMimeType()
{
	free(fType);
}


status_t
BMimeType::SetTo(const char* mimeType)
{
	Unset();
	// A rejected string leaves the object without a type: fType is NULL and the former type is
	// gone.
	if (!IsValid(mimeType))
		return fStatus = B_BAD_VALUE;
	fType = strdup(mimeType);
	return fStatus = B_OK;
}


status_t
BMimeType::SetType(const char* mimeType)
{
	return SetTo(mimeType);
}


void
BMimeType::Unset()
{
	free(fType);
	fType = NULL;
	fStatus = B_NO_INIT;
}


status_t
BMimeType::InitCheck() const
{
	return fStatus;
}


const char*
BMimeType::Type() const
{
	return fType;
}


// Accepts "text" as well as "text/html". A slash may be neither first nor last, a second one fails
// as a special character, and only printable ASCII without spaces passes.
bool
BMimeType::IsValid(const char* mimeType)
{
	if (mimeType == NULL || mimeType[0] == '\0')
		return false;
	size_t length = strlen(mimeType);
	// A valid type thus fits, with its terminating NUL, into a buffer of B_MIME_TYPE_LENGTH.
	if (length >= B_MIME_TYPE_LENGTH)
		return false;
	const char* slash = strchr(mimeType, '/');
	if (slash == mimeType || (slash != NULL && slash[1] == '\0'))
		return false;
	for (const char* c = mimeType; *c != '\0'; c++) {
		unsigned char byte = (unsigned char)*c;
		if (byte <= ' ' || byte >= 127)
			return false;
		if (c == slash)
			continue;
		if (IsTSpecial(*c))
			return false;
	}
	return true;
}


bool
BMimeType::IsValid() const
{
	return fStatus == B_OK && IsValid(fType);
}


bool
BMimeType::IsSupertypeOnly() const
{
	return fStatus == B_OK && strchr(fType, '/') == NULL;
}


// For "text/html" the result is "text". A type that is itself a supertype gives B_BAD_VALUE and
// leaves superType as it was.
status_t
BMimeType::GetSupertype(BMimeType* superType) const
{
	if (superType == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	const char* slash = strchr(fType, '/');
	if (slash == NULL)
		return B_BAD_VALUE;
	return superType->SetTo(std::string(fType, slash - fType).c_str());
}


bool
BMimeType::operator==(const BMimeType& type) const
{
	// Two objects without a valid type count as equal, and one with a type never equals one
	// without. Callers that must not match on this check InitCheck() first.
	if (fStatus != B_OK || type.fStatus != B_OK)
		return fStatus != B_OK && type.fStatus != B_OK;
	return strcasecmp(fType, type.fType) == 0;
}


bool
BMimeType::operator==(const char* type) const
{
	BMimeType other(type);
	return *this == other;
}


bool
BMimeType::Contains(const BMimeType* type) const
{
	if (type == NULL || fStatus != B_OK || type->fStatus != B_OK)
		return false;
	if (*this == *type)
		return true;
	BMimeType super;
	// "text" contains "text/html", but not the other way round.
	return IsSupertypeOnly() && type->GetSupertype(&super) == B_OK && super == *this;
}


// Reads the type's record, or an empty one for a type not installed.
static status_t
Record(const BMimeType* type, BMessage* record)
{
	if (type->InitCheck() != B_OK)
		return type->InitCheck();
	// A missing record is no error here, so the getters report only the missing field. A damaged
	// record still gives B_BAD_DATA.
	status_t status = vkit::ReadMimeRecord(type->Type(), record);
	return status == B_ENTRY_NOT_FOUND ? (status_t)B_OK : status;
}


// Changes one part of the type's record, installing the type (and its supertype) first.
template<typename Change>
static status_t
Edit(const BMimeType* type, int32 which, Change change)
{
	// The change works on a copy in memory; if it fails, nothing is written and nobody is told.
	if (type->InitCheck() != B_OK)
		return type->InitCheck();
	BMessage record;
	// A record that exists but cannot be read also counts as new and is replaced.
	bool created = vkit::ReadMimeRecord(type->Type(), &record) != B_OK;
	if (created) {
		// A failed read may have left fields behind, so the record starts out empty. The "type"
		// field keeps the spelling that the lower case file name loses.
		record.MakeEmpty();
		record.AddString("type", type->Type());
	}
	status_t status = change(record);
	if (status != B_OK)
		return status;
	BMimeType super;
	// Install() comes back to Edit() for the supertype, which has no supertype of its own, so this
	// goes one level deep. Its result is not checked.
	if (created && type->GetSupertype(&super) == B_OK && !super.IsInstalled())
		super.Install();
	status = vkit::WriteMimeRecord(type->Type(), record);
	if (status == B_OK) {
		// A new type gives up to two messages, its creation first and then the changed part; a
		// which of 0 leaves out the second.
		if (created)
			Notify(type->Type(), B_MIME_TYPE_CREATED, B_META_MIME_MODIFIED);
		if (which != 0)
			Notify(type->Type(), which, B_META_MIME_MODIFIED);
	}
	return status;
}


static status_t
GetText(const BMimeType* type, const char* field, char* text, size_t size)
{
	if (text == NULL)
		return B_BAD_VALUE;
	BMessage record;
	status_t status = Record(type, &record);
	if (status != B_OK)
		return status;
	const char* value;
	if (record.FindString(field, &value) != B_OK)
		return B_ENTRY_NOT_FOUND;
	// value points into the local record, so the text has to be copied out before returning. It is
	// cut to size - 1 characters if longer.
	snprintf(text, size, "%s", value);
	return B_OK;
}


static status_t
SetText(const BMimeType* type, const char* field, const char* text, size_t limit, int32 which)
{
	// Text as long as the limit is refused, because a getter's buffer of that size also has to
	// hold the terminating NUL.
	if (text != NULL && strlen(text) >= limit)
		return B_BAD_VALUE;
	return Edit(type, which, [&](BMessage& record) {
		// AddString() would append a second value beside the old one, so the field is removed
		// first. With a NULL text that removal is the whole change.
		record.RemoveName(field);
		return text != NULL ? record.AddString(field, text) : (status_t)B_OK;
	});
}


status_t
BMimeType::Install()
{
	if (fStatus != B_OK)
		return fStatus;
	if (IsInstalled())
		return B_FILE_EXISTS;
	// The change does nothing and which is 0: Edit() itself writes the new record and sends the
	// creation message.
	return Edit(this, 0, [](BMessage&) { return (status_t)B_OK; });
}


status_t
BMimeType::Delete()
{
	if (fStatus != B_OK)
		return fStatus;
	// Only this type's own record goes. Deleting "text" leaves "text/html" installed, and the
	// object keeps its type.
	status_t status = vkit::DeleteMimeRecord(fType);
	if (status == B_OK)
		Notify(fType, B_MIME_TYPE_DELETED, B_META_MIME_DELETED);
	return status;
}


// Reads the whole record, so a file that does not unflatten counts as not installed.
bool
BMimeType::IsInstalled() const
{
	BMessage record;
	return fStatus == B_OK && vkit::ReadMimeRecord(fType, &record) == B_OK;
}


status_t
BMimeType::GetIcon(BBitmap* icon, icon_size size) const
{
	if (icon == NULL)
		return B_BAD_VALUE;
	BMessage record;
	status_t status = Record(this, &record);
	if (status != B_OK)
		return status;
	const void* data;
	ssize_t length;
	if (record.FindData(IconField(size).c_str(), B_RAW_TYPE, &data, &length) != B_OK)
		return B_ENTRY_NOT_FOUND;
	// The stored length is checked against the icon size there, so data of the wrong size gives
	// B_BAD_DATA.
	return vkit::SetIconFromBits(std::string((const char*)data, length), size, icon);
}


status_t
BMimeType::SetIcon(const BBitmap* icon, icon_size size)
{
	std::string bits;
	if (icon != NULL) {
		// The pixels are converted before Edit(), so a bitmap that does not fit leaves the record
		// alone.
		status_t status = vkit::IconBits(icon, size, &bits);
		if (status != B_OK)
			return status;
	}
	// Edit() gets 0 because its own message could not tell which icon size changed; the call to
	// Notify() below does.
	status_t status = Edit(this, 0, [&](BMessage& record) {
		record.RemoveName(IconField(size).c_str());
		return icon != NULL ? record.AddData(
				   IconField(size).c_str(), B_RAW_TYPE, bits.data(), (ssize_t)bits.size())
							: (status_t)B_OK;
	});
	if (status == B_OK)
		Notify(fType, B_ICON_CHANGED, B_META_MIME_MODIFIED, NULL, size == B_LARGE_ICON);
	return status;
}


// The verb is ignored. The caller's buffer must hold B_MIME_TYPE_LENGTH bytes.
status_t
BMimeType::GetPreferredApp(char* signature, app_verb) const
{
	return GetText(this, "preferred", signature, B_MIME_TYPE_LENGTH);
}


status_t
BMimeType::SetPreferredApp(const char* signature, app_verb)
{
	if (signature != NULL && !IsValid(signature))
		return B_BAD_VALUE;
	return SetText(this, "preferred", signature, B_MIME_TYPE_LENGTH, B_PREFERRED_APP_CHANGED);
}


// A field that is not set is no error: the caller gets a message holding only "type", also for a
// type that is not installed.
static status_t
GetMessage(const BMimeType* type, const char* field, BMessage* message)
{
	if (message == NULL)
		return B_BAD_VALUE;
	BMessage record;
	status_t status = Record(type, &record);
	if (status != B_OK)
		return status;
	message->MakeEmpty();
	status = record.FindMessage(field, message);
	if (status == B_NAME_NOT_FOUND) {
		message->MakeEmpty();
		status = B_OK;
	}
	if (status == B_OK) {
		// "type" is set afresh from the object, so the answer holds exactly one, whatever was
		// stored.
		message->RemoveName("type");
		message->AddString("type", type->Type());
	}
	return status;
}


static status_t
SetMessage(const BMimeType* type, const char* field, const BMessage* message, int32 which)
{
	return Edit(type, which, [&](BMessage& record) {
		record.RemoveName(field);
		if (message == NULL)
			return (status_t)B_OK;
		// The caller's message is const, so "type" is taken out of a copy; GetMessage() adds it
		// again on reading.
		BMessage copy(*message);
		copy.RemoveName("type");
		return record.AddMessage(field, &copy);
	});
}


status_t
BMimeType::GetAttrInfo(BMessage* info) const
{
	return GetMessage(this, "attrinfo", info);
}


status_t
BMimeType::SetAttrInfo(const BMessage* info)
{
	return SetMessage(this, "attrinfo", info, B_ATTR_INFO_CHANGED);
}


status_t
BMimeType::GetFileExtensions(BMessage* extensions) const
{
	return GetMessage(this, "extensions", extensions);
}


status_t
BMimeType::SetFileExtensions(const BMessage* extensions)
{
	return SetMessage(this, "extensions", extensions, B_FILE_EXTENSIONS_CHANGED);
}


status_t
BMimeType::GetShortDescription(char* description) const
{
	return GetText(this, "short", description, B_MIME_TYPE_LENGTH);
}


status_t
BMimeType::SetShortDescription(const char* description)
{
	return SetText(this, "short", description, B_MIME_TYPE_LENGTH, B_SHORT_DESCRIPTION_CHANGED);
}


status_t
BMimeType::GetLongDescription(char* description) const
{
	return GetText(this, "long", description, B_MIME_TYPE_LENGTH);
}


status_t
BMimeType::SetLongDescription(const char* description)
{
	return SetText(this, "long", description, B_MIME_TYPE_LENGTH, B_LONG_DESCRIPTION_CHANGED);
}


// The application signatures whose supported types name this exact type or contain it.
static status_t
SupportingApps(
	const BMimeType* type, std::vector<std::string>* exact, std::vector<std::string>* super)
{
	if (type->InitCheck() != B_OK)
		return type->InitCheck();
	BMimeType superType;
	// This fails when the type is itself a supertype; superType then stays uninitialised and only
	// exact matches count.
	type->GetSupertype(&superType);
	for (const std::string& app : vkit::InstalledTypes("application")) {
		BMessage record, supported;
		if (vkit::ReadMimeRecord(app.c_str(), &record) != B_OK
			|| record.FindMessage("supported", &supported) != B_OK)
			continue;
		const char* name;
		for (int32 i = 0; supported.FindString("types", i, &name) == B_OK; i++) {
			BMimeType each(name);
			if (each == *type) {
				exact->push_back(app);
				// Leaving the loop at the first match puts an application into at most one of the
				// lists, and only once.
				break;
			}
			// InitCheck() is needed because an invalid entry would compare equal to an
			// uninitialised superType.
			if (superType.InitCheck() == B_OK && each == superType) {
				super->push_back(app);
				break;
			}
		}
	}
	return B_OK;
}


status_t
BMimeType::GetSupportingApps(BMessage* signatures) const
{
	if (signatures == NULL)
		return B_BAD_VALUE;
	std::vector<std::string> exact, super;
	status_t status = SupportingApps(this, &exact, &super);
	if (status != B_OK)
		return status;
	signatures->MakeEmpty();
	for (const std::string& app : exact)
		signatures->AddString("applications", app.c_str());
	for (const std::string& app : super)
		signatures->AddString("applications", app.c_str());
	// The two counts let the caller split the single list. With 2 exact and 3 supertype matches,
	// indexes 0 and 1 are the exact ones and 2 to 4 the others.
	signatures->AddInt32("be:sub", (int32)exact.size());
	signatures->AddInt32("be:super", (int32)super.size());
	return B_OK;
}


status_t
BMimeType::GetInstalledSupertypes(BMessage* supertypes)
{
	if (supertypes == NULL)
		return B_BAD_VALUE;
	supertypes->MakeEmpty();
	for (const std::string& type : vkit::InstalledSupertypes())
		supertypes->AddString("super_types", type.c_str());
	return B_OK;
}


status_t
BMimeType::GetInstalledTypes(BMessage* types)
{
	return GetInstalledTypes(NULL, types);
}


status_t
BMimeType::GetInstalledTypes(const char* supertype, BMessage* subtypes)
{
	// A slash is refused because InstalledTypes() takes the supertype as the name of one folder.
	if (subtypes == NULL || (supertype != NULL && (!IsValid(supertype) || strchr(supertype, '/'))))
		return B_BAD_VALUE;
	subtypes->MakeEmpty();
	for (const std::string& type : vkit::InstalledTypes(supertype)) {
		// The supertype's own record is listed only when all types are asked for: "text" is left
		// out of the subtypes of "text".
		if (supertype == NULL || type.find('/') != std::string::npos)
			subtypes->AddString("types", type.c_str());
	}
	return B_OK;
}


// Wildcard applications are those that list B_FILE_MIME_TYPE or its supertype "application" among
// their supported types.
status_t
BMimeType::GetWildcardApps(BMessage* wildcardApps)
{
	BMimeType any(B_FILE_MIME_TYPE);
	return any.GetSupportingApps(wildcardApps);
}


status_t
BMimeType::GetAppHint(entry_ref* ref) const
{
	if (ref == NULL)
		return B_BAD_VALUE;
	char path[B_PATH_NAME_LENGTH];
	status_t status = GetText(this, "hint", path, sizeof(path));
	if (status != B_OK)
		return status;
	return get_ref_for_path(path, ref);
}


status_t
BMimeType::SetAppHint(const entry_ref* ref)
{
	if (ref == NULL)
		return SetText(this, "hint", NULL, B_PATH_NAME_LENGTH, B_APP_HINT_CHANGED);
	// The hint is stored as path text, not as the entry_ref itself; GetAppHint() turns it back
	// into a ref.
	BPath path(ref);
	if (path.InitCheck() != B_OK)
		return path.InitCheck();
	return SetText(this, "hint", path.Path(), B_PATH_NAME_LENGTH, B_APP_HINT_CHANGED);
}


// Gives names such as "icon:32:text/html". The type is put in lower case so that lookups do not
// depend on how the caller wrote it.
static std::string
IconForTypeField(const char* type, icon_size which)
{
	std::string lower = type;
	for (char& c : lower)
		c = (char)tolower((unsigned char)c);
	return IconField(which) + ":" + lower;
}


status_t
BMimeType::GetIconForType(const char* type, BBitmap* icon, icon_size which) const
{
	// Without a type this is the icon of the object's own type, kept in a separate field.
	if (type == NULL)
		return GetIcon(icon, which);
	if (icon == NULL || !IsValid(type))
		return B_BAD_VALUE;
	BMessage record;
	status_t status = Record(this, &record);
	if (status != B_OK)
		return status;
	const void* data;
	ssize_t length;
	if (record.FindData(IconForTypeField(type, which).c_str(), B_RAW_TYPE, &data, &length) != B_OK)
		return B_ENTRY_NOT_FOUND;
	return vkit::SetIconFromBits(std::string((const char*)data, length), which, icon);
}


status_t
BMimeType::SetIconForType(const char* type, const BBitmap* icon, icon_size which)
{
	if (type == NULL)
		return SetIcon(icon, which);
	if (!IsValid(type))
		return B_BAD_VALUE;
	std::string bits;
	if (icon != NULL) {
		status_t status = vkit::IconBits(icon, which, &bits);
		if (status != B_OK)
			return status;
	}
	// These icons live in the record of this type, typically an application, and not in that of
	// the type they depict.
	std::string field = IconForTypeField(type, which);
	status_t status = Edit(this, 0, [&](BMessage& record) {
		record.RemoveName(field.c_str());
		return icon != NULL
			? record.AddData(field.c_str(), B_RAW_TYPE, bits.data(), (ssize_t)bits.size())
			: (status_t)B_OK;
	});
	if (status == B_OK)
		Notify(fType, B_ICON_FOR_TYPE_CHANGED, B_META_MIME_MODIFIED, type, which == B_LARGE_ICON);
	return status;
}


status_t
BMimeType::GetSnifferRule(BString* result) const
{
	if (result == NULL)
		return B_BAD_VALUE;
	BMessage record;
	status_t status = Record(this, &record);
	if (status != B_OK)
		return status;
	// A type without a rule gives an empty string and B_OK.
	result->SetTo(record.GetString("sniffer", ""));
	return B_OK;
}


status_t
BMimeType::SetSnifferRule(const char* rule)
{
	// NULL and an empty rule both skip the check and remove the stored rule.
	if (rule != NULL && rule[0] != '\0' && CheckSnifferRule(rule, NULL) != B_OK)
		return B_BAD_MIME_SNIFFER_RULE;
	return SetText(this, "sniffer", rule != NULL && rule[0] != '\0' ? rule : NULL, 64 * 1024,
		B_SNIFFER_RULE_CHANGED);
}


status_t
BMimeType::CheckSnifferRule(const char* rule, BString* parseError)
{
	// A rule is a priority (0.0 to 1.0) and at least one pattern in parentheses.
	if (rule == NULL)
		return B_BAD_VALUE;
	char* end;
	double priority = strtod(rule, &end);
	const char* open = strchr(end, '(');
	const char* close = open != NULL ? strrchr(open, ')') : NULL;
	// Only the outline is checked, not the patterns. "0.5 ('abc')" passes; "1.5 ('abc')" fails on
	// the priority, "0.5 ()" on the empty parentheses and "('abc')" on the missing number.
	if (end == rule || priority < 0 || priority > 1 || open == NULL || close == NULL
		|| close == open + 1) {
		if (parseError != NULL)
			parseError->SetTo("a rule is a priority from 0 to 1 and patterns in parentheses");
		return B_BAD_MIME_SNIFFER_RULE;
	}
	return B_OK;
}


status_t
BMimeType::GetSupportedTypes(BMessage* types)
{
	return GetMessage(this, "supported", types);
}


status_t
BMimeType::SetSupportedTypes(const BMessage* types, bool)
{
	// All the types are checked before anything is written, so one invalid entry leaves the stored
	// list unchanged.
	if (types != NULL) {
		const char* type;
		for (int32 i = 0; types->FindString("types", i, &type) == B_OK; i++) {
			if (!IsValid(type))
				return B_BAD_VALUE;
		}
	}
	return SetMessage(this, "supported", types, B_SUPPORTED_TYPES_CHANGED);
}


bool
BMimeType::IsSupportedType(const char* type) const
{
	BMessage record, supported;
	if (type == NULL || Record(this, &record) != B_OK
		|| record.FindMessage("supported", &supported) != B_OK)
		return false;
	BMimeType wanted(type), super;
	wanted.GetSupertype(&super);
	const char* name;
	for (int32 i = 0; supported.FindString("types", i, &name) == B_OK; i++) {
		BMimeType each(name);
		// An entry "text" supports every "text/..." type. The InitCheck() keeps an invalid entry
		// from matching when the wanted type has no supertype.
		if (each == wanted || (super.InitCheck() == B_OK && each == super))
			return true;
	}
	return false;
}


status_t
BMimeType::GuessMimeType(const entry_ref* file, BMimeType* type)
{
	if (file == NULL || type == NULL)
		return B_BAD_VALUE;
	BPath path(file);
	if (path.InitCheck() != B_OK)
		return path.InitCheck();
	struct stat st;
	// lstat() does not follow a link, so a link is typed as a link and not as its target.
	if (lstat(path.Path(), &st) != 0)
		return _vkit_status_for_errno(errno);
	if (S_ISLNK(st.st_mode))
		return type->SetTo(kSymLinkType);
	if (S_ISDIR(st.st_mode))
		return type->SetTo(kDirectoryType);
	// The name goes before the contents: a file whose name matches a glob is not opened at all.
	std::string byName = vkit::GuessTypeForName(path.Leaf());
	if (!byName.empty())
		return SetGuess(type, byName);
	// Anything but a regular file, such as a pipe or a device, is not opened, as reading it could
	// block or have effects.
	if (!S_ISREG(st.st_mode))
		return type->SetTo(B_FILE_MIME_TYPE);
	int fd = open(path.Path(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
	if (fd < 0)
		return _vkit_status_for_errno(errno);
	// The buffer covers what the magic rules look at. A shorter file simply gives a smaller
	// length, and an empty one ends as B_FILE_MIME_TYPE.
	std::string data(vkit::MagicLength(), '\0');
	ssize_t length = pread(fd, &data[0], data.size(), 0);
	close(fd);
	if (length < 0)
		return _vkit_status_for_errno(errno);
	return SetGuess(type, vkit::GuessTypeForData(data.data(), (size_t)length));
}


status_t
BMimeType::GuessMimeType(const void* buffer, int32 length, BMimeType* type)
{
	if (buffer == NULL || length < 0 || type == NULL)
		return B_BAD_VALUE;
	return SetGuess(type, vkit::GuessTypeForData(buffer, (size_t)length));
}


status_t
BMimeType::GuessMimeType(const char* filename, BMimeType* type)
{
	if (filename == NULL || type == NULL)
		return B_BAD_VALUE;
	// Only the part after the last slash is matched, and the file need not exist. A path ending in
	// a slash leaves an empty name and gives B_FILE_MIME_TYPE.
	const char* leaf = strrchr(filename, '/');
	return SetGuess(type, vkit::GuessTypeForName(leaf != NULL ? leaf + 1 : filename));
}


status_t
BMimeType::StartWatching(BMessenger target)
{
	if (!target.IsValid())
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> guard(sWatchersLock);
	// A target that is already registered is not added again, so it gets each message once and a
	// single StopWatching() removes it.
	if (std::find(sWatchers->begin(), sWatchers->end(), target) == sWatchers->end())
		sWatchers->push_back(target);
	return B_OK;
}


status_t
BMimeType::StopWatching(BMessenger target)
{
	// Notify() works on a copy of the list, so a message already under way may still arrive after
	// this returns.
	std::lock_guard<std::mutex> guard(sWatchersLock);
	auto found = std::find(sWatchers->begin(), sWatchers->end(), target);
	if (found == sWatchers->end())
		return B_BAD_VALUE;
	sWatchers->erase(found);
	return B_OK;
}


// Sets the type of each file that has none (or every one, with force) from its guess.
static status_t
UpdateMimeInfo(const std::string& path, bool recursive, bool force, int depth)
{
	// Only a failure to open the starting path reaches the caller; failed guesses and the results
	// for entries further down are dropped.
	BNode node(path.c_str());
	status_t status = node.InitCheck();
	if (status != B_OK)
		return status;
	BNodeInfo info(&node);
	char type[B_MIME_TYPE_LENGTH];
	// Without force an existing type is kept; a failed guess leaves the node's type as it is.
	if (force || info.GetType(type) != B_OK) {
		entry_ref ref;
		BMimeType guess;
		if (get_ref_for_path(path.c_str(), &ref) == B_OK
			&& BMimeType::GuessMimeType(&ref, &guess) == B_OK)
			info.SetType(guess.Type());
	}
	// The depth limit bounds the recursion: the start is depth 0, and a folder at depth 65 still
	// gets its type but is not entered.
	if (!recursive || !node.IsDirectory() || depth > 64)
		return B_OK;
	BDirectory dir(path.c_str());
	BEntry entry;
	while (dir.GetNextEntry(&entry) == B_OK)
		UpdateMimeInfo(entry._Path(), true, force, depth + 1);
	return B_OK;
}


// The unnamed third argument is ignored; the work is finished when the call returns.
status_t
update_mime_info(const char* path, int recursive, int, int force)
{
	if (path == NULL)
		return B_BAD_VALUE;
	return UpdateMimeInfo(path, recursive != 0, force != 0, 0);
}
