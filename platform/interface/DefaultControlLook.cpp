/* BControlLook and be_control_look: the controls' frames, backgrounds and labels for any view. */

#include <ControlLook.h>

#include <Bitmap.h>
#include <Control.h>
#include <Polygon.h>
#include <ScrollBar.h>
#include <View.h>
#include <Window.h>

#include "interface/ControlLook.h"
#include "interface/ViewLayout.h"

#include <math.h>

namespace {

// The one look object behind be_control_look. The drawing methods below keep no state in it: what
// they need comes in as arguments, and the rect they are given by reference is how a frame tells
// the next call where its inside begins.
BControlLook sDefaultLook;

// The colour a frame or background takes for the flags: greyed when disabled, darker pressed.
rgb_color
face_color(const rgb_color& base, uint32 flags)
{
	// The tests run in order of precedence: disabled beats pressed, and pressed beats hover, so a
	// disabled control that still has B_ACTIVATED set is lightened and not darkened. Callers that
	// must not show the pressed or hover shade pass flags & B_DISABLED.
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
	// The edges of a BRect are themselves pixels, so moving one by 1 gives up one row or column.
	// With the left and top borders and a width of 1, (0,0,9,9) becomes (1,1,9,9). Nothing here
	// stops a narrow rect from turning invalid, so callers test the result where it matters.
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
	// The top left pair goes first, because the lines share their corner pixels: the right line
	// then takes the top right corner and the bottom line the bottom left one. The high colour is
	// left changed, and callers save and restore it.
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
	// All shades are derived from base, so a bevel follows whatever colour the control has. The
	// high colour is not put back here.
	rgb_color light = tint_color(base, B_LIGHTEN_MAX_TINT);
	rgb_color shadow = tint_color(base, B_DARKEN_2_TINT);
	rgb_color dark = tint_color(base, B_DARKEN_4_TINT);
	if (raised) {
		draw_edge(view, rect, light, dark, borders);
		// The first line must be stepped over before the second is drawn, or the second would
		// cover it. A side missing from borders does not move, so the lines of its neighbours run
		// right up to the rect's edge there.
		inset_by_borders(rect, 1, borders);
		draw_edge(view, rect, light, shadow, borders);
	} else {
		draw_edge(view, rect, shadow, light, borders);
		inset_by_borders(rect, 1, borders);
		// The inner bottom and right lines of a sunken bevel take base itself, so on those sides
		// just the outer light line stands out.
		draw_edge(view, rect, dark, base, borders);
	}
	// Steps over the second line, which leaves rect two pixels in on each side that has a border:
	// (0,0,19,19) with all borders comes back as (2,2,17,17).
	inset_by_borders(rect, 1, borders);
}

// The radii of a rect's corners, each at most half its shorter side.
struct Corners {
	float leftTop, rightTop, leftBottom, rightBottom;

	Corners(const BRect& rect, float lt, float rt, float lb, float rb)
	{
		// Width() and Height() are one less than the pixels covered, hence the + 1. A rect of 20
		// by 10 pixels allows at most 5, so a radius of 8 becomes 5 and two neighbouring corners
		// can never overlap.
		float most = floorf(fminf(rect.Width() + 1, rect.Height() + 1) / 2);
		// Radii are cut to whole pixels and negative ones become 0, which lets Square() compare
		// with 0 exactly and lets Inset() subtract 1 without a check.
		leftTop = fmaxf(0, fminf(most, floorf(lt)));
		rightTop = fmaxf(0, fminf(most, floorf(rt)));
		leftBottom = fmaxf(0, fminf(most, floorf(lb)));
		rightBottom = fmaxf(0, fminf(most, floorf(rb)));
	}
	bool Square() const
	{
		return leftTop == 0 && rightTop == 0 && leftBottom == 0 && rightBottom == 0;
	}
	Corners Inset(const BRect& inner) const
	{
		// One pixel further in, the radius has to be one smaller for the arcs to keep the same
		// centre. A square corner goes from 0 to -1 and is brought back to 0 by the constructor,
		// which also applies the limit of the smaller rect.
		return Corners(inner, leftTop - 1, rightTop - 1, leftBottom - 1, rightBottom - 1);
	}
};

// The rect with its corners rounded, as a polygon through the centres of its edge pixels.
void
fill_rounded(BView* view, const BRect& r, const Corners& c)
{
	// Without round corners a plain rect fill covers the same area, and no polygon is built.
	if (c.Square()) {
		view->FillRect(r);
		return;
	}
	// The points are collected in one continuous run round the rect, so the corners have to be
	// added in the order in which the outline passes them.
	BPolygon outline;
	auto corner = [&](float radius, BPoint centre, float from) {
		// A quarter circle in steps of about a pixel (one point for a square corner).
		int32 steps = radius > 0 ? (int32)ceilf(radius * 1.6f) + 1 : 1;
		// A radius of 4 gives ceil(6.4) + 1 = 8 points for an arc about 6.3 pixels long. The last
		// point has to land on the full 90 degrees, which is why the step is divided by steps - 1;
		// with a single point that would divide by zero, so its angle is simply from.
		for (int32 i = 0; i < steps; i++) {
			float angle = (from + (steps > 1 ? 90.0f * i / (steps - 1) : 0)) * (float)M_PI / 180;
			// Angles run counterclockwise from the right, while a view's y grows downwards, so the
			// sine is subtracted.
			BPoint point(centre.x + radius * cosf(angle), centre.y - radius * sinf(angle));
			outline.AddPoints(&point, 1);
		}
	};
	// Counterclockwise from the top: this arc runs from the top edge to the left one, and each
	// next arc starts on the side where the one before it ended. Another order would make the
	// outline cross itself.
	corner(c.leftTop, BPoint(r.left + c.leftTop, r.top + c.leftTop), 90);
	corner(c.leftBottom, BPoint(r.left + c.leftBottom, r.bottom - c.leftBottom), 180);
	corner(c.rightBottom, BPoint(r.right - c.rightBottom, r.bottom - c.rightBottom), 270);
	corner(c.rightTop, BPoint(r.right - c.rightTop, r.top + c.rightTop), 0);
	view->FillPolygon(&outline);
}

// One line round a rect with rounded corners: the top and left sides light, the bottom and
// right ones dark, the two other corners split between them.
void
draw_rounded_edge(BView* view, const BRect& r, const Corners& c, rgb_color topLeft,
	rgb_color bottomRight, uint32 borders)
{
	// The angles are in degrees, counterclockwise from the right, as StrokeArc() takes them. A
	// radius of 0 has no arc, because the straight sides already meet in that corner.
	auto arc = [&](float radius, float x, float y, float from, float span) {
		if (radius > 0)
			view->StrokeArc(BPoint(x, y), radius, radius, from, span);
	};
	view->SetHighColor(topLeft);
	if ((borders & BControlLook::B_LEFT_BORDER) != 0) {
		// The straight part stops where the arcs begin. With a radius of 0 at both ends it is the
		// whole side.
		view->StrokeLine(
			BPoint(r.left, r.bottom - c.leftBottom), BPoint(r.left, r.top + c.leftTop));
	}
	if ((borders & BControlLook::B_TOP_BORDER) != 0) {
		view->StrokeLine(BPoint(r.left + c.leftTop, r.top), BPoint(r.right - c.rightTop, r.top));
	}
	// The top left corner lies between two light sides and is light throughout. The top right and
	// bottom left corners lie between a light and a dark side, so they get 45 degrees in this
	// colour and their other 45 after the colour changes.
	arc(c.leftTop, r.left + c.leftTop, r.top + c.leftTop, 90, 90);
	arc(c.rightTop, r.right - c.rightTop, r.top + c.rightTop, 45, 45);
	arc(c.leftBottom, r.left + c.leftBottom, r.bottom - c.leftBottom, 180, 45);
	view->SetHighColor(bottomRight);
	if ((borders & BControlLook::B_RIGHT_BORDER) != 0) {
		view->StrokeLine(
			BPoint(r.right, r.top + c.rightTop), BPoint(r.right, r.bottom - c.rightBottom));
	}
	if ((borders & BControlLook::B_BOTTOM_BORDER) != 0) {
		view->StrokeLine(
			BPoint(r.right - c.rightBottom, r.bottom), BPoint(r.left + c.leftBottom, r.bottom));
	}
	// The dark half of the work: the whole bottom right corner, then the remaining halves of the
	// two mixed corners, 0 to 45 degrees at the top right and 225 to 270 at the bottom left.
	arc(c.rightBottom, r.right - c.rightBottom, r.bottom - c.rightBottom, 270, 90);
	arc(c.rightTop, r.right - c.rightTop, r.top + c.rightTop, 0, 45);
	arc(c.leftBottom, r.left + c.leftBottom, r.bottom - c.leftBottom, 225, 45);
}

// A two-line bevel with rounded corners (square ones draw as draw_bevel()).
void
draw_rounded_bevel(BView* view, BRect& rect, const Corners& corners, const rgb_color& base,
	bool raised, uint32 borders)
{
	// draw_bevel() insets rect itself, so both ways out of this function leave the caller's rect
	// inside the bevel.
	if (corners.Square()) {
		draw_bevel(view, rect, base, raised, borders);
		return;
	}
	rgb_color light = tint_color(base, B_LIGHTEN_MAX_TINT);
	rgb_color shadow = tint_color(base, B_DARKEN_2_TINT);
	rgb_color dark = tint_color(base, B_DARKEN_4_TINT);
	draw_rounded_edge(
		view, rect, corners, raised ? light : shadow, raised ? dark : light, borders);
	// Works on a copy, as the corners given belong to the outer rect. The inner ones are computed
	// from the rect already inset, so that their limit fits it.
	BRect inner = rect;
	inset_by_borders(inner, 1, borders);
	draw_rounded_edge(
		view, inner, corners.Inset(inner), raised ? light : dark, raised ? shadow : base, borders);
	inset_by_borders(inner, 1, borders);
	rect = inner;
}

// The three points of an arrow in rect pointing the way given, as the scroll bars draw it.
void
scroll_arrow(const BRect& r, int32 direction, BPoint* points)
{
	// The arrow has a fixed size, 7 pixels across and 5 deep, whatever the size of r; r just sets
	// the centre, cut down to a whole pixel. For (0,0,14,14) the centre is (7,7) and an up arrow
	// gets the points (7,5), (4,9) and (10,9). The caller provides room for three points.
	float cx = floorf((r.left + r.right) / 2), cy = floorf((r.top + r.bottom) / 2);
	switch (direction) {
		case BControlLook::B_UP_ARROW:
			points[0] = BPoint(cx, cy - 2), points[1] = BPoint(cx - 3, cy + 2);
			points[2] = BPoint(cx + 3, cy + 2);
			break;
		case BControlLook::B_DOWN_ARROW:
			points[0] = BPoint(cx, cy + 2), points[1] = BPoint(cx - 3, cy - 2);
			points[2] = BPoint(cx + 3, cy - 2);
			break;
		case BControlLook::B_LEFT_ARROW:
			points[0] = BPoint(cx - 2, cy), points[1] = BPoint(cx + 2, cy - 3);
			points[2] = BPoint(cx + 2, cy + 3);
			break;
		// B_RIGHT_ARROW comes here, as does any value not named above.
		default:
			points[0] = BPoint(cx + 2, cy), points[1] = BPoint(cx - 2, cy - 3);
			points[2] = BPoint(cx - 2, cy + 3);
			break;
	}
}

} // namespace

// The address of a static object is a constant, so this pointer is already set when the first
// constructors of static objects run.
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
	// Also the gap that DrawLabel() leaves between an icon and its text.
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
	// A BSize counts like a rect's width, one less than the pixels. At a font size of 18 the scale
	// is 1.5, so an icon of 32 covers 48 pixels and has a side of 47. Fonts smaller than 12 do not
	// shrink icons, because the scale is never below 1.
	float side = floorf(size * scale) - 1;
	return BSize(side, side);
}

uint32
BControlLook::Flags(BControl* control) const
{
	// Set even when there is no control. The hover, clicked and default button flags are not
	// worked out here; a caller that wants them adds them to the result.
	uint32 flags = B_IS_CONTROL;
	if (control == NULL)
		return flags;
	if (!control->IsEnabled())
		flags |= B_DISABLED;
	// The focus mark shows while the window is active. A control that is not attached has no
	// window, so that is tested before the window is asked.
	if (control->IsFocus() && control->Window() != NULL && control->Window()->IsActive())
		flags |= B_FOCUSED;
	// The value is compared exactly. A control whose value is neither of the two constants gets
	// neither flag.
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
	// The shorter versions lead to the one with four radii, which does the drawing. A radius of 0
	// ends up as the square bevel.
	DrawButtonFrame(view, rect, updateRect, 0, base, background, flags, borders);
}

void
BControlLook::DrawButtonFrame(BView* view, BRect& rect, const BRect& updateRect, float radius,
	const rgb_color& base, const rgb_color& background, uint32 flags, uint32 borders)
{
	DrawButtonFrame(
		view, rect, updateRect, radius, radius, radius, radius, base, background, flags, borders);
}

void
BControlLook::DrawButtonFrame(BView* view, BRect& rect, const BRect&, float leftTopRadius,
	float rightTopRadius, float leftBottomRadius, float rightBottomRadius, const rgb_color& base,
	const rgb_color&, uint32 flags, uint32 borders)
{
	if (view == NULL || !rect.IsValid())
		return;
	// The helpers change the high colour and do not restore it, so it is kept here for the end.
	rgb_color saved = view->HighColor();
	Corners corners(rect, leftTopRadius, rightTopRadius, leftBottomRadius, rightBottomRadius);
	// The default button has a dark outline round it.
	if ((flags & B_DEFAULT_BUTTON) != 0) {
		// The outline is two lines, each a pixel wide, drawn on all four sides whatever borders
		// says. Together with the bevel it takes 4 pixels a side, as GetFrameInsets() reports for
		// the default button: (0,0,99,29) ends as (4,4,95,25) with all borders.
		draw_rounded_edge(view, rect, corners, vkit::kDarkEdge, vkit::kDarkEdge, B_ALL_BORDERS);
		rect.InsetBy(1, 1);
		// The radii shrink along with the rect, so the curves stay concentric. A radius of 6 is
		// drawn as 6 and 5 for the outline, and the bevel starts with 4.
		corners = corners.Inset(rect);
		draw_rounded_edge(view, rect, corners, vkit::kBlack, vkit::kBlack, B_ALL_BORDERS);
		rect.InsetBy(1, 1);
		corners = corners.Inset(rect);
	}
	// Pressed turns the bevel from raised to sunken. The shade of the bevel takes just the
	// disabled flag into account; the darker pressed face comes from DrawButtonBackground().
	bool pressed = (flags & (B_ACTIVATED | B_CLICKED)) != 0;
	draw_rounded_bevel(
		view, rect, corners, face_color(base, flags & B_DISABLED), !pressed, borders);
	view->SetHighColor(saved);
}

void
BControlLook::DrawButtonBackground(BView* view, BRect& rect, const BRect& updateRect,
	const rgb_color& base, uint32 flags, uint32 borders, orientation orientation)
{
	DrawButtonBackground(view, rect, updateRect, 0, base, flags, borders, orientation);
}

void
BControlLook::DrawButtonBackground(BView* view, BRect& rect, const BRect& updateRect, float radius,
	const rgb_color& base, uint32 flags, uint32 borders, orientation orientation)
{
	DrawButtonBackground(
		view, rect, updateRect, radius, radius, radius, radius, base, flags, borders, orientation);
}

void
BControlLook::DrawButtonBackground(BView* view, BRect& rect, const BRect&, float leftTopRadius,
	float rightTopRadius, float leftBottomRadius, float rightBottomRadius, const rgb_color& base,
	uint32 flags, uint32, orientation)
{
	if (view == NULL || !rect.IsValid())
		return;
	rgb_color saved = view->HighColor();
	// The full flags count here, so the face shows disabled, pressed and hover in that precedence.
	// Unlike the frame, the background leaves rect as it was.
	view->SetHighColor(face_color(base, flags));
	fill_rounded(view, rect,
		Corners(rect, leftTopRadius, rightTopRadius, leftBottomRadius, rightBottomRadius));
	view->SetHighColor(saved);
}

void
BControlLook::DrawButtonWithPopUpBackground(BView* view, BRect& rect, const BRect& updateRect,
	const rgb_color& base, uint32 flags, uint32 borders, orientation orientation)
{
	DrawButtonWithPopUpBackground(
		view, rect, updateRect, 0, 0, 0, 0, base, flags, borders, orientation);
}

void
BControlLook::DrawButtonWithPopUpBackground(BView* view, BRect& rect, const BRect& updateRect,
	float radius, const rgb_color& base, uint32 flags, uint32 borders, orientation orientation)
{
	DrawButtonWithPopUpBackground(
		view, rect, updateRect, radius, radius, radius, radius, base, flags, borders, orientation);
}

void
BControlLook::DrawButtonWithPopUpBackground(BView* view, BRect& rect, const BRect& updateRect,
	float leftTopRadius, float rightTopRadius, float leftBottomRadius, float rightBottomRadius,
	const rgb_color& base, uint32 flags, uint32 borders, orientation orientation)
{
	// The background covers the whole rect, the marker's part included, and has to come first
	// because the arrow is drawn on top of it. It checks view and rect itself, so the check for
	// the marker can follow.
	DrawButtonBackground(view, rect, updateRect, leftTopRadius, rightTopRadius, leftBottomRadius,
		rightBottomRadius, base, flags, borders, orientation);
	// With too little room the marker is left out and rect keeps its full width for the label.
	if (view == NULL || rect.Width() < 12)
		return;
	// The marker of the menu at the right, as a menu field shows it.
	BRect arrow(rect.right - 11, rect.top, rect.right - 3, rect.bottom);
	// For a rect ending at 99 the arrow's box runs from 88 to 96. If it is 20 pixels high from 0,
	// DrawArrowShape() works out a half width of 4 and puts the corners at (88,7) and (96,7) with
	// the tip at (92,11).
	DrawArrowShape(view, arrow, updateRect, base, B_DOWN_ARROW, flags);
	// Takes the marker's space off, so that a label drawn next in rect does not run under it.
	// GetBackgroundInsets() reports the same 12 and has to change together with this.
	rect.right -= 12;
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
	// The bar has one line round it, not two, which is the 1 that GetBackgroundInsets() gives for
	// menu bars and menus.
	inset_by_borders(rect, 1, borders);
	view->SetHighColor(saved);
	// Activated is taken out of the flags, so a bar whose control is on does not get the darker
	// pressed face. Clicked still darkens it.
	DrawButtonBackground(view, rect, updateRect, base, flags & ~B_ACTIVATED, borders);
}

void
BControlLook::DrawMenuFieldFrame(BView* view, BRect& rect, const BRect& updateRect,
	const rgb_color& base, const rgb_color& background, uint32 flags, uint32 borders)
{
	DrawMenuFieldFrame(view, rect, updateRect, 0, 0, 0, 0, base, background, flags, borders);
}

void
BControlLook::DrawMenuFieldFrame(BView* view, BRect& rect, const BRect& updateRect, float radius,
	const rgb_color& base, const rgb_color& background, uint32 flags, uint32 borders)
{
	DrawMenuFieldFrame(
		view, rect, updateRect, radius, radius, radius, radius, base, background, flags, borders);
}

void
BControlLook::DrawMenuFieldFrame(BView* view, BRect& rect, const BRect& updateRect,
	float leftTopRadius, float rightTopRadius, float leftBottomRadius, float rightBottomRadius,
	const rgb_color& base, const rgb_color& background, uint32 flags, uint32 borders)
{
	// A menu field that is activated keeps its raised frame; B_CLICKED is not masked and still
	// makes it sunken.
	DrawButtonFrame(view, rect, updateRect, leftTopRadius, rightTopRadius, leftBottomRadius,
		rightBottomRadius, base, background, flags & ~B_ACTIVATED, borders);
}

void
BControlLook::DrawMenuFieldBackground(BView* view, BRect& rect, const BRect& updateRect,
	const rgb_color& base, bool popupIndicator, uint32 flags)
{
	DrawMenuFieldBackground(view, rect, updateRect, 0, 0, 0, 0, base, popupIndicator, flags);
}

void
BControlLook::DrawMenuFieldBackground(BView* view, BRect& rect, const BRect& updateRect,
	float radius, const rgb_color& base, bool popupIndicator, uint32 flags)
{
	DrawMenuFieldBackground(
		view, rect, updateRect, radius, radius, radius, radius, base, popupIndicator, flags);
}

void
BControlLook::DrawMenuFieldBackground(BView* view, BRect& rect, const BRect& updateRect,
	float leftTopRadius, float rightTopRadius, float leftBottomRadius, float rightBottomRadius,
	const rgb_color& base, bool popupIndicator, uint32 flags)
{
	if (popupIndicator) {
		// This way rect also loses the marker's 12 pixels on the right, provided it was wide
		// enough for one. Without the indicator rect comes back unchanged.
		DrawButtonWithPopUpBackground(view, rect, updateRect, leftTopRadius, rightTopRadius,
			leftBottomRadius, rightBottomRadius, base, flags & ~B_ACTIVATED);
		return;
	}
	DrawButtonBackground(view, rect, updateRect, leftTopRadius, rightTopRadius, leftBottomRadius,
		rightBottomRadius, base, flags & ~B_ACTIVATED);
}

void
BControlLook::DrawMenuFieldBackground(BView* view, BRect& rect, const BRect& updateRect,
	const rgb_color& base, uint32 flags, uint32 borders)
{
	// The type of the argument after base tells this version from the one above: a bool there says
	// whether to show the pop-up marker, a uint32 is the flags. This one draws no marker.
	DrawButtonBackground(view, rect, updateRect, base, flags & ~B_ACTIVATED, borders);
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
	// The selected colour is tested first, so an item that is both activated and disabled is drawn
	// as selected. An item that is not activated takes base, lightened if disabled.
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
	// Moves rect inside the border, so the bar and the empty part are measured against what is
	// left.
	DrawTextControlBorder(view, rect, updateRect, base);
	rgb_color saved = view->HighColor();
	// progressPosition is a coordinate in the view, not a fraction. split is the last column of
	// the bar, held between left - 1 (no bar) and right (full). With rect at 2 to 97, a position
	// of 50.7 fills 2 to 50 and leaves 51 to 97, while a position of 0 gives 1 and so no bar at
	// all.
	float split = fmaxf(rect.left - 1, fminf(rect.right, floorf(progressPosition)));
	if (split >= rect.left) {
		view->SetHighColor(barColor);
		view->FillRect(BRect(rect.left, rect.top, split, rect.bottom));
	}
	// The empty part starts a pixel after split, so the two fills never overlap; a full bar leaves
	// nothing to fill here.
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
	// The bevel leaves rect two pixels in, and the face and the mark are placed within that.
	draw_bevel(view, rect, base, false, B_ALL_BORDERS);
	view->SetHighColor(disabled ? base : vkit::kWhite);
	view->FillRect(rect);
	rgb_color mark = disabled ? vkit::kDisabledText : vkit::kBlack;
	// The focus is shown by the colour of the mark, and it takes precedence over the disabled
	// grey.
	view->SetHighColor((flags & B_FOCUSED) != 0 ? vkit::kFocusColor : mark);
	// For a box of 14 pixels, (0,0,13,13), the bevel leaves (2,2,11,11) and the mark gets
	// (4,4,9,9). A box too small for this is drawn without a mark.
	BRect inner = rect.InsetByCopy(2, 2);
	if ((flags & B_ACTIVATED) != 0 && inner.IsValid()) {
		view->SetPenSize(2);
		view->StrokeLine(inner.LeftTop(), inner.RightBottom());
		view->StrokeLine(inner.LeftBottom(), inner.RightTop());
		// The pen goes back to 1, so a caller using another size has to set it again.
		view->SetPenSize(1);
	} else if ((flags & B_PARTIALLY_ACTIVATED) != 0 && inner.IsValid()) {
		// A bar three pixels high stands for the partial state. In the box of 14 pixels it covers
		// the rows 5 to 7.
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
	// The face is filled first and the ring stroked over its edge; the other way round the fill
	// would cover the ring.
	view->FillEllipse(rect);
	view->SetHighColor(tint_color(base, B_DARKEN_2_TINT));
	// The arc runs from the upper right over the top and the left to the lower left, and the light
	// one below takes the other half, so the button looks sunken like the check box.
	view->StrokeArc(rect, 45, 180);
	view->SetHighColor(tint_color(base, B_LIGHTEN_MAX_TINT));
	view->StrokeArc(rect, 225, 180);
	rect.InsetBy(1, 1);
	if ((flags & B_ACTIVATED) != 0) {
		// The dot leaves a quarter of the size free on each side. A button of (0,0,12,12) is
		// (1,1,11,11) after the ring, a quarter of 10 is cut to 2, and the dot fills (3,3,9,9).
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
	// Disabled replaces the colour made from tint, so the caller's tint has no effect on a
	// disabled arrow.
	if ((flags & B_DISABLED) != 0)
		color = tint_color(base, B_DARKEN_2_TINT);
	view->SetHighColor(color);
	float cx = floorf((rect.left + rect.right) / 2), cy = floorf((rect.top + rect.bottom) / 2);
	// r is half the arrow's width across its direction, from the shorter side so that it fits the
	// rect either way. h is half its depth, at least 1 so that a tiny arrow does not collapse into
	// a line.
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
		// The diagonal arrows do not use r and h. They fill half of the rect, with the right angle
		// in the corner they point to.
		case B_LEFT_UP_ARROW:
			a = rect.LeftTop(), b = BPoint(rect.right, rect.top), c = rect.LeftBottom();
			break;
		case B_RIGHT_UP_ARROW:
			a = BPoint(rect.right, rect.top), b = rect.LeftTop(), c = rect.RightBottom();
			break;
		case B_RIGHT_DOWN_ARROW:
			a = rect.RightBottom(), b = BPoint(rect.right, rect.top), c = rect.LeftBottom();
			break;
		// Any direction not listed above is drawn this way too.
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

// #pragma mark - sliders

void
BControlLook::DrawSliderBar(BView* view, BRect rect, const BRect&, const rgb_color& base,
	rgb_color leftFillColor, rgb_color rightFillColor, float sliderScale, uint32 flags,
	orientation orientation)
{
	if (view == NULL || !rect.IsValid())
		return;
	rgb_color saved = view->HighColor();
	// The fills are lightened, while the edge round the bar keeps its shades from base.
	if ((flags & B_DISABLED) != 0) {
		leftFillColor = tint_color(leftFillColor, B_LIGHTEN_1_TINT);
		rightFillColor = tint_color(rightFillColor, B_LIGHTEN_1_TINT);
	}
	BRect inner = rect.InsetByCopy(1, 1);
	if (inner.IsValid()) {
		// Written as a negation so that a NaN is caught as well as a negative scale, since every
		// comparison with NaN is false. The next step caps the scale at 1.
		if (!(sliderScale >= 0))
			sliderScale = 0;
		sliderScale = fminf(sliderScale, 1);
		// The minimum's side: from the left, or up from the bottom.
		BRect left = inner, right = inner;
		if (orientation == B_HORIZONTAL) {
			// left.right is the last column of the minimum's side. With inner from 1 to 100 and a
			// scale of 0.3 it is 1 - 1 + 30 = 30, so 30 columns are filled and the other side
			// starts at 31. At a scale of 0 it is 0, which makes left invalid.
			left.right = inner.left - 1 + roundf(sliderScale * (inner.Width() + 1));
			right.left = left.right + 1;
		} else {
			// The same sum counted up from the bottom. With inner from 1 to 100 and a scale of 0.3
			// the top is 101 - 30 = 71, and the other part ends at 70.
			left.top = inner.bottom + 1 - roundf(sliderScale * (inner.Height() + 1));
			right.bottom = left.top - 1;
		}
		view->SetHighColor(rightFillColor);
		// At either end of the scale one of the two parts is empty. Its rect is then invalid and
		// must not be drawn.
		if (right.IsValid())
			view->FillRect(right);
		view->SetHighColor(leftFillColor);
		if (left.IsValid())
			view->FillRect(left);
	}
	vkit::DrawEdge(
		view, rect, tint_color(base, B_DARKEN_2_TINT), tint_color(base, B_LIGHTEN_MAX_TINT));
	view->SetHighColor(saved);
}

void
BControlLook::DrawSliderBar(BView* view, BRect rect, const BRect& updateRect,
	const rgb_color& base, rgb_color fillColor, uint32 flags, orientation orientation)
{
	// With a scale of 1 the minimum's side covers the whole bar, so the second fill colour is
	// never seen.
	DrawSliderBar(view, rect, updateRect, base, fillColor, fillColor, 1, flags, orientation);
}

void
BControlLook::DrawSliderThumb(BView* view, BRect& rect, const BRect&, const rgb_color& base,
	uint32 flags, orientation orientation)
{
	if (view == NULL || !rect.IsValid())
		return;
	rgb_color saved = view->HighColor();
	view->SetHighColor((flags & B_DISABLED) != 0 ? tint_color(base, B_LIGHTEN_1_TINT) : base);
	view->FillRect(rect);
	vkit::DrawBevel(view, rect, true, base);
	// A groove across the middle, as a grip.
	rgb_color shadow = tint_color(base, B_DARKEN_2_TINT);
	rgb_color light = tint_color(base, B_LIGHTEN_MAX_TINT);
	view->SetHighColor(shadow);
	// The groove lies across the direction of movement: upright on a horizontal slider. It is a
	// dark line with a light one right after it, both starting 3 pixels in from the ends of the
	// thumb.
	if (orientation == B_HORIZONTAL) {
		float x = floorf((rect.left + rect.right) / 2);
		view->StrokeLine(BPoint(x, rect.top + 3), BPoint(x, rect.bottom - 3));
		view->SetHighColor(light);
		view->StrokeLine(BPoint(x + 1, rect.top + 3), BPoint(x + 1, rect.bottom - 3));
	} else {
		float y = floorf((rect.top + rect.bottom) / 2);
		view->StrokeLine(BPoint(rect.left + 3, y), BPoint(rect.right - 3, y));
		view->SetHighColor(light);
		view->StrokeLine(BPoint(rect.left + 3, y + 1), BPoint(rect.right - 3, y + 1));
	}
	// rect comes back two pixels smaller on each side, as the inside of the thumb.
	rect.InsetBy(2, 2);
	view->SetHighColor(saved);
}

void
BControlLook::DrawSliderTriangle(BView* view, BRect& rect, const BRect& updateRect,
	const rgb_color& base, uint32 flags, orientation orientation)
{
	// The longer version does not look at the flags, so the disabled shade has to be settled here,
	// in the fill.
	rgb_color face = (flags & B_DISABLED) != 0 ? tint_color(base, B_LIGHTEN_1_TINT) : base;
	DrawSliderTriangle(view, rect, updateRect, base, face, flags, orientation);
}

void
BControlLook::DrawSliderTriangle(BView* view, BRect& rect, const BRect&, const rgb_color& base,
	const rgb_color& fill, uint32, orientation orientation)
{
	if (view == NULL || !rect.IsValid())
		return;
	rgb_color saved = view->HighColor();
	BPoint tip, first, second;
	// The tip is at the top on a horizontal slider and at the left on a vertical one, with the
	// opposite side of rect as the base of the triangle.
	if (orientation == B_HORIZONTAL) {
		tip = BPoint(floorf((rect.left + rect.right) / 2), rect.top);
		first = rect.LeftBottom();
		second = rect.RightBottom();
	} else {
		tip = BPoint(rect.left, floorf((rect.top + rect.bottom) / 2));
		first = rect.RightTop();
		second = rect.RightBottom();
	}
	view->SetHighColor(fill);
	view->FillTriangle(tip, first, second);
	// The outline goes over the fill: light from the tip to the first corner, dark along the other
	// two sides, as if lit from the top left.
	view->SetHighColor(tint_color(base, B_LIGHTEN_MAX_TINT));
	view->StrokeLine(tip, first);
	view->SetHighColor(tint_color(base, B_DARKEN_4_TINT));
	view->StrokeLine(first, second);
	view->StrokeLine(second, tip);
	view->SetHighColor(saved);
}

void
BControlLook::DrawSliderHashMarks(BView* view, BRect& rect, const BRect&, const rgb_color& base,
	int32 count, hash_mark_location location, uint32, orientation orientation)
{
	if (view == NULL || !rect.IsValid() || count <= 0 || location == B_HASH_MARKS_NONE)
		return;
	rgb_color saved = view->HighColor();
	const float length = 5; // each mark, a pixel in from its side of rect
	bool horizontal = orientation == B_HORIZONTAL;
	float from = horizontal ? rect.left : rect.top;
	float to = horizontal ? rect.right : rect.bottom;
	for (int32 i = 0; i < count; i++) {
		// The marks are spread so that the first and last stand on the ends of rect: five marks
		// from 0 to 100 are at 0, 25, 50, 75 and 100. The 0.5 rounds to the nearest pixel. A
		// single mark goes to the middle, as count - 1 would be 0 in the division.
		float at = count == 1 ? floorf((from + to) / 2)
							  : floorf(from + (to - from) * i / (count - 1) + 0.5f);
		for (int32 side = 0; side < 2; side++) {
			// Side 0 is the top, or the left for a vertical slider, and side 1 the one opposite.
			// The top and bottom bits are tested for both orientations.
			uint32 where = side == 0 ? B_HASH_MARKS_TOP : B_HASH_MARKS_BOTTOM;
			if ((location & where) == 0)
				continue;
			BPoint start, end, shift;
			if (horizontal) {
				// With a length of 5 a top mark covers top + 1 to top + 5, and a bottom one bottom
				// - 5 to bottom - 1, so both keep a pixel away from the edge of rect.
				float y = side == 0 ? rect.top + 1 : rect.bottom - length;
				start = BPoint(at, y), end = BPoint(at, y + length - 1), shift = BPoint(1, 0);
			} else {
				float x = side == 0 ? rect.left + 1 : rect.right - length;
				start = BPoint(x, at), end = BPoint(x + length - 1, at), shift = BPoint(0, 1);
			}
			view->SetHighColor(tint_color(base, B_DARKEN_2_TINT));
			view->StrokeLine(start, end);
			// The light line is shifted one pixel along the slider, which makes each mark look
			// engraved. It therefore reaches one pixel past the mark's own position.
			view->SetHighColor(tint_color(base, B_LIGHTEN_MAX_TINT));
			view->StrokeLine(start + shift, end + shift);
		}
	}
	view->SetHighColor(saved);
}

// #pragma mark - tabs

namespace {

// Points of a tab drawn for the top side, turned to the side it stands on: along is the
// distance from the tab's start, across the distance in from its outer edge.
struct TabSide {
	BRect tab;
	uint32 side;

	BPoint At(float along, float across) const
	{
		// For a tab of (0,0,59,19), the point 10 along and 3 across is (10,3) on the top, (10,16)
		// on the bottom, (3,10) on the left and (56,10) on the right.
		switch (side) {
			case BControlLook::B_BOTTOM_BORDER:
				return BPoint(tab.left + along, tab.bottom - across);
			case BControlLook::B_LEFT_BORDER:
				return BPoint(tab.left + across, tab.top + along);
			case BControlLook::B_RIGHT_BORDER:
				return BPoint(tab.right - across, tab.top + along);
			default:
				return BPoint(tab.left + along, tab.top + across);
		}
	}
	float Length() const
	{
		// The length follows the box's side, so it is the height for a tab on the left or right;
		// Depth() is the other measure. Both are one less than the pixels, so At() of the full
		// length is the tab's last pixel.
		bool upright = side == BControlLook::B_LEFT_BORDER || side == BControlLook::B_RIGHT_BORDER;
		return upright ? tab.Height() : tab.Width();
	}
	float Depth() const
	{
		bool upright = side == BControlLook::B_LEFT_BORDER || side == BControlLook::B_RIGHT_BORDER;
		return upright ? tab.Width() : tab.Height();
	}
};

// A tab with bevelled corners at its outer edge. The front one reaches into the box's edge
// (depth), the others stop short of it, which the box's frame draws.
void
draw_tab(BView* view, BRect& rect, const rgb_color& base, uint32 flags, uint32 side, bool front)
{
	if (view == NULL || !rect.IsValid())
		return;
	if (side != BControlLook::B_BOTTOM_BORDER && side != BControlLook::B_LEFT_BORDER
		&& side != BControlLook::B_RIGHT_BORDER) {
		// Any other value, such as a combination of sides, is treated as the top, in line with the
		// default case of TabSide::At().
		side = BControlLook::B_TOP_BORDER;
	}
	rgb_color saved = view->HighColor();
	// Holds a copy of rect, so the geometry stays fixed until rect is overwritten at the end.
	TabSide tab = {rect, side};
	float length = tab.Length(), depth = tab.Depth();
	// The tabs behind stand two pixels lower, and none reaches past the box's edge but the
	// front one, which covers the edge where it opens into the box.
	float outer = front ? 0 : 2;
	// For a top tab of (0,0,59,19) the depth is 19. The front tab is filled from row 1 to row 19
	// and so covers the box's edge, while one behind is filled from row 3 to row 18 and leaves the
	// edge visible.
	float inner = front ? depth : depth - 1;
	// The dark edge at the tab's end stops here in both cases, a pixel short of the depth, even
	// where the front tab's face goes on.
	float lines = depth - 1;
	rgb_color light = tint_color(base, B_LIGHTEN_MAX_TINT);
	rgb_color shadow = tint_color(base, B_DARKEN_2_TINT);
	rgb_color dark = tint_color(base, B_DARKEN_4_TINT);
	// The top and left edges light, the right (bottom) ones dark, as on the look's bevels;
	// a tab on the bottom or right side turns them round.
	bool turned = side == BControlLook::B_BOTTOM_BORDER || side == BControlLook::B_RIGHT_BORDER;
	// The start of a tab is its left or top end on all four sides, so it stays light and the far
	// end dark. Just the outer edge changes, being the bottom or right one on a turned tab.
	rgb_color startEdge = light, endEdge = dark, endShadow = shadow;
	rgb_color outerEdge = turned ? dark : light;
	auto line = [&](float a1, float c1, float a2, float c2) {
		view->StrokeLine(tab.At(a1, c1), tab.At(a2, c2));
	};
	view->SetHighColor(face_color(base, flags & BControlLook::B_DISABLED));
	// On the bottom and right sides At() counts backwards, so the first corner may have the larger
	// coordinates. Sorting them with fminf() and fmaxf() keeps the rect valid.
	BPoint corner1 = tab.At(1, outer + 1), corner2 = tab.At(length - 1, inner);
	view->FillRect(BRect(fminf(corner1.x, corner2.x), fminf(corner1.y, corner2.y),
		fmaxf(corner1.x, corner2.x), fmaxf(corner1.y, corner2.y)));
	view->SetHighColor(startEdge);
	// The edges leave the first two pixels at the outer corners to short diagonal lines, which
	// gives the bevelled corner.
	line(0, inner, 0, outer + 2);
	line(1, outer + 1, 2, outer);
	view->SetHighColor(outerEdge);
	line(2, outer, length - 2, outer);
	view->SetHighColor(endEdge);
	line(length - 1, outer + 1, length, outer + 2);
	line(length, outer + 2, length, lines);
	view->SetHighColor(endShadow);
	// The shadow lies one pixel inside the dark end edge. It reaches to inner, so on the front tab
	// it runs on through the opening.
	line(length - 1, outer + 2, length - 1, inner);
	view->SetHighColor(saved);
	// What is left inside the edges, for the label.
	BPoint a = tab.At(1, outer + 1), b = tab.At(length - 2, lines);
	rect = BRect(fminf(a.x, b.x), fminf(a.y, b.y), fmaxf(a.x, b.x), fmaxf(a.y, b.y));
}

} // namespace

void
BControlLook::DrawActiveTab(BView* view, BRect& rect, const BRect&, const rgb_color& base,
	uint32 flags, uint32, uint32 side, int32, int32, int32, int32)
{
	// The front and back tabs differ in the last argument alone. The borders and the four int32
	// arguments have no influence on the drawing.
	draw_tab(view, rect, base, flags, side, true);
}

void
BControlLook::DrawInactiveTab(BView* view, BRect& rect, const BRect&, const rgb_color& base,
	uint32 flags, uint32, uint32 side, int32, int32, int32, int32)
{
	draw_tab(view, rect, base, flags, side, false);
}

void
BControlLook::DrawTabFrame(BView* view, BRect& rect, const BRect& updateRect,
	const rgb_color& base, uint32 flags, uint32 borders, border_style borderStyle, uint32)
{
	if (view == NULL || !rect.IsValid() || borderStyle == B_NO_BORDER)
		return;
	if (borderStyle == B_PLAIN_BORDER) {
		// The plain style is a single line and moves rect in by one on the sides in borders. The
		// raised frame below draws all four sides.
		DrawBorder(view, rect, updateRect, base, B_PLAIN_BORDER, flags, borders);
		return;
	}
	// Raised: light top and left, dark bottom and right with a shadow inside them.
	rgb_color saved = view->HighColor();
	rgb_color shadow = tint_color(base, B_DARKEN_2_TINT);
	vkit::DrawEdge(
		view, rect, tint_color(base, B_LIGHTEN_MAX_TINT), tint_color(base, B_DARKEN_4_TINT));
	view->SetHighColor(shadow);
	view->StrokeLine(
		BPoint(rect.right - 1, rect.top + 1), BPoint(rect.right - 1, rect.bottom - 1));
	view->StrokeLine(
		BPoint(rect.right - 1, rect.bottom - 1), BPoint(rect.left + 1, rect.bottom - 1));
	view->SetHighColor(saved);
	// The insets are uneven because the dark edge and its shadow take two pixels at the right and
	// bottom, against one light line at the left and top: (0,0,99,99) becomes (1,1,97,97).
	rect.left += 1;
	rect.top += 1;
	rect.right -= 2;
	rect.bottom -= 2;
}

// #pragma mark - scroll bars

void
BControlLook::DrawScrollBarBackground(BView* view, BRect& rect1, BRect& rect2,
	const BRect& updateRect, const rgb_color& base, uint32 flags, orientation orientation)
{
	// Two separate pieces of track. Either may be empty, as an invalid rect is skipped by the
	// version below.
	DrawScrollBarBackground(view, rect1, updateRect, base, flags, orientation);
	DrawScrollBarBackground(view, rect2, updateRect, base, flags, orientation);
}

void
BControlLook::DrawScrollBarBackground(
	BView* view, BRect& rect, const BRect&, const rgb_color& base, uint32, orientation)
{
	if (view == NULL || !rect.IsValid())
		return;
	rgb_color saved = view->HighColor();
	view->SetHighColor(tint_color(base, B_DARKEN_1_TINT));
	view->FillRect(rect);
	view->SetHighColor(saved);
}

void
BControlLook::DrawScrollBarThumb(BView* view, BRect& rect, const BRect&, const rgb_color& base,
	uint32 flags, orientation orientation, uint32 knobStyle)
{
	if (view == NULL || !rect.IsValid())
		return;
	rgb_color saved = view->HighColor();
	view->SetHighColor(face_color(base, flags & B_DISABLED));
	view->FillRect(rect);
	vkit::DrawBevel(view, rect, true, base);
	// Any other knob style leaves the thumb plain.
	if (knobStyle == B_KNOB_DOTS || knobStyle == B_KNOB_LINES) {
		// Three marks across the middle, as a grip.
		BPoint middle(floorf((rect.left + rect.right) / 2), floorf((rect.top + rect.bottom) / 2));
		bool vertical = orientation == B_VERTICAL;
		// Half the length of a grip line. On a vertical thumb 15 pixels wide, Width() is 14, so it
		// is 7 - 3 = 4 and the line covers 9 pixels. On a very thin thumb it would be negative, so
		// it is held at 0 below, which leaves a dot.
		float half = floorf((vertical ? rect.Width() : rect.Height()) / 2) - 3;
		// The marks are 3 pixels apart, which leaves room for the dark line, its light neighbour
		// and a pixel of face between them.
		for (int32 i = -1; i <= 1; i++) {
			BPoint at = vertical ? middle + BPoint(0, i * 3) : middle + BPoint(i * 3, 0);
			BPoint reach = knobStyle == B_KNOB_DOTS ? BPoint(0, 0)
				: vertical                          ? BPoint(fmaxf(half, 0), 0)
													: BPoint(0, fmaxf(half, 0));
			view->SetHighColor(tint_color(base, B_DARKEN_2_TINT));
			view->StrokeLine(at - reach, at + reach);
			view->SetHighColor(tint_color(base, B_LIGHTEN_MAX_TINT));
			BPoint next = vertical ? BPoint(0, 1) : BPoint(1, 0);
			view->StrokeLine(at - reach + next, at + reach + next);
		}
	}
	rect.InsetBy(2, 2);
	view->SetHighColor(saved);
}

void
BControlLook::DrawScrollBarButton(BView* view, BRect rect, const BRect&, const rgb_color& base,
	uint32 flags, int32 direction, orientation, bool down)
{
	if (view == NULL || !rect.IsValid())
		return;
	rgb_color saved = view->HighColor();
	// A button held down changes in two ways, a darker face and a sunken bevel.
	view->SetHighColor(down ? tint_color(base, B_DARKEN_1_TINT) : base);
	view->FillRect(rect);
	vkit::DrawBevel(view, rect, !down, base);
	// Black, or grey on a bar with nothing to scroll.
	view->SetHighColor(
		tint_color(base, (flags & B_DISABLED) != 0 ? B_DISABLED_LABEL_TINT : B_DARKEN_MAX_TINT));
	BPoint points[3];
	scroll_arrow(rect, direction, points);
	view->FillTriangle(points[0], points[1], points[2]);
	view->SetHighColor(saved);
}

void
BControlLook::DrawScrollBarBorder(
	BView* view, BRect rect, const BRect&, const rgb_color& base, uint32 flags, orientation)
{
	if (view == NULL || !rect.IsValid())
		return;
	rgb_color saved = view->HighColor();
	view->SetHighColor((flags & B_FOCUSED) != 0 ? ui_color(B_KEYBOARD_NAVIGATION_COLOR)
												: tint_color(base, B_DARKEN_2_TINT));
	view->StrokeRect(rect);
	view->SetHighColor(saved);
}

void
BControlLook::DrawScrollBar(BView* view, BRect& rect, const BRect& updateRect,
	const rgb_color& base, uint32 flags, orientation orientation, bool doubleArrows,
	int32 buttonDown)
{
	if (view == NULL || !rect.IsValid())
		return;
	// The track is painted over the whole bar first, and the buttons go on top of it.
	DrawScrollBarBackground(view, rect, updateRect, base, flags, orientation);
	bool vertical = orientation == B_VERTICAL;
	// The buttons are squares, as long as the bar is thick.
	float thickness = vertical ? rect.Width() + 1 : rect.Height() + 1;
	// The buttons from the top (left): back, then forward at the far end; with double
	// arrows, back and forward at each end.
	int32 count = doubleArrows ? 4 : 2;
	int32 back = vertical ? B_UP_ARROW : B_LEFT_ARROW;
	int32 forward = vertical ? B_DOWN_ARROW : B_RIGHT_ARROW;
	int32 directions[4] = {back, forward, back, forward};
	if (!doubleArrows)
		directions[1] = forward;
	float starts[4];
	float length = vertical ? rect.Height() + 1 : rect.Width() + 1;
	float origin = vertical ? rect.top : rect.left;
	if (doubleArrows) {
		// For a vertical bar of (0,0,14,199) the thickness is 15 and the length 200. Double arrows
		// start at 0, 15, 170 and 185, single ones at 0 and 185.
		starts[0] = origin, starts[1] = origin + thickness;
		starts[2] = origin + length - 2 * thickness, starts[3] = origin + length - thickness;
	} else {
		starts[0] = origin, starts[1] = origin + length - thickness;
	}
	for (int32 i = 0; i < count; i++) {
		BRect button = vertical
			? BRect(rect.left, starts[i], rect.right, starts[i] + thickness - 1)
			: BRect(starts[i], rect.top, starts[i] + thickness - 1, rect.bottom);
		// buttonDown is an index in this order, from the top or left. A value outside the range,
		// such as -1, shows no button pressed.
		DrawScrollBarButton(
			view, button, updateRect, base, flags, directions[i], orientation, i == buttonDown);
	}
	// What is left between the buttons, for the thumb.
	float inset = (doubleArrows ? 2 : 1) * thickness;
	// rect comes back as the space between the buttons. In the example above it is 15 to 184 with
	// single arrows and 30 to 169 with double ones.
	if (vertical)
		rect.InsetBy(0, inset);
	else
		rect.InsetBy(inset, 0);
}

float
BControlLook::GetScrollBarWidth(orientation)
{
	// The same width serves both orientations.
	return B_V_SCROLL_BAR_WIDTH;
}

// #pragma mark - scroll views and borders

void
BControlLook::DrawScrollViewFrame(BView* view, BRect& rect, const BRect&, BRect, BRect,
	const rgb_color& base, border_style borderStyle, uint32 flags, uint32)
{
	if (view == NULL || !rect.IsValid() || borderStyle == B_NO_BORDER)
		return;
	rgb_color saved = view->HighColor();
	bool focused = (flags & B_FOCUSED) != 0;
	if (borderStyle == B_FANCY_BORDER) {
		vkit::DrawBevel(view, rect, false, base);
		// The focus colour goes on the inner line of the frame, so the outer one keeps its
		// shading. The plain frame has a single line, which changes colour as a whole.
		if (focused) {
			view->SetHighColor(ui_color(B_KEYBOARD_NAVIGATION_COLOR));
			view->StrokeRect(rect.InsetByCopy(1, 1));
		}
		rect.InsetBy(2, 2);
	} else {
		view->SetHighColor(
			focused ? ui_color(B_KEYBOARD_NAVIGATION_COLOR) : tint_color(base, B_DARKEN_4_TINT));
		view->StrokeRect(rect);
		rect.InsetBy(1, 1);
	}
	view->SetHighColor(saved);
}

void
BControlLook::DrawBorder(BView* view, BRect& rect, const BRect& updateRect, const rgb_color& base,
	border_style borderStyle, uint32 flags, uint32 borders)
{
	if (view == NULL || !rect.IsValid() || borderStyle == B_NO_BORDER)
		return;
	if (borderStyle == B_FANCY_BORDER) {
		// The fancy border is that of a text control, two lines wide and with its own focus mark.
		// Any style other than fancy and none gets the single line below.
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
	// The second line has the colours of the first swapped. Going from the top left to the bottom
	// right, each side then reads dark before light, which looks like a groove and not like a
	// raised or sunken surface.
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
		// The bevel has already moved rect past both its lines, so this steps back by one onto the
		// inner line, on the sides that have one. From (0,0,19,19) the bevel leaves (2,2,17,17),
		// and the mark is drawn on (1,1,18,18). rect itself stays inside.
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
	// Five dots, 3 pixels apart, from 6 before the middle to 6 after it. On a horizontal splitter
	// they run downwards, across the direction in which it is dragged.
	for (int i = -2; i <= 2; i++) {
		BPoint dot = orientation == B_HORIZONTAL ? BPoint(middle.x, middle.y + i * 3)
												 : BPoint(middle.x + i * 3, middle.y);
		// A line from a point to itself draws one dot of the pen's size.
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
	// The text is shortened before it is measured, so that right and centre alignment place what
	// is really drawn.
	BString shown = vkit::Truncated(view, label, rect.Width() + 1);
	float width = view->StringWidth(shown.String());
	font_height height;
	view->GetFontHeight(&height);
	// The x is where the text starts and the y will be its baseline. Right aligned in a rect
	// ending at 99, a text 40 wide starts at 60 and fills up to 99.
	BPoint where(rect.left, 0);
	if (alignment.horizontal == B_ALIGN_RIGHT)
		where.x = rect.right + 1 - width;
	else if (alignment.horizontal == B_ALIGN_CENTER)
		where.x = floorf(rect.left + (rect.Width() + 1 - width) / 2);
	// At the top the baseline lies an ascent below the edge, and at the bottom a descent above it,
	// both rounded up so that the glyphs stay inside. Any other vertical alignment is centred.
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
	// Sets the background that the text's smoothed edges blend with. The low colour remains base
	// afterwards; the high colour alone is restored.
	view->SetLowColor(base);
	view->DrawString(label, where);
	view->SetHighColor(saved);
}

void
BControlLook::DrawLabel(BView* view, const char* label, const BBitmap* icon, BRect rect,
	const BRect& updateRect, const rgb_color& base, uint32 flags, const BAlignment& alignment,
	const rgb_color* textColor)
{
	if (view == NULL || !rect.IsValid())
		return;
	// Without a usable icon this is an ordinary label, and DrawLabel() deals with a label that is
	// NULL.
	if (icon == NULL || !icon->IsValid()) {
		DrawLabel(view, label, rect, updateRect, base, flags, alignment, textColor);
		return;
	}
	// The icon and the label side by side, placed as one.
	BRect bounds = icon->Bounds();
	float gap = label != NULL ? DefaultLabelSpacing() : 0;
	float textWidth = label != NULL ? ceilf(view->StringWidth(label)) : 0;
	// Limited to the rect's width, so that a pair too wide for it starts at the left edge under
	// any alignment. An icon 16 wide, a gap of 4 and a text of 40 make 60; centred in 0 to 99 the
	// icon starts at 20 and the text at 40.
	float width = fminf(bounds.Width() + 1 + gap + textWidth, rect.Width() + 1);
	float x = rect.left;
	if (alignment.horizontal == B_ALIGN_RIGHT)
		x = rect.right + 1 - width;
	else if (alignment.horizontal == B_ALIGN_CENTER)
		x = floorf(rect.left + (rect.Width() + 1 - width) / 2);
	float y = floorf(rect.top + (rect.Height() - bounds.Height()) / 2);
	if (alignment.vertical == B_ALIGN_TOP)
		y = rect.top;
	else if (alignment.vertical == B_ALIGN_BOTTOM)
		y = rect.bottom - bounds.Height();
	// The alpha drawing mode is for the icon alone. Popping the state gives the view back its own
	// modes before the text is drawn.
	view->PushState();
	view->SetDrawingMode(B_OP_ALPHA);
	view->SetBlendingMode(B_PIXEL_ALPHA, B_ALPHA_OVERLAY);
	view->DrawBitmap(icon, BPoint(x, y));
	view->PopState();
	if (label == NULL)
		return;
	// The text gets what remains to the right of the icon and is shortened to fit by DrawLabel().
	// If nothing remains, the rect is invalid and no text is drawn. The pair is already placed, so
	// the text is aligned left within its part.
	BRect text(x + bounds.Width() + 1 + gap, rect.top, rect.right, rect.bottom);
	DrawLabel(view, label, text, updateRect, base, flags,
		BAlignment(B_ALIGN_LEFT, alignment.vertical), textColor);
}

void
BControlLook::GetFrameInsets(
	frame_type frameType, uint32 flags, float& left, float& top, float& right, float& bottom)
{
	// Two pixels for the two lines of a bevel. A default button adds two for its outline, and
	// these numbers must match what DrawButtonFrame() takes off rect.
	float inset = 2;
	if (frameType == B_BUTTON_FRAME && (flags & B_DEFAULT_BUTTON) != 0)
		inset += 2;
	left = top = right = bottom = inset;
}

void
BControlLook::GetBackgroundInsets(
	background_type backgroundType, uint32, float& left, float& top, float& right, float& bottom)
{
	// The 12 on the right is the room for the pop-up marker. A menu field background reports it
	// whether or not an indicator will be drawn, as this method is not told.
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
	// The background's insets are written straight into the results and the frame's are then
	// added. A default button with a pop-up background gets 4 on the left, top and bottom and 4 +
	// 12 = 16 on the right.
	GetBackgroundInsets(backgroundType, flags, left, top, right, bottom);
	left += frameLeft;
	top += frameTop;
	right += frameRight;
	bottom += frameBottom;
}
