/*
 * BButton: a push button. A click released over it sends its message, and so do Space and
 * Enter while it has the focus; the window's default button (MakeDefault) is pressed by Enter
 * anywhere in the window and wears a heavier frame.
 */
#ifndef _BUTTON_H
#define _BUTTON_H

#include <BeBuild.h>
#include <Control.h>

class BButton : public BControl {
public:
	BButton(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	virtual ~BButton();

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

	// Wide enough for the label and high enough for the font; a button attached lower than
	// that grows to it.
	virtual void GetPreferredSize(float* width, float* height);

	virtual const char* KitClassName() const { return "BButton"; }

private:
	friend struct ButtonOps;
	void _SetDefaultFlag(bool isDefault);

	bool fDefault;
};

#endif /* _BUTTON_H */
