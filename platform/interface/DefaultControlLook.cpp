/* BControlLook and be_control_look: the controls' frames, backgrounds and labels for any view. */

#include <ControlLook.h>

#include <Control.h>
#include <View.h>
#include <Window.h>

#include "interface/ControlLook.h"
#include "interface/ViewLayout.h"

#include <math.h>

namespace {

BControlLook sDefaultLook;

// The colour a frame or background takes for the flags: greyed when disabled, darker pressed.
rgb_color
face_color(const rgb_color& base, uint32 flags)
{
	if ((flags & BControlLook::B_DISABLED) != 0)
		return tint_color(base, B_LIGHTEN_1_TINT);
	if ((flags & (BControlLook::B_ACTIVATED | BControlLook::B_CLICKED)) != 0)
		return tint_color(base, B_DARKEN_1_TINT);
	if ((flags & BControlLook::B_HOVER) != 0)
		return tint_color(base, B_LIGHTEN_1_TINT);
	return base;
}

// The sides not in borders keep the rect's edge; the others are inset by width.
void
inset_by_borders(BRect& rect, float width, uint32 borders)
{
	if ((borders & BControlLook::B_LEFT_BORDER) != 0)
		rect.left += width;
	if ((borders & BControlLook::B_TOP_BORDER) != 0)
		rect.top += width;
	if ((borders & BControlLook::B_RIGHT_BORDER) != 0)
		rect.right -= width;
	if ((borders & BControlLook::B_BOTTOM_BORDER) != 0)
		rect.bottom -= width;
}

// One line on each side of borders: light top and left, dark bottom and right (or swapped).
void
draw_edge(BView* view, const BRect& r, rgb_color topLeft, rgb_color bottomRight, uint32 borders)
{
	view->SetHighColor(topLeft);
	if ((borders & BControlLook::B_LEFT_BORDER) != 0)
		view->StrokeLine(BPoint(r.left, r.bottom), BPoint(r.left, r.top));
	if ((borders & BControlLook::B_TOP_BORDER) != 0)
		view->StrokeLine(BPoint(r.left, r.top), BPoint(r.right, r.top));
	view->SetHighColor(bottomRight);
	if ((borders & BControlLook::B_RIGHT_BORDER) != 0)
		view->StrokeLine(BPoint(r.right, r.top), BPoint(r.right, r.bottom));
	if ((borders & BControlLook::B_BOTTOM_BORDER) != 0)
		view->StrokeLine(BPoint(r.right, r.bottom), BPoint(r.left, r.bottom));
}

// A two-line bevel, raised or sunken, and rect inset by it.
void
draw_bevel(BView* view, BRect& rect, const rgb_color& base, bool raised, uint32 borders)
{
	rgb_color light = tint_color(base, B_LIGHTEN_MAX_TINT);
	rgb_color shadow = tint_color(base, B_DARKEN_2_TINT);
	rgb_color dark = tint_color(base, B_DARKEN_4_TINT);
	if (raised) {
		draw_edge(view, rect, light, dark, borders);
		inset_by_borders(rect, 1, borders);
		draw_edge(view, rect, light, shadow, borders);
	} else {
		draw_edge(view, rect, shadow, light, borders);
		inset_by_borders(rect, 1, borders);
		draw_edge(view, rect, dark, base, borders);
	}
	inset_by_borders(rect, 1, borders);
}

} // namespace

BControlLook* be_control_look = &sDefaultLook;

BControlLook::BControlLook()
{
}

BControlLook::~BControlLook()
{
}

BAlignment
BControlLook::DefaultLabelAlignment() const
{
	return BAlignment(B_ALIGN_LEFT, B_ALIGN_VERTICAL_CENTER);
}

float
BControlLook::DefaultLabelSpacing() const
{
	return ComposeSpacing(B_USE_HALF_ITEM_SPACING);
}

float
BControlLook::DefaultItemSpacing() const
{
	return ComposeSpacing(B_USE_ITEM_SPACING);
}

float
BControlLook::ComposeSpacing(float spacing)
{
	return vkit::ComposeSpacing(spacing);
}

BSize
BControlLook::ComposeIconSize(int32 size)
{
	// Icons grow with the plain font, from their size at its size of 12.
	float scale = fmaxf(1, be_plain_font->Size() / 12);
	float side = floorf(size * scale) - 1;
	return BSize(side, side);
}

uint32
BControlLook::Flags(BControl* control) const
{
	uint32 flags = B_IS_CONTROL;
	if (control == NULL)
		return flags;
	if (!control->IsEnabled())
		flags |= B_DISABLED;
	if (control->IsFocus() && control->Window() != NULL && control->Window()->IsActive())
		flags |= B_FOCUSED;
	if (control->Value() == B_CONTROL_ON)
		flags |= B_ACTIVATED;
	if (control->Value() == B_CONTROL_PARTIALLY_ON)
		flags |= B_PARTIALLY_ACTIVATED;
	return flags;
}

void
BControlLook::DrawButtonFrame(BView* view, BRect& rect, const BRect& updateRect,
	const rgb_color& base, const rgb_color& background, uint32 flags, uint32 borders)
{
	DrawButtonFrame(view, rect, updateRect, 0, base, background, flags, borders);
}

void
BControlLook::DrawButtonFrame(BView* view, BRect& rect, const BRect&, float, const rgb_color& base,
	const rgb_color&, uint32 flags, uint32 borders)
{
	if (view == NULL || !rect.IsValid())
		return;
	rgb_color saved = view->HighColor();
	// The default button has a dark outline round it.
	if ((flags & B_DEFAULT_BUTTON) != 0) {
		view->SetHighColor(vkit::kDarkEdge);
		view->StrokeRect(rect);
		rect.InsetBy(1, 1);
		view->SetHighColor(vkit::kBlack);
		view->StrokeRect(rect);
		rect.InsetBy(1, 1);
	}
	bool pressed = (flags & (B_ACTIVATED | B_CLICKED)) != 0;
	draw_bevel(view, rect, face_color(base, flags & B_DISABLED), !pressed, borders);
	view->SetHighColor(saved);
}

void
BControlLook::DrawButtonBackground(BView* view, BRect& rect, const BRect& updateRect,
	const rgb_color& base, uint32 flags, uint32 borders, orientation orientation)
{
	DrawButtonBackground(view, rect, updateRect, 0, base, flags, borders, orientation);
}

void
BControlLook::DrawButtonBackground(BView* view, BRect& rect, const BRect&, float,
	const rgb_color& base, uint32 flags, uint32, orientation)
{
	if (view == NULL || !rect.IsValid())
		return;
	rgb_color saved = view->HighColor();
	view->SetHighColor(face_color(base, flags));
	view->FillRect(rect);
	view->SetHighColor(saved);
}

void
BControlLook::DrawMenuBarBackground(BView* view, BRect& rect, const BRect& updateRect,
	const rgb_color& base, uint32 flags, uint32 borders)
{
	if (view == NULL || !rect.IsValid())
		return;
	rgb_color saved = view->HighColor();
	draw_edge(view, rect, tint_color(base, B_LIGHTEN_MAX_TINT), tint_color(base, B_DARKEN_2_TINT),
		borders);
	inset_by_borders(rect, 1, borders);
	view->SetHighColor(saved);
	DrawButtonBackground(view, rect, updateRect, base, flags & ~B_ACTIVATED, borders);
}

void
BControlLook::DrawMenuFieldFrame(BView* view, BRect& rect, const BRect& updateRect,
	const rgb_color& base, const rgb_color& background, uint32 flags, uint32 borders)
{
	DrawButtonFrame(view, rect, updateRect, base, background, flags & ~B_ACTIVATED, borders);
}

void
BControlLook::DrawMenuFieldBackground(BView* view, BRect& rect, const BRect& updateRect,
	const rgb_color& base, bool popupIndicator, uint32 flags)
{
	DrawButtonBackground(view, rect, updateRect, base, flags & ~B_ACTIVATED);
	if (!popupIndicator || view == NULL || rect.Width() < 12)
		return;
	// The marker of the menu at the right.
	BRect arrow(rect.right - 11, rect.top, rect.right - 3, rect.bottom);
	DrawArrowShape(view, arrow, updateRect, base, B_DOWN_ARROW, flags);
	rect.right -= 12;
}

void
BControlLook::DrawMenuBackground(BView* view, BRect& rect, const BRect& updateRect,
	const rgb_color& base, uint32 flags, uint32 borders)
{
	DrawMenuBarBackground(view, rect, updateRect, base, flags, borders);
}

void
BControlLook::DrawMenuItemBackground(
	BView* view, BRect& rect, const BRect&, const rgb_color& base, uint32 flags, uint32)
{
	if (view == NULL || !rect.IsValid())
		return;
	rgb_color saved = view->HighColor();
	// The item under the pointer (activated) in the menus' selected colour.
	view->SetHighColor((flags & B_ACTIVATED) != 0 ? ui_color(B_MENU_SELECTED_BACKGROUND_COLOR)
												  : face_color(base, flags & B_DISABLED));
	view->FillRect(rect);
	view->SetHighColor(saved);
}

void
BControlLook::DrawStatusBar(BView* view, BRect& rect, const BRect& updateRect,
	const rgb_color& base, const rgb_color& barColor, float progressPosition)
{
	if (view == NULL || !rect.IsValid())
		return;
	DrawTextControlBorder(view, rect, updateRect, base);
	rgb_color saved = view->HighColor();
	float split = fmaxf(rect.left - 1, fminf(rect.right, floorf(progressPosition)));
	if (split >= rect.left) {
		view->SetHighColor(barColor);
		view->FillRect(BRect(rect.left, rect.top, split, rect.bottom));
	}
	if (split < rect.right) {
		view->SetHighColor(tint_color(base, B_LIGHTEN_MAX_TINT));
		view->FillRect(BRect(split + 1, rect.top, rect.right, rect.bottom));
	}
	view->SetHighColor(saved);
}

void
BControlLook::DrawCheckBox(
	BView* view, BRect& rect, const BRect&, const rgb_color& base, uint32 flags)
{
	if (view == NULL || !rect.IsValid())
		return;
	rgb_color saved = view->HighColor();
	bool disabled = (flags & B_DISABLED) != 0;
	draw_bevel(view, rect, base, false, B_ALL_BORDERS);
	view->SetHighColor(disabled ? base : vkit::kWhite);
	view->FillRect(rect);
	rgb_color mark = disabled ? vkit::kDisabledText : vkit::kBlack;
	view->SetHighColor((flags & B_FOCUSED) != 0 ? vkit::kFocusColor : mark);
	BRect inner = rect.InsetByCopy(2, 2);
	if ((flags & B_ACTIVATED) != 0 && inner.IsValid()) {
		view->SetPenSize(2);
		view->StrokeLine(inner.LeftTop(), inner.RightBottom());
		view->StrokeLine(inner.LeftBottom(), inner.RightTop());
		view->SetPenSize(1);
	} else if ((flags & B_PARTIALLY_ACTIVATED) != 0 && inner.IsValid()) {
		float middle = floorf((inner.top + inner.bottom) / 2);
		view->FillRect(BRect(inner.left, middle - 1, inner.right, middle + 1));
	}
	view->SetHighColor(saved);
}

void
BControlLook::DrawRadioButton(
	BView* view, BRect& rect, const BRect&, const rgb_color& base, uint32 flags)
{
	if (view == NULL || !rect.IsValid())
		return;
	rgb_color saved = view->HighColor();
	bool disabled = (flags & B_DISABLED) != 0;
	view->SetHighColor(disabled ? base : vkit::kWhite);
	view->FillEllipse(rect);
	view->SetHighColor(tint_color(base, B_DARKEN_2_TINT));
	view->StrokeArc(rect, 45, 180);
	view->SetHighColor(tint_color(base, B_LIGHTEN_MAX_TINT));
	view->StrokeArc(rect, 225, 180);
	rect.InsetBy(1, 1);
	if ((flags & B_ACTIVATED) != 0) {
		BRect dot = rect.InsetByCopy(floorf(rect.Width() / 4), floorf(rect.Height() / 4));
		view->SetHighColor((flags & B_FOCUSED) != 0 ? vkit::kFocusColor
				: disabled                          ? vkit::kDisabledText
													: vkit::kBlack);
		view->FillEllipse(dot);
	}
	view->SetHighColor(saved);
}

void
BControlLook::DrawArrowShape(BView* view, BRect& rect, const BRect&, const rgb_color& base,
	uint32 direction, uint32 flags, float tint)
{
	if (view == NULL || !rect.IsValid())
		return;
	rgb_color saved = view->HighColor();
	rgb_color color = tint_color(base, tint);
	if ((flags & B_DISABLED) != 0)
		color = tint_color(base, B_DARKEN_2_TINT);
	view->SetHighColor(color);
	float cx = floorf((rect.left + rect.right) / 2), cy = floorf((rect.top + rect.bottom) / 2);
	float r = floorf(fminf(rect.Width(), rect.Height()) / 2);
	float h = fmaxf(1, floorf(r / 2));
	BPoint a, b, c;
	switch (direction) {
		case B_LEFT_ARROW:
			a = BPoint(cx - h, cy), b = BPoint(cx + h, cy - r), c = BPoint(cx + h, cy + r);
			break;
		case B_RIGHT_ARROW:
			a = BPoint(cx + h, cy), b = BPoint(cx - h, cy - r), c = BPoint(cx - h, cy + r);
			break;
		case B_UP_ARROW:
			a = BPoint(cx, cy - h), b = BPoint(cx - r, cy + h), c = BPoint(cx + r, cy + h);
			break;
		case B_DOWN_ARROW:
			a = BPoint(cx, cy + h), b = BPoint(cx - r, cy - h), c = BPoint(cx + r, cy - h);
			break;
		case B_LEFT_UP_ARROW:
			a = rect.LeftTop(), b = BPoint(rect.right, rect.top), c = rect.LeftBottom();
			break;
		case B_RIGHT_UP_ARROW:
			a = BPoint(rect.right, rect.top), b = rect.LeftTop(), c = rect.RightBottom();
			break;
		case B_RIGHT_DOWN_ARROW:
			a = rect.RightBottom(), b = BPoint(rect.right, rect.top), c = rect.LeftBottom();
			break;
		default: // B_LEFT_DOWN_ARROW
			a = rect.LeftBottom(), b = rect.LeftTop(), c = rect.RightBottom();
			break;
	}
	view->FillTriangle(a, b, c);
	view->SetHighColor(saved);
}

rgb_color
BControlLook::SliderBarColor(const rgb_color& base)
{
	return tint_color(base, B_DARKEN_1_TINT);
}

void
BControlLook::DrawScrollViewFrame(BView* view, BRect& rect, const BRect& updateRect, BRect, BRect,
	const rgb_color& base, border_style borderStyle, uint32 flags, uint32 borders)
{
	DrawBorder(view, rect, updateRect, base, borderStyle, flags, borders);
}

void
BControlLook::DrawBorder(BView* view, BRect& rect, const BRect& updateRect, const rgb_color& base,
	border_style borderStyle, uint32 flags, uint32 borders)
{
	if (view == NULL || !rect.IsValid() || borderStyle == B_NO_BORDER)
		return;
	if (borderStyle == B_FANCY_BORDER) {
		DrawTextControlBorder(view, rect, updateRect, base, flags, borders);
		return;
	}
	rgb_color saved = view->HighColor();
	rgb_color line =
		(flags & B_FOCUSED) != 0 ? vkit::kFocusColor : tint_color(base, B_DARKEN_4_TINT);
	draw_edge(view, rect, line, line, borders);
	inset_by_borders(rect, 1, borders);
	view->SetHighColor(saved);
}

void
BControlLook::DrawRaisedBorder(
	BView* view, BRect& rect, const BRect&, const rgb_color& base, uint32 flags, uint32 borders)
{
	if (view == NULL || !rect.IsValid())
		return;
	rgb_color saved = view->HighColor();
	draw_bevel(view, rect, face_color(base, flags & B_DISABLED), true, borders);
	view->SetHighColor(saved);
}

void
BControlLook::DrawGroupFrame(
	BView* view, BRect& rect, const BRect&, const rgb_color& base, uint32 borders)
{
	if (view == NULL || !rect.IsValid())
		return;
	// An etched line: dark, then light inside it.
	rgb_color saved = view->HighColor();
	rgb_color shadow = tint_color(base, B_DARKEN_2_TINT);
	rgb_color light = tint_color(base, B_LIGHTEN_MAX_TINT);
	draw_edge(view, rect, shadow, light, borders);
	inset_by_borders(rect, 1, borders);
	draw_edge(view, rect, light, shadow, borders);
	inset_by_borders(rect, 1, borders);
	view->SetHighColor(saved);
}

void
BControlLook::DrawTextControlBorder(
	BView* view, BRect& rect, const BRect&, const rgb_color& base, uint32 flags, uint32 borders)
{
	if (view == NULL || !rect.IsValid())
		return;
	rgb_color saved = view->HighColor();
	draw_bevel(view, rect, base, false, borders);
	// The focus mark: the inner line in the keyboard colour.
	if ((flags & B_FOCUSED) != 0) {
		BRect inner = rect;
		inner.left -= (borders & B_LEFT_BORDER) != 0 ? 1 : 0;
		inner.top -= (borders & B_TOP_BORDER) != 0 ? 1 : 0;
		inner.right += (borders & B_RIGHT_BORDER) != 0 ? 1 : 0;
		inner.bottom += (borders & B_BOTTOM_BORDER) != 0 ? 1 : 0;
		draw_edge(view, inner, ui_color(B_KEYBOARD_NAVIGATION_COLOR),
			ui_color(B_KEYBOARD_NAVIGATION_COLOR), borders);
	}
	view->SetHighColor(saved);
}

void
BControlLook::DrawSplitter(BView* view, BRect& rect, const BRect&, const rgb_color& base,
	orientation orientation, uint32 flags, uint32)
{
	if (view == NULL || !rect.IsValid())
		return;
	rgb_color saved = view->HighColor();
	view->SetHighColor(face_color(base, flags));
	view->FillRect(rect);
	// A row of dots across the middle, to show where to take hold of it.
	view->SetHighColor(tint_color(base, B_DARKEN_2_TINT));
	BPoint middle((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
	middle.x = floorf(middle.x);
	middle.y = floorf(middle.y);
	for (int i = -2; i <= 2; i++) {
		BPoint dot = orientation == B_HORIZONTAL ? BPoint(middle.x, middle.y + i * 3)
												 : BPoint(middle.x + i * 3, middle.y);
		view->StrokeLine(dot, dot);
	}
	view->SetHighColor(saved);
}

void
BControlLook::DrawLabel(BView* view, const char* label, BRect rect, const BRect& updateRect,
	const rgb_color& base, uint32 flags, const rgb_color* textColor)
{
	DrawLabel(view, label, rect, updateRect, base, flags, DefaultLabelAlignment(), textColor);
}

void
BControlLook::DrawLabel(BView* view, const char* label, BRect rect, const BRect&,
	const rgb_color& base, uint32 flags, const BAlignment& alignment, const rgb_color* textColor)
{
	if (view == NULL || label == NULL || !rect.IsValid())
		return;
	BString shown = vkit::Truncated(view, label, rect.Width() + 1);
	float width = view->StringWidth(shown.String());
	font_height height;
	view->GetFontHeight(&height);
	BPoint where(rect.left, 0);
	if (alignment.horizontal == B_ALIGN_RIGHT)
		where.x = rect.right + 1 - width;
	else if (alignment.horizontal == B_ALIGN_CENTER)
		where.x = floorf(rect.left + (rect.Width() + 1 - width) / 2);
	if (alignment.vertical == B_ALIGN_TOP)
		where.y = rect.top + ceilf(height.ascent);
	else if (alignment.vertical == B_ALIGN_BOTTOM)
		where.y = rect.bottom - ceilf(height.descent);
	else
		where.y = vkit::CenteredBaseline(view, rect);
	DrawLabel(view, shown.String(), base, flags, where, textColor);
}

void
BControlLook::DrawLabel(BView* view, const char* label, const rgb_color& base, uint32 flags,
	const BPoint& where, const rgb_color* textColor)
{
	if (view == NULL || label == NULL)
		return;
	rgb_color saved = view->HighColor();
	rgb_color color = textColor != NULL ? *textColor : ui_color(B_CONTROL_TEXT_COLOR);
	// Greyed when disabled: halfway towards the background.
	if ((flags & B_DISABLED) != 0)
		color = mix_color(color, base, 128);
	view->SetHighColor(color);
	view->SetLowColor(base);
	view->DrawString(label, where);
	view->SetHighColor(saved);
}

void
BControlLook::GetFrameInsets(
	frame_type frameType, uint32 flags, float& left, float& top, float& right, float& bottom)
{
	float inset = 2;
	if (frameType == B_BUTTON_FRAME && (flags & B_DEFAULT_BUTTON) != 0)
		inset += 2;
	left = top = right = bottom = inset;
}

void
BControlLook::GetBackgroundInsets(
	background_type backgroundType, uint32, float& left, float& top, float& right, float& bottom)
{
	left = top = bottom = 0;
	right = backgroundType == B_BUTTON_WITH_POP_UP_BACKGROUND
			|| backgroundType == B_MENU_FIELD_BACKGROUND
		? 12
		: 0;
	if (backgroundType == B_MENU_BAR_BACKGROUND || backgroundType == B_MENU_BACKGROUND)
		left = top = right = bottom = 1;
}

void
BControlLook::GetInsets(frame_type frameType, background_type backgroundType, uint32 flags,
	float& left, float& top, float& right, float& bottom)
{
	float frameLeft, frameTop, frameRight, frameBottom;
	GetFrameInsets(frameType, flags, frameLeft, frameTop, frameRight, frameBottom);
	GetBackgroundInsets(backgroundType, flags, left, top, right, bottom);
	left += frameLeft;
	top += frameTop;
	right += frameRight;
	bottom += frameBottom;
}
