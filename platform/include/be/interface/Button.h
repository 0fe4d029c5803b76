/*
 * BButton: a push button. A click released over it sends its message, and so do Space and
 * Enter while it has the focus; the window's default button (MakeDefault) is pressed by Enter
 * anywhere in the window and wears a heavier frame. A button whose value is on shows pressed;
 * with B_TOGGLE_BEHAVIOR each press turns it on or off before the message goes, and with
 * B_POP_UP_BEHAVIOR it shows a marker for the menu it opens.
 */
#ifndef _BUTTON_H
#define _BUTTON_H

#include <BeBuild.h>
#include <Control.h>

enum {
	B_BUTTON_BEHAVIOR = 0,
	B_TOGGLE_BEHAVIOR,
	B_POP_UP_BEHAVIOR
};

class BButton : public BControl {
public:
	BButton(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	BButton(const char* name, const char* label, BMessage* message,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE | B_FULL_UPDATE_ON_RESIZE);
	BButton(const char* label, BMessage* message = NULL);
	virtual ~BButton();
	/* The archive holds, beside the control's, "_default" and "_behave" (unless a plain button). */
	BButton(BMessage* archive);

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void MessageReceived(BMessage* message);
	virtual void AttachedToWindow();
	virtual void DetachedFromWindow();

	virtual void MakeDefault(bool isDefault);
	bool IsDefault() const;
	void SetBehavior(uint32 behavior);
	uint32 Behavior() const;

	// Wide enough for the label and high enough for the font; a button attached lower than
	// that grows to it.
	virtual void GetPreferredSize(float* width, float* height);
	// In a layout a button keeps its preferred size unless told otherwise.
	virtual BSize MinSize();
	virtual BSize MaxSize();
	virtual BSize PreferredSize();

	virtual const char* KitClassName() const { return "BButton"; }

private:
	friend struct ButtonOps;
	void _SetDefaultFlag(bool isDefault);
	void _Press();

	bool fDefault;
	uint32 fBehavior;
};

#endif /* _BUTTON_H */
