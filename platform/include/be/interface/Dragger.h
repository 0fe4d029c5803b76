/*
 * BDragger: the handle by which a view is dragged out as a replicant. It draws a small handle
 * (while draggers are shown, as they are at first) and, pressed and moved, drags the deep
 * archive of its target as a B_ARCHIVED_OBJECT message, which a BShelf takes. The target is
 * the view given, or the dragger's parent when none is: the dragger may be the target's
 * child, its parent or its sibling.
 */
#ifndef _DRAGGER_H
#define _DRAGGER_H

#include <BeBuild.h>
#include <Locker.h>
#include <List.h>
#include <View.h>

class BBitmap;
class BPopUpMenu;
class BShelf;

class BDragger : public BView {
public:
	BDragger(BRect frame, BView* target, uint32 resizingMode = B_FOLLOW_NONE,
		uint32 flags = B_WILL_DRAW);
	BDragger(BMessage* archive);
	virtual ~BDragger();

	static BArchivable* Instantiate(BMessage* archive);
	virtual status_t Archive(BMessage* archive, bool deep = true) const;

	virtual void AttachedToWindow();
	virtual void DetachedFromWindow();
	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void MessageReceived(BMessage* message);
	virtual void FrameMoved(BPoint newPosition);
	virtual void FrameResized(float newWidth, float newHeight);

	// Every dragger of the program drawn, or none (they still take no clicks then).
	static status_t ShowAllDraggers();
	static status_t HideAllDraggers();
	static bool AreDraggersDrawn();

	// The menu the secondary button opens on the handle (the dragger owns it). At first it is
	// the default one: "About" the target (B_ABOUT_REQUESTED to it) and "Remove replicant"
	// (B_TRASH_TARGET to the dragger, which has its shelf delete the replicant).
	status_t SetPopUp(BPopUpMenu* contextMenu);
	BPopUpMenu* PopUp() const;
	bool InShelf() const;
	BView* Target() const;
	// What is dragged: NULL for an outline of the target's frame.
	virtual BBitmap* DragBitmap(BPoint* offset, drawing_mode* mode);

protected:
	bool IsVisibilityChanging() const;

private:
	friend class BShelf;

	BView* fTarget;
	BPopUpMenu* fPopUp;
	BShelf* fShelf;
	bool fPressed;
	BPoint fPressPoint;
	bool fDefaultPopUp; // fPopUp is the default menu, its items aimed when it opens
};

#endif /* _DRAGGER_H */
