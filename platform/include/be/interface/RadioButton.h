/*
 * BRadioButton: one of a group of choices, drawn as a small round box with a dot when on and
 * its label to the right. The radio buttons with the same parent form a group, in which one
 * at most is on: turning one on (a click, Space while it has the focus, or
 * SetValue()) turns the others off. A click or a key sends its message; SetValue() does not.
 * The arrow keys move the choice to the group's previous or next button.
 */
#ifndef _RADIO_BUTTON_H
#define _RADIO_BUTTON_H

#include <BeBuild.h>
#include <Control.h>

class BRadioButton : public BControl {
public:
	BRadioButton(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	BRadioButton(const char* name, const char* label, BMessage* message,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	BRadioButton(const char* label, BMessage* message);
	BRadioButton(BMessage* archive);
	virtual ~BRadioButton();

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void AttachedToWindow();

	virtual void SetValue(int32 value);
	virtual status_t Invoke(BMessage* message = NULL);
	virtual void GetPreferredSize(float* width, float* height);
	// In a layout a radio button keeps its preferred size and stands at the left of its cell.
	virtual BSize MinSize();
	virtual BSize MaxSize();
	virtual BSize PreferredSize();
	virtual BAlignment LayoutAlignment();

	virtual const char* KitClassName() const { return "BRadioButton"; }

private:
	void _Choose();
};

#endif /* _RADIO_BUTTON_H */
