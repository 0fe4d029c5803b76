/*
 * BPictureButton: a button drawn by pictures. One-state: it shows its off picture, the on
 * picture while the mouse is held down over it, and sends its message when released over it.
 * Two-state: each click toggles its value and shows the picture of the value. The button keeps
 * copies of its pictures.
 */
#ifndef _PICTURE_BUTTON_H
#define _PICTURE_BUTTON_H

#include <BeBuild.h>
#include <Control.h>
#include <Picture.h>

enum {
	B_ONE_STATE_BUTTON,
	B_TWO_STATE_BUTTON
};

class BPictureButton : public BControl {
public:
	BPictureButton(BRect frame, const char* name, BPicture* off, BPicture* on, BMessage* message,
		uint32 behavior = B_ONE_STATE_BUTTON, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	virtual ~BPictureButton();
	/* The archive holds, beside the control's, "_behave". Pictures are not archived: a
	 * button made from an archive has none until SetEnabledOn() and the others give them. */
	BPictureButton(BMessage* archive);

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	// In a layout the button keeps the size it was made with.
	virtual BSize MaxSize();
	virtual BSize MinSize();

	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void KeyDown(const char* bytes, int32 numBytes);

	virtual void SetEnabledOn(BPicture* picture);
	virtual void SetEnabledOff(BPicture* picture);
	virtual void SetDisabledOn(BPicture* picture);
	virtual void SetDisabledOff(BPicture* picture);
	BPicture* EnabledOn() const;
	BPicture* EnabledOff() const;
	BPicture* DisabledOn() const;
	BPicture* DisabledOff() const;
	virtual void SetBehavior(uint32 behavior);
	uint32 Behavior() const;

	virtual const char* KitClassName() const { return "BPictureButton"; }

private:
	static void _Set(BPicture** slot, const BPicture* picture);

	BPicture* fEnabledOff;
	BPicture* fEnabledOn;
	BPicture* fDisabledOff;
	BPicture* fDisabledOn;
	uint32 fBehavior;
};

#endif /* _PICTURE_BUTTON_H */
