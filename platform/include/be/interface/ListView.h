/*
 * BListView: rows of items, one selected at a time (or several in a multiple-selection list).
 * A click selects a row, the arrow keys move the selection; the selection message goes out
 * when the selection changes and the invocation message on a double click or Enter.
 */
#ifndef _LIST_VIEW_H
#define _LIST_VIEW_H

#include <BeBuild.h>
#include <Invoker.h>
#include <Message.h>
#include <ListItem.h>
#include <View.h>
#include <vkit/Scrollable.h>
#include <List.h>

#include <vector>

enum list_view_type {
	B_SINGLE_SELECTION_LIST,
	B_MULTIPLE_SELECTION_LIST
};

class BListView : public BView, public BInvoker, public vkit::Scrollable {
public:
	BListView(BRect frame, const char* name, list_view_type type = B_SINGLE_SELECTION_LIST,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS);
	virtual ~BListView();
	/* The archive holds, beside the view's, "_lv_type", "_msg" and "_2nd_msg" (the selection
	 * and invocation messages) and, archived deep, the items in "_l_items". */
	BListView(BMessage* archive);

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void AttachedToWindow();
	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void MakeFocus(bool focus = true);
	virtual void FrameResized(float width, float height);
	virtual void SelectionChanged();

	virtual bool AddItem(BListItem* item);
	virtual bool AddItem(BListItem* item, int32 index);
	virtual bool RemoveItem(BListItem* item);
	virtual BListItem* RemoveItem(int32 index);
	virtual bool ReplaceItem(int32 index, BListItem* item);
	virtual void MakeEmpty();
	BListItem* ItemAt(int32 index) const;
	BListItem* FirstItem() const;
	BListItem* LastItem() const;
	int32 IndexOf(const BListItem* item) const;
	int32 IndexOf(BPoint point) const;
	int32 CountItems() const;
	bool IsEmpty() const;
	void InvalidateItem(int32 index);
	BRect ItemFrame(int32 index) const;

	void Select(int32 index, bool extend = false);
	void Deselect(int32 index);
	void DeselectAll();
	bool IsItemSelected(int32 index) const;
	int32 CurrentSelection(int32 index = 0) const;
	void ScrollToSelection();
	void ScrollTo(int32 index);

	virtual void SetSelectionMessage(BMessage* message);
	BMessage* SelectionMessage() const;
	virtual void SetInvocationMessage(BMessage* message);
	BMessage* InvocationMessage() const;
	virtual status_t Invoke(BMessage* message = NULL);
	list_view_type ListType() const;

	// vkit::Scrollable
	virtual void ScrollToOffset(float offset);
	virtual float ScrollOffset() const { return fScrollY; }
	virtual float ContentHeight() const;
	virtual float VisibleHeight() const;
	virtual float LineStep() const;

	virtual void GetKitState(vkit::ViewState* state) const;
	virtual const char* KitClassName() const { return "BListView"; }

private:
	void _Changed();
	void _Notify(BMessage* message);
	void _Select(int32 index, bool extend, bool notify);

	std::vector<BListItem*> fItems;
	list_view_type fType;
	BMessage* fSelectionMessage;
	float fScrollY;
	int32 fAnchor;
};

#endif /* _LIST_VIEW_H */
