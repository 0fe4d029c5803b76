#include <View.h>

#include <ScrollBar.h>

#include <Bitmap.h>
#include <Message.h>
#include <Picture.h>
#include <Region.h>
#include <Window.h>
#include <vkit/ViewState.h>

#include "interface/PictureData.h"
#include "interface/WindowPrivate.h"

#include <string.h>

#include <vector>

using vkit::IntRect;
using vkit::PictureOp;
using vkit::Region;

struct BView::SavedState {
	DrawState state;
	SavedState* next;
};

namespace {

// The view and every view below it, parents before their children, siblings in order.
std::vector<BView*>
subtree(BView* top)
{
	std::vector<BView*> order;
	std::vector<BView*> stack(1, top);
	while (!stack.empty()) {
		BView* next = stack.back();
		stack.pop_back();
		order.push_back(next);
		std::vector<BView*> children;
		for (BView* child = next->ChildAt(0); child != NULL; child = child->NextSibling())
			children.push_back(child);
		stack.insert(stack.end(), children.rbegin(), children.rend());
	}
	return order;
}

} // namespace

BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags) :
	BHandler(name),
	fFrame(frame),
	fOrigin(0, 0),
	fResizingMode(resizingMode),
	fFlags(flags),
	fParent(NULL),
	fWindow(NULL),
	fFirstChild(NULL),
	fLastChild(NULL),
	fNextSibling(NULL),
	fPrevSibling(NULL),
	fViewColor(make_color(255, 255, 255)),
	fSaved(NULL),
	fHideLevel(0),
	fEventMask(0),
	fPicture(NULL),
	fRecorded(NULL)
{
	fState.high = make_color(0, 0, 0);
	fState.low = make_color(255, 255, 255);
	fState.mode = B_OP_COPY;
	fState.sourceAlpha = B_PIXEL_ALPHA;
	fState.alphaFunction = B_ALPHA_OVERLAY;
	fState.penSize = 1.0f;
	fState.pen = BPoint(0, 0);
	fState.font = *be_plain_font;
}

BView::~BView()
{
	if (fParent != NULL)
		RemoveSelf();
	while (fFirstChild != NULL) {
		BView* child = fFirstChild;
		RemoveChild(child);
		delete child;
	}
	while (fSaved != NULL) {
		SavedState* saved = fSaved;
		fSaved = saved->next;
		delete saved;
	}
	delete fRecorded;
}

// #pragma mark - hooks

void
BView::AttachedToWindow()
{
}

void
BView::AllAttached()
{
}

void
BView::DetachedFromWindow()
{
}

void
BView::AllDetached()
{
}

void
BView::Draw(BRect)
{
}

void
BView::MouseDown(BPoint)
{
}

void
BView::MouseUp(BPoint)
{
}

void
BView::MouseMoved(BPoint, uint32, const BMessage*)
{
}

void
BView::KeyUp(const char*, int32)
{
}

void
BView::FrameMoved(BPoint)
{
}

void
BView::FrameResized(float, float)
{
}

void
BView::WindowActivated(bool)
{
}

void
BView::KeyDown(const char* bytes, int32 numBytes)
{
	if (fWindow == NULL || numBytes < 1)
		return;
	int32 modifiers = 0;
	BMessage* message = fWindow->CurrentMessage();
	if (message != NULL)
		message->FindInt32("modifiers", &modifiers);
	if (bytes[0] == B_TAB && (modifiers & (B_COMMAND_KEY | B_CONTROL_KEY | B_OPTION_KEY)) == 0) {
		fWindow->_NavigateFocus((modifiers & B_SHIFT_KEY) == 0);
	} else if (bytes[0] == B_ENTER && numBytes == 1) {
		fWindow->_PressDefaultButton();
	}
}

void
BView::MessageReceived(BMessage* message)
{
	if (message->what == B_MOUSE_WHEEL_CHANGED) {
		// The wheel moves the scroll bars of this view; a view without any hands it on.
		BScrollBar* vertical = ScrollBar(B_VERTICAL);
		BScrollBar* horizontal = ScrollBar(B_HORIZONTAL);
		if (vertical == NULL && horizontal == NULL) {
			if (Parent() != NULL)
				Parent()->MessageReceived(message);
			return;
		}
		float dx = 0, dy = 0;
		message->FindFloat("be:wheel_delta_x", &dx);
		message->FindFloat("be:wheel_delta_y", &dy);
		// Shift turns the vertical wheel sideways, as desktops do.
		int32 modifiers = 0;
		message->FindInt32("modifiers", &modifiers);
		if ((modifiers & B_SHIFT_KEY) != 0 && dx == 0) {
			dx = dy;
			dy = 0;
		}
		if (vertical != NULL)
			vertical->_Wheel(dy);
		if (horizontal != NULL)
			horizontal->_Wheel(dx);
		return;
	}
	BHandler::MessageReceived(message);
}

BScrollBar*
BView::ScrollBar(orientation direction) const
{
	// The bars that scroll this view stand beside it, as a scroll view places them.
	BView* parent = Parent();
	if (parent == NULL)
		return NULL;
	for (int32 i = 0; i < parent->CountChildren(); i++) {
		BScrollBar* bar = dynamic_cast<BScrollBar*>(parent->ChildAt(i));
		if (bar != NULL && bar->Target() == this && bar->Orientation() == direction)
			return bar;
	}
	return NULL;
}

void
BView::MakeFocus(bool focus)
{
	if (fWindow == NULL)
		return;
	BView* current = fWindow->fFocus;
	if (focus) {
		if (current == this)
			return;
		fWindow->fFocus = this;
		if (current != NULL)
			current->MakeFocus(false);
	} else if (current == this) {
		fWindow->fFocus = NULL;
	}
}

bool
BView::IsFocus() const
{
	return fWindow != NULL && fWindow->fFocus == this;
}

void
BView::SetFlags(uint32 flags)
{
	fFlags = flags;
}

uint32
BView::Flags() const
{
	return fFlags;
}

void
BView::SetResizingMode(uint32 mode)
{
	fResizingMode = mode;
}

uint32
BView::ResizingMode() const
{
	return fResizingMode;
}

void
BView::Show()
{
	fHideLevel--;
	if (fHideLevel == 0 && fWindow != NULL) {
		fWindow->fPrivate->drawingView = NULL;
		Invalidate();
	}
}

void
BView::Hide()
{
	if (fHideLevel == 0 && fWindow != NULL) {
		Invalidate();
		fWindow->fPrivate->drawingView = NULL;
		// A hidden view keeps no keyboard focus, nor do its children.
		for (BView* view = fWindow->fFocus; view != NULL; view = view->fParent) {
			if (view == this) {
				fWindow->fFocus->MakeFocus(false);
				break;
			}
		}
	}
	fHideLevel++;
}

bool
BView::IsHidden(const BView* looking) const
{
	for (const BView* view = this; view != NULL; view = view->fParent) {
		if (view->fHideLevel > 0)
			return true;
		if (view == looking)
			break;
	}
	if (looking == NULL && fWindow != NULL && fWindow->IsHidden())
		return true;
	return false;
}

bool
BView::IsHidden() const
{
	return IsHidden(NULL);
}

// #pragma mark - the tree

void
BView::AddChild(BView* view, BView* before)
{
	if (view == NULL || view->fParent != NULL || view == this)
		return;
	if (before != NULL && before->fParent != this)
		before = NULL;
	view->fParent = this;
	if (before == NULL) {
		view->fPrevSibling = fLastChild;
		view->fNextSibling = NULL;
		if (fLastChild != NULL)
			fLastChild->fNextSibling = view;
		else
			fFirstChild = view;
		fLastChild = view;
	} else {
		view->fNextSibling = before;
		view->fPrevSibling = before->fPrevSibling;
		if (before->fPrevSibling != NULL)
			before->fPrevSibling->fNextSibling = view;
		else
			fFirstChild = view;
		before->fPrevSibling = view;
	}
	if (fWindow != NULL) {
		view->_Attach(fWindow);
		std::vector<BView*> order = subtree(view);
		for (size_t i = order.size(); i-- > 0;)
			order[i]->AllAttached();
		view->Invalidate();
	}
}

void
BView::_Attach(BWindow* window)
{
	fWindow = window;
	window->AddHandler(this);
	SetNextHandler(fParent != NULL ? (BHandler*)fParent : (BHandler*)window);
	if (this != window->fTopView)
		AttachedToWindow();
	for (BView* child = fFirstChild; child != NULL; child = child->fNextSibling)
		child->_Attach(window);
}

void
BView::_Detach()
{
	// DetachedFromWindow() parent first, AllDetached() children first, both while Window()
	// still answers; then the views leave the window.
	std::vector<BView*> order = subtree(this);
	for (BView* view : order)
		view->DetachedFromWindow();
	for (size_t i = order.size(); i-- > 0;)
		order[i]->AllDetached();
	BWindow* window = fWindow;
	vkit::WindowPrivate* p = window->fPrivate;
	for (BView* view : order) {
		if (window->fFocus == view)
			window->fFocus = NULL;
		if (p->drawingView == view)
			p->drawingView = NULL;
		if (p->lastMouseView == view)
			p->lastMouseView = NULL;
		if (p->mouseCapture == view)
			p->mouseCapture = NULL;
		if (view->fPicture != NULL) {
			delete view->fRecorded;
			view->fRecorded = NULL;
			view->fPicture = NULL;
		}
		// Shortcuts aimed at a view that leaves go with it.
		std::vector<vkit::Shortcut>& shortcuts = p->shortcuts;
		for (size_t i = shortcuts.size(); i-- > 0;) {
			if (shortcuts[i].target == view) {
				delete shortcuts[i].message;
				shortcuts.erase(shortcuts.begin() + i);
			}
		}
		window->RemoveHandler(view);
		view->SetNextHandler(NULL);
		view->fWindow = NULL;
	}
}

bool
BView::RemoveChild(BView* view)
{
	if (view == NULL || view->fParent != this)
		return false;
	if (fWindow != NULL) {
		fWindow->_Invalidate(view->ConvertToParent(view->Bounds()).OffsetByCopy(_WindowOffset()));
		view->_Detach();
	}
	if (view->fPrevSibling != NULL)
		view->fPrevSibling->fNextSibling = view->fNextSibling;
	else
		fFirstChild = view->fNextSibling;
	if (view->fNextSibling != NULL)
		view->fNextSibling->fPrevSibling = view->fPrevSibling;
	else
		fLastChild = view->fPrevSibling;
	view->fParent = NULL;
	view->fNextSibling = NULL;
	view->fPrevSibling = NULL;
	return true;
}

bool
BView::RemoveSelf()
{
	if (fParent == NULL)
		return false;
	return fParent->RemoveChild(this);
}

int32
BView::CountChildren() const
{
	int32 count = 0;
	for (BView* child = fFirstChild; child != NULL; child = child->fNextSibling)
		count++;
	return count;
}

BView*
BView::ChildAt(int32 index) const
{
	if (index < 0)
		return NULL;
	BView* child = fFirstChild;
	while (child != NULL && index-- > 0)
		child = child->fNextSibling;
	return child;
}

BView*
BView::NextSibling() const
{
	return fNextSibling;
}

BView*
BView::PreviousSibling() const
{
	return fPrevSibling;
}

BView*
BView::Parent() const
{
	if (fWindow != NULL && fParent == fWindow->fTopView)
		return NULL;
	return fParent;
}

BWindow*
BView::Window() const
{
	return fWindow;
}

BView*
BView::FindView(const char* name) const
{
	if (name == NULL)
		return NULL;
	for (BView* child = fFirstChild; child != NULL; child = child->fNextSibling) {
		if (child->Name() != NULL && strcmp(child->Name(), name) == 0)
			return child;
		BView* found = child->FindView(name);
		if (found != NULL)
			return found;
	}
	return NULL;
}

// #pragma mark - geometry

BRect
BView::Bounds() const
{
	return BRect(fOrigin.x, fOrigin.y, fOrigin.x + fFrame.Width(), fOrigin.y + fFrame.Height());
}

BRect
BView::Frame() const
{
	return fFrame;
}

BPoint
BView::_WindowOffset() const
{
	BPoint offset(0, 0);
	for (const BView* view = this; view != NULL; view = view->fParent)
		offset += view->fFrame.LeftTop() - view->fOrigin;
	return offset;
}

BPoint
BView::ConvertToScreen(BPoint point) const
{
	point += _WindowOffset();
	if (fWindow != NULL)
		point += fWindow->Frame().LeftTop();
	return point;
}

void
BView::ConvertToScreen(BPoint* point) const
{
	*point = ConvertToScreen(*point);
}

BRect
BView::ConvertToScreen(BRect rect) const
{
	BPoint leftTop = ConvertToScreen(rect.LeftTop());
	return rect.OffsetToCopy(leftTop);
}

void
BView::ConvertToScreen(BRect* rect) const
{
	*rect = ConvertToScreen(*rect);
}

BPoint
BView::ConvertFromScreen(BPoint point) const
{
	point -= _WindowOffset();
	if (fWindow != NULL)
		point -= fWindow->Frame().LeftTop();
	return point;
}

void
BView::ConvertFromScreen(BPoint* point) const
{
	*point = ConvertFromScreen(*point);
}

BRect
BView::ConvertFromScreen(BRect rect) const
{
	return rect.OffsetToCopy(ConvertFromScreen(rect.LeftTop()));
}

void
BView::ConvertFromScreen(BRect* rect) const
{
	*rect = ConvertFromScreen(*rect);
}

// A point of the parent's coordinates lies at (point - LeftTop of the frame + origin).

BPoint
BView::ConvertToParent(BPoint point) const
{
	return point - fOrigin + fFrame.LeftTop();
}

void
BView::ConvertToParent(BPoint* point) const
{
	*point = ConvertToParent(*point);
}

BRect
BView::ConvertToParent(BRect rect) const
{
	return rect.OffsetByCopy(fFrame.LeftTop() - fOrigin);
}

void
BView::ConvertToParent(BRect* rect) const
{
	*rect = ConvertToParent(*rect);
}

BPoint
BView::ConvertFromParent(BPoint point) const
{
	return point - fFrame.LeftTop() + fOrigin;
}

void
BView::ConvertFromParent(BPoint* point) const
{
	*point = ConvertFromParent(*point);
}

BRect
BView::ConvertFromParent(BRect rect) const
{
	return rect.OffsetByCopy(fOrigin - fFrame.LeftTop());
}

void
BView::ConvertFromParent(BRect* rect) const
{
	*rect = ConvertFromParent(*rect);
}

void
BView::ScrollTo(BPoint where)
{
	if (where == fOrigin)
		return;
	fOrigin = where;
	if (fWindow != NULL) {
		fWindow->fPrivate->drawingView = NULL;
		Invalidate();
	}
}

void
BView::ScrollTo(float x, float y)
{
	ScrollTo(BPoint(x, y));
}

void
BView::ScrollBy(float dx, float dy)
{
	ScrollTo(BPoint(fOrigin.x + dx, fOrigin.y + dy));
}

void
BView::_SetFrame(BRect frame)
{
	BRect old = fFrame;
	if (old == frame)
		return;
	if (fWindow != NULL && fParent != NULL) {
		BPoint parentOffset = fParent->_WindowOffset();
		fWindow->_Invalidate(old.OffsetByCopy(parentOffset));
		fWindow->_Invalidate(frame.OffsetByCopy(parentOffset));
		fWindow->fPrivate->drawingView = NULL;
	}
	fFrame = frame;
	float dw = frame.Width() - old.Width();
	float dh = frame.Height() - old.Height();
	if (dw != 0 || dh != 0) {
		for (BView* child = fFirstChild; child != NULL; child = child->fNextSibling)
			child->_ParentResized(dw, dh);
	}
	if ((fFlags & B_FRAME_EVENTS) != 0 && fWindow != NULL) {
		if (old.LeftTop() != frame.LeftTop())
			FrameMoved(frame.LeftTop());
		if (dw != 0 || dh != 0)
			FrameResized(frame.Width(), frame.Height());
	}
}

void
BView::_ParentResized(float dw, float dh)
{
	// Each edge follows the parent's edge its nibble names: the far one (right or bottom)
	// moves with the growth, the centre with half of it, the near one (or none) not at all.
	auto follow = [](uint32 edge, float start, float delta, uint32 far) {
		if (edge == far)
			return start + delta;
		if (edge == _VKIT_EDGE_CENTER)
			return start + delta / 2;
		return start;
	};
	uint32 mode = fResizingMode;
	uint32 left = (mode >> 12) & 0xf;
	uint32 top = (mode >> 8) & 0xf;
	uint32 right = (mode >> 4) & 0xf;
	uint32 bottom = mode & 0xf;
	BRect frame = fFrame;
	frame.left = follow(left, fFrame.left, dw, _VKIT_EDGE_RIGHT);
	frame.right = follow(right, fFrame.right, dw, _VKIT_EDGE_RIGHT);
	frame.top = follow(top, fFrame.top, dh, _VKIT_EDGE_BOTTOM);
	frame.bottom = follow(bottom, fFrame.bottom, dh, _VKIT_EDGE_BOTTOM);
	_SetFrame(frame);
}

void
BView::MoveBy(float dx, float dy)
{
	_SetFrame(fFrame.OffsetByCopy(dx, dy));
}

void
BView::MoveTo(BPoint where)
{
	_SetFrame(fFrame.OffsetToCopy(where));
}

void
BView::MoveTo(float x, float y)
{
	MoveTo(BPoint(x, y));
}

void
BView::ResizeBy(float dx, float dy)
{
	ResizeTo(fFrame.Width() + dx, fFrame.Height() + dy);
}

void
BView::ResizeTo(float width, float height)
{
	BRect frame = fFrame;
	frame.right = frame.left + width;
	frame.bottom = frame.top + height;
	_SetFrame(frame);
}

// #pragma mark - input

void
BView::GetMouse(BPoint* location, uint32* buttons, bool checkMessageQueue)
{
	BPoint screen;
	uint32 held = 0;
	if (fWindow != NULL) {
		vkit::WindowPrivate* p = fWindow->fPrivate;
		if (checkMessageQueue && p->inMouseHook && p->askedSerial != p->mouseSerial) {
			// First asked in a mouse hook: the state of the event being handled, so that
			// what came after it is not seen before it. Asked again (a loop tracking the
			// mouse), the pointer as it is now.
			p->askedSerial = p->mouseSerial;
			if (location != NULL)
				*location = p->lastMouse - _WindowOffset();
			if (buttons != NULL)
				*buttons = p->buttons;
			return;
		}
		p->desktop->GetPointer(&screen, &held);
	}
	if (location != NULL)
		*location = ConvertFromScreen(screen);
	if (buttons != NULL)
		*buttons = held;
}

status_t
BView::SetMouseEventMask(uint32 mask, uint32)
{
	if (fWindow == NULL)
		return B_ERROR;
	vkit::WindowPrivate* p = fWindow->fPrivate;
	// Only while a button is held: the capture ends with the button's release.
	if ((mask & B_POINTER_EVENTS) != 0 && p->buttons != 0) {
		p->mouseCapture = this;
		// Asked for in MouseDown: the pointer is inside.
		p->captureInside = true;
	}
	return B_OK;
}

status_t
BView::SetEventMask(uint32 mask, uint32)
{
	fEventMask = mask;
	return B_OK;
}

uint32
BView::EventMask()
{
	return fEventMask;
}

// #pragma mark - updates

void
BView::Invalidate()
{
	Invalidate(Bounds());
}

void
BView::Invalidate(BRect rect)
{
	if (fWindow == NULL || IsHidden(fWindow->fTopView))
		return;
	// Only what shows of it: each ancestor clips.
	BPoint offset = _WindowOffset();
	BRect windowRect = rect.OffsetByCopy(offset);
	for (const BView* view = this; view != NULL; view = view->fParent) {
		BRect visible = view->Bounds().OffsetByCopy(view->_WindowOffset());
		windowRect = windowRect & visible;
		if (!windowRect.IsValid())
			return;
	}
	fWindow->_Invalidate(windowRect);
}

void
BView::Invalidate(const BRegion* region)
{
	if (region == NULL)
		return;
	for (int32 i = 0; i < region->CountRects(); i++)
		Invalidate(region->RectAt(i));
}

void
BView::Sync() const
{
	if (fWindow != NULL)
		fWindow->Sync();
}

void
BView::Flush() const
{
}

// #pragma mark - drawing state

void
BView::SetViewColor(rgb_color color)
{
	if (fViewColor == color)
		return;
	fViewColor = color;
	Invalidate();
}

void
BView::SetViewColor(uchar red, uchar green, uchar blue, uchar alpha)
{
	SetViewColor(make_color(red, green, blue, alpha));
}

rgb_color
BView::ViewColor() const
{
	return fViewColor;
}

void
BView::SetHighColor(rgb_color color)
{
	fState.high = color;
}

void
BView::SetHighColor(uchar red, uchar green, uchar blue, uchar alpha)
{
	fState.high = make_color(red, green, blue, alpha);
}

rgb_color
BView::HighColor() const
{
	return fState.high;
}

void
BView::SetLowColor(rgb_color color)
{
	fState.low = color;
}

void
BView::SetLowColor(uchar red, uchar green, uchar blue, uchar alpha)
{
	fState.low = make_color(red, green, blue, alpha);
}

rgb_color
BView::LowColor() const
{
	return fState.low;
}

void
BView::SetDrawingMode(drawing_mode mode)
{
	fState.mode = mode;
}

drawing_mode
BView::DrawingMode() const
{
	return fState.mode;
}

void
BView::SetBlendingMode(source_alpha srcAlpha, alpha_function alphaFunc)
{
	fState.sourceAlpha = srcAlpha;
	fState.alphaFunction = alphaFunc;
}

void
BView::SetPenSize(float size)
{
	fState.penSize = size;
}

float
BView::PenSize() const
{
	return fState.penSize;
}

void
BView::MovePenTo(BPoint point)
{
	fState.pen = point;
}

void
BView::MovePenTo(float x, float y)
{
	fState.pen = BPoint(x, y);
}

void
BView::MovePenBy(float x, float y)
{
	fState.pen += BPoint(x, y);
}

BPoint
BView::PenLocation() const
{
	return fState.pen;
}

void
BView::SetFont(const BFont* font, uint32 mask)
{
	if (font == NULL)
		return;
	if (mask == B_FONT_ALL) {
		fState.font = *font;
		return;
	}
	if ((mask & B_FONT_FAMILY_AND_STYLE) != 0) {
		font_family family;
		font_style style;
		font->GetFamilyAndStyle(&family, &style);
		fState.font.SetFamilyAndStyle(family, style);
	}
	if ((mask & B_FONT_SIZE) != 0)
		fState.font.SetSize(font->Size());
	if ((mask & B_FONT_SHEAR) != 0)
		fState.font.SetShear(font->Shear());
	if ((mask & B_FONT_ROTATION) != 0)
		fState.font.SetRotation(font->Rotation());
	if ((mask & B_FONT_SPACING) != 0)
		fState.font.SetSpacing(font->Spacing());
	if ((mask & B_FONT_ENCODING) != 0)
		fState.font.SetEncoding(font->Encoding());
	if ((mask & B_FONT_FACE) != 0)
		fState.font.SetFace(font->Face());
	if ((mask & B_FONT_FLAGS) != 0)
		fState.font.SetFlags(font->Flags());
}

void
BView::GetFont(BFont* font) const
{
	if (font != NULL)
		*font = fState.font;
}

void
BView::SetFontSize(float size)
{
	fState.font.SetSize(size);
}

void
BView::GetFontHeight(font_height* height) const
{
	fState.font.GetHeight(height);
}

float
BView::StringWidth(const char* string) const
{
	return string != NULL ? fState.font.StringWidth(string) : 0;
}

float
BView::StringWidth(const char* string, int32 length) const
{
	return string != NULL ? fState.font.StringWidth(string, length) : 0;
}

void
BView::PushState()
{
	if (_Recording())
		fPicture->_Data()->Append(PictureOp(PictureOp::kPushState));
	fSaved = new SavedState{fState, fSaved};
}

void
BView::PopState()
{
	if (fSaved == NULL)
		return;
	if (_Recording())
		fPicture->_Data()->Append(PictureOp(PictureOp::kPopState));
	SavedState* saved = fSaved;
	fState = saved->state;
	fSaved = saved->next;
	delete saved;
	if (_Recording()) {
		// The player restores its own state; what it holds now is what was pushed.
		delete fRecorded;
		fRecorded = NULL;
	}
}

// #pragma mark - drawing

bool
BView::_Prepare()
{
	if (fWindow == NULL || IsHidden(fWindow->fTopView))
		return false;
	vkit::WindowPrivate* p = fWindow->fPrivate;
	vkit::Painter& painter = p->buffer.GetPainter();
	if (p->drawingView != this) {
		BPoint offset = _WindowOffset();
		IntRect visible(0, 0, p->buffer.Width() - 1, p->buffer.Height() - 1);
		for (const BView* view = this; view != NULL; view = view->fParent) {
			visible =
				visible & vkit::to_int_rect(view->Bounds().OffsetByCopy(view->_WindowOffset()));
		}
		Region clip(visible);
		if (p->inUpdate)
			clip.IntersectWith(p->drawing);
		painter.SetClipping(clip);
		painter.SetOrigin(offset);
		p->drawingView = this;
	}
	if (painter.EffectiveClipping().IsEmpty())
		return false;
	painter.SetHighColor(fState.high);
	painter.SetLowColor(fState.low);
	painter.SetDrawingMode(fState.mode);
	painter.SetBlendingMode(fState.sourceAlpha, fState.alphaFunction);
	painter.SetPenSize(fState.penSize);
	painter.SetPenLocation(fState.pen);
	painter.SetFont(fState.font);
	return true;
}

void
BView::_Touched(BRect rect)
{
	vkit::WindowPrivate* p = fWindow->fPrivate;
	if (p->inUpdate)
		return;
	// Drawn outside an update: shown after the batch, like an update.
	IntRect touched = vkit::to_int_rect(
		rect.InsetByCopy(-fState.penSize - 1, -fState.penSize - 1).OffsetByCopy(_WindowOffset()));
	touched = touched & p->buffer.GetPainter().EffectiveClipping().Frame();
	if (!touched.IsValid())
		return;
	p->buffer.MarkDirty(touched);
	fWindow->_RequestUpdate();
}

void
BView::_RecordState()
{
	vkit::PictureData* data = fPicture->_Data();
	DrawState* last = fRecorded;
	if (last == NULL || last->high != fState.high) {
		PictureOp op(PictureOp::kSetHighColor);
		op.color = fState.high;
		data->Append(op);
	}
	if (last == NULL || last->low != fState.low) {
		PictureOp op(PictureOp::kSetLowColor);
		op.color = fState.low;
		data->Append(op);
	}
	if (last == NULL || last->mode != fState.mode) {
		PictureOp op(PictureOp::kSetDrawingMode);
		op.value = fState.mode;
		data->Append(op);
	}
	if (last == NULL || last->sourceAlpha != fState.sourceAlpha
		|| last->alphaFunction != fState.alphaFunction) {
		PictureOp op(PictureOp::kSetBlendingMode);
		op.value = fState.sourceAlpha;
		op.value2 = fState.alphaFunction;
		data->Append(op);
	}
	if (last == NULL || last->penSize != fState.penSize) {
		PictureOp op(PictureOp::kSetPenSize);
		op.number = fState.penSize;
		data->Append(op);
	}
	if (last == NULL || last->pen != fState.pen) {
		PictureOp op(PictureOp::kSetPenLocation);
		op.points[0] = fState.pen;
		data->Append(op);
	}
	if (last == NULL || last->font != fState.font) {
		PictureOp op(PictureOp::kSetFont);
		op.font = fState.font;
		data->Append(op);
	}
	if (fRecorded == NULL)
		fRecorded = new DrawState(fState);
	else
		*fRecorded = fState;
}

namespace {

PictureOp
shape_op(PictureOp::Kind kind, BRect rect, const pattern& p)
{
	PictureOp op(kind);
	op.rect = rect;
	op.pat = p;
	return op;
}

BRect
points_frame(BPoint a, BPoint b)
{
	return BRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

} // namespace

void
BView::StrokeLine(BPoint toPoint, pattern p)
{
	StrokeLine(fState.pen, toPoint, p);
}

void
BView::StrokeLine(BPoint start, BPoint end, pattern p)
{
	if (_Recording()) {
		_RecordState();
		PictureOp op(PictureOp::kStrokeLine);
		op.points[0] = start;
		op.points[1] = end;
		op.pat = p;
		fPicture->_Data()->Append(op);
		fState.pen = end;
		fRecorded->pen = end;
		return;
	}
	fState.pen = end;
	if (!_Prepare())
		return;
	fWindow->fPrivate->buffer.GetPainter().StrokeLine(start, end, p);
	_Touched(points_frame(start, end));
}

#define VKIT_SHAPE(kind, call, rect)                        \
	if (_Recording()) {                                     \
		_RecordState();                                     \
		fPicture->_Data()->Append(shape_op(kind, rect, p)); \
		return;                                             \
	}                                                       \
	if (!_Prepare())                                        \
		return;                                             \
	fWindow->fPrivate->buffer.GetPainter().call;            \
	_Touched(rect)

void
BView::StrokeRect(BRect rect, pattern p)
{
	VKIT_SHAPE(PictureOp::kStrokeRect, StrokeRect(rect, p), rect);
}

void
BView::FillRect(BRect rect, pattern p)
{
	VKIT_SHAPE(PictureOp::kFillRect, FillRect(rect, p), rect);
}

void
BView::StrokeEllipse(BRect rect, pattern p)
{
	VKIT_SHAPE(PictureOp::kStrokeEllipse, StrokeEllipse(rect, p), rect);
}

void
BView::FillEllipse(BRect rect, pattern p)
{
	VKIT_SHAPE(PictureOp::kFillEllipse, FillEllipse(rect, p), rect);
}

#undef VKIT_SHAPE

void
BView::FillRegion(BRegion* region, pattern p)
{
	if (region == NULL)
		return;
	for (int32 i = 0; i < region->CountRects(); i++)
		FillRect(region->RectAt(i), p);
}

void
BView::InvertRect(BRect rect)
{
	if (_Recording()) {
		_RecordState();
		PictureOp op(PictureOp::kInvertRect);
		op.rect = rect;
		fPicture->_Data()->Append(op);
		return;
	}
	if (!_Prepare())
		return;
	fWindow->fPrivate->buffer.GetPainter().InvertRect(rect);
	_Touched(rect);
}

namespace {

BRect
triangle_frame(BPoint a, BPoint b, BPoint c)
{
	return points_frame(a, b) | points_frame(b, c);
}

} // namespace

void
BView::StrokeTriangle(BPoint a, BPoint b, BPoint c, pattern p)
{
	if (_Recording()) {
		_RecordState();
		PictureOp op(PictureOp::kStrokeTriangle);
		op.points[0] = a;
		op.points[1] = b;
		op.points[2] = c;
		op.pat = p;
		fPicture->_Data()->Append(op);
		return;
	}
	if (!_Prepare())
		return;
	fWindow->fPrivate->buffer.GetPainter().StrokeTriangle(a, b, c, p);
	_Touched(triangle_frame(a, b, c));
}

void
BView::FillTriangle(BPoint a, BPoint b, BPoint c, pattern p)
{
	if (_Recording()) {
		_RecordState();
		PictureOp op(PictureOp::kFillTriangle);
		op.points[0] = a;
		op.points[1] = b;
		op.points[2] = c;
		op.pat = p;
		fPicture->_Data()->Append(op);
		return;
	}
	if (!_Prepare())
		return;
	fWindow->fPrivate->buffer.GetPainter().FillTriangle(a, b, c, p);
	_Touched(triangle_frame(a, b, c));
}

void
BView::StrokeRoundRect(BRect rect, float xRadius, float yRadius, pattern p)
{
	if (_Recording()) {
		// Pictures hold no rounded rectangles: recorded as the plain one.
		StrokeRect(rect, p);
		return;
	}
	if (!_Prepare())
		return;
	fWindow->fPrivate->buffer.GetPainter().StrokeRoundRect(rect, xRadius, yRadius, p);
	_Touched(rect);
}

void
BView::FillRoundRect(BRect rect, float xRadius, float yRadius, pattern p)
{
	if (_Recording()) {
		FillRect(rect, p);
		return;
	}
	if (!_Prepare())
		return;
	fWindow->fPrivate->buffer.GetPainter().FillRoundRect(rect, xRadius, yRadius, p);
	_Touched(rect);
}

void
BView::_DrawBitmap(const BBitmap* bitmap, BRect source, BRect destination)
{
	if (bitmap == NULL || bitmap->InitCheck() != B_OK)
		return;
	if (_Recording()) {
		_RecordState();
		fPicture->_Data()->AppendBitmap(bitmap, source, destination);
		return;
	}
	if (!_Prepare())
		return;
	fWindow->fPrivate->buffer.GetPainter().DrawBitmap(bitmap, source, destination);
	_Touched(destination);
}

void
BView::DrawBitmap(const BBitmap* bitmap)
{
	DrawBitmap(bitmap, fState.pen);
}

void
BView::DrawBitmap(const BBitmap* bitmap, BPoint where)
{
	if (bitmap == NULL)
		return;
	BRect bounds = bitmap->Bounds();
	_DrawBitmap(bitmap, bounds, bounds.OffsetToCopy(where));
}

void
BView::DrawBitmap(const BBitmap* bitmap, BRect destination)
{
	if (bitmap == NULL)
		return;
	_DrawBitmap(bitmap, bitmap->Bounds(), destination);
}

void
BView::DrawBitmap(const BBitmap* bitmap, BRect source, BRect destination)
{
	_DrawBitmap(bitmap, source, destination);
}

void
BView::DrawBitmapAsync(const BBitmap* bitmap)
{
	DrawBitmap(bitmap);
}

void
BView::DrawBitmapAsync(const BBitmap* bitmap, BPoint where)
{
	DrawBitmap(bitmap, where);
}

void
BView::DrawBitmapAsync(const BBitmap* bitmap, BRect destination)
{
	DrawBitmap(bitmap, destination);
}

void
BView::DrawBitmapAsync(const BBitmap* bitmap, BRect source, BRect destination)
{
	DrawBitmap(bitmap, source, destination);
}

void
BView::DrawString(const char* string, escapement_delta* delta)
{
	DrawString(string, fState.pen, delta);
}

void
BView::DrawString(const char* string, int32 length, escapement_delta* delta)
{
	DrawString(string, length, fState.pen, delta);
}

void
BView::DrawString(const char* string, BPoint location, escapement_delta* delta)
{
	if (string != NULL)
		DrawString(string, (int32)strlen(string), location, delta);
}

void
BView::DrawString(const char* string, int32 length, BPoint location, escapement_delta*)
{
	if (string == NULL || length <= 0)
		return;
	int32 size = (int32)strnlen(string, length);
	if (_Recording()) {
		_RecordState();
		PictureOp op(PictureOp::kDrawString);
		op.text.assign(string, size);
		op.points[0] = location;
		fPicture->_Data()->Append(op);
		fState.pen = location + BPoint(fState.font.StringWidth(string, size), 0);
		fRecorded->pen = fState.pen;
		return;
	}
	if (!_Prepare()) {
		fState.pen = location + BPoint(fState.font.StringWidth(string, size), 0);
		return;
	}
	vkit::Painter& painter = fWindow->fPrivate->buffer.GetPainter();
	float width = painter.DrawString(string, size, location);
	fState.pen = painter.PenLocation();
	font_height height;
	fState.font.GetHeight(&height);
	_Touched(BRect(location.x, location.y - height.ascent - 1, location.x + width + 1,
		location.y + height.descent + 1));
}

void
BView::BeginPicture(BPicture* picture)
{
	// Recording needs a view attached to a window, as on the platform.
	if (picture == NULL || fWindow == NULL)
		return;
	picture->_Data()->Clear();
	fPicture = picture;
	delete fRecorded;
	fRecorded = NULL;
}

BPicture*
BView::EndPicture()
{
	BPicture* picture = fPicture;
	fPicture = NULL;
	delete fRecorded;
	fRecorded = NULL;
	return picture;
}

void
BView::DrawPicture(const BPicture* picture)
{
	DrawPicture(picture, fState.pen);
}

void
BView::DrawPicture(const BPicture* picture, BPoint where)
{
	if (picture == NULL)
		return;
	if (_Recording()) {
		_RecordState();
		PictureOp op(PictureOp::kDrawPicture);
		op.picture = std::make_shared<const vkit::PictureData>(*picture->_Data());
		op.points[0] = where;
		fPicture->_Data()->Append(op);
		return;
	}
	if (!_Prepare())
		return;
	fWindow->fPrivate->buffer.GetPainter().DrawPicture(picture, where);
	_Touched(Bounds());
}

void
BView::DrawPictureAsync(const BPicture* picture, BPoint where)
{
	DrawPicture(picture, where);
}

// #pragma mark - the kit's own

void
BView::GetKitState(vkit::ViewState* state) const
{
	state->className = KitClassName();
	state->name = Name() != NULL ? Name() : "";
	state->frame = fFrame;
	BPoint offset = _WindowOffset();
	state->windowFrame = Bounds().OffsetByCopy(offset);
	state->hidden = IsHidden();
	state->focus = IsFocus();
}
