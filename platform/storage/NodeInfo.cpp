/* BNodeInfo: a node's type, icons and applications, in its attributes. */

#include <NodeInfo.h>

#include <Node.h>
#include <Path.h>

#include "Attributes.h"
#include "Icons.h"

#include <string>

namespace {

// Reads and writes a node's type, preferred application, application hint and icons as attributes
// of a BNode it does not own. SetTo accepts only an initialized node, and the other methods return
// fStatus until it has. Text goes through ReadString and WriteString, while icons are converted to
// and from raw bits. GetTrackerIcon builds on these, trying the node's own icon, then its type,
// then its kind.
const char kTypeAttribute[] = "BEOS:TYPE";
const char kPreferredAppAttribute[] = "BEOS:PREF_APP";
const char kAppHintAttribute[] = "BEOS:PPATH";

// Whatever is not B_MINI_ICON is treated as large, here and in IconType, so the attribute name and
// its type code stay matched.
const char*
IconAttribute(icon_size which)
{
	return which == B_MINI_ICON ? "BEOS:M:STD_ICON" : "BEOS:L:STD_ICON";
}

type_code
IconType(icon_size which)
{
	return which == B_MINI_ICON ? B_MINI_ICON_TYPE : B_LARGE_ICON_TYPE;
}

// size counts the terminating NUL: with size 4, "abc" fits and "abcd" gives B_BAD_DATA. Stored
// data is used up to its first NUL, and its type code is not checked. On failure the caller's
// buffer is left as it was.
status_t
ReadString(const BNode* node, const char* name, char* text, size_t size)
{
	if (text == NULL)
		return B_BAD_VALUE;
	type_code type;
	std::string data;
	status_t status = vkit::ReadAttribute(node->_Descriptor(), name, &type, &data);
	if (status != B_OK)
		return status;
	std::string value = data.c_str();
	if (value.size() >= size)
		return B_BAD_DATA;
	strcpy(text, value.c_str());
	return B_OK;
}

// NULL text removes the attribute, and removing one that is not there counts as success, so
// clearing twice is fine. Other text is written with its NUL, where ReadString stops.
status_t
WriteString(BNode* node, const char* name, type_code type, const char* text)
{
	if (text == NULL) {
		status_t status = node->RemoveAttr(name);
		return status == B_ENTRY_NOT_FOUND ? (status_t)B_OK : status;
	}
	ssize_t written = node->WriteAttr(name, type, 0, text, strlen(text) + 1);
	return written < 0 ? (status_t)written : (status_t)B_OK;
}

} // namespace


BNodeInfo::BNodeInfo() :
	fNode(NULL),
	fStatus(B_NO_INIT)
{
}


BNodeInfo::BNodeInfo(BNode* node) :
	BNodeInfo()
{
	SetTo(node);
}


BNodeInfo::~BNodeInfo()
{
}


// The node is borrowed, so it must outlive this object. Its status is taken once, here; closing
// the node afterwards does not change fStatus. fNode is cleared first, so a refused node leaves
// none behind.
status_t
BNodeInfo::SetTo(BNode* node)
{
	fNode = NULL;
	if (node == NULL)
		return fStatus = B_BAD_VALUE;
	if (node->InitCheck() != B_OK)
		return fStatus = node->InitCheck();
	fNode = node;
	return fStatus = B_OK;
}


status_t
BNodeInfo::InitCheck() const
{
	return fStatus;
}


// The buffer must hold B_MIME_TYPE_LENGTH bytes.
status_t
BNodeInfo::GetType(char* type) const
{
	if (fStatus != B_OK)
		return fStatus;
	return ReadString(fNode, kTypeAttribute, type, B_MIME_TYPE_LENGTH);
}


status_t
BNodeInfo::SetType(const char* type)
{
	if (fStatus != B_OK)
		return fStatus;
	// NULL skips the validity test because it asks WriteString to remove the attribute.
	if (type != NULL && !BMimeType::IsValid(type))
		return B_BAD_VALUE;
	return WriteString(fNode, kTypeAttribute, B_MIME_STRING_TYPE, type);
}


status_t
BNodeInfo::GetIcon(BBitmap* icon, icon_size which) const
{
	if (fStatus != B_OK)
		return fStatus;
	if (icon == NULL)
		return B_BAD_VALUE;
	type_code type;
	std::string bits;
	status_t status =
		vkit::ReadAttribute(fNode->_Descriptor(), IconAttribute(which), &type, &bits);
	if (status != B_OK)
		return status;
	return vkit::SetIconFromBits(bits, which, icon);
}


// A NULL icon removes the attribute of that size, with a missing one counted as success. Otherwise
// the bitmap is converted first, so a failed conversion leaves the stored icon alone.
status_t
BNodeInfo::SetIcon(const BBitmap* icon, icon_size which)
{
	if (fStatus != B_OK)
		return fStatus;
	if (icon == NULL) {
		status_t status = fNode->RemoveAttr(IconAttribute(which));
		return status == B_ENTRY_NOT_FOUND ? (status_t)B_OK : status;
	}
	std::string bits;
	status_t status = vkit::IconBits(icon, which, &bits);
	if (status != B_OK)
		return status;
	ssize_t written =
		fNode->WriteAttr(IconAttribute(which), IconType(which), 0, bits.data(), bits.size());
	return written < 0 ? (status_t)written : (status_t)B_OK;
}


// The verb is ignored: there is one preferred application for a node, whichever verb is asked for.
status_t
BNodeInfo::GetPreferredApp(char* signature, app_verb) const
{
	if (fStatus != B_OK)
		return fStatus;
	return ReadString(fNode, kPreferredAppAttribute, signature, B_MIME_TYPE_LENGTH);
}


status_t
BNodeInfo::SetPreferredApp(const char* signature, app_verb)
{
	if (fStatus != B_OK)
		return fStatus;
	if (signature != NULL && !BMimeType::IsValid(signature))
		return B_BAD_VALUE;
	return WriteString(fNode, kPreferredAppAttribute, B_MIME_STRING_TYPE, signature);
}


status_t
BNodeInfo::GetAppHint(entry_ref* ref) const
{
	if (fStatus != B_OK)
		return fStatus;
	if (ref == NULL)
		return B_BAD_VALUE;
	char path[B_PATH_NAME_LENGTH];
	status_t status = ReadString(fNode, kAppHintAttribute, path, sizeof(path));
	if (status != B_OK)
		return status;
	return get_ref_for_path(path, ref);
}


// The hint is stored as a path, not as a reference, and GetAppHint turns it back into one when
// asked. NULL removes it.
status_t
BNodeInfo::SetAppHint(const entry_ref* ref)
{
	if (fStatus != B_OK)
		return fStatus;
	if (ref == NULL)
		return WriteString(fNode, kAppHintAttribute, B_MIME_STRING_TYPE, NULL);
	BPath path(ref);
	if (path.InitCheck() != B_OK)
		return path.InitCheck();
	return WriteString(fNode, kAppHintAttribute, B_MIME_STRING_TYPE, path.Path());
}


// The icon a file manager shows for a node of this type (or kind, when it has none).
static status_t
TypeIcon(const char* typeName, BBitmap* icon, icon_size which)
{
	// The sources run from specific to general: the type's own icon, the one its preferred
	// application has for the type, then its supertype's. For "text/html" the last is the icon of
	// "text".
	BMimeType type(typeName);
	if (type.InitCheck() != B_OK)
		return B_BAD_VALUE;
	if (type.GetIcon(icon, which) == B_OK)
		return B_OK;
	char app[B_MIME_TYPE_LENGTH];
	if (type.GetPreferredApp(app) == B_OK) {
		BMimeType appType(app);
		if (appType.GetIconForType(typeName, icon, which) == B_OK)
			return B_OK;
	}
	BMimeType super;
	if (type.GetSupertype(&super) == B_OK && super.GetIcon(icon, which) == B_OK)
		return B_OK;
	return B_ENTRY_NOT_FOUND;
}


// A failure in the first two steps, whatever its cause, only moves the search on. The status of
// the last one, for the kind of node, is what the caller gets.
status_t
BNodeInfo::GetTrackerIcon(BBitmap* icon, icon_size which) const
{
	if (fStatus != B_OK)
		return fStatus;
	if (icon == NULL)
		return B_BAD_VALUE;
	if (GetIcon(icon, which) == B_OK)
		return B_OK;
	char type[B_MIME_TYPE_LENGTH];
	if (GetType(type) == B_OK && TypeIcon(type, icon, which) == B_OK)
		return B_OK;
	// The generic icons of the kinds of node.
	const char* kind = fNode->IsDirectory() ? "application/x-vnd.Be-directory"
		: fNode->IsSymLink()                ? "application/x-vnd.Be-symlink"
											: B_FILE_MIME_TYPE;
	return TypeIcon(kind, icon, which);
}


status_t
BNodeInfo::GetTrackerIcon(const entry_ref* ref, BBitmap* icon, icon_size which)
{
	if (ref == NULL)
		return B_BAD_VALUE;
	BNode node(ref);
	// A node that could not be opened hands its error on through info.InitCheck(). info points at
	// node, so node has to be declared first to be destroyed last.
	BNodeInfo info(&node);
	status_t status = info.InitCheck();
	if (status != B_OK)
		return status;
	return info.GetTrackerIcon(icon, which);
}
