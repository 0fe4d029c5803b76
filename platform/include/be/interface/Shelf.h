/*
 * BShelf: a view that takes replicants dropped on it. The shelf watches its container view
 * for dropped B_ARCHIVED_OBJECT messages (a BDragger's), makes the archived view again and
 * adds it where it was let go, on the container or on a replicant already there; a replicant
 * dragged by its own handle and let go on the shelf moves there instead. The hooks
 * CanAcceptReplicantView() and AdjustReplicantBy() decide both. AddReplicant() does the same
 * for a program's own archive.
 * Replicants are numbered by a unique id for the shelf's life. The shelf's contents can be
 * saved as a flattened message of archives to a file or a stream and read from it again.
 */
#ifndef _SHELF_H
#define _SHELF_H

#include <BeBuild.h>
#include <Handler.h>
#include <List.h>

class BDataIO;
class BDragger;
class BMessageFilter;
class BMessenger;
class BView;
struct entry_ref;

class BShelf : public BHandler {
public:
	BShelf(BView* view, bool allowDrags = true, const char* shelfType = NULL);
	BShelf(
		const entry_ref* ref, BView* view, bool allowDrags = true, const char* shelfType = NULL);
	BShelf(BDataIO* stream, BView* view, bool allowDrags = true, const char* shelfType = NULL);
	virtual ~BShelf();

	virtual void MessageReceived(BMessage* message);
	status_t Save();
	virtual void SetDirty(bool state);
	bool IsDirty() const;

	bool AllowsDragging() const;
	void SetAllowsDragging(bool state);
	bool AllowsZombies() const;
	void SetAllowsZombies(bool state);
	bool DisplaysZombies() const;
	void SetDisplaysZombies(bool state);
	bool IsTypeEnforced() const;
	void SetTypeEnforced(bool state);

	status_t SetSaveLocation(BDataIO* stream);
	status_t SetSaveLocation(const entry_ref* ref);
	BDataIO* SaveLocation(entry_ref* ref) const;

	// Makes the archived view and adds it at the location (the container's coordinates).
	status_t AddReplicant(BMessage* archive, BPoint location);
	status_t DeleteReplicant(BView* replicant);
	status_t DeleteReplicant(BMessage* archive);
	status_t DeleteReplicant(int32 index);
	int32 CountReplicants() const;
	BMessage* ReplicantAt(
		int32 index, BView** view = NULL, uint32* uid = NULL, status_t* error = NULL) const;
	int32 IndexOf(const BView* replicantView) const;
	int32 IndexOf(const BMessage* archive) const;
	int32 IndexOf(uint32 id) const;

protected:
	virtual bool CanAcceptReplicantMessage(BMessage* archive) const;
	virtual bool CanAcceptReplicantView(BRect frame, BView* view, BMessage* archive) const;
	virtual BPoint AdjustReplicantBy(BRect frame, BMessage* archive) const;
	virtual void ReplicantDeleted(int32 index, const BMessage* archive, const BView* replicant);

private:
	friend class BDragger;
	struct Replicant;
	BView* _ReplicantDraggedBy(const BMessenger& source) const;
	// The replicant that holds the view is deleted, once the message being handled is done.
	void _RemoveLater(BView* view);
	void _Init(BView* view, bool allowDrags, const char* shelfType);
	status_t _Load(BDataIO* stream);
	status_t _Add(BMessage* archive, BPoint location, bool dropped);
	status_t _Delete(int32 index);
	static void _MarkDraggers(BView* view, BShelf* shelf);

	BView* fContainer;
	BMessageFilter* fFilter;
	BList fReplicants; // of Replicant
	BDataIO* fStream;
	entry_ref* fRef;
	char* fType;
	uint32 fNextId;
	bool fAllowDrags;
	bool fAllowZombies;
	bool fDisplayZombies;
	bool fTypeEnforced;
	bool fDirty;
};

#endif /* _SHELF_H */
