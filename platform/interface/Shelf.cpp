/*
 * Keeps a set of replicants, views made from archived messages, inside a container view and saves
 * and restores them as one flattened message. Drops and removal requests reach the shelf through
 * message filters on the container and on the views of each replicant, which call its
 * MessageReceived(). Additions, whether dropped, loaded or asked for by the program, go through
 * _Add(), and removals through _Delete(). Filters can outlive the shelf, so they reach it through
 * a shared link that its destructor cuts. Changes mark the shelf dirty, and a dirty shelf saves
 * itself when it is destroyed.
 */
#include <Shelf.h>

#include <Dragger.h>
#include <Entry.h>
#include <File.h>
#include <Message.h>
#include <MessageFilter.h>
#include <Messenger.h>
#include <View.h>
#include <Window.h>

#include <stdlib.h>
#include <string.h>

#include <map>
#include <memory>
#include <mutex>

struct BShelf::Replicant {
	// Owned by the shelf: a copy of what was added, less the fields of the drop. Its frame is
	// brought up to date only in the copies Save() writes.
	BMessage* archive;
	// A child of the container. _Delete() deletes it, while the shelf's destructor leaves it where
	// it is.
	BView* view;
	// Stays the same while indexes shift.
	uint32 id;
};

namespace {

enum {
	kMsgRemoveReplicant = '_RRP'
};

// Between the shelf and the filter on its container, which may each go first.
struct ShelfLink {
	// NULL once the shelf is gone.
	BShelf* shelf;
};

// Hands the shelf what is dropped on the container or on one of its replicants (their views
// carry it too, for a drop on them is routed to them), and the removals their draggers ask for.
class ShelfFilter : public BMessageFilter {
public:
	ShelfFilter(const std::shared_ptr<ShelfLink>& link) :
		BMessageFilter(B_ANY_DELIVERY, B_ANY_SOURCE),
		fLink(link)
	{
	}

	// Calls the shelf directly, so the shelf need not belong to a looper, then skips the message
	// so that the view does not handle it as well.
	filter_result Filter(BMessage* message, BHandler**) override
	{
		if (fLink->shelf == NULL)
			return B_DISPATCH_MESSAGE;
		bool dropped = message->what == B_ARCHIVED_OBJECT && message->WasDropped();
		if (!dropped && message->what != kMsgRemoveReplicant)
			return B_DISPATCH_MESSAGE;
		fLink->shelf->MessageReceived(message);
		return B_SKIP_MESSAGE;
	}

private:
	std::shared_ptr<ShelfLink> fLink;
};

// The links of the shelves alive, by shelf: made for a new one, cut (NULL) for one that goes.
std::mutex sLinksLock;
std::map<const BShelf*, std::shared_ptr<ShelfLink>> sLinks;

std::shared_ptr<ShelfLink>
link_of(BShelf* shelf)
{
	std::lock_guard<std::mutex> guard(sLinksLock);
	std::shared_ptr<ShelfLink>& link = sLinks[shelf];
	// The first request makes the link; later ones share it, so a single cut reaches all filters
	// of the shelf.
	if (link == nullptr)
		link = std::make_shared<ShelfLink>(ShelfLink{shelf});
	return link;
}

// Every view of a replicant hands the shelf what is dropped on it.
void
add_filters(BView* view, const std::shared_ptr<ShelfLink>& link)
{
	view->AddFilter(new ShelfFilter(link));
	for (int32 i = 0; i < view->CountChildren(); i++)
		add_filters(view->ChildAt(i), link);
}

void
cut_link(const BShelf* shelf)
{
	std::lock_guard<std::mutex> guard(sLinksLock);
	auto found = sLinks.find(shelf);
	if (found == sLinks.end())
		return;
	// Filters still hold the link, so it is cleared before the entry goes. Erasing the entry gives
	// a later shelf at the same address a link of its own.
	found->second->shelf = NULL;
	sLinks.erase(found);
}

} // namespace


// The draggers of a replicant (it may be one, or have them among its children) are in a shelf.
void
BShelf::_MarkDraggers(BView* view, BShelf* shelf)
{
	BDragger* dragger = dynamic_cast<BDragger*>(view);
	if (dragger != NULL)
		dragger->fShelf = shelf;
	for (int32 i = 0; i < view->CountChildren(); i++)
		_MarkDraggers(view->ChildAt(i), shelf);
}


BShelf::BShelf(BView* view, bool allowDrags, const char* shelfType) :
	BHandler("shelf")
{
	_Init(view, allowDrags, shelfType);
}


BShelf::BShelf(const entry_ref* ref, BView* view, bool allowDrags, const char* shelfType) :
	BHandler("shelf")
{
	// _Init() comes first, for it clears the fields that SetSaveLocation() and _Load() work on.
	_Init(view, allowDrags, shelfType);
	if (ref != NULL) {
		SetSaveLocation(ref);
		// A file that cannot be opened leaves an empty shelf, still marked dirty by
		// SetSaveLocation(). While this constructor runs, the hooks that _Add() asks are BShelf's
		// own, not those of a subclass.
		BFile file(ref, B_READ_ONLY);
		if (file.InitCheck() == B_OK)
			_Load(&file);
	}
}


BShelf::BShelf(BDataIO* stream, BView* view, bool allowDrags, const char* shelfType) :
	BHandler("shelf")
{
	_Init(view, allowDrags, shelfType);
	if (stream != NULL) {
		_Load(stream);
		// The stream is not owned, and it must outlive the shelf unless another save location is
		// set, because the destructor may write to it.
		fStream = stream;
	}
}


void
BShelf::_Init(BView* view, bool allowDrags, const char* shelfType)
{
	fContainer = view;
	fFilter = NULL;
	fStream = NULL;
	fRef = NULL;
	fType = shelfType != NULL ? strdup(shelfType) : NULL;
	fNextId = 1;
	fAllowDrags = allowDrags;
	fAllowZombies = false;
	fDisplayZombies = false;
	fTypeEnforced = false;
	fDirty = false;
	// Without a container there is nothing to filter, and _Add() refuses replicants.
	if (fContainer != NULL) {
		fFilter = new ShelfFilter(link_of(this));
		fContainer->AddFilter(fFilter);
	}
}


// Saves while the list is still whole, then frees the records and archives. The replicants' views
// must still exist here, since their frames are read and their draggers are told that the shelf is
// gone.
BShelf::~BShelf()
{
	if (fDirty)
		Save();
	// The container keeps its filter, which now lets everything through.
	cut_link(this);
	for (int32 i = 0; i < fReplicants.CountItems(); i++) {
		Replicant* replicant = (Replicant*)fReplicants.ItemAt(i);
		_MarkDraggers(replicant->view, NULL);
		delete replicant->archive;
		delete replicant;
	}
	delete fRef;
	free(fType);
}


void
BShelf::MessageReceived(BMessage* message)
{
	if (message->what == kMsgRemoveReplicant) {
		// Asked by a replicant's dragger, once it is done with the message that asked.
		BView* view = NULL;
		// The pointer is only compared with the list until it is found there, so a second request
		// for a view already deleted does nothing.
		if (message->FindPointer("be:replicant", (void**)&view) == B_OK && IndexOf(view) >= 0)
			DeleteReplicant(view);
		return;
	}
	if (message->what != B_ARCHIVED_OBJECT || !message->WasDropped() || fContainer == NULL) {
		BHandler::MessageReceived(message);
		return;
	}
	// Where the replicant's frame was let go: the point less the pointer's place within it.
	BPoint offset;
	// Let go at (100,80) in the container with an offset of (10,5), the frame's corner goes to
	// (90,75).
	BPoint where = fContainer->ConvertFromScreen(message->DropPoint(&offset)) - offset;
	// Dragged by the handle of one of the shelf's own replicants: it moves there.
	BView* moved = _ReplicantDraggedBy(message->ReturnAddress());
	// Anything not dragged from this shelf is added as a new replicant.
	if (moved == NULL) {
		_Add(message, where, true);
		return;
	}
	Replicant* replicant = (Replicant*)fReplicants.ItemAt(IndexOf(moved));
	BRect frame = moved->Frame().OffsetToCopy(where);
	// A move asks the same hook as an addition; when refused, the replicant stays where it was.
	if (!fAllowDrags || !CanAcceptReplicantView(frame, moved, replicant->archive))
		return;
	moved->MoveTo(where + AdjustReplicantBy(frame, replicant->archive));
	SetDirty(true);
}


// The replicant of the shelf whose dragger the messenger names, or NULL.
BView*
BShelf::_ReplicantDraggedBy(const BMessenger& source) const
{
	BLooper* looper = NULL;
	BDragger* dragger = dynamic_cast<BDragger*>(source.Target(&looper));
	// The dragger must belong to this shelf and to the container's own looper before its parents
	// are walked.
	if (dragger == NULL || dragger->fShelf != this || fContainer == NULL
		|| looper != fContainer->Looper())
		return NULL;
	// The dragger may be the replicant itself or sit deeper inside it, so the listed view is
	// looked for upwards.
	for (BView* view = dragger; view != NULL; view = view->Parent()) {
		if (IndexOf(view) >= 0)
			return view;
	}
	return NULL;
}


// Deleting the replicant at once would destroy the dragger that is asking. A message to the
// container comes back through its filter to MessageReceived(), which deletes the view then.
void
BShelf::_RemoveLater(BView* view)
{
	for (; view != NULL; view = view->Parent()) {
		if (IndexOf(view) < 0)
			continue;
		BMessage remove(kMsgRemoveReplicant);
		remove.AddPointer("be:replicant", view);
		BMessenger(fContainer).SendMessage(&remove);
		return;
	}
}


status_t
BShelf::Save()
{
	BMessage contents;
	for (int32 i = 0; i < fReplicants.CountItems(); i++) {
		Replicant* replicant = (Replicant*)fReplicants.ItemAt(i);
		// Works on a copy, so the kept archive is not changed.
		BMessage archive(*replicant->archive);
		// Where the replicant is now.
		archive.RemoveName("_frame");
		archive.AddRect("_frame", replicant->view->Frame());
		contents.AddMessage("data", &archive);
	}
	// Returned when neither a file nor a stream is set.
	status_t status = B_NO_INIT;
	if (fRef != NULL) {
		BFile file(fRef, B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
		status = file.InitCheck();
		if (status == B_OK)
			status = contents.Flatten(&file);
	} else if (fStream != NULL) {
		status = contents.Flatten(fStream);
	}
	// After a failure the shelf stays dirty, so the destructor tries again.
	if (status == B_OK)
		fDirty = false;
	return status;
}


// Rebuilds the replicants in their saved order. The result of _Add() is not looked at, so one that
// cannot be made does not keep the rest from loading.
status_t
BShelf::_Load(BDataIO* stream)
{
	BMessage contents;
	status_t status = contents.Unflatten(stream);
	if (status != B_OK)
		return status;
	BMessage archive;
	for (int32 i = 0; contents.FindMessage("data", i, &archive) == B_OK; i++) {
		BRect frame;
		archive.FindRect("_frame", &frame);
		_Add(&archive, frame.LeftTop(), false);
	}
	// Each addition marked the shelf dirty, though it now only holds what was stored.
	fDirty = false;
	return B_OK;
}


void
BShelf::SetDirty(bool state)
{
	fDirty = state;
}


bool
BShelf::IsDirty() const
{
	return fDirty;
}


bool
BShelf::AllowsDragging() const
{
	return fAllowDrags;
}


void
BShelf::SetAllowsDragging(bool state)
{
	fAllowDrags = state;
}


bool
BShelf::AllowsZombies() const
{
	return fAllowZombies;
}


void
BShelf::SetAllowsZombies(bool state)
{
	fAllowZombies = state;
}


bool
BShelf::DisplaysZombies() const
{
	return fDisplayZombies;
}


void
BShelf::SetDisplaysZombies(bool state)
{
	fDisplayZombies = state;
}


bool
BShelf::IsTypeEnforced() const
{
	return fTypeEnforced;
}


void
BShelf::SetTypeEnforced(bool state)
{
	fTypeEnforced = state;
}


// A shelf has one save location, so setting the stream drops the file. It becomes dirty because
// the new place does not hold its contents yet.
status_t
BShelf::SetSaveLocation(BDataIO* stream)
{
	delete fRef;
	fRef = NULL;
	fStream = stream;
	SetDirty(true);
	return B_OK;
}


status_t
BShelf::SetSaveLocation(const entry_ref* ref)
{
	delete fRef;
	// The shelf keeps its own copy of the ref, so the caller's may go.
	fRef = ref != NULL ? new entry_ref(*ref) : NULL;
	fStream = NULL;
	SetDirty(true);
	return B_OK;
}


BDataIO*
BShelf::SaveLocation(entry_ref* ref) const
{
	if (ref != NULL)
		*ref = fRef != NULL ? *fRef : entry_ref();
	return fStream;
}


// Not counted as a drop, so it works even when dragging is not allowed. The archive is copied and
// stays the caller's.
status_t
BShelf::AddReplicant(BMessage* archive, BPoint location)
{
	return _Add(archive, location, false);
}


// Asks the checks that need only the message before making the view, then the one that needs the
// view. Until the record is added, each refusal frees what was made so far.
status_t
BShelf::_Add(BMessage* archive, BPoint location, bool dropped)
{
	if (archive == NULL || fContainer == NULL)
		return B_BAD_VALUE;
	if (dropped && !fAllowDrags)
		return B_NOT_ALLOWED;
	const char* type = NULL;
	// Enforcing has no effect on a shelf without a type; otherwise a missing type is refused like
	// a different one.
	if (fTypeEnforced && fType != NULL
		&& (archive->FindString("shelf_type", &type) != B_OK || strcmp(type, fType) != 0))
		return B_BAD_TYPE;
	if (!CanAcceptReplicantMessage(archive))
		return B_NOT_ALLOWED;
	// The archive as it is kept: without what the drop added to it.
	BMessage* kept = new BMessage(*archive);
	kept->what = B_ARCHIVED_OBJECT;
	kept->RemoveName("be:drop_point");
	kept->RemoveName("be:drop_offset");
	BArchivable* object = instantiate_object(kept);
	BView* view = dynamic_cast<BView*>(object);
	if (view == NULL) {
		// Not a view of a class the program has: nothing is shown for it.
		delete object;
		delete kept;
		return B_ERROR;
	}
	// The frame the view would have at the location, so that the hooks can judge it before the
	// view is attached.
	BRect frame = view->Frame().OffsetToCopy(location);
	if (!CanAcceptReplicantView(frame, view, kept)) {
		delete view;
		delete kept;
		return B_NOT_ALLOWED;
	}
	view->MoveTo(location + AdjustReplicantBy(frame, kept));
	add_filters(view, link_of(this));
	fContainer->AddChild(view);
	_MarkDraggers(view, this);
	fReplicants.AddItem(new Replicant{kept, view, fNextId++});
	SetDirty(true);
	return B_OK;
}


// Takes the record off the list first, then calls the hook while the archive and view still exist,
// and only then frees them. The hook must not keep either pointer.
status_t
BShelf::_Delete(int32 index)
{
	Replicant* replicant = (Replicant*)fReplicants.RemoveItem(index);
	if (replicant == NULL)
		return B_BAD_INDEX;
	ReplicantDeleted(index, replicant->archive, replicant->view);
	if (replicant->view->Parent() != NULL)
		replicant->view->RemoveSelf();
	delete replicant->view;
	delete replicant->archive;
	delete replicant;
	SetDirty(true);
	return B_OK;
}


status_t
BShelf::DeleteReplicant(BView* replicant)
{
	int32 index = IndexOf(replicant);
	return index >= 0 ? _Delete(index) : B_BAD_VALUE;
}


status_t
BShelf::DeleteReplicant(BMessage* archive)
{
	int32 index = IndexOf(archive);
	return index >= 0 ? _Delete(index) : B_BAD_VALUE;
}


status_t
BShelf::DeleteReplicant(int32 index)
{
	return _Delete(index);
}


int32
BShelf::CountReplicants() const
{
	return fReplicants.CountItems();
}


// The output pointers may each be NULL. An index out of range gives a NULL view and archive, an id
// of 0 and B_BAD_INDEX. What is returned still belongs to the shelf.
BMessage*
BShelf::ReplicantAt(int32 index, BView** view, uint32* uid, status_t* error) const
{
	Replicant* replicant = (Replicant*)fReplicants.ItemAt(index);
	if (view != NULL)
		*view = replicant != NULL ? replicant->view : NULL;
	if (uid != NULL)
		*uid = replicant != NULL ? replicant->id : 0;
	if (error != NULL)
		*error = replicant != NULL ? B_OK : B_BAD_INDEX;
	return replicant != NULL ? replicant->archive : NULL;
}


// Compares addresses without looking into the view, so a stale pointer may be asked about; -1
// means not found.
int32
BShelf::IndexOf(const BView* replicantView) const
{
	for (int32 i = 0; i < fReplicants.CountItems(); i++) {
		if (((Replicant*)fReplicants.ItemAt(i))->view == replicantView)
			return i;
	}
	return -1;
}


int32
BShelf::IndexOf(const BMessage* archive) const
{
	for (int32 i = 0; i < fReplicants.CountItems(); i++) {
		if (((Replicant*)fReplicants.ItemAt(i))->archive == archive)
			return i;
	}
	return -1;
}


// With ids 1, 2 and 3, deleting index 0 moves id 3 from index 2 to 1, while its id stays 3.
int32
BShelf::IndexOf(uint32 id) const
{
	for (int32 i = 0; i < fReplicants.CountItems(); i++) {
		if (((Replicant*)fReplicants.ItemAt(i))->id == id)
			return i;
	}
	return -1;
}


// A subclass refuses an archive here by returning false, before a view is made from it.
bool
BShelf::CanAcceptReplicantMessage(BMessage*) const
{
	return true;
}


bool
BShelf::CanAcceptReplicantView(BRect, BView*, BMessage*) const
{
	return true;
}


// The result is added to the place asked for, both for new replicants and for moved ones; (0,0)
// leaves it as it is.
BPoint
BShelf::AdjustReplicantBy(BRect, BMessage*) const
{
	return BPoint(0, 0);
}


// Called from _Delete() only, not for the replicants left when the shelf is destroyed.
void
BShelf::ReplicantDeleted(int32, const BMessage*, const BView*)
{
}
