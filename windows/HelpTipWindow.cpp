// The Help tips window and the settings file its Okay writes.
#include "HelpTipWindow.h"

#include <Bitmap.h>
#include <Button.h>
#include <CheckBox.h>
#include <FindDirectory.h>
#include <Font.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Path.h>
#include <String.h>
#include <StringView.h>

#include "Icons.h"
#include "MessageCodes.h"
#include "Placement.h"
#include "ProjectState.h"
#include "TextFile.h"

#include <stdio.h>

#include <vector>

// Shows one numbered tip from a fixed table in a modal window and, on Okay, writes that tip's
// check box state to a settings file. The constructor copies the global TipNumber, builds the
// views and only then shows the window, which from there runs on its own thread. Okay reaches
// MessageReceived, which saves before it quits, because saving reads a check box that goes away
// with the window. However the window ends, its destructor sends the caller's notice if one was
// asked for.
const char kTipSettingsFile[] = "VILO_Tip_Settings";

namespace {

struct Tip {
	int32 number;
	const char* title;
	const char* text;
	const char* text2;
	const char* text3;
};

const Tip kTips[] = {
	{1, "Loading Projects", "Please note we only support the loading of existing VILO",
		"VILO projects.", ""},
	{2, "New Project Name", "Try giving your New Project a name better than Untitled.", "",
		"C'mon ... Surely, your life can't be that dull. ;)"},
	{3, "No Project Name", "You must create a New Project first.", "",
		"NB: Click on File, then New Project or use the first icon on the Toolbar."},
};

// Looks the tip up by its number, not its position, and returns a pointer into static data that
// nobody frees. 2 gives the "New Project Name" row; a number without a row, such as 0 or 4, gives
// NULL.
const Tip*
FindTip(int32 number)
{
	for (const Tip& tip : kTips) {
		if (tip.number == number)
			return &tip;
	}
	return NULL;
}

} // namespace


HelpTipView::HelpTipView(BRect frame) :
	BView(frame, "HelpTipView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}


HelpTipView::~HelpTipView()
{
}


void
HelpTipView::Draw(BRect)
{
}


VILOTipIconView::VILOTipIconView(BBitmap* icon, BRect frame) :
	BView(frame, "VILOTipIconView", B_FOLLOW_NONE, B_WILL_DRAW),
	fIcon(icon)
{
}


VILOTipIconView::~VILOTipIconView()
{
	// The view owns the bitmap that InitWindow allocates; the window deletes its views when it
	// ends, and the picture goes with them.
	delete fIcon;
}


void
VILOTipIconView::Draw(BRect)
{
	// The 32 by 32 icon covers 6 to 37 across and 10 to 41 down, inside a view whose bounds end at
	// 46 and 45.
	DrawBitmap(fIcon, BPoint(6, 10));
}


HelpTipWindow::HelpTipWindow(BRect frame, BMessenger closedTarget, uint32 closedWhat) :
	BWindow(frame, "VILO Help Tips", B_MODAL_WINDOW, 0, B_CURRENT_WORKSPACE),
	fTipNumber(TipNumber),
	fClosedTarget(closedTarget),
	fClosedWhat(closedWhat)
{
	InitWindow();
	CenterWindowOnScreen(this);
	Show();
}


HelpTipWindow::~HelpTipWindow()
{
	// Gone, however it closed: what waited for the tip may go on. A target that
	// has ended drops the notice.
	if (fClosedWhat != 0)
		fClosedTarget.SendMessage(fClosedWhat);
}


void
HelpTipWindow::InitWindow()
{
	BRect r = Bounds();
	int32 number = fTipNumber;

	char title[256];
	// Empty from the start, because a number without a tip sets only the title. snprintf cuts a
	// longer text at 151 characters.
	char text[152] = "";
	char text2[152] = "";
	BString text3;
	const Tip* tip = FindTip(number);
	if (tip != NULL) {
		snprintf(title, sizeof(title), "VILO Tip #%i - %s", (int)number, tip->title);
		snprintf(text, sizeof(text), "%s", tip->text);
		snprintf(text2, sizeof(text2), "%s", tip->text2);
		text3 = tip->text3;
	} else
		snprintf(title, sizeof(title), "VILO Helpful Tips");

	stvTipTitle = new BStringView(
		BRect(55, 14, r.right, 28), "TipTitle", title, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	stvTipTitle->SetFont(be_bold_font, B_FONT_ALL);
	stvTipTitle->SetHighColor(0, 0, 255, 0);

	stvText = new BStringView(
		BRect(55, 40, r.right, 50), "Text", text, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	stvText2 = new BStringView(
		BRect(55, 53, r.right, 63), "Text2", text2, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	stvText3 = new BStringView(BRect(55, 68, r.right, 78), "Text3", text3.String(),
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);

	chkDontShowAgain = new BCheckBox(BRect(14, r.bottom - 25, r.right, r.bottom - 13),
		"chkDontShowAgain", "Don't Show this Tip Again", new BMessage('chkd'),
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);

	btnOkay = new BButton(BRect(r.right - 80, r.bottom - 35, r.right - 10, r.bottom - 15), "Okay",
		"Okay", new BMessage(kMsgOkay), B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
	btnOkay->MakeDefault(true);

	BBitmap* icon = new BBitmap(BRect(0, 0, 31, 31), B_RGB32);
	icon->SetBits(tipicon, sizeof(tipicon), 0, B_RGB32);
	VILOTipIconView* iconView = new VILOTipIconView(icon, BRect(8, 10, 54, 55));
	iconView->SetDrawingMode(B_OP_OVER);

	// The check box's frame runs under the Okay button: the button comes after it, so it
	// stays on top and takes the clicks there.
	AddChild(iconView);
	AddChild(chkDontShowAgain);
	AddChild(btnOkay);
	AddChild(stvTipTitle);
	AddChild(stvText);
	AddChild(stvText2);
	AddChild(stvText3);

	// As large as the window, so it goes in before the first child, behind all the others; added
	// last, it would lie over them.
	ptrHelpTipView = new HelpTipView(r);
	AddChild(ptrHelpTipView, ChildAt(0));
}


void
HelpTipWindow::SaveTipSettings()
{
	// The message starts empty and gets one field, so it describes just the tip shown: tip 2 with
	// the box checked gives "Tip #2" = 1.
	BMessage settings(0);
	BString field;
	field.SetToFormat("Tip #%d", (int)fTipNumber);
	settings.AddInt32(field.String(), chkDontShowAgain->Value());

	// The file is read by nothing: a folder that cannot be found or written is passed over.
	BPath path;
	if (find_directory(B_USER_SETTINGS_DIRECTORY, &path, false) != B_OK)
		return;
	if (path.Append(kTipSettingsFile) != B_OK)
		return;
	ssize_t size = settings.FlattenedSize();
	if (size <= 0)
		return;
	std::vector<char> flattened(size);
	if (settings.Flatten(flattened.data(), size) != B_OK)
		return;
	// Written whole or not at all, like every file of the workbench.
	TextFile file(path.Path());
	file.Write(flattened.data(), flattened.size());
	file.Close();
}


void
HelpTipWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kMsgOkay:
			SaveTipSettings();
			// Quit needs the window locked and does not return when called from the window's own
			// thread, so anything still to be done must come before it.
			Lock();
			Quit();
			break;
		default:
			BWindow::MessageReceived(message);
	}
}


bool
HelpTipWindow::QuitRequested()
{
	return true;
}
