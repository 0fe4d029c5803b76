/* BCursor: the pointer's shapes, and which one the display shows for the program and its views. */

#include <Cursor.h>

#include <Application.h>
#include <Bitmap.h>
#include <Message.h>
#include <View.h>
#include <vkit/Instantiation.h>

#include "server/Desktop.h"

#include <string.h>

#include <mutex>
#include <string>
#include <vector>

// Drawn for the kit: a pointing hand and an I-beam, in the platform's 68-byte form.
const unsigned char B_HAND_CURSOR[] = {
	0x10,
	0x01,
	0x01,
	0x05,
	0x06,
	0x00,
	0x09,
	0x00,
	0x09,
	0x00,
	0x09,
	0xc0,
	0x09,
	0x38,
	0x09,
	0x26,
	0x69,
	0x25,
	0x98,
	0x05,
	0x88,
	0x01,
	0x40,
	0x01,
	0x20,
	0x01,
	0x20,
	0x02,
	0x10,
	0x02,
	0x08,
	0x04,
	0x04,
	0x04,
	0x07,
	0xfc,
	0x06,
	0x00,
	0x0f,
	0x00,
	0x0f,
	0x00,
	0x0f,
	0xc0,
	0x0f,
	0xf8,
	0x0f,
	0xfe,
	0x6f,
	0xff,
	0xff,
	0xff,
	0xff,
	0xff,
	0x7f,
	0xff,
	0x3f,
	0xff,
	0x3f,
	0xfe,
	0x1f,
	0xfe,
	0x0f,
	0xfc,
	0x07,
	0xfc,
	0x07,
	0xfc,
};

const unsigned char B_I_BEAM_CURSOR[] = {
	0x10,
	0x01,
	0x08,
	0x06,
	0x38,
	0xe0,
	0x25,
	0x20,
	0x1a,
	0xc0,
	0x05,
	0x00,
	0x05,
	0x00,
	0x05,
	0x00,
	0x05,
	0x00,
	0x0d,
	0x80,
	0x08,
	0x80,
	0x0d,
	0x80,
	0x05,
	0x00,
	0x05,
	0x00,
	0x05,
	0x00,
	0x1a,
	0xc0,
	0x25,
	0x20,
	0x38,
	0xe0,
	0x38,
	0xe0,
	0x3d,
	0xe0,
	0x1f,
	0xc0,
	0x07,
	0x00,
	0x07,
	0x00,
	0x07,
	0x00,
	0x07,
	0x00,
	0x0f,
	0x80,
	0x0f,
	0x80,
	0x0f,
	0x80,
	0x07,
	0x00,
	0x07,
	0x00,
	0x07,
	0x00,
	0x1f,
	0xc0,
	0x3d,
	0xe0,
	0x38,
	0xe0,
};

namespace vkit {

// Copying a cursor copies this whole, so the status travels with the shape it describes.
struct CursorData {
	status_t status = B_NO_INIT;
	PointerShape shape;
};

} // namespace vkit

using vkit::CursorData;
using vkit::PointerShape;

namespace {

const size_t kDataSize = 68;

// The platform's 16 x 16 data: colour bits (1 black) and mask bits (1 shown), rows of two bytes.
status_t
ShapeFromData(const void* cursorData, PointerShape* shape)
{
	// Reads 4 header bytes, 32 colour bytes and 32 mask bytes; the length is not passed, so the
	// caller must supply all 68.
	const uint8* data = (const uint8*)cursorData;
	if (data == NULL || data[0] != 16 || data[1] != 1 || data[2] > 15 || data[3] > 15)
		return B_BAD_VALUE;
	// Kind 0 means the shape brings its own pixels; any other kind is a system cursor's id.
	shape->kind = 0;
	shape->width = shape->height = 16;
	// The data gives the hot spot's row before its column.
	shape->hotY = data[2];
	shape->hotX = data[3];
	// Pixels start as 0, fully transparent, and stay so where the mask bit is clear, whatever the
	// colour bit says.
	shape->pixels.assign(16 * 16, 0);
	for (int y = 0; y < 16; y++) {
		// The first byte of a row is its left half. Row 3 takes its colour from bytes 10 and 11
		// and its mask from bytes 42 and 43.
		uint16 color = (uint16)((data[4 + 2 * y] << 8) | data[5 + 2 * y]);
		uint16 mask = (uint16)((data[36 + 2 * y] << 8) | data[37 + 2 * y]);
		for (int x = 0; x < 16; x++) {
			// The leftmost pixel is the highest bit: x = 0 tests 0x8000, x = 15 tests 1.
			uint16 bit = (uint16)(1 << (15 - x));
			if ((mask & bit) != 0)
				shape->pixels[y * 16 + x] = (color & bit) != 0 ? 0xff000000 : 0xffffffff;
		}
	}
	return B_OK;
}

void
SetToId(CursorData* data, int32 id)
{
	data->shape = PointerShape();
	if (id == B_CURSOR_ID_NO_CURSOR) {
		// A pointer that shows nothing.
		data->shape.kind = 0;
		// One transparent pixel, so that the image still has a valid size.
		data->shape.width = data->shape.height = 1;
		data->shape.pixels.assign(1, 0);
	} else {
		data->shape.kind = id;
	}
	// An id out of range stays in the shape; only the status tells that it is unusable.
	data->status =
		id >= B_CURSOR_ID_SYSTEM_DEFAULT && id <= B_CURSOR_ID_ZOOM_OUT ? B_OK : B_BAD_VALUE;
}

// What the program shows where no view has a pointer of its own.
std::mutex sLock;
PointerShape* sAppCursor = NULL;
// Besides being compared, this is dereferenced in ShapeOver(), so a view must be reported as
// leaving before it is deleted.
const BView* sPointerView = NULL;
// Hidden lasts until ShowCursor(); obscured ends as soon as PointerOver() is called.
bool sHidden = false;
bool sObscured = false;
PointerShape* sShown = NULL; // what the display was last given
// While a message is dragged, its image stands in for every other pointer.
bool sDragging = false;
// Serials grow from drag to drag. The first is the drag now shown, the second the highest that has
// ended, which lets DragImage() drop an image that comes too late.
uint32 sDragSerial = 0;
uint32 sEndedDrag = 0;

bool
SameShape(const PointerShape& a, const PointerShape& b)
{
	return a.kind == b.kind && a.width == b.width && a.height == b.height && a.hotX == b.hotX
		&& a.hotY == b.hotY && a.pixels == b.pixels;
}

// Passes the shape on unless the display shows it already.
void
Show(const PointerShape& shape, bool dragImage = false)
{
	{
		// Show() takes sLock itself and the mutex is not recursive, so callers must release it
		// first. The display is called after the lock is gone.
		std::lock_guard<std::mutex> guard(sLock);
		// A shape refused here is not remembered; the end of the drag works out anew what to show.
		if (sDragging && !dragImage)
			return;
		if (sShown != NULL && SameShape(*sShown, shape))
			return;
		if (sShown == NULL)
			sShown = new PointerShape;
		*sShown = shape;
	}
	vkit::Desktop::Get()->Backend()->SetCursor(shape);
}

} // namespace


// Found by instantiate_object() also in a program that does not export its symbols.
static const bool sRegistered =
	(vkit::RegisterInstantiationFunc("BCursor", BCursor::Instantiate), true);

const BCursor* B_CURSOR_SYSTEM_DEFAULT = new BCursor(B_CURSOR_ID_SYSTEM_DEFAULT);
const BCursor* B_CURSOR_I_BEAM = new BCursor(B_CURSOR_ID_I_BEAM);


BCursor::BCursor(const void* cursorData) :
	fData(new CursorData)
{
	// Bad or NULL data leaves the object usable but with a failing InitCheck().
	fData->status = ShapeFromData(cursorData, &fData->shape);
}


// Each cursor owns its data and deletes it, so a copy needs its own.
BCursor::BCursor(const BCursor& other) :
	BArchivable(),
	fData(new CursorData(*other.fData))
{
}


BCursor::BCursor(BCursorID id) :
	fData(new CursorData)
{
	SetToId(fData, id);
}


BCursor::BCursor(BMessage* archive) :
	BArchivable(archive),
	fData(new CursorData)
{
	if (archive == NULL) {
		fData->status = B_BAD_VALUE;
		return;
	}
	int32 id;
	const void* pixels;
	ssize_t size;
	// Reads the two forms that Archive() writes; an id wins over pixels.
	if (archive->FindInt32("_id", &id) == B_OK) {
		SetToId(fData, id);
	} else if (archive->FindData("_pixels", B_RAW_TYPE, &pixels, &size) == B_OK) {
		PointerShape& shape = fData->shape;
		shape.kind = 0;
		shape.width = archive->GetInt32("_width", 0);
		shape.height = archive->GetInt32("_height", 0);
		BPoint hot = archive->GetPoint("_hot", BPoint());
		// The byte count must match exactly, 32 x 32 pixels needing 4096, because the copy below
		// trusts it. Writing !(hot.x >= 0) instead of hot.x < 0 also turns away NaN.
		if (shape.width <= 0 || shape.height <= 0 || shape.width > 256 || shape.height > 256
			|| (size_t)size != (size_t)shape.width * shape.height * 4 || !(hot.x >= 0)
			|| !(hot.y >= 0) || hot.x >= shape.width || hot.y >= shape.height) {
			fData->status = B_BAD_DATA;
			return;
		}
		shape.hotX = (int32)hot.x;
		shape.hotY = (int32)hot.y;
		shape.pixels.resize((size_t)shape.width * shape.height);
		memcpy(shape.pixels.data(), pixels, size);
		fData->status = B_OK;
	} else {
		fData->status = B_BAD_VALUE;
	}
}


BCursor::BCursor(const BBitmap* bitmap, const BPoint& hotspot) :
	fData(new CursorData)
{
	// Set first, so that each early return below leaves the cursor marked as failed.
	fData->status = B_BAD_VALUE;
	if (bitmap == NULL || bitmap->InitCheck() != B_OK)
		return;
	BRect bounds = bitmap->Bounds();
	// A converted copy gives four bytes per pixel whatever the bitmap's own colour space.
	BBitmap pixels(bounds, B_RGBA32);
	if (pixels.InitCheck() != B_OK || pixels.ImportBits(bitmap) != B_OK)
		return;
	PointerShape& shape = fData->shape;
	shape.kind = 0;
	// A BRect includes both edges: bounds from 0 to 31 have a Width() of 31 but hold 32 pixels.
	shape.width = (int32)bounds.Width() + 1;
	shape.height = (int32)bounds.Height() + 1;
	shape.hotX = (int32)hotspot.x;
	shape.hotY = (int32)hotspot.y;
	shape.pixels.resize((size_t)shape.width * shape.height);
	// Copied row by row, since a bitmap's rows may be longer than their pixels.
	for (int32 y = 0; y < shape.height; y++)
		memcpy(&shape.pixels[(size_t)y * shape.width],
			(const uint8*)pixels.Bits() + (size_t)y * pixels.BytesPerRow(), shape.width * 4);
	fData->status = B_OK;
}


BCursor::~BCursor()
{
	delete fData;
}


status_t
BCursor::InitCheck() const
{
	return fData->status;
}


status_t
BCursor::Archive(BMessage* archive, bool deep) const
{
	status_t status = BArchivable::Archive(archive, deep);
	if (status != B_OK)
		return status;
	if (fData->status != B_OK)
		return fData->status;
	const PointerShape& shape = fData->shape;
	// A system cursor is archived as its id alone. The cursor that shows nothing has kind 0, so it
	// is written as a 1 x 1 picture and comes back as one.
	if (shape.kind != 0)
		return archive->AddInt32("_id", shape.kind);
	archive->AddInt32("_width", shape.width);
	archive->AddInt32("_height", shape.height);
	archive->AddPoint("_hot", BPoint(shape.hotX, shape.hotY));
	return archive->AddData(
		"_pixels", B_RAW_TYPE, shape.pixels.data(), (ssize_t)(shape.pixels.size() * 4));
}


BArchivable*
BCursor::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BCursor"))
		return NULL;
	// A cursor its archive cannot describe is of no use: none is made.
	BCursor* cursor = new BCursor(archive);
	if (cursor->InitCheck() != B_OK) {
		delete cursor;
		return NULL;
	}
	return cursor;
}


BCursor&
BCursor::operator=(const BCursor& other)
{
	if (this != &other)
		*fData = *other.fData;
	return *this;
}


bool
BCursor::operator==(const BCursor& other) const
{
	// Cursors that failed for different reasons are unequal even if their shapes match.
	return fData->status == other.fData->status && SameShape(fData->shape, other.fData->shape);
}


bool
BCursor::operator!=(const BCursor& other) const
{
	return !(*this == other);
}


namespace vkit {

// The view's own cursor, else the program's; with sLock held.
static PointerShape
ShapeOver(const BView* view)
{
	const BCursor* own = view != NULL ? view->_ViewCursor() : NULL;
	// A view's cursor that failed to initialise counts as none.
	if (own != NULL && own->InitCheck() == B_OK)
		return own->_Data()->shape;
	return sAppCursor != NULL ? *sAppCursor : PointerShape();
}

// The pointer for the view it is over now (NULL: none of the program's): the view's own
// cursor, else the program's.
void
PointerOver(const BView* view)
{
	std::unique_lock<std::mutex> guard(sLock);
	// Being called ends obscuring even if the view is the same, but a pointer hidden by
	// HideCursor() stays hidden.
	bool showAgain = sObscured && !sHidden;
	sObscured = false;
	if (view == sPointerView) {
		guard.unlock();
		if (showAgain)
			vkit::Desktop::Get()->Backend()->ShowCursor(true);
		return;
	}
	sPointerView = view;
	// Copied while the lock is held, as the cursor it comes from may change once it is released.
	PointerShape shape = ShapeOver(view);
	guard.unlock();
	if (showAgain)
		vkit::Desktop::Get()->Backend()->ShowCursor(true);
	Show(shape);
}


// A view's cursor changed, or the view goes: the pointer over it is shown anew.
void
ViewCursorChanged(const BView* view, bool leaving)
{
	std::unique_lock<std::mutex> guard(sLock);
	if (view != sPointerView)
		return;
	if (leaving) {
		// The leaving view is not asked for its cursor; the program's shape takes over at once.
		sPointerView = NULL;
		PointerShape shape = sAppCursor != NULL ? *sAppCursor : PointerShape();
		guard.unlock();
		Show(shape);
		return;
	}
	// Forgetting the view keeps PointerOver() from returning early because it is the same one.
	// That call also ends obscuring.
	sPointerView = NULL;
	guard.unlock();
	PointerOver(view);
}


// An image starts or updates the drag with that serial; NULL ends it.
void
DragImage(uint32 serial, const PointerShape* image)
{
	std::unique_lock<std::mutex> guard(sLock);
	if (image != NULL) {
		// If drag 4 has ended, a late image for 4 is dropped, while one for 5 is taken.
		if (serial <= sEndedDrag)
			return;
		sDragging = true;
		sDragSerial = serial;
		guard.unlock();
		Show(*image, true);
		return;
	}
	// Noted even if the drag never showed an image, so that one arriving afterwards is refused.
	sEndedDrag = max_c(sEndedDrag, serial);
	// The end of drag 4 must not take away the image of drag 5.
	if (!sDragging || sDragSerial != serial)
		return;
	// Cleared before Show(), which would otherwise refuse the ordinary pointer.
	sDragging = false;
	PointerShape shape = ShapeOver(sPointerView);
	guard.unlock();
	Show(shape);
}

} // namespace vkit


void
BApplication::SetCursor(const void* cursor)
{
	// A temporary is enough, because the other SetCursor() copies the shape out of it.
	BCursor shape(cursor);
	SetCursor(&shape, true);
}


void
BApplication::SetCursor(const BCursor* cursor, bool)
{
	// An unusable cursor leaves the present one in place.
	if (cursor == NULL || cursor->InitCheck() != B_OK)
		return;
	std::unique_lock<std::mutex> guard(sLock);
	if (sAppCursor == NULL)
		sAppCursor = new PointerShape;
	*sAppCursor = cursor->_Data()->shape;
	// A view under the pointer with a cursor of its own keeps showing it.
	bool ownView = sPointerView != NULL && sPointerView->_ViewCursor() != NULL;
	PointerShape shape = *sAppCursor;
	guard.unlock();
	if (!ownView)
		Show(shape);
}


void
BApplication::HideCursor()
{
	{
		std::lock_guard<std::mutex> guard(sLock);
		// A flag, not a count: one ShowCursor() undoes any number of calls.
		sHidden = true;
	}
	vkit::Desktop::Get()->Backend()->ShowCursor(false);
}


void
BApplication::ShowCursor()
{
	{
		std::lock_guard<std::mutex> guard(sLock);
		sHidden = false;
		sObscured = false;
	}
	vkit::Desktop::Get()->Backend()->ShowCursor(true);
}


void
BApplication::ObscureCursor()
{
	{
		std::lock_guard<std::mutex> guard(sLock);
		// A pointer already hidden is not marked obscured, so moving it won't bring it back.
		if (sHidden)
			return;
		sObscured = true;
	}
	vkit::Desktop::Get()->Backend()->ShowCursor(false);
}


bool
BApplication::IsCursorHidden() const
{
	std::lock_guard<std::mutex> guard(sLock);
	// An obscured pointer does not count as hidden.
	return sHidden;
}
