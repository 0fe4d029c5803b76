/*
 * BTextControl: a label and, right of the divider, a one-line field to type in. Its message
 * goes out on Enter (then Enter goes on to the window's default button) and when the field
 * loses the focus, each time only if the text changed since the message last went out.
 * SetText() changes the text without a message.
 */
#ifndef _TEXT_CONTROL_H
#define _TEXT_CONTROL_H

#include <BeBuild.h>
#include <Control.h>
#include <TextView.h>

class BTextView;

namespace vkit {
class TextControlParts;
class TextField;
} // namespace vkit

class BTextControl : public BControl {
public:
	BTextControl(BRect frame, const char* name, const char* label, const char* text,
		BMessage* message, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	// Without a frame, for layouts: the divider stands just after the label.
	BTextControl(const char* name, const char* label, const char* text, BMessage* message,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	BTextControl(const char* label, const char* text, BMessage* message);
	virtual ~BTextControl();
	/* The archive holds, beside the control's, "_text", "_divide", "_mod_msg", "_a_label" and
	 * "_a_text" (the alignments); its text field is its own and is not archived as a child. */
	BTextControl(BMessage* archive);

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MakeFocus(bool focus = true);
	virtual void SetEnabled(bool enabled);
	virtual void SetLabel(const char* label);
	virtual void FrameResized(float width, float height);
	// As wide as it is (the label and a field of some twenty characters when made without a
	// frame), and a line of its font high with the field's frame.
	virtual void GetPreferredSize(float* width, float* height);
	virtual BSize MinSize();
	virtual BSize MaxSize();
	virtual BSize PreferredSize();

	// The label and the field as items of their own, for two cells of a grid: the control
	// then lies over both, its divider where the field's cell begins. The layout owns them.
	BLayoutItem* CreateLabelLayoutItem();
	BLayoutItem* CreateTextViewLayoutItem();

	virtual void SetText(const char* text);
	const char* Text() const;
	BTextView* TextView() const;
	virtual void SetDivider(float position);
	float Divider() const;
	// Where the label sits left of the divider, and the text in the field while it fits.
	virtual void SetAlignment(alignment forLabel, alignment forText);
	void GetAlignment(alignment* forLabel, alignment* forText) const;
	virtual void SetModificationMessage(BMessage* message);
	BMessage* ModificationMessage() const;

	virtual void GetKitState(vkit::ViewState* state) const;
	virtual const char* KitClassName() const { return "BTextControl"; }

protected:
	virtual void DoLayout();

private:
	friend class vkit::TextControlParts;
	friend class vkit::TextField;

	void _Init(const char* text);
	float _LabelWidth(bool withGap);
	float _Height();
	BRect _FieldFrame() const;
	void _Changed();
	void _Commit();

	vkit::TextField* fField;
	float fDivider;
	alignment fLabelAlignment;
	BMessage* fModificationMessage;
	bool fChanged;
	bool fAutoDivider; // made without a frame: the divider follows the label
	vkit::TextControlParts* fParts;
};

#endif /* _TEXT_CONTROL_H */
