/*
 * BControl: a view that the user works (a button, a check box, a field) and that sends its
 * message when used. Its target is its window unless SetTarget() gave another. The message
 * sent is a copy of the control's own with "when", "source" and "be:value" added.
 */
#ifndef _CONTROL_H
#define _CONTROL_H

#include <BeBuild.h>
#include <Invoker.h>
#include <Message.h>
#include <View.h>

enum {
	B_CONTROL_OFF = 0,
	B_CONTROL_ON = 1,
	B_CONTROL_PARTIALLY_ON = 2
};

class BControl : public BView, public BInvoker {
public:
	BControl(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode, uint32 flags);
	// Without a frame, for layouts: until one places it, the control takes its preferred
	// size when it is attached.
	BControl(const char* name, const char* label, BMessage* message, uint32 flags);
	virtual ~BControl();

	virtual void AttachedToWindow();
	virtual void MakeFocus(bool focus = true);
	virtual void WindowActivated(bool active);

	virtual void SetLabel(const char* label);
	const char* Label() const;
	virtual void SetValue(int32 value);
	int32 Value() const;
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;
	virtual status_t Invoke(BMessage* message = NULL);

	virtual void GetKitState(vkit::ViewState* state) const;
	virtual const char* KitClassName() const { return "BControl"; }

protected:
	void SetValueNoUpdate(int32 value) { fValue = value; }

	// Press tracking of the push-like controls: from the mouse-down on, the press follows
	// the pointer while the button is held; only a release inside counts.
	void _TrackPress(BPoint where);
	void _TrackMove(BPoint where);
	// True when a tracked press was released inside the control.
	bool _TrackRelease(BPoint where);
	bool _IsPressed() const { return fTracking && fInside; }

private:
	char* fLabel;
	int32 fValue;
	bool fEnabled;
	bool fWasNavigable;
	bool fTracking;
	bool fInside;
};

#endif /* _CONTROL_H */
