// The About window.
#include "AboutWindow.h"

#include <Bitmap.h>
#include <Button.h>
#include <Font.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Roster.h>
#include <StringView.h>
#include <TextView.h>

#include "Icons.h"
#include "MessageCodes.h"
#include "Placement.h"
#include "Settings.h"

namespace {

const char kDescription[] =
	"VILO is an IDE for rapid development of native BeOS applications. All code is "
	"generated in C/C++ using the BeAPI plus a few extras. We may look at supporting other "
	"languages such as Python/Bethon, Pascal, BASIC, etc.\n"
	"If you would like to help out with this project or have feedback,\n"
	"please visit our web site or email us.";

// One grey for both drawings of the band, the window view's and the icon view's, so that no seam
// shows.
const rgb_color kBandGrey = {120, 120, 120, 255};

} // namespace


AboutIconView::AboutIconView(BBitmap* icon, BRect frame) :
	BView(frame, "AboutIconView", B_FOLLOW_NONE, B_WILL_DRAW),
	fIcon(icon)
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}


AboutIconView::~AboutIconView()
{
	// The bitmap is made in AboutWindowView's constructor and has no other owner, so it goes with
	// the view that draws it.
	delete fIcon;
}


void
AboutIconView::Draw(BRect)
{
	// The view stands at x = 13: its strip ends where the background's band does.
	SetLowColor(kBandGrey);
	SetHighColor(kBandGrey);
	// This view's own background would cover the band beneath it, so it repaints its share: 13 +
	// 21 = 34, the last column that AboutWindowView::Draw fills.
	FillRect(BRect(0, 0, 21, Bounds().bottom), B_SOLID_HIGH);
	DrawBitmap(fIcon, BPoint(6, 10));
}


AboutWindowView::AboutWindowView(BRect frame) :
	BView(frame, "AboutWindowView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	BRect r = Bounds();

	stvAppName = new BStringView(BRect(55, 16, 355, 40), "AppName",
		"VILO Application Workbench (VILO)", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	// B_FONT_ALL takes over the size of be_bold_font too, so the size of 18 has to be set after
	// it.
	stvAppName->SetFont(be_bold_font, B_FONT_ALL);
	stvAppName->SetFontSize(18);
	stvAppName->SetHighColor(0, 0, 0, 0);

	stvVersion = new BStringView(
		BRect(57, 43, 97, 53), "Version:", "Version:", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	stvVersionNumber = new BStringView(BRect(108, 43, 160, 53), "stvVersionNumber", "0.4",
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	stvAuthor = new BStringView(
		BRect(57, 57, 103, 67), "Coded by", "Coded by", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	stvAuthorAddress = new BStringView(BRect(108, 57, 240, 67), kMakerEmail, kMakerEmail,
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);

	// The text rectangle is in the text view's own coordinates: the frame runs from 50 to R - 12,
	// which makes it R - 62 wide.
	txtDescription = new BTextView(BRect(50, 80, r.right - 12, 160), "Description",
		BRect(0, 0, r.right - 62, 80), B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	txtDescription->SetWordWrap(true);
	txtDescription->MakeEditable(true);
	txtDescription->SetStylable(true);
	txtDescription->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	txtDescription->Insert(kDescription);

	// Both blocks are centred in a span of R - 12 and moved 23 to the right.
	float middle = r.right / 2;
	// The button is 130 wide: (R - 12 - 130) / 2 + 23 = R / 2 - 48. The address below is 126 wide,
	// which gives R / 2 - 46 in the same way.
	btnOkay = new BButton(BRect(middle - 48, r.bottom - 60, middle + 82, r.bottom - 30), "Okay",
		"Okay", new BMessage(kMsgOkay), B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
	btnOkay->MakeDefault(true);

	stvWebAddress = new BStringView(BRect(middle - 46, r.bottom - 27, middle + 80, r.bottom - 7),
		kProjectWebAddressShown, kProjectWebAddressShown, B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW);

	BBitmap* icon = new BBitmap(BRect(0, 0, 31, 31), B_RGB32);
	// SetBits copies the pixels, so deleting the bitmap later does not touch the array.
	icon->SetBits(viloimageicon, sizeof(viloimageicon), 0, B_RGB32);
	AboutIconView* picture = new AboutIconView(icon, BRect(13, 10, 59, 55));
	// AboutIconView::Draw sets no mode itself; with this one, transparent pixels of the bitmap
	// leave the grey strip visible.
	picture->SetDrawingMode(B_OP_OVER);

	AddChild(picture);
	AddChild(stvVersionNumber);
	AddChild(stvWebAddress);
	AddChild(btnOkay);
	AddChild(stvAuthorAddress);
	AddChild(stvAuthor);
	AddChild(stvVersion);
	AddChild(txtDescription);
	AddChild(stvAppName);
}


AboutWindowView::~AboutWindowView()
{
}


void
AboutWindowView::Draw(BRect)
{
	SetLowColor(kBandGrey);
	SetHighColor(kBandGrey);
	FillRect(BRect(0, 0, 34, Bounds().bottom), B_SOLID_HIGH);
}


void
AboutWindowView::MessageReceived(BMessage* message)
{
	BView::MessageReceived(message);
}


AboutWindow::AboutWindow(BRect frame) :
	BWindow(frame, "About VILO ...", B_FLOATING_WINDOW, B_NOT_H_RESIZABLE, B_CURRENT_WORKSPACE)
{
	// Show comes last because it starts the window's thread, which may then handle messages at
	// once; by then the views exist and the window has its place.
	InitWindow();
	CenterWindowOnScreen(this);
	Show();
}


AboutWindow::~AboutWindow()
{
}


void
AboutWindow::InitWindow()
{
	ptrAboutWindowView = new AboutWindowView(Bounds());
	AddChild(ptrAboutWindowView);
}


void
AboutWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kMsgOkay:
			// Nothing shows this window again: it goes, and leaves no thread behind.
			Hide();
			// Quit deletes the window, so no member may be used after it.
			Quit();
			break;
		case 'urlc':
		{
			const char* args[] = {kProjectWebAddress};
			// The list has no closing NULL; the count of 1 tells Launch where it ends.
			be_roster->Launch("application/x-vnd.Be.URL.http", 1, args);
			break;
		}
		default:
			BWindow::MessageReceived(message);
	}
}
