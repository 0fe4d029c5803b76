/*
 * BAppFileInfo: what a program file says of itself: its signature, type,
 * launch flags, version, supported types and icons. Each is kept as an
 * attribute and as a resource of the same name ("BEOS:APP_SIG",
 * "BEOS:TYPE", "BEOS:APP_FLAGS", "BEOS:APP_VERSION", "BEOS:FILE_TYPES",
 * "BEOS:L:STD_ICON", "BEOS:M:STD_ICON", "BEOS:L:<type>", ...), both by
 * default (SetInfoLocation()); reading takes the attribute first, then the
 * resource. A program built with the kit's make carries its RSRCS as
 * resources, so a program's own BAppFileInfo reads them.
 * SetSupportedTypes() also tells the MIME database, when asked to.
 */
#ifndef _APP_FILE_INFO_H
#define _APP_FILE_INFO_H

#include <BeBuild.h>
#include <NodeInfo.h>

class BFile;
class BResources;

struct version_info {
	uint32 major;
	uint32 middle;
	uint32 minor;
	uint32 variety;
	uint32 internal;
	char short_info[64];
	char long_info[256];
};

enum info_location {
	B_USE_ATTRIBUTES = 0x1,
	B_USE_RESOURCES = 0x2,
	B_USE_BOTH_LOCATIONS = 0x3
};

enum version_kind {
	B_APP_VERSION_KIND = 0,
	B_SYSTEM_VERSION_KIND = 1
};

/* The variety of a version_info. */
enum {
	B_DEVELOPMENT_VERSION = 0,
	B_ALPHA_VERSION,
	B_BETA_VERSION,
	B_GAMMA_VERSION,
	B_GOLDEN_MASTER_VERSION,
	B_FINAL_VERSION
};

class BAppFileInfo : public BNodeInfo {
public:
	BAppFileInfo();
	BAppFileInfo(BFile* file);
	virtual ~BAppFileInfo();

	status_t SetTo(BFile* file);

	virtual status_t GetType(char* type) const;
	virtual status_t SetType(const char* type);

	status_t GetSignature(char* signature) const;
	status_t SetSignature(const char* signature);
	status_t GetCatalogEntry(char* catalogEntry) const;
	status_t SetCatalogEntry(const char* catalogEntry);

	status_t GetAppFlags(uint32* flags) const;
	status_t SetAppFlags(uint32 flags);
	status_t RemoveAppFlags();

	status_t GetSupportedTypes(BMessage* types) const;
	status_t SetSupportedTypes(const BMessage* types, bool updateMimeDB, bool syncAll);
	status_t SetSupportedTypes(const BMessage* types, bool syncAll);
	status_t SetSupportedTypes(const BMessage* types);
	bool IsSupportedType(const char* type) const;
	bool Supports(BMimeType* type) const;

	virtual status_t GetIcon(BBitmap* icon, icon_size which) const;
	virtual status_t SetIcon(const BBitmap* icon, icon_size which);

	status_t GetVersionInfo(version_info* info, version_kind kind) const;
	status_t SetVersionInfo(const version_info* info, version_kind kind);

	status_t GetIconForType(const char* type, BBitmap* icon, icon_size which) const;
	status_t SetIconForType(const char* type, const BBitmap* icon, icon_size which);

	void SetInfoLocation(info_location location);
	bool IsUsingAttributes() const;
	bool IsUsingResources() const;

private:
	BAppFileInfo(const BAppFileInfo&) = delete;
	BAppFileInfo& operator=(const BAppFileInfo&) = delete;

	/* The data, from malloc(): the caller frees it. */
	status_t _Read(const char* name, type_code type, int32 id, void** data, size_t* length) const;
	status_t _Write(const char* name, type_code type, int32 id, const void* data, size_t length);
	status_t _Remove(const char* name, type_code type, int32 id);

	BResources* fResources;
	info_location fWhere;
};

#endif /* _APP_FILE_INFO_H */
