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
	BCheckBox(const char* name, const char* label, BMessage* message,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	BCheckBox(const char* label, BMessage* message = NULL);
	virtual ~BCheckBox();
	BCheckBox(BMessage* archive);

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void AttachedToWindow();

	// Off, on, or B_CONTROL_PARTIALLY_ON (a mixed state, shown as a bar); any other value
	// is on. The user's click turns a partial box on, or off with SetPartialToOff(true).
	virtual void SetValue(int32 value);
	void SetPartialToOff(bool partialToOff);
	bool IsPartialToOff() const;

	// The box and the label beside it, one line of the font high; a check box attached lower
	// than that grows to it.
	virtual void GetPreferredSize(float* width, float* height);
	// In a layout a check box keeps its preferred size and stands at the left of its cell.
	virtual BSize MinSize();
	virtual BSize MaxSize();
	virtual BSize PreferredSize();
	virtual BAlignment LayoutAlignment();

	virtual const char* KitClassName() const { return "BCheckBox"; }

private:
	void _Toggle();

	bool fPartialToOff;
};

#endif /* _CHECK_BOX_H */
