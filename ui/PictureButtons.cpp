// Picture buttons made from a pair of icon arrays.
#include "PictureButtons.h"

#include <Bitmap.h>
#include <Message.h>
#include <Picture.h>
#include <PictureButton.h>
#include <View.h>
#include <Window.h>

namespace {

// Builds a button by drawing each icon array through a bitmap into a picture that a temporary view
// records. That view must be in a window before the first recording and until the last. Both
// pictures then become the button's faces.
const int32 kIconBytes = 24 * 24 * 3;

// Detaching and attaching the recorder again keeps it the window's last child.
void
Reattach(BView* recorder)
{
	// Fetched first, since a removed view no longer has a window.
	BWindow* window = recorder->Window();
	window->RemoveChild(recorder);
	window->AddChild(recorder);
}

} // namespace


BView*
AttachPictureRecorder(BWindow* window)
{
	BView* recorder = new BView(BRect(0, 0, 23, 23), "tmpBPictureView",
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
	window->AddChild(recorder);
	return recorder;
}


BPicture*
RecordIconPicture(BView* recorder, const unsigned char* icon)
{
	BBitmap bitmap(BRect(0, 0, 23, 23), B_RGB32);
	bitmap.SetBits(icon, kIconBytes, 0, B_RGB32);
	recorder->SetLowColor(255, 255, 255, 0);
	recorder->BeginPicture(new BPicture);
	recorder->DrawBitmap(&bitmap, BPoint(0, 0));
	// Returns the picture allocated for BeginPicture, which the caller must delete.
	return recorder->EndPicture();
}


BPictureButton*
MakePictureButton(BView* recorder, BRect frame, const char* label, const unsigned char* normal,
	const unsigned char* pressed, uint32 command)
{
	BPicture* off = RecordIconPicture(recorder, normal);
	Reattach(recorder);
	BPicture* on = RecordIconPicture(recorder, pressed);
	BPictureButton* button = new BPictureButton(frame, label, off, on, new BMessage(command),
		B_ONE_STATE_BUTTON, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
	Reattach(recorder);
	// The button holds its own copies, so these two would otherwise leak.
	delete off;
	delete on;
	return button;
}


void
RemovePictureRecorder(BView* recorder)
{
	// A view must leave its window before it is deleted.
	if (recorder->Window() != NULL)
		recorder->Window()->RemoveChild(recorder);
	delete recorder;
}
