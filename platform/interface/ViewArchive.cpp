/* BView's archive, and the fields every view of the kit keeps in its own. */

#include "interface/ViewArchive.h"

#include <Font.h>
#include <vkit/Instantiation.h>

#include <string.h>

#include <vector>

namespace vkit {

BRect
ArchivedFrame(const BMessage* archive)
{
	// Beyond any screen, or no number at all: an archive that cannot be meant as it is.
	BRect frame =
		archive != NULL ? archive->GetRect("_frame", BRect(0, 0, 0, 0)) : BRect(0, 0, 0, 0);
	const float kFar = 1e7f;
	// One bad edge discards the whole rectangle. The test is written as a negated "inside the
	// range" because NaN fails both comparisons and so is rejected too; "edge <= -kFar || edge >=
	// kFar" would let it through.
	for (float edge : {frame.left, frame.top, frame.right, frame.bottom}) {
		if (!(edge > -kFar && edge < kFar))
			return BRect(0, 0, 0, 0);
	}
	return frame;
}


// Guards values that will be cast to an enum or used as a mode: a stored number outside the
// allowed list yields the fallback. The fallback itself is returned unchecked, so it need not be
// in the list.
int32
ArchivedChoice(const BMessage* archive, const char* field, int32 fallback,
	std::initializer_list<int32> allowed)
{
	int32 value = ArchivedInt32(archive, field, fallback);
	for (int32 each : allowed) {
		if (value == each)
			return value;
	}
	return fallback;
}


const char*
ArchivedName(const BMessage* archive)
{
	return ArchivedString(archive, "_name");
}


int32
ArchivedInt32(const BMessage* archive, const char* field, int32 fallback)
{
	return archive != NULL ? archive->GetInt32(field, fallback) : fallback;
}


// The caller owns a non-NULL result and must delete it. NULL stands for both a missing archive and
// a missing field.
BMessage*
ArchivedMessage(const BMessage* archive, const char* field)
{
	BMessage* message = new BMessage;
	if (archive == NULL || archive->FindMessage(field, message) != B_OK) {
		delete message;
		return NULL;
	}
	return message;
}


// A string that is found lives inside the archive, so copy it if it must outlast the message.
const char*
ArchivedString(const BMessage* archive, const char* field, const char* fallback)
{
	return archive != NULL ? archive->GetString(field, fallback) : fallback;
}


bool
ArchivedColor(const BMessage* archive, const char* field, rgb_color* color)
{
	const void* data;
	ssize_t size;
	// The size is compared before the copy, and on false the caller's color stays untouched, so a
	// default can be set beforehand.
	if (archive == NULL || archive->FindData(field, B_RGB_COLOR_TYPE, &data, &size) != B_OK
		|| size != sizeof(rgb_color))
		return false;
	memcpy(color, data, sizeof(rgb_color));
	return true;
}


status_t
ArchiveInto(const BArchivable* object, BMessage* archive, const char* field, bool deep)
{
	BMessage each;
	status_t status = object->Archive(&each, deep);
	return status == B_OK ? archive->AddMessage(field, &each) : status;
}


status_t
ArchiveView(const BView* view, BMessage* archive, bool deep)
{
	archive->AddRect("_frame", view->Frame());
	archive->AddInt32("_resize_mode", (int32)view->ResizingMode());
	archive->AddInt32("_flags", (int32)view->Flags());
	// Passing the view itself asks only about its own hidden state. A view hidden merely through
	// its parent must not be stored as hidden, or it would stay so once the parent is shown.
	if (view->IsHidden(view))
		archive->AddBool("_hidden", true);
	// RestoreView reads these back by index, so the order high, low, view is part of the format.
	rgb_color colors[3] = {view->HighColor(), view->LowColor(), view->ViewColor()};
	for (const rgb_color& color : colors)
		archive->AddData("_color", B_RGB_COLOR_TYPE, &color, sizeof(color));
	BFont font;
	view->GetFont(&font);
	font_family family;
	font_style style;
	font.GetFamilyAndStyle(&family, &style);
	// Family at index 0, style at index 1 of the same field; swapping the two calls would break
	// restoring.
	archive->AddString("_fname", family);
	archive->AddString("_fname", style);
	archive->AddFloat("_fflt", font.Size());
	archive->AddInt32("_dmod", (int32)view->DrawingMode());
	archive->AddFloat("_psize", view->PenSize());
	if (!deep)
		return B_OK;
	std::vector<const BView*> children;
	for (int32 i = 0; i < view->CountChildren(); i++)
		children.push_back(view->ChildAt(i));
	return ArchiveAll(children, archive, "_views");
}


void
RestoreView(BView* view, const BMessage* archive, bool children)
{
	if (archive == NULL)
		return;
	const void* data;
	ssize_t size;
	rgb_color colors[3];
	int32 found = 0;
	// Stops at the first missing or wrongly sized entry. With two colors stored, found ends at 2
	// and none is applied.
	for (; found < 3 && archive->FindData("_color", B_RGB_COLOR_TYPE, found, &data, &size) == B_OK
		 && size == sizeof(rgb_color);
		 found++)
		memcpy(&colors[found], data, sizeof(rgb_color));
	if (found == 3) {
		view->SetHighColor(colors[0]);
		view->SetLowColor(colors[1]);
		view->SetViewColor(colors[2]);
	}
	const char* family = archive->GetString("_fname", 0, NULL);
	const char* style = archive->GetString("_fname", 1, NULL);
	BFont font;
	// Starts from the view's current font, so whatever the archive lacks keeps its present value.
	view->GetFont(&font);
	if (family != NULL && style != NULL)
		font.SetFamilyAndStyle(family, style);
	float size2 = archive->GetFloat("_fflt", 0);
	if (size2 > 0)
		font.SetSize(size2);
	view->SetFont(&font);
	int32 mode = archive->GetInt32("_dmod", view->DrawingMode());
	if (mode >= B_OP_COPY && mode <= B_OP_ALPHA)
		view->SetDrawingMode((drawing_mode)mode);
	view->SetPenSize(archive->GetFloat("_psize", view->PenSize()));
	if (archive->GetBool("_hidden", false))
		view->Hide();
	if (!children)
		return;
	RestoreAll<BView>(archive, "_views", [view](BView* child) { view->AddChild(child); });
}

} // namespace vkit


// The comma operator drops the call's result and yields true, giving the static an initializer
// that registers the class during static initialization.
static const bool sRegistered =
	(vkit::RegisterInstantiationFunc("BView", BView::Instantiate), true);


// Frame, name, resizing mode and flags go through the delegated constructor because RestoreView
// doesn't read them. A NULL archive gives an empty frame and the default mode and flags.
BView::BView(BMessage* archive) :
	BView(vkit::ArchivedFrame(archive), vkit::ArchivedName(archive),
		(uint32)vkit::ArchivedInt32(archive, "_resize_mode", B_FOLLOW_LEFT | B_FOLLOW_TOP),
		(uint32)vkit::ArchivedInt32(archive, "_flags", B_WILL_DRAW))
{
	vkit::RestoreView(this, archive, true);
}


status_t
BView::Archive(BMessage* archive, bool deep) const
{
	status_t status = BHandler::Archive(archive, deep);
	if (status != B_OK)
		return status;
	return vkit::ArchiveView(this, archive, deep);
}


BArchivable*
BView::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BView"))
		return NULL;
	return new BView(archive);
}
