/*
 * BMimeType: MIME types ("text/plain", the supertype "text"), the user's
 * database of them, and guessing the type of a file.
 *
 * A valid type is a supertype of letters, digits and "+-._" (and no more),
 * optionally a "/" and a subtype of printable characters other than
 * blanks and the separators of RFC 2045 ("()<>@,;:\\\"[]?="); at most
 * B_MIME_TYPE_LENGTH - 1 characters. Types compare without regard to case.
 *
 * The database: each installed type keeps its descriptions, preferred
 * application, app hint, file extensions, icons, attribute information,
 * sniffer rule and supported types (for an application signature) in a
 * file of its own below $XDG_DATA_HOME/vilo/mime (else ~/.local/share).
 * Setting anything of a type installs it. StartWatching() sends
 * B_META_MIME_CHANGED ("be:type", "be:which", "be:action") for the
 * changes this program makes.
 *
 * GuessMimeType() asks the system's MIME database (shared-mime-info's
 * globs and magic, below $XDG_DATA_HOME and $XDG_DATA_DIRS): a name by its
 * patterns, data by its magic; a file by its name and, when that says
 * nothing, its first bytes. What is known as nothing else is
 * "application/octet-stream" (B_FILE_MIME_TYPE), a folder
 * "application/x-vnd.Be-directory", a link "application/x-vnd.Be-symlink".
 */
#ifndef _MIME_H
#define _MIME_H

#include <BeBuild.h>
#include <SupportDefs.h>
#include <StorageDefs.h>
#include <Message.h>
#include <File.h>
#include <Entry.h>

#include <sys/types.h>

class BBitmap;
class BMessenger;
class BString;

#define B_MIME_TYPE_LENGTH (B_MIME_TYPE_MAX_LENGTH)

enum icon_size {
	B_LARGE_ICON = 32,
	B_MINI_ICON = 16
};

enum app_verb {
	B_OPEN = 0
};

/* What changed, in the "be:which" field of B_META_MIME_CHANGED. */
enum {
	B_ICON_CHANGED = 0x00000001,
	B_PREFERRED_APP_CHANGED = 0x00000002,
	B_ATTR_INFO_CHANGED = 0x00000004,
	B_FILE_EXTENSIONS_CHANGED = 0x00000008,
	B_SHORT_DESCRIPTION_CHANGED = 0x00000010,
	B_LONG_DESCRIPTION_CHANGED = 0x00000020,
	B_ICON_FOR_TYPE_CHANGED = 0x00000040,
	B_APP_HINT_CHANGED = 0x00000080,
	B_MIME_TYPE_CREATED = 0x00000100,
	B_MIME_TYPE_DELETED = 0x00000200,
	B_SNIFFER_RULE_CHANGED = 0x00000400,
	B_SUPPORTED_TYPES_CHANGED = 0x00000800,
	B_EVERYTHING_CHANGED = (int)0xffffffff
};

/* The "be:action" of B_META_MIME_CHANGED. */
enum {
	B_META_MIME_MODIFIED = 'MMMD',
	B_META_MIME_DELETED = 'MMDL'
};

#define B_META_MIME_CHANGED 'MMCH'

extern const char* B_APP_MIME_TYPE;
extern const char* B_PEF_APP_MIME_TYPE;
extern const char* B_PE_APP_MIME_TYPE;
extern const char* B_ELF_APP_MIME_TYPE;
extern const char* B_RESOURCE_MIME_TYPE;
extern const char* B_FILE_MIME_TYPE;

/* Updates the type attribute of the files at path (and, recursive, below it) from their
 * guessed types; force makes it redo types already set. */
status_t update_mime_info(const char* path, int recursive, int synchronous, int force);
/* Installs the signatures of the programs at path in the database. */
status_t create_app_meta_mime(const char* path, int recursive, int synchronous, int force);

class BMimeType {
public:
	BMimeType();
	BMimeType(const char* mimeType);
	virtual ~BMimeType();

	status_t SetTo(const char* mimeType);
	void Unset();
	status_t InitCheck() const;

	const char* Type() const;
	bool IsValid() const;
	bool IsSupertypeOnly() const;
	status_t GetSupertype(BMimeType* superType) const;
	bool operator==(const BMimeType& type) const;
	bool operator==(const char* type) const;
	bool Contains(const BMimeType* type) const;

	status_t Install();
	status_t Delete();
	bool IsInstalled() const;

	status_t GetIcon(BBitmap* icon, icon_size size) const;
	status_t GetPreferredApp(char* signature, app_verb verb = B_OPEN) const;
	status_t GetAttrInfo(BMessage* info) const;
	status_t GetFileExtensions(BMessage* extensions) const;
	status_t GetShortDescription(char* description) const;
	status_t GetLongDescription(char* description) const;
	status_t GetSupportingApps(BMessage* signatures) const;

	status_t SetIcon(const BBitmap* icon, icon_size size);
	status_t SetPreferredApp(const char* signature, app_verb verb = B_OPEN);
	status_t SetAttrInfo(const BMessage* info);
	status_t SetFileExtensions(const BMessage* extensions);
	status_t SetShortDescription(const char* description);
	status_t SetLongDescription(const char* description);

	static status_t GetInstalledSupertypes(BMessage* supertypes);
	static status_t GetInstalledTypes(BMessage* types);
	static status_t GetInstalledTypes(const char* supertype, BMessage* subtypes);
	static status_t GetWildcardApps(BMessage* wildcardApps);
	static bool IsValid(const char* mimeType);

	status_t GetAppHint(entry_ref* ref) const;
	status_t SetAppHint(const entry_ref* ref);

	status_t GetIconForType(const char* type, BBitmap* icon, icon_size which) const;
	status_t SetIconForType(const char* type, const BBitmap* icon, icon_size which);

	status_t GetSnifferRule(BString* result) const;
	status_t SetSnifferRule(const char* rule);
	static status_t CheckSnifferRule(const char* rule, BString* parseError);

	status_t GetSupportedTypes(BMessage* types);
	status_t SetSupportedTypes(const BMessage* types, bool fullSync = true);
	bool IsSupportedType(const char* type) const;

	static status_t GuessMimeType(const entry_ref* file, BMimeType* type);
	static status_t GuessMimeType(const void* buffer, int32 length, BMimeType* type);
	static status_t GuessMimeType(const char* filename, BMimeType* type);

	static status_t StartWatching(BMessenger target);
	static status_t StopWatching(BMessenger target);

	/* Older name of SetTo(). */
	status_t SetType(const char* mimeType);

private:
	BMimeType(const BMimeType&) = delete;
	BMimeType& operator=(const BMimeType&) = delete;

	char* fType;
	status_t fStatus;
};

#endif /* _MIME_H */
