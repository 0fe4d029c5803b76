/*
 * BScrollBar: a bar that scrolls its target by arrows, track and knob, by steps and proportions.
 */

#include <ScrollBar.h>

#include <LayoutUtils.h>

#include <Message.h>
#include <Messenger.h>
#include "interface/ViewArchive.h"
#include <vkit/Instantiation.h>

#include <ControlLook.h>
#include <Window.h>
#include <vkit/Scrollable.h>
#include <vkit/ViewState.h>

#include "interface/ControlLook.h"

#include <math.h>

#include <chrono>
#include <thread>

namespace {

// Holding an arrow or the track: the first repeat after a pause, then a steady pace.
const bigtime_t kFirstRepeat = 300000;
const bigtime_t kNextRepeat = 50000;
const float kLinesPerNotch = 3;
const uint32 kMsgRepeat = '_SBR';

} // namespace

void
vkit::Scrollable::ScrollChanged()
{
	if (fScrollBar == NULL)
		return;
	// Content 400 high in a view 100 high gives a range of 0 to 300 and a proportion of 0.25.
	// Content that fits gives an empty range, which disables the bar. _Follow is used rather than
	// SetValue, so the target is not told to scroll to where it already is.
	float content = ContentHeight();
	float visible = VisibleHeight();
	float range = content > visible ? content - visible : 0;
	fScrollBar->_Follow(ScrollOffset(), 0, range, content > 0 ? fminf(1, visible / content) : 1);
}

vkit::Scrollable::~Scrollable()
{
	// The bar keeps plain pointers to its target, so it must drop them before the target is gone.
	if (fScrollBar != NULL)
		fScrollBar->_TargetGone();
}

BScrollBar::BScrollBar(
	BRect frame, const char* name, BView* target, float min, float max, orientation direction) :
	BView(frame, name,
		direction == B_VERTICAL ? B_FOLLOW_RIGHT | B_FOLLOW_TOP_BOTTOM
								: B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM,
		B_WILL_DRAW),
	fTarget(NULL),
	fScrollable(NULL),
	fMin(min),
	fMax(max),
	fValue(min),
	fProportion(0),
	fSmallStep(1),
	fLargeStep(10),
	fOrientation(direction),
	fDragging(false),
	fGrab(0),
	fPressed(0),
	fPaging(0),
	fRepeats(0),
	fStepsSet(false)
{
	SetViewColor(vkit::kPanelColor);
	// Comes last: it needs the orientation, and a Scrollable target replaces the range, value and
	// steps set above.
	SetTarget(target);
}

BScrollBar::BScrollBar(
	const char* name, BView* target, float min, float max, orientation direction) :
	BScrollBar(BRect(0, 0, -1, -1), name, target, min, max, direction)
{
}

BSize
BScrollBar::MinSize()
{
	// BSize counts one less than the pixels. A bar W pixels wide has across = W - 1, and 2 *
	// across + 1 stands for 2W pixels: just the two square arrows.
	float across = (fOrientation == B_VERTICAL ? B_V_SCROLL_BAR_WIDTH : B_H_SCROLL_BAR_HEIGHT) - 1;
	BSize size =
		fOrientation == B_VERTICAL ? BSize(across, 2 * across + 1) : BSize(2 * across + 1, across);
	return BLayoutUtils::ComposeSize(ExplicitMinSize(), size);
}

BSize
BScrollBar::MaxSize()
{
	BSize size = MinSize();
	if (fOrientation == B_VERTICAL)
		size.height = B_SIZE_UNLIMITED;
	else
		size.width = B_SIZE_UNLIMITED;
	return BLayoutUtils::ComposeSize(ExplicitMaxSize(), size);
}

BSize
BScrollBar::PreferredSize()
{
	BSize size = MinSize();
	if (fOrientation == B_VERTICAL)
		size.height = fmaxf(size.height, 100);
	else
		size.width = fmaxf(size.width, 100);
	return BLayoutUtils::ComposeSize(ExplicitPreferredSize(), size);
}

BScrollBar::~BScrollBar()
{
	// The target may have been given another bar since; only a link that still points here is
	// cleared.
	if (fScrollable != NULL && fScrollable->ScrollBar() == this)
		fScrollable->SetScrollBar(NULL);
}

void
BScrollBar::_TargetGone()
{
	fTarget = NULL;
	fScrollable = NULL;
}

float
BScrollBar::_Length() const
{
	BRect bounds = Bounds();
	return fOrientation == B_VERTICAL ? bounds.Height() + 1 : bounds.Width() + 1;
}

// Places the thumb between two square arrows. In a bar 14 wide and 128 long the track is 100; a
// proportion of 0.25 makes the thumb 25, and value 150 of 0 to 300 puts its start at 14 + round(75
// * 150 / 300) = 52, so it covers 52 to 76. MouseMoved does the reverse and must use the same
// measures.
BRect
BScrollBar::_Thumb() const
{
	BRect bounds = Bounds();
	float thickness = fOrientation == B_VERTICAL ? bounds.Width() + 1 : bounds.Height() + 1;
	float track = _Length() - 2 * thickness;
	float size = fProportion > 0 ? fmaxf(thickness, roundf(track * fProportion)) : thickness;
	// In a short bar the least thumb size can exceed the track.
	if (size > track)
		size = track;
	float range = fMax - fMin;
	float start = thickness + (range > 0 ? roundf((track - size) * (fValue - fMin) / range) : 0);
	if (fOrientation == B_VERTICAL)
		return BRect(bounds.left, start, bounds.right, start + size - 1);
	return BRect(start, bounds.top, start + size - 1, bounds.bottom);
}

void
BScrollBar::Draw(BRect updateRect)
{
	// A bar with nothing to scroll greys its arrows and shows no thumb.
	BRect bounds = Bounds();
	bool enabled = fMax > fMin;
	uint32 flags = enabled ? 0 : BControlLook::B_DISABLED;
	// fPressed is 0 for no arrow, 1 for the first and 2 for the second, so what is passed is -1, 0
	// or 1.
	be_control_look->DrawScrollBar(
		this, bounds, updateRect, vkit::kPanelColor, flags, fOrientation, false, fPressed - 1);
	if (enabled) {
		BRect thumb = _Thumb();
		be_control_look->DrawScrollBarThumb(
			this, thumb, updateRect, vkit::kPanelColor, flags, fOrientation);
	}
}

void
BScrollBar::MouseDown(BPoint where)
{
	if (fMax <= fMin)
		return;
	BRect bounds = Bounds();
	bool vertical = fOrientation == B_VERTICAL;
	float thickness = vertical ? bounds.Width() + 1 : bounds.Height() + 1;
	float at = vertical ? where.y : where.x;
	BRect thumb = _Thumb();
	float thumbStart = vertical ? thumb.top : thumb.left;
	float thumbEnd = vertical ? thumb.bottom : thumb.right;
	// Keeps moves and the release coming when the pointer leaves the bar; MouseUp is what ends the
	// press.
	SetMouseEventMask(B_POINTER_EVENTS);
	// Gives this press its own number, so a delayed repeat from an earlier one is ignored.
	fRepeats++;
	fPressPoint = where;
	if (at < thickness) {
		fPressed = 1;
	} else if (at >= _Length() - thickness) {
		fPressed = 2;
	} else if (at < thumbStart) {
		fPaging = -1;
	} else if (at > thumbEnd) {
		fPaging = 1;
	} else {
		fDragging = true;
		// Where within the thumb it was taken, so that dragging does not make its start jump to
		// the pointer.
		fGrab = at - thumbStart;
	}
	if (fPressed != 0 || fPaging != 0) {
		// The first step is immediate; later ones come through messages until the button is
		// released.
		_Step();
		_Repeat(kFirstRepeat);
	}
	Invalidate();
}

void
BScrollBar::_Step()
{
	if (fPressed != 0) {
		SetValue(fValue + (fPressed == 1 ? -fSmallStep : fSmallStep));
		return;
	}
	// A page at a time until the thumb reaches the point held.
	BRect thumb = _Thumb();
	bool vertical = fOrientation == B_VERTICAL;
	float at = vertical ? fPressPoint.y : fPressPoint.x;
	if ((fPaging < 0 && at < (vertical ? thumb.top : thumb.left))
		|| (fPaging > 0 && at > (vertical ? thumb.bottom : thumb.right))) {
		// fPaging is -1 or 1 and gives the direction. It stays set once the thumb arrives, so the
		// repeats go on without effect and paging resumes if the pointer is moved further along.
		SetValue(fValue + fPaging * fLargeStep);
	}
}

void
BScrollBar::_Repeat(bigtime_t delay)
{
	// The window's thread never sleeps for it: a short-lived thread posts the next step back.
	BMessenger self(this);
	// The thread gets copies of the messenger, number and delay, never the bar itself, which may
	// be deleted while it sleeps.
	int32 press = fRepeats;
	std::thread([self, press, delay]() {
		std::this_thread::sleep_for(std::chrono::microseconds(delay));
		BMessage repeat(kMsgRepeat);
		repeat.AddInt32("press", press);
		self.SendMessage(&repeat);
	}).detach();
}

void
BScrollBar::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kMsgRepeat:
			// MouseDown and MouseUp both change fRepeats, so a message still on its way after a
			// release no longer matches. Nothing is then posted, which ends the chain.
			if (message->GetInt32("press", -1) == fRepeats && (fPressed != 0 || fPaging != 0)) {
				_Step();
				_Repeat(kNextRepeat);
			}
			break;
		case B_MOUSE_WHEEL_CHANGED:
		{
			float delta = 0;
			message->FindFloat(
				fOrientation == B_VERTICAL ? "be:wheel_delta_y" : "be:wheel_delta_x", &delta);
			_Wheel(delta);
			break;
		}
		default:
			BView::MessageReceived(message);
	}
}

void
BScrollBar::_Wheel(float notches)
{
	// With a small step of 15, one notch scrolls by 3 * 15 = 45. The distance is rounded to a
	// whole number.
	if (notches != 0 && fMax > fMin)
		SetValue(fValue + roundf(notches * kLinesPerNotch * fSmallStep));
}

void
BScrollBar::MouseMoved(BPoint where, uint32, const BMessage*)
{
	// Recorded even when not dragging, since _Step pages towards the latest point.
	fPressPoint = where;
	if (!fDragging)
		return;
	BRect bounds = Bounds();
	bool vertical = fOrientation == B_VERTICAL;
	float thickness = vertical ? bounds.Width() + 1 : bounds.Height() + 1;
	BRect thumb = _Thumb();
	float size = vertical ? thumb.Height() + 1 : thumb.Width() + 1;
	// How far the thumb's start can travel. With length 128, arrows of 14 and a thumb of 25 it is
	// 75; a start dragged to 52 is 38 along it, giving 38 / 75 * 300 = 152 in a range of 0 to 300.
	// Points beyond the ends are held to the range by SetValue.
	float track = _Length() - 2 * thickness - size;
	// The thumb fills the track; dividing by its travel would make no sense.
	if (track <= 0)
		return;
	float at = (vertical ? where.y : where.x) - fGrab - thickness;
	SetValue(fMin + roundf(at / track * (fMax - fMin)));
}

void
BScrollBar::MouseUp(BPoint)
{
	fDragging = false;
	fPaging = 0;
	// Makes any repeat still waiting stale, even if another press begins before it arrives.
	fRepeats++;
	if (fPressed != 0) {
		fPressed = 0;
		Invalidate();
	}
}

void
BScrollBar::ValueChanged(float newValue)
{
	if (fScrollable != NULL)
		fScrollable->ScrollToOffset(newValue);
}

void
BScrollBar::SetValue(float value)
{
	if (value > fMax)
		value = fMax;
	if (value < fMin)
		value = fMin;
	// Ends the exchange when the target, while scrolling, sets the same value on the bar again.
	if (value == fValue)
		return;
	// Stored before ValueChanged, so whatever the target does in response sees the new value.
	fValue = value;
	Invalidate();
	ValueChanged(value);
}

float
BScrollBar::Value() const
{
	return fValue;
}

void
BScrollBar::SetProportion(float proportion)
{
	fProportion = fmaxf(0, fminf(1, proportion));
	Invalidate();
}

float
BScrollBar::Proportion() const
{
	return fProportion;
}

void
BScrollBar::SetRange(float min, float max)
{
	fMin = min;
	// A maximum below the minimum collapses the range: 10 and 5 become 10 to 10. Both limits are
	// set before SetValue, which clamps against them.
	fMax = max < min ? min : max;
	if (fValue < fMin || fValue > fMax)
		SetValue(fValue < fMin ? fMin : fMax);
	Invalidate();
}

void
BScrollBar::GetRange(float* min, float* max) const
{
	if (min != NULL)
		*min = fMin;
	if (max != NULL)
		*max = fMax;
}

void
BScrollBar::SetSteps(float smallStep, float largeStep)
{
	fSmallStep = smallStep;
	fLargeStep = largeStep;
	// From now on _Follow leaves the steps alone, even when the target has a line step.
	fStepsSet = true;
}

void
BScrollBar::GetSteps(float* smallStep, float* largeStep) const
{
	if (smallStep != NULL)
		*smallStep = fSmallStep;
	if (largeStep != NULL)
		*largeStep = fLargeStep;
}

void
BScrollBar::SetTarget(BView* target)
{
	// Unlinks the old target first, unless another bar has taken this one's place there.
	if (fScrollable != NULL && fScrollable->ScrollBar() == this)
		fScrollable->SetScrollBar(NULL);
	fTarget = target;
	fScrollable = NULL;
	vkit::Scrollable* scrollable = dynamic_cast<vkit::Scrollable*>(target);
	// Only a vertical bar is linked, as a Scrollable is measured here by its heights. Other
	// targets are just remembered for Target().
	if (scrollable != NULL && fOrientation == B_VERTICAL) {
		fScrollable = scrollable;
		scrollable->SetScrollBar(this);
		float content = scrollable->ContentHeight();
		float visible = scrollable->VisibleHeight();
		_Follow(scrollable->ScrollOffset(), 0, content > visible ? content - visible : 0,
			content > 0 ? fminf(1, visible / content) : 1);
	}
}

BView*
BScrollBar::Target() const
{
	return fTarget;
}

orientation
BScrollBar::Orientation() const
{
	return fOrientation;
}

void
BScrollBar::_Follow(float value, float min, float max, float proportion)
{
	fMin = min;
	fMax = max;
	// Set directly, without ValueChanged: the target is the source of this value and must not be
	// scrolled by it.
	fValue = value < min ? min : value > max ? max : value;
	fProportion = proportion;
	if (!fStepsSet && fScrollable != NULL) {
		float line = fScrollable->LineStep();
		if (line > 0) {
			fSmallStep = line;
			// A page keeps one line of the old view visible: a line of 15 in a view of 100 gives
			// steps of 15 and 85. A view lower than two lines still moves by a whole line.
			fLargeStep = fmaxf(line, fScrollable->VisibleHeight() - line);
		}
	}
	Invalidate();
}

void
BScrollBar::GetKitState(vkit::ViewState* state) const
{
	BView::GetKitState(state);
	state->hasValue = true;
	state->value = (int32)fValue;
	state->enabled = fMax > fMin;
}

// Registers the class while static objects are initialised, so that archives can name it; the
// comma expression only supplies a value to store.
static const bool sBScrollBarRegistered =
	(vkit::RegisterInstantiationFunc("BScrollBar", BScrollBar::Instantiate), true);

BScrollBar::BScrollBar(BMessage* archive) :
	BScrollBar(vkit::ArchivedFrame(archive), vkit::ArchivedName(archive), NULL,
		archive != NULL ? archive->GetFloat("_range", 0, 0) : 0,
		archive != NULL ? archive->GetFloat("_range", 1, 0) : 0,
		vkit::ArchivedInt32(archive, "_orient", B_VERTICAL) == B_HORIZONTAL ? B_HORIZONTAL
																			: B_VERTICAL)
{
	vkit::RestoreView(this, archive, false);
	if (archive == NULL)
		return;
	SetResizingMode((uint32)archive->GetInt32("_resize_mode", ResizingMode()));
	// Also marks the steps as set, so a target given later does not replace the archived ones.
	SetSteps(archive->GetFloat("_steps", 0, 1), archive->GetFloat("_steps", 1, 10));
	SetProportion(archive->GetFloat("_prop", 0));
	// Clamped to the range the delegated constructor has restored. There is no target yet, so
	// nothing scrolls.
	SetValue(archive->GetFloat("_val", 0));
}

status_t
BScrollBar::Archive(BMessage* archive, bool) const
{
	status_t status = BView::Archive(archive, false);
	if (status != B_OK)
		return status;
	// Order matters: the archive constructor reads index 0 as the minimum and index 1 as the
	// maximum. The steps below are paired in the same way.
	archive->AddFloat("_range", fMin);
	archive->AddFloat("_range", fMax);
	archive->AddFloat("_steps", fSmallStep);
	archive->AddFloat("_steps", fLargeStep);
	archive->AddFloat("_val", fValue);
	archive->AddFloat("_prop", fProportion);
	return archive->AddInt32("_orient", (int32)Orientation());
}

BArchivable*
BScrollBar::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BScrollBar"))
		return NULL;
	return new BScrollBar(archive);
}

status_t
get_scroll_bar_info(scroll_bar_info* info)
{
	if (info == NULL)
		return B_BAD_VALUE;
	// Proportional thumbs, one arrow at each end, a plain thumb no shorter than the bar is wide.
	info->proportional = true;
	info->double_arrows = false;
	info->knob = 0;
	info->min_knob_size = (int32)B_V_SCROLL_BAR_WIDTH;
	return B_OK;
}

status_t
set_scroll_bar_info(scroll_bar_info* info)
{
	if (info == NULL)
		return B_BAD_VALUE;
	// The settings are fixed: asking for the current ones succeeds, anything else is unsupported.
	scroll_bar_info current;
	get_scroll_bar_info(&current);
	return info->proportional == current.proportional
			&& info->double_arrows == current.double_arrows && info->knob == current.knob
			&& info->min_knob_size == current.min_knob_size
		? (status_t)B_OK
		: (status_t)B_UNSUPPORTED;
}
