/* BColorControl: ramps of grey, red, green and blue from which a colour is chosen. */

#include <ColorControl.h>
#include "interface/ViewArchive.h"
#include <vkit/Instantiation.h>

#include <Message.h>
#include <TextControl.h>
#include <Window.h>
#include <vkit/ViewState.h>

#include "interface/ControlLook.h"
#include "interface/ViewLayout.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

// Shows a colour as four ramps beside three number fields and keeps both in step with one packed
// value. Mouse and arrow keys go through _SetComponent(), typed numbers through _FromFields();
// both set the value and invoke the control only if it changed. SetValue() also rewrites the
// fields, so these must exist before it is called. Drawing and hit testing both take their
// geometry from _RampsFrame() and _RampFrame(), which derive it from the layout and the cell size.
enum {
	kMsgFieldChanged = '_CCF'
};

const float kFieldGap = 8;
const float kFieldWidth = 72;
const float kFieldDivider = 34;
const int32 kRamps = 4; // grey, red, green, blue

const char* const kFieldNames[3] = {"_red", "_green", "_blue"};
const char* const kFieldLabels[3] = {"Red:", "Green:", "Blue:"};

// The layout's number is used as the count of columns, and 256 divided by it as the count of rows.
// Unknown numbers become 32 by 8 here, so 0 can't reach that division.
color_control_layout
valid_layout(color_control_layout layout)
{
	switch (layout) {
		case B_CELLS_4x64:
		case B_CELLS_8x32:
		case B_CELLS_16x16:
		case B_CELLS_32x8:
		case B_CELLS_64x4:
			return layout;
		default:
			return B_CELLS_32x8;
	}
}

float
valid_cell(float side)
{
	// Written as a negation so that NaN, which fails every comparison, also becomes 1.
	if (!(side >= 1))
		return 1;
	return fminf(floorf(side), 64);
}

} // namespace

BColorControl::BColorControl(BPoint leftTop, color_control_layout layout, float cellSide,
	const char* name, BMessage* message, bool) :
	BControl(BRect(leftTop, leftTop), name, NULL, message, B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_NAVIGABLE),
	fLayout(valid_layout(layout)),
	fCellSide(valid_cell(cellSide)),
	fTracking(-1),
	fFocusRamp(0)
{
	for (int32 i = 0; i < 3; i++) {
		// Each field needs a message of its own, as an invoker owns and deletes the one it is
		// given.
		BMessage* changed = new BMessage(kMsgFieldChanged);
		fFields[i] = new BTextControl(
			BRect(0, 0, kFieldWidth - 1, 15), kFieldNames[i], kFieldLabels[i], "0", changed);
		fFields[i]->SetDivider(kFieldDivider);
		AddChild(fFields[i]);
	}
	_Layout();
}

BColorControl::~BColorControl()
{
}

static const bool sRegistered =
	(vkit::RegisterInstantiationFunc("BColorControl", BColorControl::Instantiate), true);

// The fields are the control's own, made again by the constructor: not children to restore.
BColorControl::BColorControl(BMessage* archive) :
	BColorControl(vkit::ArchivedFrame(archive).LeftTop(),
		(color_control_layout)vkit::ArchivedInt32(archive, "_layout", B_CELLS_32x8),
		archive != NULL ? archive->GetFloat("_csize", 8) : 8, vkit::ArchivedName(archive),
		vkit::ArchivedMessage(archive, "_msg"))
{
	vkit::RestoreView(this, archive, false);
	if (archive == NULL)
		return;
	SetResizingMode(
		(uint32)vkit::ArchivedInt32(archive, "_resize_mode", B_FOLLOW_LEFT | B_FOLLOW_TOP));
	// The constructor delegated to has fixed flags and resizing mode, so the archived ones are set
	// afterwards.
	SetFlags((uint32)vkit::ArchivedInt32(archive, "_flags", B_WILL_DRAW | B_NAVIGABLE));
	// Masked as in SetValue(), which this call bypasses; the fields therefore have to be brought
	// up to date by the next line.
	SetValueNoUpdate((int32)((uint32)vkit::ArchivedInt32(archive, "_val", 0) & 0xffffff00u));
	_UpdateFields();
	if (archive->GetBool("_disable", false))
		SetEnabled(false);
}

status_t
BColorControl::Archive(BMessage* archive, bool) const
{
	// Never deep: the fields would be archived as children, although the constructor makes them
	// anew.
	status_t status = BControl::Archive(archive, false);
	if (status != B_OK)
		return status;
	archive->AddInt32("_layout", (int32)fLayout);
	archive->AddFloat("_csize", fCellSide);
	return B_OK;
}

BArchivable*
BColorControl::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BColorControl"))
		return NULL;
	return new BColorControl(archive);
}

void
BColorControl::AttachedToWindow()
{
	BControl::AttachedToWindow();
	// BControl falls back to the window as target; the fields have to report to this control
	// instead, or _FromFields() would not run.
	for (BTextControl* field : fFields)
		field->SetTarget(this);
}

bool
BColorControl::_Horizontal() const
{
	// The ramps run along the grid's longer side.
	int32 columns = fLayout;
	int32 rows = 256 / fLayout;
	return columns >= rows;
}

BRect
BColorControl::_RampsFrame() const
{
	int32 columns = fLayout;
	int32 rows = 256 / fLayout;
	// The 3 stands for two bevel pixels on each side, less one because edges are inclusive: 32
	// columns of 8 give a right edge of 259, which is 260 pixels.
	return BRect(0, 0, columns * fCellSide + 3, rows * fCellSide + 3);
}

// Shares the rows, or the columns when vertical, equally among the ramps. With 32 by 8 cells of 8
// pixels each ramp gets two rows: ramp 1 runs from 2 + 2 * 8 = 18 to 2 + 4 * 8 - 1 = 33.
BRect
BColorControl::_RampFrame(int32 ramp) const
{
	BRect inner = _RampsFrame().InsetByCopy(2, 2);
	int32 columns = fLayout;
	int32 rows = 256 / fLayout;
	if (_Horizontal()) {
		float top = inner.top + floorf(rows * ramp / kRamps) * fCellSide;
		float bottom = inner.top + floorf(rows * (ramp + 1) / kRamps) * fCellSide - 1;
		return BRect(inner.left, top, inner.right, bottom);
	}
	float left = inner.left + floorf(columns * ramp / kRamps) * fCellSide;
	float right = inner.left + floorf(columns * (ramp + 1) / kRamps) * fCellSide - 1;
	return BRect(left, inner.top, right, inner.bottom);
}

int32
BColorControl::_RampAt(BPoint where) const
{
	for (int32 ramp = 0; ramp < kRamps; ramp++) {
		if (_RampFrame(ramp).Contains(where))
			return ramp;
	}
	// The bevel and the area around the fields belong to no ramp.
	return -1;
}

// Maps a point to 0 to 255 along the ramp, from left to right or from bottom to top. Points beyond
// the ends are clamped, so a drag may leave the ramp. With 32 columns of 8 pixels the width is
// 255, and each pixel is one level: x = 130 gives 128.
int32
BColorControl::_LevelAt(int32 ramp, BPoint where) const
{
	BRect frame = _RampFrame(ramp);
	float position;
	if (_Horizontal())
		position = frame.Width() > 0 ? (where.x - frame.left) / frame.Width() : 0;
	else
		position = frame.Height() > 0 ? (frame.bottom - where.y) / frame.Height() : 0;
	if (!(position >= 0))
		position = 0;
	if (position > 1)
		position = 1;
	return (int32)floorf(position * 255 + 0.5f);
}

int32
BColorControl::_Component(int32 ramp) const
{
	// Red, green and blue sit in the upper three bytes, from the top down. Unsigned, so that a red
	// of 128 or more doesn't shift in sign bits.
	uint32 value = (uint32)Value();
	switch (ramp) {
		case 1:
			return (value >> 24) & 0xff;
		case 2:
			return (value >> 16) & 0xff;
		case 3:
			return (value >> 8) & 0xff;
		default:
		{
			// The grey ramp marks the colour's brightness.
			int32 sum = ((value >> 24) & 0xff) + ((value >> 16) & 0xff) + ((value >> 8) & 0xff);
			// The plain mean: pure red marks 255 / 3 = 85 on the grey ramp.
			return sum / 3;
		}
	}
}

void
BColorControl::_SetComponent(int32 ramp, int32 level)
{
	// Callers may step past the ends: the arrow keys can ask for 250 + 16, which becomes 255.
	level = level < 0 ? 0 : level > 255 ? 255 : level;
	rgb_color color = ValueAsColor();
	switch (ramp) {
		case 0:
			// Choosing a grey replaces all three components, so the former hue is gone.
			color.red = color.green = color.blue = (uint8)level;
			break;
		case 1:
			color.red = (uint8)level;
			break;
		case 2:
			color.green = (uint8)level;
			break;
		default:
			color.blue = (uint8)level;
			break;
	}
	// Compared around the change, so that a drag within one level sends no messages.
	int32 before = Value();
	SetValue(color);
	if (Value() != before)
		Invoke();
}

// Has to run after each change of layout or cell size: it moves the fields to the right of the
// ramps and fits the control around both.
void
BColorControl::_Layout()
{
	BRect ramps = _RampsFrame();
	float fieldHeight = ceilf(vkit::LineHeight(this)) + 5;
	for (int32 i = 0; i < 3; i++) {
		fFields[i]->MoveTo(ramps.right + kFieldGap, i * (fieldHeight + 2));
		fFields[i]->ResizeTo(kFieldWidth - 1, fieldHeight);
	}
	float width, height;
	GetPreferredSize(&width, &height);
	ResizeTo(width, height);
	Invalidate();
}

void
BColorControl::GetPreferredSize(float* width, float* height)
{
	BRect ramps = _RampsFrame();
	float fieldHeight = ceilf(vkit::LineHeight(this)) + 5;
	if (width != NULL)
		*width = ramps.right + kFieldGap + kFieldWidth - 1;
	// Fields are two pixels apart, so the third ends at 3 * fieldHeight + 4; the higher of fields
	// and ramps decides.
	if (height != NULL)
		*height = fmaxf(ramps.bottom, 3 * fieldHeight + 4);
}

void
BColorControl::Draw(BRect)
{
	static const rgb_color kTops[kRamps] = {
		{255, 255, 255, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
	BRect ramps = _RampsFrame();
	bool horizontal = _Horizontal();
	int32 cells = horizontal ? fLayout : 256 / fLayout;
	for (int32 ramp = 0; ramp < kRamps; ramp++) {
		BRect frame = _RampFrame(ramp);
		rgb_color top = kTops[ramp];
		for (int32 cell = 0; cell < cells; cell++) {
			// The first cell is black and the last the full colour: of 32 cells, cell 31 gives 31
			// / 31 = 1.
			float level = cells > 1 ? (float)cell / (cells - 1) : 1;
			// Disabled ramps are squeezed into the middle range, from 0.5 to 0.75, which dulls
			// them.
			if (!IsEnabled())
				level = 0.5f + level / 4;
			rgb_color color = {(uint8)(top.red * level), (uint8)(top.green * level),
				(uint8)(top.blue * level), 255};
			BRect square = frame;
			if (horizontal) {
				square.left = frame.left + cell * fCellSide;
				square.right = square.left + fCellSide - 1;
			} else {
				// Vertical ramps are filled from the bottom up, matching _LevelAt().
				square.bottom = frame.bottom - cell * fCellSide;
				square.top = square.bottom - fCellSide + 1;
			}
			SetHighColor(color);
			FillRect(square);
		}
		// The component's mark: a black line edged in white.
		float at = _Component(ramp) / 255.0f;
		if (horizontal) {
			float x = floorf(frame.left + at * frame.Width() + 0.5f);
			SetHighColor(vkit::kWhite);
			StrokeRect(BRect(x - 1, frame.top, x + 1, frame.bottom));
			SetHighColor(vkit::kBlack);
			StrokeLine(BPoint(x, frame.top + 1), BPoint(x, frame.bottom - 1));
		} else {
			float y = floorf(frame.bottom - at * frame.Height() + 0.5f);
			SetHighColor(vkit::kWhite);
			StrokeRect(BRect(frame.left, y - 1, frame.right, y + 1));
			SetHighColor(vkit::kBlack);
			StrokeLine(BPoint(frame.left + 1, y), BPoint(frame.right - 1, y));
		}
	}
	vkit::DrawBevel(this, ramps, false);
	if (IsFocus() && Window() != NULL && Window()->IsActive()) {
		SetHighColor(vkit::kFocusColor);
		StrokeRect(_RampFrame(fFocusRamp));
	}
}

void
BColorControl::MouseDown(BPoint where)
{
	if (!IsEnabled())
		return;
	int32 ramp = _RampAt(where);
	if (ramp < 0)
		return;
	// The ramp stays fixed until the button is released, so sliding onto a neighbour still changes
	// the one pressed.
	fTracking = ramp;
	fFocusRamp = ramp;
	// Brings the moves and the release here even when the pointer has left the view.
	SetMouseEventMask(B_POINTER_EVENTS);
	_SetComponent(ramp, _LevelAt(ramp, where));
}

void
BColorControl::MouseMoved(BPoint where, uint32, const BMessage*)
{
	if (fTracking >= 0)
		_SetComponent(fTracking, _LevelAt(fTracking, where));
}

void
BColorControl::MouseUp(BPoint where)
{
	if (fTracking < 0)
		return;
	_SetComponent(fTracking, _LevelAt(fTracking, where));
	fTracking = -1;
}

void
BColorControl::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes != 1 || !IsEnabled() || !IsFocus()) {
		BControl::KeyDown(bytes, numBytes);
		return;
	}
	int32 modifiers = 0;
	// The modifiers come from the key message being handled; without one, modifiers stays 0 and
	// the step is 1.
	if (Window() != NULL && Window()->CurrentMessage() != NULL)
		Window()->CurrentMessage()->FindInt32("modifiers", &modifiers);
	int32 step = (modifiers & B_SHIFT_KEY) != 0 ? 16 : 1;
	bool horizontal = _Horizontal();
	// Arrows along the ramps change the level, those across them change the ramp, so the roles
	// swap with the direction.
	char along = horizontal ? B_RIGHT_ARROW : B_UP_ARROW;
	char back = horizontal ? B_LEFT_ARROW : B_DOWN_ARROW;
	char next = horizontal ? B_DOWN_ARROW : B_RIGHT_ARROW;
	char previous = horizontal ? B_UP_ARROW : B_LEFT_ARROW;
	char key = bytes[0];
	if (key == along || key == back) {
		_SetComponent(fFocusRamp, _Component(fFocusRamp) + (key == along ? step : -step));
		Invalidate();
		return;
	}
	if (key == next || key == previous) {
		// Adding kRamps - 1 steps back without a negative remainder: from ramp 0, (0 + 3) % 4 is
		// 3.
		fFocusRamp = (fFocusRamp + (key == next ? 1 : kRamps - 1)) % kRamps;
		Invalidate();
		return;
	}
	BControl::KeyDown(bytes, numBytes);
}

void
BColorControl::MakeFocus(bool focus)
{
	BControl::MakeFocus(focus);
	Invalidate();
}

void
BColorControl::MessageReceived(BMessage* message)
{
	if (message->what == kMsgFieldChanged) {
		_FromFields();
		return;
	}
	BControl::MessageReceived(message);
}

void
BColorControl::_FromFields()
{
	int32 levels[3];
	for (int32 i = 0; i < 3; i++) {
		// Text without a leading number reads as 0, and the result is clamped before it is
		// narrowed: 300 becomes 255.
		long level = strtol(fFields[i]->Text(), NULL, 10);
		levels[i] = level < 0 ? 0 : level > 255 ? 255 : (int32)level;
	}
	rgb_color color = {(uint8)levels[0], (uint8)levels[1], (uint8)levels[2], 255};
	int32 before = Value();
	SetValue(color);
	// What was typed beyond the range shows as what was taken.
	_UpdateFields();
	if (Value() != before)
		Invoke();
}

void
BColorControl::SetValue(int32 color)
{
	// The lowest byte holds nothing.
	BControl::SetValue((int32)((uint32)color & 0xffffff00u));
	_UpdateFields();
}

rgb_color
BColorControl::ValueAsColor()
{
	uint32 value = (uint32)Value();
	rgb_color color = {(uint8)(value >> 24), (uint8)(value >> 16), (uint8)(value >> 8), 255};
	return color;
}

void
BColorControl::_UpdateFields()
{
	rgb_color color = ValueAsColor();
	int32 levels[3] = {color.red, color.green, color.blue};
	for (int32 i = 0; i < 3; i++) {
		char text[8];
		snprintf(text, sizeof(text), "%d", (int)levels[i]);
		// A field that already shows the number isn't touched; one holding 007 is rewritten as 7.
		if (strcmp(fFields[i]->Text(), text) != 0)
			fFields[i]->SetText(text);
	}
}

void
BColorControl::SetEnabled(bool enabled)
{
	BControl::SetEnabled(enabled);
	for (BTextControl* field : fFields)
		field->SetEnabled(enabled);
	// Ends a drag under way, as MouseMoved() and MouseUp() look only at fTracking.
	if (!enabled)
		fTracking = -1;
}

void
BColorControl::SetCellSize(float cellSide)
{
	fCellSide = valid_cell(cellSide);
	_Layout();
}

float
BColorControl::CellSize() const
{
	return fCellSide;
}

void
BColorControl::SetLayout(color_control_layout layout)
{
	fLayout = valid_layout(layout);
	// The ramps may now run the other way, so the keys start again at grey.
	fFocusRamp = 0;
	_Layout();
}

color_control_layout
BColorControl::Layout() const
{
	return fLayout;
}

void
BColorControl::GetKitState(vkit::ViewState* state) const
{
	BControl::GetKitState(state);
	uint32 value = (uint32)Value();
	char text[16];
	snprintf(text, sizeof(text), "#%02x%02x%02x", (value >> 24) & 0xff, (value >> 16) & 0xff,
		(value >> 8) & 0xff);
	// Reports the colour as the control's text, in hexadecimal: red 255, green 128 and blue 0 read
	// #ff8000.
	state->hasText = true;
	state->text = text;
}

BSize
BColorControl::MinSize()
{
	return vkit::MinFromGetPreferredSize(this);
}

BSize
BColorControl::MaxSize()
{
	return vkit::MaxFromGetPreferredSize(this, false, false);
}

BSize
BColorControl::PreferredSize()
{
	return vkit::PreferredFromGetPreferredSize(this);
}
