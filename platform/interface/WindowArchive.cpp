/* BWindow's archive: the window's frame, title, look, feel and flags, and its views. */

#include <Window.h>

#include "interface/ViewArchive.h"

#include <vkit/Instantiation.h>

#include <vector>

namespace {

// The frame, no wider or higher than the largest screen a window is made for: a window keeps
// a buffer of its size.
BRect
ArchivedWindowFrame(const BMessage* archive)
{
	const float kLargest = 8191; // 8192 pixels
	BRect frame = vkit::ArchivedFrame(archive);
	// Width is right minus left, one less than the pixels covered. The left edge stays put: a
	// frame from 100 to 10000 is 9900 wide and ends at 8291 instead.
	if (frame.Width() > kLargest)
		frame.right = frame.left + kLargest;
	if (frame.Height() > kLargest)
		frame.bottom = frame.top + kLargest;
	return frame;
}

window_look
ArchivedLook(const BMessage* archive)
{
	return (window_look)vkit::ArchivedChoice(archive, "_wlook", B_TITLED_WINDOW_LOOK,
		{B_BORDERED_WINDOW_LOOK, B_NO_BORDER_WINDOW_LOOK, B_TITLED_WINDOW_LOOK,
			B_DOCUMENT_WINDOW_LOOK, B_MODAL_WINDOW_LOOK, B_FLOATING_WINDOW_LOOK});
}

window_feel
ArchivedFeel(const BMessage* archive)
{
	return (window_feel)vkit::ArchivedChoice(archive, "_wfeel", B_NORMAL_WINDOW_FEEL,
		{B_NORMAL_WINDOW_FEEL, B_MODAL_SUBSET_WINDOW_FEEL, B_MODAL_APP_WINDOW_FEEL,
			B_MODAL_ALL_WINDOW_FEEL, B_FLOATING_SUBSET_WINDOW_FEEL, B_FLOATING_APP_WINDOW_FEEL,
			B_FLOATING_ALL_WINDOW_FEEL});
}

// The comma expression makes the registration call and then yields true, so the call runs while
// the program's statics are initialized.
const bool sRegistered = (vkit::RegisterInstantiationFunc("BWindow", BWindow::Instantiate), true);

} // namespace


// The delegated constructor finishes before the body runs, so the setters and AddChild work on a
// constructed window. Its arguments are evaluated even for a null archive, hence the separate null
// test for the title.
BWindow::BWindow(BMessage* archive) :
	BWindow(ArchivedWindowFrame(archive), archive != NULL ? archive->GetString("_title", "") : "",
		ArchivedLook(archive), ArchivedFeel(archive),
		(uint32)vkit::ArchivedInt32(archive, "_flags", 0))
{
	if (archive == NULL)
		return;
	// The looper's name, which need not be the title.
	if (const char* name = vkit::ArchivedName(archive))
		SetName(name);
	bigtime_t rate;
	// A missing or negative rate leaves the pulse rate as the delegated constructor set it.
	if (archive->FindInt64("_pulse", &rate) == B_OK && rate >= 0)
		SetPulseRate(rate);
	vkit::RestoreAll<BView>(archive, "_views", [this](BView* view) { AddChild(view); });
}


status_t
BWindow::Archive(BMessage* archive, bool deep) const
{
	status_t status = BLooper::Archive(archive, deep);
	if (status != B_OK)
		return status;
	archive->AddRect("_frame", Frame());
	archive->AddString("_title", Title());
	archive->AddInt32("_wlook", (int32)fLook);
	archive->AddInt32("_wfeel", (int32)fFeel);
	// Flags with the top bit set are stored as a negative number; the constructor's cast to uint32
	// restores the same bits.
	archive->AddInt32("_flags", (int32)fFlags);
	archive->AddInt64("_pulse", PulseRate());
	// A shallow archive ends here, without a "_views" field.
	if (!deep)
		return B_OK;
	// The vector only borrows the children, which still belong to the window.
	std::vector<const BView*> views;
	for (int32 i = 0; i < CountChildren(); i++)
		views.push_back(ChildAt(i));
	return vkit::ArchiveAll(views, archive, "_views");
}


BArchivable*
BWindow::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BWindow"))
		return NULL;
	return new BWindow(archive);
}
