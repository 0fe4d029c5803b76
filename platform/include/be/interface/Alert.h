/*
 * BAlert: a modal window with an icon of its type, a text and up to three buttons along the
 * bottom right, the last of them the default (Enter). Go() shows it, blocks the caller until a
 * button is pressed and returns the button's index; Go(invoker) returns at once and the
 * invoker's message, with the index in "which", is sent when a button is pressed. Either way
 * the alert then quits. Several alerts may be open at once.
 */
#ifndef _ALERT_H
#define _ALERT_H

#include <BeBuild.h>
#include <Message.h>
#include <Window.h>

class BButton;
class BInvoker;
class BTextView;

enum alert_type {
	B_EMPTY_ALERT = 0,
	B_INFO_ALERT,
	B_IDEA_ALERT,
	B_WARNING_ALERT,
	B_STOP_ALERT
};

enum button_spacing {
	B_EVEN_SPACING = 0,
	B_OFFSET_SPACING
};

namespace vkit {
class AnswerWait;
class AlertView;
} // namespace vkit

class BAlert : public BWindow {
public:
	BAlert(const char* title, const char* text, const char* button0, const char* button1 = NULL,
		const char* button2 = NULL, button_width width = B_WIDTH_AS_USUAL,
		alert_type type = B_INFO_ALERT);
	BAlert(const char* title, const char* text, const char* button0, const char* button1,
		const char* button2, button_width width, button_spacing spacing,
		alert_type type = B_INFO_ALERT);
	/* The archive holds, beside the window's title, "_text", "_atype", "_but_width",
	 * "_but_spacing", a "_but_label" per button and as many "_but_key" (its shortcut, 0 for
	 * none). */
	BAlert(BMessage* archive);
	virtual ~BAlert();

	static BArchivable* Instantiate(BMessage* archive);
	virtual status_t Archive(BMessage* archive, bool deep = true) const;

	void SetShortcut(int32 index, char key);
	char Shortcut(int32 index) const;

	int32 Go();
	status_t Go(BInvoker* invoker);

	virtual void MessageReceived(BMessage* message);
	virtual void DispatchMessage(BMessage* message, BHandler* handler);
	virtual bool QuitRequested();

	BButton* ButtonAt(int32 index) const;
	int32 CountButtons() const { return fButtonCount; }
	// The text view that shows the alert's text, for programs that style or change it.
	BTextView* TextView() const;
	const char* Text() const;
	void SetText(const char* text);
	void SetType(alert_type type);
	alert_type Type() const { return fType; }

private:
	void _Init(const char* text, const char* button0, const char* button1, const char* button2,
		button_width width, button_spacing spacing, alert_type type);
	void _Answer(int32 index);

	vkit::AlertView* fView;
	BTextView* fTextView;
	BButton* fButtons[3];
	char fShortcuts[3];
	int32 fButtonCount;
	alert_type fType;
	button_width fButtonWidth;
	button_spacing fSpacing;
	vkit::AnswerWait* fWait;
	BInvoker* fInvoker;
	bool fAnswered;
};

#endif /* _ALERT_H */
