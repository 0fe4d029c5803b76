/*
 * BView: a rectangle of a window that draws itself and takes the input that falls on it.
 * Views form a tree; a view's frame is in its parent's coordinates and its bounds in its
 * own, with (0, 0) at its left top until it is scrolled. A later sibling draws above an earlier one and takes the
 * clicks where they overlap.
 *
 * Drawing happens on the window's thread with the window locked. Invalidate() asks for an
 * update; the updates of a batch of messages are drawn together once the window's queue is
 * empty: the view colour first (unless B_TRANSPARENT_COLOR), then Draw(), then the children.
 * Drawing calls made outside Draw() go to the window's buffer at once and are shown after the
 * batch, like the updates.
 *
 * Between BeginPicture() and EndPicture() a view attached to a window records its drawing into
 * the picture instead of drawing it.
 *
 * KeyDown() by default moves the focus with Tab (Shift+Tab backwards) and presses the window's
 * default button with Enter; a view that handles keys passes the others on to it.
 */
#ifndef _VIEW_H
#define _VIEW_H

#include <BeBuild.h>
#include <Alignment.h>
#include <Font.h>
#include <Handler.h>
#include <InterfaceDefs.h>
#include <Rect.h>
#include <Size.h>

#include <stdlib.h>

class BBitmap;
class BCursor;
class BLayout;
class BLayoutItem;
class BMessage;
class BPicture;
class BPolygon;
class BRegion;
class BScrollBar;
class BShape;
class BWindow;

namespace vkit {
class Canvas;
struct DrawOp;
class PixelCanvas;
struct ViewGraphics;
struct ViewLayoutData;
class ViewLayoutItem;
struct ViewState;
class ViewTree;
} // namespace vkit

// Flags.
enum {
	B_FULL_UPDATE_ON_RESIZE = 0x80000000UL,
	B_WILL_DRAW = 0x20000000UL,
	B_PULSE_NEEDED = 0x10000000UL,
	B_NAVIGABLE_JUMP = 0x08000000UL,
	B_FRAME_EVENTS = 0x04000000UL,
	B_NAVIGABLE = 0x02000000UL,
	B_SUBPIXEL_PRECISE = 0x01000000UL,
	B_DRAW_ON_CHILDREN = 0x00800000UL,
	B_INPUT_METHOD_AWARE = 0x00400000UL
};

// Transit of a mouse-moved event.
enum {
	B_ENTERED_VIEW = 0,
	B_INSIDE_VIEW,
	B_EXITED_VIEW,
	B_OUTSIDE_VIEW
};

// Mouse event masks and options (SetMouseEventMask).
enum {
	B_POINTER_EVENTS = 0x00000001,
	B_KEYBOARD_EVENTS = 0x00000002
};

// How a view bitmap repeats (SetViewBitmap).
enum {
	B_TILE_BITMAP_X = 0x00000001,
	B_TILE_BITMAP_Y = 0x00000002,
	B_TILE_BITMAP = 0x00000003
};

// Options of DrawBitmap(); B_WAIT_FOR_RETRACE changes nothing here.
enum bitmap_drawing_options {
	B_FILTER_BITMAP_BILINEAR = 0x00000100,
	B_WAIT_FOR_RETRACE = 0x00000800
};

enum {
	B_LOCK_WINDOW_FOCUS = 0x00000001,
	B_SUSPEND_VIEW_FOCUS = 0x00000002,
	B_NO_POINTER_HISTORY = 0x00000004,
	B_FULL_POINTER_HISTORY = 0x00000008
};

class BView : public BHandler {
public:
	BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
	/* The archive holds, beside the handler's, "_frame", "_resize_mode", "_flags",
	 * "_hidden", "_color" (the high, low and view colours), "_fname" (the font's family and
	 * style), "_fflt" (its size), "_dmod" (the drawing mode), "_psize" (the pen size) and,
	 * archived deep, the children's archives in "_views". */
	BView(BMessage* archive);
	// Without a frame, for layouts: a layout places it; attached where none does, it takes
	// its preferred size at its parent's left top.
	BView(const char* name, uint32 flags, BLayout* layout = NULL);
	virtual ~BView();

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	// Hooks.
	virtual void AttachedToWindow();
	virtual void AllAttached();
	virtual void DetachedFromWindow();
	virtual void AllDetached();
	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void KeyUp(const char* bytes, int32 numBytes);
	virtual void FrameMoved(BPoint newPosition);
	virtual void FrameResized(float newWidth, float newHeight);
	virtual void MakeFocus(bool focus = true);
	virtual void WindowActivated(bool active);
	// Called on the window's thread at the window's pulse rate, for views with
	// B_PULSE_NEEDED.
	virtual void Pulse();
	virtual void MessageReceived(BMessage* message);
	virtual void SetFlags(uint32 flags);
	virtual void SetResizingMode(uint32 mode);
	virtual void Show();
	virtual void Hide();

	// The tree. A child added to a view with a layout joins the layout; a child removed
	// leaves the layouts it was in.
	void AddChild(BView* view, BView* before = NULL);
	// Adds the item to the view's layout; false without a layout.
	bool AddChild(BLayoutItem* child);
	bool RemoveChild(BView* view);
	bool RemoveSelf();
	int32 CountChildren() const;
	BView* ChildAt(int32 index) const;
	BView* NextSibling() const;
	BView* PreviousSibling() const;
	BView* Parent() const;
	BWindow* Window() const;
	BView* FindView(const char* name) const;

	// Geometry.
	BRect Bounds() const;
	BRect Frame() const;
	void ConvertToScreen(BPoint* point) const;
	BPoint ConvertToScreen(BPoint point) const;
	void ConvertToScreen(BRect* rect) const;
	BRect ConvertToScreen(BRect rect) const;
	void ConvertFromScreen(BPoint* point) const;
	BPoint ConvertFromScreen(BPoint point) const;
	void ConvertFromScreen(BRect* rect) const;
	BRect ConvertFromScreen(BRect rect) const;
	void ConvertToParent(BPoint* point) const;
	BPoint ConvertToParent(BPoint point) const;
	void ConvertToParent(BRect* rect) const;
	BRect ConvertToParent(BRect rect) const;
	void ConvertFromParent(BPoint* point) const;
	BPoint ConvertFromParent(BPoint point) const;
	void ConvertFromParent(BRect* rect) const;
	BRect ConvertFromParent(BRect rect) const;
	void MoveBy(float dx, float dy);
	void MoveTo(BPoint where);
	void MoveTo(float x, float y);
	void ResizeBy(float dx, float dy);
	void ResizeTo(float width, float height);
	// The size the view would like, as ResizeTo() takes it (BRect::Width() and Height()): the
	// current one unless the class knows better (a control fits its label and font).
	virtual void GetPreferredSize(float* width, float* height);
	// Resizes the view to its preferred size; the left top stays where it is.
	virtual void ResizeToPreferred();

	// Layout. The sizes count as ResizeTo() takes them; the explicit ones (B_SIZE_UNSET
	// where not set) win over what the view works out. A view without a layout is at least
	// (0, 0), at most unlimited and prefers its minimum, unless its class knows better (a
	// control fits its label and font); one with a layout has the layout's sizes.
	virtual BSize MinSize();
	virtual BSize MaxSize();
	virtual BSize PreferredSize();
	virtual BAlignment LayoutAlignment();
	void SetExplicitMinSize(BSize size);
	void SetExplicitMaxSize(BSize size);
	void SetExplicitPreferredSize(BSize size);
	// Minimum, maximum and preferred size at once: the view keeps that size.
	void SetExplicitSize(BSize size);
	void SetExplicitAlignment(BAlignment alignment);
	BSize ExplicitMinSize() const;
	BSize ExplicitMaxSize() const;
	BSize ExplicitPreferredSize() const;
	BAlignment ExplicitAlignment() const;
	virtual bool HasHeightForWidth();
	virtual void GetHeightForWidth(float width, float* min, float* max, float* preferred);
	// The view owns its layout and deletes the one it had; its children join the new one.
	virtual void SetLayout(BLayout* layout);
	BLayout* GetLayout() const;
	// The view's sizes have changed (and those of all below it, for descendants): the
	// layouts above work them out again, and the window lays out again before it draws.
	void InvalidateLayout(bool descendants = false);
	void EnableLayoutInvalidation();
	void DisableLayoutInvalidation();
	bool IsLayoutInvalidationDisabled();
	bool IsLayoutValid() const;
	void ResetLayoutInvalidation();
	// Lays the view and those below it out now where needed, or all of them when forced.
	void Layout(bool force);
	// Lays the view's children out again at the next pass, with the sizes as they are.
	void Relayout();

	// Scrolling moves what the view shows: its bounds start at the point.
	BScrollBar* ScrollBar(orientation direction) const;
	virtual void ScrollTo(BPoint where);
	void ScrollTo(float x, float y);
	void ScrollBy(float dx, float dy);
	uint32 ResizingMode() const;
	uint32 Flags() const;
	bool IsHidden() const;
	bool IsHidden(const BView* looking) const;

	// Input.
	bool IsFocus() const;
	void GetMouse(BPoint* location, uint32* buttons, bool checkMessageQueue = true);
	status_t SetMouseEventMask(uint32 mask, uint32 options = 0);
	status_t SetEventMask(uint32 mask, uint32 options = 0);
	uint32 EventMask();
	/* Starts dragging a copy of the message while a mouse button is held (from MouseDown()
	 * or a MouseMoved() of the press): the rectangle (view coordinates) follows the pointer as
	 * an outline, or the image does, with the pointer at offset within it; the kit deletes the
	 * image. Where the button is let go, the view under the pointer receives the message
	 * with WasDropped() true; its replies go to replyTo, or to this view. */
	void DragMessage(BMessage* message, BRect dragRect, BHandler* replyTo = NULL);
	void DragMessage(BMessage* message, BBitmap* image, BPoint offset, BHandler* replyTo = NULL);
	void DragMessage(BMessage* message, BBitmap* image, drawing_mode dragMode, BPoint offset,
		BHandler* replyTo = NULL);

	// Updates.
	void Invalidate();
	void Invalidate(BRect rect);
	void Invalidate(const BRegion* region);
	void Sync() const;
	void Flush() const;

	// Drawing state.
	void SetViewColor(rgb_color color);
	void SetViewColor(uchar red, uchar green, uchar blue, uchar alpha = 255);
	rgb_color ViewColor() const;
	// A bitmap drawn over the view colour before Draw(): the source part of the bitmap,
	// scaled to the destination (in the view's coordinates, kept to the edges the follow
	// flags name as the view is resized), repeated across the view as the options ask. The
	// view keeps its own copy.
	void SetViewBitmap(const BBitmap* bitmap, BRect srcRect, BRect dstRect,
		uint32 followFlags = B_FOLLOW_TOP | B_FOLLOW_LEFT, uint32 options = B_TILE_BITMAP);
	void SetViewBitmap(const BBitmap* bitmap, uint32 followFlags = B_FOLLOW_TOP | B_FOLLOW_LEFT,
		uint32 options = B_TILE_BITMAP);
	void ClearViewBitmap();
	void SetHighColor(rgb_color color);
	void SetHighColor(uchar red, uchar green, uchar blue, uchar alpha = 255);
	rgb_color HighColor() const;
	void SetLowColor(rgb_color color);
	void SetLowColor(uchar red, uchar green, uchar blue, uchar alpha = 255);
	rgb_color LowColor() const;
	void SetDrawingMode(drawing_mode mode);
	drawing_mode DrawingMode() const;
	void SetBlendingMode(source_alpha srcAlpha, alpha_function alphaFunc);
	void GetBlendingMode(source_alpha* srcAlpha, alpha_function* alphaFunc) const;
	// How lines wider than a pixel end and meet: B_BUTT_CAP and B_MITER_JOIN at first.
	void SetLineMode(
		cap_mode lineCap, join_mode lineJoin, float miterLimit = B_DEFAULT_MITER_LIMIT);
	join_mode LineJoinMode() const;
	cap_mode LineCapMode() const;
	float LineMiterLimit() const;
	// Which parts of a self-intersecting polygon or shape are filled: B_NONZERO at first,
	// or B_EVEN_ODD.
	void SetFillRule(int32 rule);
	int32 FillRule() const;
	void SetPenSize(float size);
	float PenSize() const;
	void MovePenTo(BPoint point);
	void MovePenTo(float x, float y);
	void MovePenBy(float x, float y);
	BPoint PenLocation() const;
	void SetFont(const BFont* font, uint32 mask = B_FONT_ALL);
	void GetFont(BFont* font) const;
	void SetFontSize(float size);
	void GetFontHeight(font_height* height) const;
	float StringWidth(const char* string) const;
	float StringWidth(const char* string, int32 length) const;
	// PushState() saves the whole drawing state; the state on top starts with its origin at
	// the one below's and a scale of 1, and keeps the clipping of those below.
	void PushState();
	void PopState();
	// Where (0, 0) of the drawing coordinates lies, in the coordinates of the state below.
	void SetOrigin(BPoint where);
	void SetOrigin(float x, float y);
	BPoint Origin() const;
	// How large a unit of the drawing coordinates is (more than 0; other values are
	// ignored); pens and text grow with it.
	void SetScale(float scale) const;
	float Scale() const;
	// Limits drawing to the region (in the drawing coordinates) on top of what the states
	// below allow; NULL lifts this state's own limit.
	void ConstrainClippingRegion(BRegion* region);
	// What the view may draw in now, in its drawing coordinates.
	void GetClippingRegion(BRegion* region) const;
	// Limits drawing to the pixels the picture draws at the point (or to the others).
	void ClipToPicture(BPicture* picture, BPoint where = B_ORIGIN, bool sync = true);
	void ClipToInversePicture(BPicture* picture, BPoint where = B_ORIGIN, bool sync = true);
	// Whether the view is drawing for a print job.
	bool IsPrinting() const;

	// Drawing.
	void StrokeLine(BPoint toPoint, pattern p = B_SOLID_HIGH);
	void StrokeLine(BPoint start, BPoint end, pattern p = B_SOLID_HIGH);
	void StrokeRect(BRect rect, pattern p = B_SOLID_HIGH);
	void FillRect(BRect rect, pattern p = B_SOLID_HIGH);
	void FillRegion(BRegion* region, pattern p = B_SOLID_HIGH);
	void InvertRect(BRect rect);
	void StrokeTriangle(BPoint a, BPoint b, BPoint c, pattern p = B_SOLID_HIGH);
	void FillTriangle(BPoint a, BPoint b, BPoint c, pattern p = B_SOLID_HIGH);
	void StrokeEllipse(BRect rect, pattern p = B_SOLID_HIGH);
	void FillEllipse(BRect rect, pattern p = B_SOLID_HIGH);
	void StrokeEllipse(BPoint center, float xRadius, float yRadius, pattern p = B_SOLID_HIGH);
	void FillEllipse(BPoint center, float xRadius, float yRadius, pattern p = B_SOLID_HIGH);
	// Angles in degrees, counter-clockwise from the right; the arc starts at the first and
	// runs through the second. Filled, it is a slice from the centre.
	void StrokeArc(BRect rect, float startAngle, float arcAngle, pattern p = B_SOLID_HIGH);
	void StrokeArc(BPoint center, float xRadius, float yRadius, float startAngle, float arcAngle,
		pattern p = B_SOLID_HIGH);
	void FillArc(BRect rect, float startAngle, float arcAngle, pattern p = B_SOLID_HIGH);
	void FillArc(BPoint center, float xRadius, float yRadius, float startAngle, float arcAngle,
		pattern p = B_SOLID_HIGH);
	// A polygon given a bounding rectangle is first moved and scaled into it.
	void StrokePolygon(const BPolygon* polygon, bool closed = true, pattern p = B_SOLID_HIGH);
	void StrokePolygon(
		const BPoint* pointArray, int32 numPoints, bool closed = true, pattern p = B_SOLID_HIGH);
	void StrokePolygon(const BPoint* pointArray, int32 numPoints, BRect bounds, bool closed = true,
		pattern p = B_SOLID_HIGH);
	void FillPolygon(const BPolygon* polygon, pattern p = B_SOLID_HIGH);
	void FillPolygon(const BPoint* pointArray, int32 numPoints, pattern p = B_SOLID_HIGH);
	void FillPolygon(
		const BPoint* pointArray, int32 numPoints, BRect bounds, pattern p = B_SOLID_HIGH);
	void StrokeTriangle(BPoint a, BPoint b, BPoint c, BRect bounds, pattern p = B_SOLID_HIGH);
	void FillTriangle(BPoint a, BPoint b, BPoint c, BRect bounds, pattern p = B_SOLID_HIGH);
	// A cubic Bézier curve through four points: from the first to the last, pulled by the
	// two between.
	void StrokeBezier(BPoint* controlPoints, pattern p = B_SOLID_HIGH);
	void FillBezier(BPoint* controlPoints, pattern p = B_SOLID_HIGH);
	void StrokeShape(BShape* shape, pattern p = B_SOLID_HIGH);
	void FillShape(BShape* shape, pattern p = B_SOLID_HIGH);
	// Many lines of their own colours, drawn at EndLineArray(); count says how many may come.
	void BeginLineArray(int32 count);
	void AddLine(BPoint start, BPoint end, rgb_color color);
	void EndLineArray();
	void StrokeRoundRect(BRect rect, float xRadius, float yRadius, pattern p = B_SOLID_HIGH);
	void FillRoundRect(BRect rect, float xRadius, float yRadius, pattern p = B_SOLID_HIGH);
	void DrawBitmap(const BBitmap* bitmap);
	void DrawBitmap(const BBitmap* bitmap, BPoint where);
	void DrawBitmap(const BBitmap* bitmap, BRect destination);
	void DrawBitmap(const BBitmap* bitmap, BRect source, BRect destination);
	void DrawBitmap(const BBitmap* bitmap, BRect source, BRect destination, uint32 options);
	void DrawBitmapAsync(const BBitmap* bitmap);
	void DrawBitmapAsync(const BBitmap* bitmap, BPoint where);
	void DrawBitmapAsync(const BBitmap* bitmap, BRect destination);
	void DrawBitmapAsync(const BBitmap* bitmap, BRect source, BRect destination);
	void DrawBitmapAsync(const BBitmap* bitmap, BRect source, BRect destination, uint32 options);
	// The bitmap repeated across the rectangle, a tile's left top at the rectangle's less
	// the phase.
	void DrawTiledBitmap(const BBitmap* bitmap, BRect viewRect, BPoint phase = B_ORIGIN);
	void DrawTiledBitmapAsync(const BBitmap* bitmap, BRect viewRect, BPoint phase = B_ORIGIN);
	// Copies what the view shows from one rectangle to another, scaled to it.
	void CopyBits(BRect src, BRect dst);
	void DrawString(const char* string, escapement_delta* delta = NULL);
	void DrawString(const char* string, int32 length, escapement_delta* delta = NULL);
	void DrawString(const char* string, BPoint location, escapement_delta* delta = NULL);
	void DrawString(
		const char* string, int32 length, BPoint location, escapement_delta* delta = NULL);
	void BeginPicture(BPicture* picture);
	BPicture* EndPicture();
	void DrawPicture(const BPicture* picture);
	void DrawPicture(const BPicture* picture, BPoint where);
	void DrawPictureAsync(const BPicture* picture, BPoint where);

	// The kit's own: what the test driver reads of a view (controls add their state).
	void SetViewCursor(const BCursor* cursor, bool sync = true);

	virtual void GetKitState(vkit::ViewState* state) const;
	// The kit's own: the class name shown in a dump of the view tree.
	virtual const char* KitClassName() const { return "BView"; }
	// The kit's own: the cursor SetViewCursor() gave, or NULL.
	const BCursor* _ViewCursor() const { return fCursor; }

protected:
	// The view's sizes were invalidated.
	virtual void LayoutInvalidated(bool descendants = false);
	// Places the children: the view's layout does by default.
	virtual void DoLayout();

private:
	friend class vkit::ViewTree;
	friend class BLayout;
	friend class vkit::ViewLayoutItem;

	BView(const BView&) = delete;
	BView& operator=(const BView&) = delete;

	void _Attach(BWindow* window);
	void _Detach();
	void _InsertChild(BView* view, BView* before);
	bool _RemoveFromTree(BView* view);
	// The layouts the view is in work their sizes out again (it was shown or hidden).
	void _InvalidateLayoutsAbove();
	// The items that stand for the view in layouts leave them and are deleted.
	void _LeaveLayouts();
	// The window's next layout pass comes down to this view.
	void _LayoutNeeded();
	void _LayoutTree(bool force);
	void _ParentResized(float dx, float dy);
	void _SetFrame(BRect frame);
	BPoint _WindowOffset() const;
	// The pixels of the window (or bitmap) the view is in; NULL when it is in none.
	vkit::PixelCanvas* _PixelCanvas() const;
	// Where drawing goes: the picture being recorded, else the pixels.
	vkit::Canvas* _Canvas() const;
	void _Draw(const vkit::DrawOp& op);
	void _DrawBitmap(const BBitmap* bitmap, BRect source, BRect destination, uint32 options);
	void _ClipToPicture(BPicture* picture, BPoint where, bool inverse);

	BRect fFrame;
	BPoint fOrigin; // the left top of the bounds: where the view is scrolled to
	uint32 fResizingMode;
	uint32 fFlags;
	BView* fParent;
	BWindow* fWindow;
	BView* fFirstChild;
	BView* fLastChild;
	BView* fNextSibling;
	BView* fPrevSibling;
	rgb_color fViewColor;
	int32 fHideLevel;
	uint32 fEventMask;
	vkit::ViewGraphics* fGraphics; // the drawing state and the pictures being recorded
	BCursor* fCursor;
	vkit::ViewLayoutData* fLayoutData;
};

#endif /* _VIEW_H */
