/*
 * The Help tips window: one numbered tip (TipNumber picks it) beside a small
 * picture, with a "Don't Show this Tip Again" box. Okay writes the box's
 * state to the settings file "VILO_Tip_Settings" and closes; any other way of
 * closing writes nothing. Nothing reads the file back.
 */
#ifndef VILO_HELP_TIP_WINDOW_H
#define VILO_HELP_TIP_WINDOW_H

#include <Messenger.h>
#include <View.h>
#include <Window.h>

#include "ModalWindow.h"

class BBitmap;
class BButton;
class BCheckBox;
class BStringView;

class HelpTipView : public BView {
public:
	HelpTipView(BRect frame);
	virtual ~HelpTipView();
	virtual void Draw(BRect updateRect);
};

class VILOTipIconView : public BView {
public:
	// Takes the bitmap and keeps it for its whole life.
	VILOTipIconView(BBitmap* icon, BRect frame);
	virtual ~VILOTipIconView();
	virtual void Draw(BRect updateRect);

private:
	BBitmap* fIcon;
};

class HelpTipWindow : public BWindow, public ModalWindow<HelpTipWindow> {
public:
	// When closed, the tip posts closedWhat to closedTarget, if it is given one:
	// what the tip's occasion does next.
	HelpTipWindow(BRect frame, BMessenger closedTarget = BMessenger(), uint32 closedWhat = 0);
	virtual ~HelpTipWindow();
	virtual void MessageReceived(BMessage* message);
	virtual bool QuitRequested();

	void InitWindow();
	void SaveTipSettings();

private:
	HelpTipView* ptrHelpTipView;
	BButton* btnOkay;
	BStringView* stvTipTitle;
	BStringView* stvText;
	BStringView* stvText2;
	BStringView* stvText3;
	BCheckBox* chkDontShowAgain;
	int32 fTipNumber; // the tip shown, whatever TipNumber holds by the time of Okay
	BMessenger fClosedTarget;
	uint32 fClosedWhat;
};

// The name of the settings file, in the user's settings directory.
extern const char kTipSettingsFile[];

#endif // VILO_HELP_TIP_WINDOW_H
