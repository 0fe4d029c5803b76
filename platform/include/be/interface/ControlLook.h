/*
 * BControlLook: how the controls draw, for views of a program's own that want to look like
 * them. be_control_look draws frames, backgrounds, marks, labels, tabs, sliders and scroll
 * bars in the controls' look (the kit's own controls draw through it) and gives the spacing
 * the layouts use. Every call that draws a frame takes rect in and gives it back inset by the
 * frame, for the background to be drawn inside it. A radius rounds the corners of a frame or
 * background; 0 keeps them square.
 */
#ifndef _CONTROL_LOOK_H
#define _CONTROL_LOOK_H

#include <BeBuild.h>
#include <Alignment.h>
#include <Font.h>
#include <InterfaceDefs.h>
#include <Rect.h>
#include <Size.h>
#include <Slider.h>

class BBitmap;
class BControl;
class BView;

class BControlLook {
public:
	BControlLook();
	virtual ~BControlLook();

	enum frame_type {
		B_BUTTON_FRAME,
		B_GROUP_FRAME,
		B_MENU_FIELD_FRAME,
		B_SCROLL_VIEW_FRAME,
		B_TEXT_CONTROL_FRAME
	};

	enum background_type {
		B_BUTTON_BACKGROUND,
		B_BUTTON_WITH_POP_UP_BACKGROUND,
		B_MENU_BACKGROUND,
		B_MENU_BAR_BACKGROUND,
		B_MENU_FIELD_BACKGROUND,
		B_MENU_ITEM_BACKGROUND,
		B_HORIZONTAL_SCROLL_BAR_BACKGROUND,
		B_VERTICAL_SCROLL_BAR_BACKGROUND
	};

	// The sides a frame or background is drawn on.
	enum {
		B_LEFT_BORDER = 1 << 0,
		B_RIGHT_BORDER = 1 << 1,
		B_TOP_BORDER = 1 << 2,
		B_BOTTOM_BORDER = 1 << 3,
		B_ALL_BORDERS = B_LEFT_BORDER | B_RIGHT_BORDER | B_TOP_BORDER | B_BOTTOM_BORDER
	};

	// The state of what is drawn.
	enum {
		B_DISABLED = 1 << 0,
		B_ACTIVATED = 1 << 1,
		B_CLICKED = 1 << 2,
		B_FOCUSED = 1 << 3,
		B_DEFAULT_BUTTON = 1 << 4,
		B_HOVER = 1 << 5,
		B_IGNORE_OUTLINE = 1 << 6,
		B_PARTIALLY_ACTIVATED = 1 << 7,
		B_FLAT = 1 << 8,
		B_INVALID = 1 << 9,
		B_IS_CONTROL = 1 << 10,
		B_BLEND_FRAME = 1 << 16
	};

	// Where an arrow points.
	enum {
		B_LEFT_ARROW = 0,
		B_RIGHT_ARROW,
		B_UP_ARROW,
		B_DOWN_ARROW,
		B_LEFT_UP_ARROW,
		B_RIGHT_UP_ARROW,
		B_RIGHT_DOWN_ARROW,
		B_LEFT_DOWN_ARROW
	};

	// The grip drawn on a scroll bar's thumb.
	enum {
		B_KNOB_NONE = 0,
		B_KNOB_DOTS,
		B_KNOB_LINES
	};

	virtual BAlignment DefaultLabelAlignment() const;
	// The room between a label and what it labels, and between two items of a layout.
	virtual float DefaultLabelSpacing() const;
	virtual float DefaultItemSpacing() const;
	// A spacing constant (B_USE_DEFAULT_SPACING, ...) as pixels; any other value as it is.
	static float ComposeSpacing(float spacing);
	// An icon of the size (16, 32, ...) scaled with the plain font.
	static BSize ComposeIconSize(int32 size);

	// The flags that draw the control as it is: disabled, focused, activated.
	virtual uint32 Flags(BControl* control) const;

	virtual void DrawButtonFrame(BView* view, BRect& rect, const BRect& updateRect,
		const rgb_color& base, const rgb_color& background, uint32 flags = 0,
		uint32 borders = B_ALL_BORDERS);
	virtual void DrawButtonFrame(BView* view, BRect& rect, const BRect& updateRect, float radius,
		const rgb_color& base, const rgb_color& background, uint32 flags = 0,
		uint32 borders = B_ALL_BORDERS);
	virtual void DrawButtonBackground(BView* view, BRect& rect, const BRect& updateRect,
		const rgb_color& base, uint32 flags = 0, uint32 borders = B_ALL_BORDERS,
		orientation orientation = B_HORIZONTAL);
	virtual void DrawButtonBackground(BView* view, BRect& rect, const BRect& updateRect,
		float radius, const rgb_color& base, uint32 flags = 0, uint32 borders = B_ALL_BORDERS,
		orientation orientation = B_HORIZONTAL);
	virtual void DrawButtonFrame(BView* view, BRect& rect, const BRect& updateRect,
		float leftTopRadius, float rightTopRadius, float leftBottomRadius, float rightBottomRadius,
		const rgb_color& base, const rgb_color& background, uint32 flags = 0,
		uint32 borders = B_ALL_BORDERS);
	virtual void DrawButtonBackground(BView* view, BRect& rect, const BRect& updateRect,
		float leftTopRadius, float rightTopRadius, float leftBottomRadius, float rightBottomRadius,
		const rgb_color& base, uint32 flags = 0, uint32 borders = B_ALL_BORDERS,
		orientation orientation = B_HORIZONTAL);
	// A button's background with the marker of a pop-up menu at its right.
	virtual void DrawButtonWithPopUpBackground(BView* view, BRect& rect, const BRect& updateRect,
		const rgb_color& base, uint32 flags = 0, uint32 borders = B_ALL_BORDERS,
		orientation orientation = B_HORIZONTAL);
	virtual void DrawButtonWithPopUpBackground(BView* view, BRect& rect, const BRect& updateRect,
		float radius, const rgb_color& base, uint32 flags = 0, uint32 borders = B_ALL_BORDERS,
		orientation orientation = B_HORIZONTAL);
	virtual void DrawButtonWithPopUpBackground(BView* view, BRect& rect, const BRect& updateRect,
		float leftTopRadius, float rightTopRadius, float leftBottomRadius, float rightBottomRadius,
		const rgb_color& base, uint32 flags = 0, uint32 borders = B_ALL_BORDERS,
		orientation orientation = B_HORIZONTAL);

	virtual void DrawMenuBarBackground(BView* view, BRect& rect, const BRect& updateRect,
		const rgb_color& base, uint32 flags = 0, uint32 borders = B_ALL_BORDERS);
	virtual void DrawMenuFieldFrame(BView* view, BRect& rect, const BRect& updateRect,
		const rgb_color& base, const rgb_color& background, uint32 flags = 0,
		uint32 borders = B_ALL_BORDERS);
	virtual void DrawMenuFieldFrame(BView* view, BRect& rect, const BRect& updateRect,
		float radius, const rgb_color& base, const rgb_color& background, uint32 flags = 0,
		uint32 borders = B_ALL_BORDERS);
	virtual void DrawMenuFieldFrame(BView* view, BRect& rect, const BRect& updateRect,
		float leftTopRadius, float rightTopRadius, float leftBottomRadius, float rightBottomRadius,
		const rgb_color& base, const rgb_color& background, uint32 flags = 0,
		uint32 borders = B_ALL_BORDERS);
	virtual void DrawMenuFieldBackground(BView* view, BRect& rect, const BRect& updateRect,
		const rgb_color& base, bool popupIndicator, uint32 flags = 0);
	virtual void DrawMenuFieldBackground(BView* view, BRect& rect, const BRect& updateRect,
		float radius, const rgb_color& base, bool popupIndicator, uint32 flags = 0);
	virtual void DrawMenuFieldBackground(BView* view, BRect& rect, const BRect& updateRect,
		float leftTopRadius, float rightTopRadius, float leftBottomRadius, float rightBottomRadius,
		const rgb_color& base, bool popupIndicator, uint32 flags = 0);
	virtual void DrawMenuFieldBackground(BView* view, BRect& rect, const BRect& updateRect,
		const rgb_color& base, uint32 flags = 0, uint32 borders = B_ALL_BORDERS);
	virtual void DrawMenuBackground(BView* view, BRect& rect, const BRect& updateRect,
		const rgb_color& base, uint32 flags = 0, uint32 borders = B_ALL_BORDERS);
	virtual void DrawMenuItemBackground(BView* view, BRect& rect, const BRect& updateRect,
		const rgb_color& base, uint32 flags = 0, uint32 borders = B_ALL_BORDERS);

	virtual void DrawStatusBar(BView* view, BRect& rect, const BRect& updateRect,
		const rgb_color& base, const rgb_color& barColor, float progressPosition);
	virtual void DrawCheckBox(BView* view, BRect& rect, const BRect& updateRect,
		const rgb_color& base, uint32 flags = 0);
	virtual void DrawRadioButton(BView* view, BRect& rect, const BRect& updateRect,
		const rgb_color& base, uint32 flags = 0);
	virtual void DrawArrowShape(BView* view, BRect& rect, const BRect& updateRect,
		const rgb_color& base, uint32 direction, uint32 flags = 0, float tint = B_DARKEN_MAX_TINT);
	virtual rgb_color SliderBarColor(const rgb_color& base);

	// A slider's bar: rect holds its sunken edge and the fill inside it, leftFillColor from
	// the minimum's end (the left, or the bottom of a vertical bar) to sliderScale (0 to 1)
	// of the way, rightFillColor beyond.
	virtual void DrawSliderBar(BView* view, BRect rect, const BRect& updateRect,
		const rgb_color& base, rgb_color leftFillColor, rgb_color rightFillColor,
		float sliderScale, uint32 flags, orientation orientation);
	virtual void DrawSliderBar(BView* view, BRect rect, const BRect& updateRect,
		const rgb_color& base, rgb_color fillColor, uint32 flags, orientation orientation);
	// A block thumb filling rect, with a groove across it.
	virtual void DrawSliderThumb(BView* view, BRect& rect, const BRect& updateRect,
		const rgb_color& base, uint32 flags, orientation orientation);
	// A triangle thumb: its point at the middle of rect's top (left, for a vertical slider),
	// its base along the opposite side.
	virtual void DrawSliderTriangle(BView* view, BRect& rect, const BRect& updateRect,
		const rgb_color& base, uint32 flags, orientation orientation);
	virtual void DrawSliderTriangle(BView* view, BRect& rect, const BRect& updateRect,
		const rgb_color& base, const rgb_color& fill, uint32 flags, orientation orientation);
	// count etched marks spread from rect's one end to the other, along its top (left) side,
	// its bottom (right) side or both.
	virtual void DrawSliderHashMarks(BView* view, BRect& rect, const BRect& updateRect,
		const rgb_color& base, int32 count, hash_mark_location location, uint32 flags,
		orientation orientation);

	// Tabs standing on the side of their box (B_TOP_BORDER, B_BOTTOM_BORDER, B_LEFT_BORDER,
	// B_RIGHT_BORDER): the active one stands out and opens into the box, so it is drawn
	// after the box's frame; an inactive one leaves the box's edge alone. rect comes back as
	// the inside of the tab, for its label.
	virtual void DrawActiveTab(BView* view, BRect& rect, const BRect& updateRect,
		const rgb_color& base, uint32 flags = 0, uint32 borders = B_ALL_BORDERS,
		uint32 side = B_TOP_BORDER, int32 index = 0, int32 selected = -1, int32 first = 0,
		int32 last = 0);
	virtual void DrawInactiveTab(BView* view, BRect& rect, const BRect& updateRect,
		const rgb_color& base, uint32 flags = 0, uint32 borders = B_ALL_BORDERS,
		uint32 side = B_TOP_BORDER, int32 index = 0, int32 selected = -1, int32 first = 0,
		int32 last = 0);
	// The frame of the box that the tabs stand on.
	virtual void DrawTabFrame(BView* view, BRect& rect, const BRect& updateRect,
		const rgb_color& base, uint32 flags = 0, uint32 borders = B_ALL_BORDERS,
		border_style borderStyle = B_FANCY_BORDER, uint32 side = B_TOP_BORDER);

	// A scroll bar: its track (in one or two pieces, either side of the thumb), the raised
	// thumb, the arrow buttons (down: pressed), a line around it, or all but the thumb.
	virtual void DrawScrollBarBackground(BView* view, BRect& rect1, BRect& rect2,
		const BRect& updateRect, const rgb_color& base, uint32 flags, orientation orientation);
	virtual void DrawScrollBarBackground(BView* view, BRect& rect, const BRect& updateRect,
		const rgb_color& base, uint32 flags, orientation orientation);
	virtual void DrawScrollBarThumb(BView* view, BRect& rect, const BRect& updateRect,
		const rgb_color& base, uint32 flags, orientation orientation,
		uint32 knobStyle = B_KNOB_NONE);
	virtual void DrawScrollBarButton(BView* view, BRect rect, const BRect& updateRect,
		const rgb_color& base, uint32 flags, int32 direction, orientation orientation,
		bool down = false);
	virtual void DrawScrollBarBorder(BView* view, BRect rect, const BRect& updateRect,
		const rgb_color& base, uint32 flags, orientation orientation);
	// The track and an arrow button at each end (two at each, with doubleArrows); buttonDown
	// is the index of the pressed one from the top or left, -1 for none.
	virtual void DrawScrollBar(BView* view, BRect& rect, const BRect& updateRect,
		const rgb_color& base, uint32 flags, orientation orientation, bool doubleArrows = false,
		int32 buttonDown = -1);
	virtual float GetScrollBarWidth(orientation orientation = B_VERTICAL);

	// The frame of a scroll view: sunken, its inner line in the focus colour when focused.
	virtual void DrawScrollViewFrame(BView* view, BRect& rect, const BRect& updateRect,
		BRect verticalScrollBarFrame, BRect horizontalScrollBarFrame, const rgb_color& base,
		border_style borderStyle, uint32 flags = 0, uint32 borders = B_ALL_BORDERS);
	virtual void DrawBorder(BView* view, BRect& rect, const BRect& updateRect,
		const rgb_color& base, border_style borderStyle, uint32 flags = 0,
		uint32 borders = B_ALL_BORDERS);
	virtual void DrawRaisedBorder(BView* view, BRect& rect, const BRect& updateRect,
		const rgb_color& base, uint32 flags = 0, uint32 borders = B_ALL_BORDERS);
	virtual void DrawGroupFrame(BView* view, BRect& rect, const BRect& updateRect,
		const rgb_color& base, uint32 borders = B_ALL_BORDERS);
	virtual void DrawTextControlBorder(BView* view, BRect& rect, const BRect& updateRect,
		const rgb_color& base, uint32 flags = 0, uint32 borders = B_ALL_BORDERS);
	virtual void DrawSplitter(BView* view, BRect& rect, const BRect& updateRect,
		const rgb_color& base, orientation orientation, uint32 flags = 0,
		uint32 borders = B_ALL_BORDERS);

	// The label in the rect, aligned (left and centred upright unless told), greyed when
	// disabled; or with its baseline starting at where.
	virtual void DrawLabel(BView* view, const char* label, BRect rect, const BRect& updateRect,
		const rgb_color& base, uint32 flags, const rgb_color* textColor = NULL);
	virtual void DrawLabel(BView* view, const char* label, BRect rect, const BRect& updateRect,
		const rgb_color& base, uint32 flags, const BAlignment& alignment,
		const rgb_color* textColor = NULL);
	virtual void DrawLabel(BView* view, const char* label, const rgb_color& base, uint32 flags,
		const BPoint& where, const rgb_color* textColor = NULL);
	// An icon before the label (either may be NULL), the two aligned together in rect.
	virtual void DrawLabel(BView* view, const char* label, const BBitmap* icon, BRect rect,
		const BRect& updateRect, const rgb_color& base, uint32 flags, const BAlignment& alignment,
		const rgb_color* textColor = NULL);

	// How far the frame or background reaches in from each side.
	virtual void GetFrameInsets(
		frame_type frameType, uint32 flags, float& left, float& top, float& right, float& bottom);
	virtual void GetBackgroundInsets(background_type backgroundType, uint32 flags, float& left,
		float& top, float& right, float& bottom);
	void GetInsets(frame_type frameType, background_type backgroundType, uint32 flags, float& left,
		float& top, float& right, float& bottom);
};

// The look the controls draw with; a program may set its own.
extern BControlLook* be_control_look;

#endif /* _CONTROL_LOOK_H */
