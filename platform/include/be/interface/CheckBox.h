/*
 * BCheckBox: a small box with a mark when on and its label to the right. A click, or Space
 * while it has the focus, toggles it and sends its message; a disabled one ignores both.
 */
#ifndef _CHECK_BOX_H
#define _CHECK_BOX_H

#include <BeBuild.h>
#include <Control.h>

class BCheckBox : public BControl {
public:
	BCheckBox(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	virtual ~BCheckBox();

	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void AttachedToWindow();

	// The box and the label beside it, one line of the font high; a check box attached lower
	// than that grows to it.
	virtual void GetPreferredSize(float* width, float* height);

	virtual const char* KitClassName() const { return "BCheckBox"; }

private:
	void _Toggle();
};

#endif /* _CHECK_BOX_H */
