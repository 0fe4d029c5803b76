/* BMenuField: a label and a pop-up menu that shows its marked item. */

#include <MenuField.h>
#include "interface/ViewArchive.h"
#include <vkit/Instantiation.h>

#include <MenuBar.h>
#include <MenuItem.h>
#include <PopUpMenu.h>
#include <String.h>
#include <Window.h>
#include <vkit/ViewState.h>

#include "interface/ControlLook.h"
#include "interface/ControlPartItem.h"
#include "interface/PopUpWindow.h"
#include "interface/ViewLayout.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

namespace {

// Shows a label beside a one-item menu bar that works as a button for the field's menu. The
// divider sets where the label ends and the bar begins, and _PlaceBar() puts the bar there.
// _Open() hands the menu to a pop-up window, and a valid fPopUp marks it as open until
// kMsgPopUpClosed arrives or _ClosePopUp() takes the menu back. In between the menu is another
// window's to change, so drawing and state reports rely on the label kept in the bar's item.
const float kTextInset = 6;
const float kMarkerWidth = 14;
const float kLabelGap = 5;

} // namespace

namespace vkit {

// The field part: a bar of one item, the menu's, drawn as a raised box with the choice and
// the pop-up marker. A press opens the menu through the field.
class MenuFieldBar : public BMenuBar {
public:
	// Passes false for resizing to fit, because the field places the bar itself and attaching must
	// not stretch it across the parent.
	MenuFieldBar(BRect frame, BMenuField* field) :
		BMenuBar(frame, "_mc_mb_", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_ITEMS_IN_ROW, false),
		fField(field)
	{
	}

	void Draw(BRect) override
	{
		BRect r = Bounds();
		bool open = fField->fPopUp.IsValid();
		bool enabled = fField->IsEnabled();
		// The choice as the menu says when it is closed; while open, the menu is another
		// window's to change.
		BMenuItem* item = ItemAt(0);
		if (!open && item != NULL) {
			const char* choice = fField->_ChoiceLabel();
			// Compared first, so that a redraw leaves an unchanged item alone.
			if (strcmp(item->Label(), choice) != 0)
				item->SetLabel(choice);
		}
		SetHighColor(kShadowEdge);
		StrokeRect(r);
		r.InsetBy(1, 1);
		rgb_color face = open ? tint_color(kPanelColor, B_DARKEN_1_TINT) : kPanelColor;
		SetHighColor(face);
		FillRect(r);
		DrawEdge(this, r, !open, kShadowEdge);
		// A rectangle covers one pixel more than its width: a width of 99 is 100 pixels, which
		// leaves 80 for the text with the marker and 90 without.
		float room = r.Width() + 1 - kTextInset - (fField->fMarker ? kMarkerWidth : 4);
		BString text = Truncated(this, item != NULL ? item->Label() : "", room);
		float baseline = CenteredBaseline(this, r);
		SetLowColor(face);
		SetHighColor(enabled ? kBlack : kDisabledText);
		DrawString(text.String(), BPoint(r.left + kTextInset, baseline));
		if (fField->fMarker) {
			float x = r.right - 9, y = floorf((r.top + r.bottom) / 2) - 1;
			FillTriangle(BPoint(x - 3, y - 1), BPoint(x + 3, y - 1), BPoint(x, y + 2));
		}
		// The field holds the focus, not the bar, but the line belongs under the text drawn here.
		if (fField->IsFocus() && Window() != NULL && Window()->IsActive()) {
			DrawFocusLine(
				this, r.left + kTextInset, baseline, StringWidth(text.String()), r.bottom - 1);
		}
	}

	// These three replace BMenuBar's own handling, which would open the menu in a MenuWindow and
	// follow the mouse.
	void MouseDown(BPoint) override { fField->_Open(false); }
	void MouseUp(BPoint) override {}
	void MouseMoved(BPoint, uint32, const BMessage*) override {}

private:
	BMenuField* fField;
};

// The label and the field as items of a layout.
class MenuFieldParts : public LabelFieldParts {
public:
	explicit MenuFieldParts(BMenuField* field) :
		LabelFieldParts(field),
		fField(field)
	{
	}

	BSize PartMinSize(int32 part) override
	{
		if (part == kLabel) {
			const char* label = fField->fLabel;
			float width =
				label != NULL && label[0] != '\0' ? ceilf(fField->StringWidth(label)) : 0;
			// Sizes are one less than the pixel count, so a label 40 pixels wide gives 39 and a
			// missing one gives -1, which is empty.
			return BSize(width - 1, fField->_BarHeight() - 1);
		}
		return BSize(fField->_BarWidth() - 1, fField->_BarHeight() - 1);
	}

	// The label does not grow beyond its minimum; spare width goes to the field part, whose height
	// is fixed.
	BSize PartMaxSize(int32 part) override
	{
		if (part == kLabel)
			return PartMinSize(part);
		return BSize(B_SIZE_UNLIMITED, fField->_BarHeight() - 1);
	}

	BSize PartPreferredSize(int32 part) override { return PartMinSize(part); }

protected:
	void DividerPlaced(float divider) override
	{
		// SetDivider() moves the bar and redraws, so an unchanged divider is left alone.
		if (divider != fField->fDivider)
			fField->SetDivider(divider);
	}

private:
	BMenuField* fField;
};

} // namespace vkit

BMenuField::BMenuField(BRect frame, const char* name, const char* label, BMenu* menu,
	uint32 resizingMode, uint32 flags) :
	BView(frame, name, resizingMode, flags)
{
	_Init(label, menu, false);
}

BMenuField::BMenuField(BRect frame, const char* name, const char* label, BMenu* menu,
	bool fixedSize, uint32 resizingMode, uint32 flags) :
	BView(frame, name, resizingMode, flags)
{
	_Init(label, menu, fixedSize);
}

BMenuField::BMenuField(const char* name, const char* label, BMenu* menu, uint32 flags) :
	BView(vkit::FramelessFrame(), name, B_FOLLOW_LEFT | B_FOLLOW_TOP, flags)
{
	_Init(label, menu, false);
}

BMenuField::BMenuField(const char* label, BMenu* menu, uint32 flags) :
	BMenuField(NULL, label, menu, flags)
{
}

BMenuField::~BMenuField()
{
	// The menu must be out of the pop-up before the base class destroys the bar and the item that
	// holds the menu.
	_ClosePopUp();
	delete fParts;
	free(fLabel);
}

BLayoutItem*
BMenuField::CreateLabelLayoutItem()
{
	// Made on the first request and shared by both layout items; the destructor deletes it.
	if (fParts == NULL)
		fParts = new vkit::MenuFieldParts(this);
	return fParts->Create(vkit::MenuFieldParts::kLabel);
}

BLayoutItem*
BMenuField::CreateMenuBarLayoutItem()
{
	if (fParts == NULL)
		fParts = new vkit::MenuFieldParts(this);
	return fParts->Create(vkit::MenuFieldParts::kField);
}

static const bool sRegistered =
	(vkit::RegisterInstantiationFunc("BMenuField", BMenuField::Instantiate), true);

// The menu bar is the field's own, made again by the constructor: not a child to restore.
BMenuField::BMenuField(BMessage* archive) :
	BMenuField(vkit::ArchivedFrame(archive), vkit::ArchivedName(archive),
		vkit::ArchivedString(archive, "_label"), vkit::InstantiateField<BMenu>(archive, "_menu"),
		archive != NULL && archive->GetBool("_fixed", false),
		(uint32)vkit::ArchivedInt32(archive, "_resize_mode", B_FOLLOW_LEFT | B_FOLLOW_TOP),
		(uint32)vkit::ArchivedInt32(archive, "_flags", B_WILL_DRAW | B_NAVIGABLE))
{
	vkit::RestoreView(this, archive, false);
	if (archive == NULL)
		return;
	float divider;
	// The range test also refuses a value that is not a number, as both comparisons fail for it.
	// The divider worked out from the label then stays.
	if (archive->FindFloat("_divide", &divider) == B_OK && divider >= 0 && divider < 1e6f)
		SetDivider(divider);
	SetAlignment((alignment)vkit::ArchivedChoice(
		archive, "_align", B_ALIGN_LEFT, {B_ALIGN_LEFT, B_ALIGN_RIGHT, B_ALIGN_CENTER}));
	if (archive->GetBool("_no_marker", false))
		HidePopUpMarker();
	if (archive->GetBool("_disable", false))
		SetEnabled(false);
}

status_t
BMenuField::Archive(BMessage* archive, bool deep) const
{
	// Passes false even for a deep archive, so the bar is not stored as a child; the menu is
	// stored by itself under "_menu" below.
	status_t status = BView::Archive(archive, false);
	if (status != B_OK)
		return status;
	if (fLabel != NULL)
		archive->AddString("_label", fLabel);
	archive->AddFloat("_divide", fDivider);
	archive->AddInt32("_align", (int32)fAlignment);
	if (fFixedSize)
		archive->AddBool("_fixed", true);
	if (!fMarker)
		archive->AddBool("_no_marker", true);
	if (!fEnabled)
		archive->AddBool("_disable", true);
	return vkit::ArchiveInto(fMenu, archive, "_menu", deep);
}

BArchivable*
BMenuField::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BMenuField"))
		return NULL;
	return new BMenuField(archive);
}

// Every constructor ends up here. The plain fields must be set before the first _BarHeight() and
// _PlaceBar() calls, which read them or the menu.
void
BMenuField::_Init(const char* label, BMenu* menu, bool fixedSize)
{
	fLabel = label != NULL ? strdup(label) : NULL;
	fParts = NULL;
	// Without a menu there would be nothing to open: an empty one stands in.
	fMenu = menu != NULL ? menu : new BPopUpMenu(label != NULL ? label : "");
	fAlignment = B_ALIGN_LEFT;
	fFixedSize = fixedSize;
	fEnabled = true;
	fMarker = true;
	// A label 40.3 wide gives 41 plus the gap of 5, so 46; without a label the bar starts at 0.
	fDivider = fLabel != NULL && fLabel[0] != '\0' ? ceilf(StringWidth(fLabel)) + kLabelGap : 0;
	SetViewColor(vkit::kPanelColor);
	SetLowColor(vkit::kPanelColor);
	// Grows a frame too low for the bar, but leaves a field without a frame alone.
	if (Frame().IsValid() && Bounds().Height() < _BarHeight())
		ResizeTo(Bounds().Width(), _BarHeight());
	fMenuBar = new vkit::MenuFieldBar(BRect(0, 0, 10, _BarHeight()), this);
	// Adding the menu itself makes it the submenu of a new item, which MenuItem() returns and
	// whose label the bar draws.
	fMenuBar->AddItem(fMenu);
	AddChild(fMenuBar);
	_PlaceBar();
}

void
BMenuField::AttachedToWindow()
{
	BView::AttachedToWindow();
	vkit::AdoptParentColor(this);
	vkit::FitFrameless(this);
	// Placed again because the steps above may have given the field its size.
	_PlaceBar();
}

void
BMenuField::DetachedFromWindow()
{
	_ClosePopUp();
	BView::DetachedFromWindow();
}

float
BMenuField::_BarHeight() const
{
	return ceilf(vkit::LineHeight(this)) + 6;
}

// Measures all the items, not just the marked one, so the field keeps its width when the choice
// changes. A widest label of 50.2 gives 51 + 6 + 14 + 4 = 75.
float
BMenuField::_BarWidth() const
{
	// Room for the widest item's label, the insets and the marker.
	float widest = fMenu->Name() != NULL ? StringWidth(fMenu->Name()) : 0;
	for (int32 i = 0; i < fMenu->CountItems(); i++)
		widest = fmaxf(widest, StringWidth(fMenu->ItemAt(i)->Label()));
	return ceilf(widest) + kTextInset + kMarkerWidth + 4;
}

void
BMenuField::_PlaceBar()
{
	// Without a valid frame there is nothing to place the bar in; attaching and resizing call this
	// again.
	if (!Frame().IsValid())
		return;
	BRect bounds = Bounds();
	float height = _BarHeight() - 1;
	// Centred in the height, or at the top when the field is lower than the bar.
	float top = fmaxf(0, floorf((bounds.Height() - height) / 2));
	float right = bounds.right;
	// A fixed size field's bar runs to the right edge. Otherwise it ends where its content does: a
	// divider of 46 and a width of 75 give 120, unless the field ends sooner.
	if (!fFixedSize)
		right = fminf(right, fDivider + _BarWidth() - 1);
	fMenuBar->MoveTo(fDivider, top);
	fMenuBar->ResizeTo(fmaxf(right - fDivider, 10), height);
}

void
BMenuField::FrameResized(float width, float height)
{
	BView::FrameResized(width, height);
	_PlaceBar();
}

void
BMenuField::Draw(BRect)
{
	if (fLabel == NULL || fDivider <= 0)
		return;
	float width = StringWidth(fLabel);
	float room = fDivider - kLabelGap;
	float x = 0;
	// The lower limit of 0 keeps a label wider than its room at the left edge, where it is cut
	// short.
	if (fAlignment == B_ALIGN_RIGHT)
		x = fmaxf(0, room - width);
	else if (fAlignment == B_ALIGN_CENTER)
		x = fmaxf(0, floorf((room - width) / 2));
	SetHighColor(fEnabled ? vkit::kBlack : vkit::kDisabledText);
	SetLowColor(ViewColor());
	DrawString(vkit::Truncated(this, fLabel, room).String(),
		BPoint(x, vkit::CenteredBaseline(this, fMenuBar->Frame())));
}

void
BMenuField::MouseDown(BPoint)
{
	// Only the field part opens the menu; the label is text.
}

void
BMenuField::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes == 1 && fEnabled
		&& (bytes[0] == B_SPACE || bytes[0] == B_DOWN_ARROW || bytes[0] == B_UP_ARROW)) {
		// True makes _Open() highlight an item at once, so the keyboard has a place to start from.
		_Open(true);
		return;
	}
	BView::KeyDown(bytes, numBytes);
}

void
BMenuField::MakeFocus(bool focus)
{
	BView::MakeFocus(focus);
	// The bar draws the focus line, so it is the bar that must be redrawn.
	fMenuBar->Invalidate();
}

void
BMenuField::WindowActivated(bool active)
{
	BView::WindowActivated(active);
	if (IsFocus())
		fMenuBar->Invalidate();
}

void
BMenuField::MessageReceived(BMessage* message)
{
	if (message->what == vkit::kMsgPopUpClosed) {
		// Cleared first: from here the field counts as closed and may read the menu again.
		fPopUp = BMessenger();
		// The bar's item shows the choice, as a menu's superitem does.
		BMenuItem* marked = fMenu->IsLabelFromMarked() ? fMenu->FindMarked() : NULL;
		if (marked != NULL && MenuItem() != NULL)
			MenuItem()->SetLabel(marked->Label());
		fMenuBar->Invalidate();
		return;
	}
	BView::MessageReceived(message);
}

// The marked item's label if the menu takes its label from it, otherwise the menu's name, and an
// empty string rather than NULL.
const char*
BMenuField::_ChoiceLabel() const
{
	if (fMenu->IsLabelFromMarked()) {
		BMenuItem* marked = fMenu->FindMarked();
		if (marked != NULL)
			return marked->Label();
	}
	return fMenu->Name() != NULL ? fMenu->Name() : "";
}

void
BMenuField::_Open(bool fromKeyboard)
{
	// Also refuses while a pop-up is still recorded or the menu is attached to another window,
	// since a view can be in only one.
	if (!fEnabled || fPopUp.IsValid() || Window() == NULL || fMenu->Window() != NULL)
		return;
	vkit::PopUpOptions options;
	options.deliver = true;
	options.owner = BMessenger(this);
	options.fallback = BMessenger(Window());
	BRect bar = fMenuBar->ConvertToScreen(fMenuBar->Bounds());
	// A click on the field opens the menu for the next one.
	options.clickToOpen = bar;
	if (fromKeyboard) {
		// Starts on the marked item. If none is marked the index is negative, and the loop takes
		// the first enabled item that is not a separator.
		options.highlight = fMenu->IndexOf(fMenu->FindMarked());
		for (int32 i = 0; options.highlight < 0 && i < fMenu->CountItems(); i++) {
			BMenuItem* item = fMenu->ItemAt(i);
			if (!item->_IsSeparator() && item->IsEnabled())
				options.highlight = i;
		}
	}
	vkit::PopUpWindow* window =
		new vkit::PopUpWindow(fMenu, BPoint(bar.left, bar.bottom + 1), options);
	// Recorded before Show(), so the field counts as open before the window starts running.
	fPopUp = BMessenger(window);
	window->Show();
	fMenuBar->Invalidate();
}

void
BMenuField::_ClosePopUp()
{
	if (!fPopUp.IsValid())
		return;
	// The field goes while its menu is open: the menu must be out of that window first. The
	// menu's window waits for nothing while it holds its lock, so this wait ends soon.
	if (fPopUp.LockTarget()) {
		BLooper* looper = NULL;
		fPopUp.Target(&looper);
		// The cast holds because fPopUp is only ever set to a PopUpWindow made in _Open().
		static_cast<vkit::PopUpWindow*>(looper)->Abandon();
		looper->Unlock();
	}
	// Cleared even if the window could not be locked, as it has then gone.
	fPopUp = BMessenger();
}

BMenu*
BMenuField::Menu() const
{
	return fMenu;
}

BMenuBar*
BMenuField::MenuBar() const
{
	return fMenuBar;
}

BMenuItem*
BMenuField::MenuItem() const
{
	return fMenuBar->ItemAt(0);
}

void
BMenuField::SetLabel(const char* label)
{
	free(fLabel);
	fLabel = label != NULL ? strdup(label) : NULL;
	// The divider stays where it was, so Draw() cuts a longer label to the old room.
	Invalidate();
}

const char*
BMenuField::Label() const
{
	return fLabel;
}

void
BMenuField::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	// A disabled field gives up the focus and, below, its place in keyboard navigation.
	if (!enabled && IsFocus())
		MakeFocus(false);
	SetFlags(enabled ? Flags() | B_NAVIGABLE : Flags() & ~B_NAVIGABLE);
	Invalidate();
	fMenuBar->Invalidate();
}

bool
BMenuField::IsEnabled() const
{
	return fEnabled;
}

void
BMenuField::SetAlignment(alignment label)
{
	fAlignment = label;
	Invalidate();
}

alignment
BMenuField::Alignment() const
{
	return fAlignment;
}

void
BMenuField::SetDivider(float position)
{
	// Kept at a whole pixel and not below 0: 46.7 becomes 46 and -3 becomes 0.
	fDivider = fmaxf(0, floorf(position));
	_PlaceBar();
	Invalidate();
}

float
BMenuField::Divider() const
{
	return fDivider;
}

void
BMenuField::ShowPopUpMarker()
{
	fMarker = true;
	fMenuBar->Invalidate();
}

void
BMenuField::HidePopUpMarker()
{
	fMarker = false;
	fMenuBar->Invalidate();
}

bool
BMenuField::IsPopUpMarkerShown() const
{
	return fMarker;
}

// Either pointer may be NULL. The sizes are one less than the pixel count: a divider of 46 and a
// bar of 75 give 120.
void
BMenuField::GetPreferredSize(float* width, float* height)
{
	if (width != NULL)
		*width = fDivider + _BarWidth() - 1;
	if (height != NULL)
		*height = _BarHeight() - 1;
}

void
BMenuField::GetKitState(vkit::ViewState* state) const
{
	BView::GetKitState(state);
	state->enabled = fEnabled;
	state->hasText = true;
	BMenuItem* item = fMenuBar->ItemAt(0);
	state->text = item != NULL ? item->Label() : "";
	// The menu is read only while closed. When it is open, the text is the bar item's label, and
	// neither the entries nor a value are reported.
	if (!fPopUp.IsValid()) {
		state->text = _ChoiceLabel();
		for (int32 i = 0; i < fMenu->CountItems(); i++) {
			BMenuItem* entry = fMenu->ItemAt(i);
			state->items.push_back(entry->_IsSeparator() ? "-" : entry->Label());
		}
		state->hasValue = true;
		// Negative when no item is marked.
		state->value = fMenu->IndexOf(fMenu->FindMarked());
	}
	if (fLabel != NULL)
		state->details["label"] = fLabel;
	state->details["open"] = fPopUp.IsValid() ? "1" : "0";
}

BSize
BMenuField::MinSize()
{
	return vkit::MinFromGetPreferredSize(this);
}

BSize
BMenuField::MaxSize()
{
	return vkit::MaxFromGetPreferredSize(this, true, false);
}

BSize
BMenuField::PreferredSize()
{
	return vkit::PreferredFromGetPreferredSize(this);
}
