/*
 * BNodeInfo: the type, icons, preferred application and app hint of a
 * node, kept in its attributes "BEOS:TYPE", "BEOS:L:STD_ICON" and
 * "BEOS:M:STD_ICON" (B_CMAP8 pixels), "BEOS:PREF_APP" and "BEOS:PPATH". A
 * NULL value removes the attribute. GetTrackerIcon() gives the icon that
 * a file manager shows: the node's own, else its type's (or the icon the
 * type's preferred application gives it), else the generic one of its
 * kind.
 */
#ifndef _NODE_INFO_H
#define _NODE_INFO_H

#include <BeBuild.h>
#include <SupportDefs.h>
#include <Mime.h>
#include <Message.h>
#include <File.h>
#include <Entry.h>

class BBitmap;
class BNode;

class BNodeInfo {
public:
	BNodeInfo();
	BNodeInfo(BNode* node);
	virtual ~BNodeInfo();

	status_t SetTo(BNode* node);
	status_t InitCheck() const;

	virtual status_t GetType(char* type) const;
	virtual status_t SetType(const char* type);
	virtual status_t GetIcon(BBitmap* icon, icon_size which = B_LARGE_ICON) const;
	virtual status_t SetIcon(const BBitmap* icon, icon_size which = B_LARGE_ICON);

	status_t GetPreferredApp(char* signature, app_verb verb = B_OPEN) const;
	status_t SetPreferredApp(const char* signature, app_verb verb = B_OPEN);
	status_t GetAppHint(entry_ref* ref) const;
	status_t SetAppHint(const entry_ref* ref);

	status_t GetTrackerIcon(BBitmap* icon, icon_size which = B_LARGE_ICON) const;
	static status_t GetTrackerIcon(
		const entry_ref* ref, BBitmap* icon, icon_size which = B_LARGE_ICON);

protected:
	BNode* fNode;
	status_t fStatus;

private:
	BNodeInfo(const BNodeInfo&) = delete;
	BNodeInfo& operator=(const BNodeInfo&) = delete;
};

#endif /* _NODE_INFO_H */
