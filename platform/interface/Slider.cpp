/* BSlider: a thumb along a bar with hash marks and limit labels, dragged or moved by keys. */

#include <Slider.h>
#include "interface/ViewArchive.h"
#include <vkit/Instantiation.h>

#include <ControlLook.h>
#include <Message.h>
#include <Window.h>
#include <vkit/ViewState.h>

#include "interface/ControlLook.h"
#include "interface/ViewLayout.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <string>

namespace {

// Keeps an integer value inside a minimum and maximum and shows it as a thumb whose centre moves
// along a bar. BarFrame() is the root of the geometry: the hash marks, the track, the thumb and
// the limit labels are placed from it, for drawing and for hit testing alike. Mouse and key input
// become a value, pass through _SetValueFromUser() and end in SetValue(), which clamps. A drag
// sends the modification message at a limited rate and the control's own message on release, while
// a key press sends the latter at once. Rectangles include their last pixel, hence the many +1 and
// -1 terms.
const float kBlockLength = 15; // the block thumb along the bar
const float kBlockBeyond = 3;  // and beyond the bar, each side
const float kTriangleLength = 11;
const float kTriangleBeyond = 6; // below (right of) the bar
const float kHashLength = 5;
const float kHashSpace = 7;
const float kMinimumTrack = 60;
const rgb_color kDefaultBarColor = {160, 160, 160, 255};

// Copies the text with strdup(), which must not be given NULL, so a missing label stays NULL. The
// result belongs to the caller and is released with free(), not delete.
char*
copy_or_null(const char* text)
{
	return text != NULL ? strdup(text) : NULL;
}

} // namespace

BSlider::BSlider(BRect frame, const char* name, const char* label, BMessage* message,
	int32 minValue, int32 maxValue, thumb_style thumbType, uint32 resizingMode, uint32 flags) :
	BControl(frame, name, label, message, resizingMode, flags)
{
	// This constructor has no orientation argument, so its slider starts out horizontal.
	_Init(minValue, maxValue, B_HORIZONTAL, thumbType);
}

BSlider::BSlider(BRect frame, const char* name, const char* label, BMessage* message,
	int32 minValue, int32 maxValue, orientation posture, thumb_style thumbType,
	uint32 resizingMode, uint32 flags) :
	BControl(frame, name, label, message, resizingMode, flags)
{
	_Init(minValue, maxValue, posture, thumbType);
}

BSlider::BSlider(const char* name, const char* label, BMessage* message, int32 minValue,
	int32 maxValue, orientation posture, thumb_style thumbType, uint32 flags) :
	BControl(name, label, message, flags)
{
	_Init(minValue, maxValue, posture, thumbType);
}

BSlider::~BSlider()
{
	// The slider owns its modification message and both label copies. The labels come from
	// strdup(), so they go back through free().
	delete fModificationMessage;
	free(fMinLabel);
	free(fMaxLabel);
}

// The comma expression runs the registration while static objects are set up and then yields true,
// so the flag exists just to make the call happen before Instantiate() is looked up by class name.
static const bool sRegistered =
	(vkit::RegisterInstantiationFunc("BSlider", BSlider::Instantiate), true);

BSlider::BSlider(BMessage* archive) :
	BControl(archive)
{
	// The value BControl restored has to be read before _Init(), which resets the value to the
	// minimum.
	int32 value = Value();
	_Init(vkit::ArchivedInt32(archive, "_min", 0), vkit::ArchivedInt32(archive, "_max", 100),
		(orientation)vkit::ArchivedChoice(
			archive, "_orient", B_HORIZONTAL, {B_HORIZONTAL, B_VERTICAL}),
		(thumb_style)vkit::ArchivedChoice(
			archive, "_sstyle", B_BLOCK_THUMB, {B_BLOCK_THUMB, B_TRIANGLE_THUMB}));
	// Puts the restored value back, held within the archived limits. With limits 0 to 100, a
	// stored 130 becomes 100.
	SetValueNoUpdate(value < fMinValue ? fMinValue : value > fMaxValue ? fMaxValue : value);
	// The fields below are read straight from the archive, so without one the slider keeps what
	// _Init() set.
	if (archive == NULL)
		return;
	fModificationMessage = vkit::ArchivedMessage(archive, "_mod_msg");
	// The setters are used here rather than plain assignment so that archived numbers get the same
	// clamping as those passed in by a program.
	SetSnoozeAmount(vkit::ArchivedInt32(archive, "_sdelay", fSnoozeAmount));
	SetKeyIncrementValue(vkit::ArchivedInt32(archive, "_incrementvalue", fKeyIncrement));
	SetHashMarkCount(vkit::ArchivedInt32(archive, "_hashcount", 0));
	fHashMarks = (hash_mark_location)vkit::ArchivedChoice(archive, "_hashloc", B_HASH_MARKS_NONE,
		{B_HASH_MARKS_NONE, B_HASH_MARKS_TOP, B_HASH_MARKS_BOTTOM, B_HASH_MARKS_BOTH});
	SetBarThickness(archive->GetFloat("_bthickness", fBarThickness));
	vkit::ArchivedColor(archive, "_bcolor", &fBarColor);
	// Archive() writes the fill colour just when it is in use, so finding it also answers whether
	// to use it.
	fUseFill = vkit::ArchivedColor(archive, "_fcolor", &fFillColor);
	fMinLabel = copy_or_null(vkit::ArchivedString(archive, "_minlbl"));
	fMaxLabel = copy_or_null(vkit::ArchivedString(archive, "_maxlbl"));
}

status_t
BSlider::Archive(BMessage* archive, bool deep) const
{
	status_t status = BControl::Archive(archive, deep);
	if (status != B_OK)
		return status;
	// Optional parts are left out when unset, and the archive constructor takes their absence to
	// mean NULL or not in use. A fill colour that is switched off is therefore not kept.
	if (fModificationMessage != NULL)
		archive->AddMessage("_mod_msg", fModificationMessage);
	archive->AddInt32("_sdelay", fSnoozeAmount);
	archive->AddData("_bcolor", B_RGB_COLOR_TYPE, &fBarColor, sizeof(rgb_color));
	if (fUseFill)
		archive->AddData("_fcolor", B_RGB_COLOR_TYPE, &fFillColor, sizeof(rgb_color));
	if (fMinLabel != NULL)
		archive->AddString("_minlbl", fMinLabel);
	if (fMaxLabel != NULL)
		archive->AddString("_maxlbl", fMaxLabel);
	archive->AddInt32("_min", fMinValue);
	archive->AddInt32("_max", fMaxValue);
	archive->AddInt32("_incrementvalue", fKeyIncrement);
	archive->AddInt32("_hashcount", fHashMarkCount);
	archive->AddInt32("_hashloc", (int32)fHashMarks);
	archive->AddInt32("_sstyle", (int32)fStyle);
	archive->AddInt32("_orient", (int32)fOrientation);
	archive->AddFloat("_bthickness", fBarThickness);
	return B_OK;
}

BArchivable*
BSlider::Instantiate(BMessage* archive)
{
	// A message that does not describe a BSlider yields NULL. Otherwise the caller owns the new
	// object.
	if (!validate_instantiation(archive, "BSlider"))
		return NULL;
	return new BSlider(archive);
}

// Gives the fields their starting values for all the constructors. It assigns the pointers without
// freeing them, so it must run once, before anything else sets a message or a label.
void
BSlider::_Init(int32 minimum, int32 maximum, orientation posture, thumb_style style)
{
	fModificationMessage = NULL;
	fSnoozeAmount = 20000;
	fLastModification = 0;
	fMinLabel = NULL;
	fMaxLabel = NULL;
	// Limits given the wrong way round are swapped, so fMinValue <= fMaxValue holds from here on;
	// the clamping and the position arithmetic depend on it.
	if (minimum > maximum) {
		int32 swap = minimum;
		minimum = maximum;
		maximum = swap;
	}
	fMinValue = minimum;
	fMaxValue = maximum;
	fKeyIncrement = 1;
	fHashMarkCount = 0;
	fHashMarks = B_HASH_MARKS_NONE;
	fStyle = style;
	fOrientation = posture;
	fBarColor = kDefaultBarColor;
	fFillColor = kDefaultBarColor;
	fUseFill = false;
	fBarThickness = 6;
	fDragging = false;
	fGrab = 0;
	fValueAtPress = 0;
	// Starts at the minimum, as the zero a control might begin with can lie outside the limits.
	SetValueNoUpdate(minimum);
}

// #pragma mark - geometry

float
BSlider::_TextHeight() const
{
	// One line of text plus two pixels of space; drawing and sizing both count rows in this unit.
	return vkit::LineHeight(this) + 2;
}

float
BSlider::_ThumbLength() const
{
	return fStyle == B_BLOCK_THUMB ? kBlockLength : kTriangleLength;
}

float
BSlider::_ThumbBefore() const
{
	return fStyle == B_BLOCK_THUMB ? kBlockBeyond : 0;
}

float
BSlider::_ThumbAfter() const
{
	return fStyle == B_BLOCK_THUMB ? kBlockBeyond : kTriangleBeyond;
}

// Room for hash marks before the bar (above, or left of a vertical one) or after it. It depends on
// the chosen sides and not on the count, so a side that is switched on takes its seven pixels even
// with no marks to draw.
float
BSlider::_HashSpace(bool before) const
{
	uint32 side = before ? B_HASH_MARKS_TOP : B_HASH_MARKS_BOTTOM;
	return (fHashMarks & side) != 0 ? kHashSpace : 0;
}

BRect
BSlider::BarFrame() const
{
	BRect bounds = Bounds();
	// Distance from the edge of the thumb and hash mark band to the bar itself: 3 for a block
	// thumb without marks, 10 with marks on that side.
	float across = _HashSpace(true) + _ThumbBefore();
	float thickness = fBarThickness;
	if (fOrientation == B_HORIZONTAL) {
		// The top line is set aside whether or not there is a label. With a text height of 18, a
		// block thumb and no marks, the bar starts at 21 and, 6 thick, ends at 26. The one pixel
		// left at either end is for the sunken edge DrawBar() adds.
		float top = bounds.top + _TextHeight() + across;
		return BRect(bounds.left + 1, top, bounds.right - 1, top + thickness - 1);
	}
	// Vertical: the label and the maximum's label above, the minimum's and the text below.
	float line = _TextHeight();
	float top = bounds.top + line + (fMaxLabel != NULL ? line : 0);
	float bottom = bounds.bottom - line - (fMinLabel != NULL ? line : 0);
	float width = across + thickness + _ThumbAfter() + _HashSpace(false);
	// Centres the whole band, not just the bar. In a view 100 pixels wide a block thumb with no
	// marks needs 3 + 6 + 3 = 12, so the band starts at 44 and the bar at 47.
	float left = floorf(bounds.left + (bounds.Width() + 1 - width) / 2) + across;
	// In a view too short for its texts the bottom would come out above the top; the bar then
	// shrinks to one row instead of turning inside out.
	return BRect(left, top, left + thickness - 1, fmaxf(top, bottom));
}

BRect
BSlider::HashMarksFrame() const
{
	BRect bar = BarFrame();
	if (fOrientation == B_HORIZONTAL) {
		return BRect(bar.left, bar.top - _ThumbBefore() - _HashSpace(true), bar.right,
			bar.bottom + _ThumbAfter() + _HashSpace(false));
	}
	return BRect(bar.left - _ThumbBefore() - _HashSpace(true), bar.top,
		bar.right + _ThumbAfter() + _HashSpace(false), bar.bottom);
}

// Finds the two ends of the path of the thumb's centre, half a thumb in from the ends of the bar
// so that the thumb stays on it. The first is the minimum's end: left, or the bottom of a vertical
// bar, where the second is the smaller number. A bar from 1 to 98 with the block thumb gives 8 and
// 91. On a bar shorter than the thumb both ends meet.
void
BSlider::_Track(float* from, float* to) const
{
	BRect bar = BarFrame();
	float half = floorf(_ThumbLength() / 2);
	if (fOrientation == B_HORIZONTAL) {
		*from = bar.left + half;
		*to = fmaxf(*from, bar.right - half);
	} else {
		*from = bar.bottom - half;
		*to = fminf(*from, bar.top + half);
	}
}

float
BSlider::_ValueCoordinate(float position) const
{
	float from, to;
	_Track(&from, &to);
	// Rounds to a whole pixel, so the thumb's edges fall on pixels too. On a track from 8 to 91,
	// position 0.5 gives 49.5 and lands on 50.
	return floorf(from + position * (to - from) + 0.5f);
}

BRect
BSlider::ThumbFrame() const
{
	BRect bar = BarFrame();
	float centre = _ValueCoordinate(Position());
	float half = floorf(_ThumbLength() / 2);
	if (fOrientation == B_HORIZONTAL) {
		// Seven pixels either side of the centre make the block 15 long, the centre pixel
		// included; the triangle gets five either side for its 11.
		return BRect(
			centre - half, bar.top - _ThumbBefore(), centre + half, bar.bottom + _ThumbAfter());
	}
	return BRect(
		bar.left - _ThumbBefore(), centre - half, bar.right + _ThumbAfter(), centre + half);
}

float
BSlider::Position() const
{
	// With equal limits there is no range to divide by, so the thumb rests at the minimum's end.
	if (fMaxValue <= fMinValue)
		return 0;
	return (float)((double)(Value() - fMinValue) / ((double)fMaxValue - fMinValue));
}

void
BSlider::SetPosition(float position)
{
	// Written as a negated test so that NaN, which fails every comparison, also becomes 0.
	if (!(position >= 0))
		position = 0;
	if (position > 1)
		position = 1;
	// Rounds to the nearest value with floor(), since a plain cast would cut toward zero and go
	// wrong below it. From -10 to 0, position 0.26 gives -7.4, then -6.9 after adding a half, and
	// floor() makes it -7 where a cast would make it -6.
	SetValue((int32)floor(fMinValue + (double)position * ((double)fMaxValue - fMinValue) + 0.5));
}

// The reverse of _ValueCoordinate(): a point along the track becomes the nearest value, and points
// past either end give the limit there.
int32
BSlider::ValueForPoint(BPoint where) const
{
	float from, to;
	_Track(&from, &to);
	float coordinate = fOrientation == B_HORIZONTAL ? where.x : where.y;
	// A bar too short for the thumb to travel has no length to divide by.
	if (to == from)
		return fMinValue;
	// On a vertical bar both differences are negative, so the quotient still grows toward the
	// maximum. From 91 to 8, a point at 8 gives -83 / -83 = 1.
	double position = (coordinate - from) / (double)(to - from);
	if (!(position >= 0))
		position = 0;
	if (position > 1)
		position = 1;
	return (int32)floor(fMinValue + position * ((double)fMaxValue - fMinValue) + 0.5);
}

// Adds up the same rows and bands BarFrame() and DrawText() lay out, so a change to one of them
// needs the same change here. The sums are pixel counts until the end, where one is taken off to
// give a BRect style width and height.
void
BSlider::GetPreferredSize(float* width, float* height)
{
	float line = _TextHeight();
	float labels = 0;
	const char* label = Label();
	const char* text = UpdateText();
	if (label != NULL)
		labels += ceilf(StringWidth(label));
	if (text != NULL)
		labels += ceilf(StringWidth(text)) + (label != NULL ? 10 : 0);
	float limits = (fMinLabel != NULL ? ceilf(StringWidth(fMinLabel)) : 0)
		+ (fMaxLabel != NULL ? ceilf(StringWidth(fMaxLabel)) : 0) + 10;
	float across =
		_HashSpace(true) + _ThumbBefore() + fBarThickness + _ThumbAfter() + _HashSpace(false);
	float preferredWidth, preferredHeight;
	if (fOrientation == B_HORIZONTAL) {
		// The longest row wins, but the thumb keeps at least 60 pixels to travel: 75 in total for
		// the block, 71 for the triangle.
		preferredWidth = fmaxf(fmaxf(labels, limits), kMinimumTrack + _ThumbLength());
		preferredHeight = line + across + (fMinLabel != NULL || fMaxLabel != NULL ? line : 0);
	} else {
		preferredWidth = fmaxf(across, labels);
		if (fMinLabel != NULL)
			preferredWidth = fmaxf(preferredWidth, ceilf(StringWidth(fMinLabel)));
		if (fMaxLabel != NULL)
			preferredWidth = fmaxf(preferredWidth, ceilf(StringWidth(fMaxLabel)));
		// The two lines for the label and the update text are counted even when there is no such
		// text, because a vertical BarFrame() leaves them free regardless. With lines of 18, a
		// block thumb and no limit labels this is 36 + 75 = 111.
		preferredHeight = 2 * line + (fMinLabel != NULL ? line : 0)
			+ (fMaxLabel != NULL ? line : 0) + kMinimumTrack + _ThumbLength();
	}
	// Along the bar, a slider made with a frame keeps the length it was given.
	if (Frame().IsValid() && !vkit::MadeWithoutFrame(this)) {
		if (fOrientation == B_HORIZONTAL)
			preferredWidth = fmaxf(preferredWidth, Bounds().Width() + 1);
		else
			preferredHeight = fmaxf(preferredHeight, Bounds().Height() + 1);
	}
	if (width != NULL)
		*width = preferredWidth - 1;
	if (height != NULL)
		*height = preferredHeight - 1;
}

void
BSlider::FrameResized(float width, float height)
{
	BControl::FrameResized(width, height);
	// The track's scale and the centring of a vertical bar depend on the size of the whole view,
	// so redrawing a newly exposed strip would not be enough.
	Invalidate();
}

// #pragma mark - drawing

void
BSlider::Draw(BRect)
{
	DrawSlider();
}

// Draws from back to front. The thumb has to follow the bar and the marks to lie on top of them.
void
BSlider::DrawSlider()
{
	DrawBar();
	DrawHashMarks();
	DrawThumb();
	DrawFocusMark();
	DrawText();
}

uint32
BSlider::_LookFlags() const
{
	return IsEnabled() ? 0 : BControlLook::B_DISABLED;
}

void
BSlider::DrawBar()
{
	// The bar's sunken edge lies just outside BarFrame(); the fill reaches the thumb's middle.
	BRect bar = BarFrame();
	// Without a fill colour both parts of the bar get the same colour, so no division shows at the
	// thumb.
	rgb_color left = fUseFill ? fFillColor : fBarColor;
	float scale;
	if (fOrientation == B_HORIZONTAL)
		scale = (_ValueCoordinate(Position()) - bar.left + 1) / (bar.Width() + 1);
	else
		scale = (bar.bottom - _ValueCoordinate(Position()) + 1) / (bar.Height() + 1);
	be_control_look->DrawSliderBar(this, bar.InsetByCopy(-1, -1), bar, vkit::kPanelColor, left,
		fBarColor, scale, _LookFlags(), fOrientation);
}

void
BSlider::DrawHashMarks()
{
	if (fHashMarks == B_HASH_MARKS_NONE || fHashMarkCount <= 0)
		return;
	// Spread along the thumb's track, from the minimum's end.
	float from, to;
	_Track(&from, &to);
	BRect marks = HashMarksFrame();
	if (fOrientation == B_HORIZONTAL) {
		marks.left = from;
		marks.right = to;
	} else {
		// On a vertical track the maximum's end has the smaller coordinate, so it becomes the top.
		marks.top = to;
		marks.bottom = from;
	}
	be_control_look->DrawSliderHashMarks(this, marks, marks, vkit::kPanelColor, fHashMarkCount,
		fHashMarks, _LookFlags(), fOrientation);
}

void
BSlider::DrawThumb()
{
	BRect thumb = ThumbFrame();
	if (fStyle == B_BLOCK_THUMB) {
		be_control_look->DrawSliderThumb(
			this, thumb, thumb, vkit::kPanelColor, _LookFlags(), fOrientation);
		return;
	}
	// A triangle under (right of) the bar, its point on the bar's middle.
	BRect bar = BarFrame();
	// Just the drawn shape is shortened. ThumbFrame() still covers the full thickness of the bar,
	// and that is what MouseDown() tests.
	if (fOrientation == B_HORIZONTAL)
		thumb.top = floorf((bar.top + bar.bottom) / 2);
	else
		thumb.left = floorf((bar.left + bar.right) / 2);
	be_control_look->DrawSliderTriangle(
		this, thumb, thumb, vkit::kPanelColor, _LookFlags(), fOrientation);
}

void
BSlider::DrawFocusMark()
{
	if (!IsFocus() || Window() == NULL || !Window()->IsActive())
		return;
	BRect thumb = ThumbFrame();
	SetHighColor(vkit::kFocusColor);
	if (fOrientation == B_HORIZONTAL) {
		// The line goes right below the thumb, or on the last row of the view if the thumb reaches
		// that far.
		float y = fminf(thumb.bottom + 1, Bounds().bottom);
		StrokeLine(BPoint(thumb.left, y), BPoint(thumb.right, y));
	} else {
		float x = fminf(thumb.right + 1, Bounds().right);
		StrokeLine(BPoint(x, thumb.top), BPoint(x, thumb.bottom));
	}
}

// Places the texts in the rows BarFrame() leaves free. DrawString() takes the baseline, so the
// ascent is added to the top of each row.
void
BSlider::DrawText()
{
	BRect bounds = Bounds();
	float line = _TextHeight();
	font_height height;
	GetFontHeight(&height);
	float ascent = ceilf(height.ascent);
	SetLowColor(ViewColor());
	SetHighColor(IsEnabled() ? vkit::kBlack : vkit::kDisabledText);
	const char* label = Label();
	const char* text = UpdateText();
	if (fOrientation == B_HORIZONTAL) {
		float textWidth = text != NULL ? ceilf(StringWidth(text)) : 0;
		if (label != NULL) {
			// The label gives way to the update text: it is cut to what is left after that text
			// and a gap of 6. In 200 pixels with a text of 40, the label gets 154.
			float room = bounds.Width() + 1 - (text != NULL ? textWidth + 6 : 0);
			DrawString(vkit::Truncated(this, label, room).String(),
				BPoint(bounds.left, bounds.top + ascent));
		}
		if (text != NULL)
			DrawString(text, BPoint(bounds.right + 1 - textWidth, bounds.top + ascent));
		float y = HashMarksFrame().bottom + 1 + ascent;
		if (fMinLabel != NULL)
			DrawString(fMinLabel, BPoint(bounds.left, y));
		if (fMaxLabel != NULL)
			DrawString(fMaxLabel, BPoint(bounds.right + 1 - ceilf(StringWidth(fMaxLabel)), y));
		return;
	}
	// Vertical: each text on a line of its own, centred.
	auto centred = [&](const char* string, float top) {
		float width = ceilf(StringWidth(string));
		DrawString(
			string, BPoint(floorf(bounds.left + (bounds.Width() + 1 - width) / 2), top + ascent));
	};
	if (label != NULL)
		centred(label, bounds.top);
	if (fMaxLabel != NULL)
		centred(fMaxLabel, bounds.top + line);
	// Counted from the bottom to match BarFrame(). With a last row of 199 and lines of 18, the bar
	// ends at 163, this label starts at 164 and the update text at 182.
	if (fMinLabel != NULL)
		centred(fMinLabel, bounds.bottom + 1 - 2 * line);
	if (text != NULL)
		centred(text, bounds.bottom + 1 - line);
}

BView*
BSlider::OffscreenView() const
{
	// The drawing methods paint straight into the slider itself, so there is no separate view to
	// hand out.
	return NULL;
}

// #pragma mark - input

void
BSlider::MouseDown(BPoint where)
{
	if (!IsEnabled())
		return;
	BRect thumb = ThumbFrame();
	// Presses count on the bar, its marks and the thumb; those on the label or limit rows are
	// ignored.
	BRect band = HashMarksFrame() | thumb;
	if (!band.Contains(where))
		return;
	fDragging = true;
	fValueAtPress = Value();
	// Zero means nothing has been sent in this drag, so the first change is reported without
	// waiting.
	fLastModification = 0;
	// Keeps pointer events coming while the button is held, even outside the view, so the drag
	// does not miss its release.
	SetMouseEventMask(B_POINTER_EVENTS);
	float coordinate = fOrientation == B_HORIZONTAL ? where.x : where.y;
	float centre = _ValueCoordinate(Position());
	if (thumb.Contains(where)) {
		// Taken where it was grabbed: the thumb does not jump under the pointer.
		fGrab = coordinate - centre;
	} else {
		// A press beside the thumb brings its centre to the pointer, so the rest of the drag needs
		// no offset.
		fGrab = 0;
		_SetValueFromUser(ValueForPoint(where), false);
	}
}

void
BSlider::MouseMoved(BPoint where, uint32, const BMessage*)
{
	if (!fDragging)
		return;
	// Takes off the distance between the pointer and the thumb's centre at the press. Grabbed at
	// 53 with the centre at 50, a move to 63 asks for the value at 60.
	if (fOrientation == B_HORIZONTAL)
		where.x -= fGrab;
	else
		where.y -= fGrab;
	_SetValueFromUser(ValueForPoint(where), false);
}

void
BSlider::MouseUp(BPoint where)
{
	if (!fDragging)
		return;
	// Must run while fDragging is still set, or MouseMoved() would return at once and the release
	// point would be lost.
	MouseMoved(where, B_INSIDE_VIEW, NULL);
	fDragging = false;
	// Compares with the value at the press, so a drag that ends where it began does not send the
	// control's message, though modification messages may have gone out on the way.
	if (Value() != fValueAtPress)
		Invoke();
}

// Applies a value the user chose and reports it. Key presses pass final as true and send the
// control's message at once; drags pass false and send the modification message, if there is one,
// no more often than the snooze amount allows. An unchanged value is not reported.
void
BSlider::_SetValueFromUser(int32 value, bool final)
{
	if (value == Value())
		return;
	SetValue(value);
	if (final) {
		Invoke();
		return;
	}
	if (fModificationMessage == NULL)
		return;
	bigtime_t now = system_time();
	// Skips the message but not the value, which is already set. With a snooze of 20000, changes
	// at 100000, 112000 and 125000 microseconds send the first and the third. MouseUp() makes sure
	// the last value is reported.
	if (fLastModification != 0 && now - fLastModification < fSnoozeAmount)
		return;
	fLastModification = now;
	Invoke(fModificationMessage);
}

void
BSlider::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes != 1 || !IsEnabled()) {
		BControl::KeyDown(bytes, numBytes);
		return;
	}
	// Worked out in 64 bits, so that a step past the largest or smallest int32 can be clamped
	// below instead of wrapping round.
	int64 value = Value();
	int64 page = fKeyIncrement;
	// A page is a tenth of the range, but not less than one key step. From 0 to 100 with a step of
	// 1 it is 10; from 0 to 5 the division gives 0 and the page stays 1.
	if (((int64)fMaxValue - fMinValue) / 10 > page)
		page = ((int64)fMaxValue - fMinValue) / 10;
	switch (bytes[0]) {
		case B_LEFT_ARROW:
		case B_DOWN_ARROW:
			value -= fKeyIncrement;
			break;
		case B_RIGHT_ARROW:
		case B_UP_ARROW:
			value += fKeyIncrement;
			break;
		case B_PAGE_DOWN:
			value -= page;
			break;
		case B_PAGE_UP:
			value += page;
			break;
		case B_HOME:
			value = fMinValue;
			break;
		case B_END:
			value = fMaxValue;
			break;
		default:
			// Other keys are left to BControl, and the value is not touched.
			BControl::KeyDown(bytes, numBytes);
			return;
	}
	if (value < fMinValue)
		value = fMinValue;
	if (value > fMaxValue)
		value = fMaxValue;
	// The clamped value fits an int32 again. A key pressed at the limit changes nothing and so
	// sends nothing.
	_SetValueFromUser((int32)value, true);
}

// #pragma mark - values and settings

void
BSlider::SetValue(int32 value)
{
	if (value < fMinValue)
		value = fMinValue;
	if (value > fMaxValue)
		value = fMaxValue;
	BControl::SetValue(value);
}

void
BSlider::SetEnabled(bool enabled)
{
	// Ends a drag in progress. Later moves and the release then find fDragging false, and no
	// message is sent for it.
	if (!enabled)
		fDragging = false;
	BControl::SetEnabled(enabled);
}

void
BSlider::GetLimits(int32* minimum, int32* maximum) const
{
	if (minimum != NULL)
		*minimum = fMinValue;
	if (maximum != NULL)
		*maximum = fMaxValue;
}

void
BSlider::SetLimits(int32 minimum, int32 maximum)
{
	if (minimum > maximum) {
		int32 swap = minimum;
		minimum = maximum;
		maximum = swap;
	}
	// Set before SetValue() is called, since that clamps against these fields. With a value of 50
	// and new limits 0 to 20, the value becomes 20. No message is sent.
	fMinValue = minimum;
	fMaxValue = maximum;
	int32 value = Value();
	if (value < minimum || value > maximum)
		SetValue(value);
	Invalidate();
}

// Takes ownership of the message and deletes the one before, so a pointer obtained from
// ModificationMessage() is good just until the next call. NULL turns the reports during a drag
// off.
void
BSlider::SetModificationMessage(BMessage* message)
{
	delete fModificationMessage;
	fModificationMessage = message;
}

BMessage*
BSlider::ModificationMessage() const
{
	return fModificationMessage;
}

void
BSlider::SetSnoozeAmount(int32 microseconds)
{
	// The wait between modification messages stays between 5 milliseconds and one second.
	if (microseconds < 5000)
		microseconds = 5000;
	if (microseconds > 1000000)
		microseconds = 1000000;
	fSnoozeAmount = microseconds;
}

int32
BSlider::SnoozeAmount() const
{
	return fSnoozeAmount;
}

void
BSlider::SetKeyIncrementValue(int32 value)
{
	// Zero or less becomes 1, so an arrow key moves the value, and in the expected direction.
	fKeyIncrement = value > 0 ? value : 1;
}

int32
BSlider::KeyIncrementValue() const
{
	return fKeyIncrement;
}

void
BSlider::SetHashMarkCount(int32 count)
{
	fHashMarkCount = count > 0 ? count : 0;
	Invalidate();
}

int32
BSlider::HashMarkCount() const
{
	return fHashMarkCount;
}

void
BSlider::SetHashMarks(hash_mark_location where)
{
	// Masks off other bits, as _HashSpace() tests the sides one bit at a time.
	fHashMarks = (hash_mark_location)(where & B_HASH_MARKS_BOTH);
	Invalidate();
}

hash_mark_location
BSlider::HashMarks() const
{
	return fHashMarks;
}

void
BSlider::SetStyle(thumb_style style)
{
	fStyle = style == B_TRIANGLE_THUMB ? B_TRIANGLE_THUMB : B_BLOCK_THUMB;
	Invalidate();
}

thumb_style
BSlider::Style() const
{
	return fStyle;
}

void
BSlider::SetBarColor(rgb_color color)
{
	fBarColor = color;
	Invalidate();
}

rgb_color
BSlider::BarColor() const
{
	return fBarColor;
}

void
BSlider::UseFillColor(bool useFill, const rgb_color* color)
{
	fUseFill = useFill;
	// NULL keeps the colour set earlier, so the fill can be switched off and on again without
	// naming it.
	if (color != NULL)
		fFillColor = *color;
	Invalidate();
}

bool
BSlider::FillColor(rgb_color* color) const
{
	// The caller's colour is written just when the fill is in use; otherwise it is left alone and
	// the result is false.
	if (color != NULL && fUseFill)
		*color = fFillColor;
	return fUseFill;
}

void
BSlider::SetLimitLabels(const char* minLabel, const char* maxLabel)
{
	free(fMinLabel);
	free(fMaxLabel);
	// Keeps copies, so the caller's strings need not last. A NULL label is skipped in drawing and
	// counts for nothing in GetPreferredSize().
	fMinLabel = copy_or_null(minLabel);
	fMaxLabel = copy_or_null(maxLabel);
	Invalidate();
}

const char*
BSlider::MinLimitLabel() const
{
	return fMinLabel;
}

const char*
BSlider::MaxLimitLabel() const
{
	return fMaxLabel;
}

// A hook for subclasses that show the current value as text. It is asked again at each drawing and
// sizing, and NULL means no text.
const char*
BSlider::UpdateText() const
{
	return NULL;
}

void
BSlider::SetOrientation(orientation posture)
{
	fOrientation = posture == B_VERTICAL ? B_VERTICAL : B_HORIZONTAL;
	Invalidate();
}

orientation
BSlider::Orientation() const
{
	return fOrientation;
}

float
BSlider::BarThickness() const
{
	return fBarThickness;
}

void
BSlider::SetBarThickness(float thickness)
{
	// Also catches NaN. The result is a whole number from 1 to 100, so the bar's edges stay on
	// pixels: 6.4 becomes 6 and 250 becomes 100.
	if (!(thickness >= 1))
		thickness = 1;
	fBarThickness = roundf(fminf(thickness, 100));
	Invalidate();
}

void
BSlider::SetFont(const BFont* font, uint32 properties)
{
	BControl::SetFont(font, properties);
	// The text height decides where the bar starts, so a new font moves more than the text.
	Invalidate();
}

void
BSlider::GetKitState(vkit::ViewState* state) const
{
	BControl::GetKitState(state);
	state->details["min"] = std::to_string(fMinValue);
	state->details["max"] = std::to_string(fMaxValue);
	const char* text = UpdateText();
	if (text != NULL)
		state->details["update_text"] = text;
}

BSize
BSlider::MinSize()
{
	return vkit::MinFromGetPreferredSize(this);
}

BSize
BSlider::MaxSize()
{
	// The flags name the axis the bar runs along, width for a horizontal slider and height for a
	// vertical one.
	return vkit::MaxFromGetPreferredSize(
		this, fOrientation == B_HORIZONTAL, fOrientation == B_VERTICAL);
}

BSize
BSlider::PreferredSize()
{
	return vkit::PreferredFromGetPreferredSize(this);
}
