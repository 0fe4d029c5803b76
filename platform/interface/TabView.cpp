/* BTabView and BTab: tabs along the top, each showing its own view. */

#include <TabView.h>
#include "interface/ViewArchive.h"
#include <vkit/Instantiation.h>

#include <ControlLook.h>
#include <Window.h>
#include <vkit/ViewState.h>

#include "interface/ControlLook.h"
#include "interface/ViewLayout.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <string>

namespace {

// The first tab starts this far in from the left edge; GetPreferredSize() leaves the same room
// after the last one.
const float kTabsLeft = 6;
// Added on both sides of a label: one 40 pixels wide makes a tab of 64.
const float kLabelPadding = 12;
// A lower bound, not a fixed width: _TabWidth() lets a longer label push the tab wider.
const float kUsualWidth = 100;
const float kBoxBorder = 3; // between the box's edge and the container view

} // namespace

// #pragma mark - BTab

BTab::BTab(BView* contentsView) :
	fView(NULL),
	fTabView(NULL),
	fLabel(NULL),
	fSelected(false),
	fEnabled(true),
	fFocus(false)
{
	// fView and fTabView are still NULL here, so this only stores the pointer: nothing is deleted
	// and nothing redrawn.
	SetView(contentsView);
}

BTab::~BTab()
{
	// The tab owns its view. It may still sit in the container, so it leaves its parent before it
	// is deleted.
	if (fView != NULL) {
		fView->RemoveSelf();
		delete fView;
	}
	free(fLabel);
}

static const bool sTabRegistered =
	(vkit::RegisterInstantiationFunc("BTab", BTab::Instantiate), true);

BTab::BTab(BMessage* archive) :
	BTab(vkit::InstantiateField<BView>(archive, "_view"))
{
	if (archive == NULL)
		return;
	if (const char* label = vkit::ArchivedString(archive, "_label"))
		fLabel = strdup(label);
	fEnabled = !archive->GetBool("_disable", false);
}

status_t
BTab::Archive(BMessage* archive, bool deep) const
{
	status_t status = BArchivable::Archive(archive, deep);
	if (status != B_OK)
		return status;
	// Only a label of the tab's own is stored. A tab that shows its view's name has none in the
	// archive and goes on following that name once restored.
	if (fLabel != NULL)
		archive->AddString("_label", fLabel);
	if (!fEnabled)
		archive->AddBool("_disable", true);
	// The view is written only in a deep archive; a tab without one still archives with success.
	return deep && fView != NULL ? vkit::ArchiveInto(fView, archive, "_view", true) : B_OK;
}

BArchivable*
BTab::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BTab"))
		return NULL;
	return new BTab(archive);
}

const char*
BTab::Label() const
{
	// The tab's own label wins, even an empty one; then the view's name, then "". Callers can
	// measure and draw the result without a check for NULL.
	if (fLabel != NULL)
		return fLabel;
	return fView != NULL && fView->Name() != NULL ? fView->Name() : "";
}

void
BTab::SetLabel(const char* label)
{
	free(fLabel);
	// NULL drops the tab's own label, after which Label() falls back to the view's name.
	fLabel = label != NULL ? strdup(label) : NULL;
	_Changed();
}

bool
BTab::IsSelected() const
{
	return fSelected;
}

void
BTab::Select(BView* owner)
{
	// Set before the early return, so a tab without a view can be the selected one too.
	fSelected = true;
	if (fView == NULL || owner == NULL || fView->Parent() == owner)
		return;
	// The view may still belong to another parent, and a view has one parent at a time.
	fView->RemoveSelf();
	// A view made without a frame fills the container.
	if (!fView->Frame().IsValid()) {
		// The size is set before AddChild(), so that following all sides starts from a view that
		// already matches the container.
		BRect bounds = owner->Bounds();
		fView->MoveTo(0, 0);
		fView->ResizeTo(bounds.Width(), bounds.Height());
		fView->SetResizingMode(B_FOLLOW_ALL_SIDES);
	}
	owner->AddChild(fView);
}

void
BTab::Deselect()
{
	// The view only leaves the container. The tab keeps it and puts it back at the next Select().
	fSelected = false;
	if (fView != NULL)
		fView->RemoveSelf();
}

void
BTab::SetEnabled(bool enabled)
{
	fEnabled = enabled;
	_Changed();
}

bool
BTab::IsEnabled() const
{
	return fEnabled;
}

void
BTab::MakeFocus(bool inFocus)
{
	fFocus = inFocus;
	_Changed();
}

bool
BTab::IsFocus() const
{
	return fFocus;
}

// Takes ownership of the new view and deletes the old one, so pointers from an earlier View() call
// end here. Passing the present view changes nothing.
void
BTab::SetView(BView* view)
{
	if (view == fView)
		return;
	// Read before RemoveSelf(), after which the old view no longer knows its parent. The new view
	// needs it to take the same place.
	BView* owner = fView != NULL ? fView->Parent() : NULL;
	if (fView != NULL) {
		fView->RemoveSelf();
		delete fView;
	}
	fView = view;
	if (fSelected && owner != NULL)
		Select(owner);
	_Changed();
}

BView*
BTab::View() const
{
	return fView;
}

void
BTab::_Changed()
{
	// A tab outside a tab view has nothing to redraw. The negative inset widens the area by four
	// pixels on each side: a tab from 6 to 105 redraws 2 to 109.
	if (fTabView != NULL)
		fTabView->Invalidate(fTabView->TabFrame(fTabView->IndexOf(this)).InsetByCopy(-4, -4));
}

void
BTab::DrawFocusMark(BView* owner, BRect frame)
{
	float width = owner->StringWidth(Label());
	// Frames include their right edge, hence the + 1: in a frame from 6 to 105, 100 pixels, a
	// label of 40 starts at 6 + 30 = 36. DrawLabel() centres the same way, which keeps the line
	// under the text.
	float x = floorf(frame.left + (frame.Width() + 1 - width) / 2);
	vkit::DrawFocusLine(owner, x, vkit::CenteredBaseline(owner, frame), width, frame.bottom - 1);
}

void
BTab::DrawLabel(BView* owner, BRect frame)
{
	// Leaves four pixels free on either side: a tab of 100 pixels cuts its label to 92.
	BString label = vkit::Truncated(owner, Label(), frame.Width() + 1 - 8);
	float width = owner->StringWidth(label.String());
	owner->SetHighColor(IsEnabled() ? vkit::kBlack : vkit::kDisabledText);
	owner->SetLowColor(vkit::kPanelColor);
	owner->DrawString(label.String(),
		BPoint(floorf(frame.left + (frame.Width() + 1 - width) / 2),
			vkit::CenteredBaseline(owner, frame)));
}

void
BTab::DrawTab(BView* owner, BRect frame, tab_position position, bool full)
{
	// The front tab stands two pixels higher and opens into the box below it.
	bool front = position == B_TAB_FRONT;
	BRect tab = frame;
	if (front) {
		be_control_look->DrawActiveTab(owner, tab, frame, vkit::kPanelColor);
	} else {
		be_control_look->DrawInactiveTab(owner, tab, frame, vkit::kPanelColor);
		// Only the label uses the frame from here on. Two pixels off the top move its centre down
		// by one, in step with the lower tab.
		frame.top += 2;
	}
	if (full)
		DrawLabel(owner, frame);
}

// #pragma mark - BTabView

BTabView::BTabView(
	BRect frame, const char* name, button_width width, uint32 resizingMode, uint32 flags) :
	BView(frame, name, resizingMode, flags)
{
	_Init(width);
}

BTabView::BTabView(const char* name, button_width width, uint32 flags) :
	BView(vkit::FramelessFrame(), name, B_FOLLOW_LEFT | B_FOLLOW_TOP, flags)
{
	_Init(width);
}

BTabView::~BTabView()
{
	// Each tab takes its view out of the container and deletes it. This has to come before the
	// base destructor deletes the container with its children, or the selected view would be
	// deleted twice.
	for (BTab* tab : fTabs)
		delete tab;
}

static const bool sRegistered =
	(vkit::RegisterInstantiationFunc("BTabView", BTabView::Instantiate), true);

// The container is the tab view's own, made again by the constructor; each tab brings its view.
BTabView::BTabView(BMessage* archive) :
	BView(vkit::ArchivedFrame(archive), vkit::ArchivedName(archive),
		(uint32)vkit::ArchivedInt32(archive, "_resize_mode", B_FOLLOW_ALL),
		(uint32)vkit::ArchivedInt32(archive, "_flags", B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE))
{
	// Runs before the tabs are restored, since AddTab() and Select() need the container and the
	// starting values of fSelection and fFocus.
	_Init((button_width)vkit::ArchivedChoice(archive, "_but_width", B_WIDTH_AS_USUAL,
		{B_WIDTH_AS_USUAL, B_WIDTH_FIXED, B_WIDTH_FROM_WIDEST, B_WIDTH_FROM_LABEL}));
	vkit::RestoreView(this, archive, false);
	if (archive == NULL)
		return;
	// Without a stored height, the one _Init() derived from the font stays. A stored one passes
	// through the limits of SetTabHeight().
	SetTabHeight(archive->GetFloat("_high", fTabHeight));
	// There is no window yet, so AddTab() selects nothing and the stored selection can be applied
	// once, when all tabs are in.
	vkit::RestoreAll<BTab>(archive, "_l_tabs", [this](BTab* tab) { AddTab(NULL, tab); });
	int32 selection = vkit::ArchivedInt32(archive, "_sel", 0);
	// A selection outside the tabs, such as the -1 stored when none was selected, becomes the
	// first tab. Without tabs, Select() turns down 0 as well.
	Select(selection >= 0 && selection < CountTabs() ? selection : 0);
}

status_t
BTabView::Archive(BMessage* archive, bool deep) const
{
	// Archived without its children, since the container is not part of the archive.
	status_t status = BView::Archive(archive, false);
	if (status != B_OK)
		return status;
	archive->AddInt32("_but_width", (int32)fTabWidth);
	archive->AddFloat("_high", fTabHeight);
	archive->AddInt32("_sel", fSelection);
	return deep ? vkit::ArchiveAll(fTabs, archive, "_l_tabs") : B_OK;
}

BArchivable*
BTabView::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BTabView"))
		return NULL;
	return new BTabView(archive);
}

void
BTabView::_Init(button_width width)
{
	fTabWidth = width;
	// Must be set before _ContainerFrame(), which places the container below the tabs by this
	// height.
	fTabHeight = ceilf(vkit::LineHeight(this)) + 8;
	// -1 stands for no tab, here and in fFocus.
	fSelection = -1;
	fFocus = -1;
	SetViewColor(vkit::kPanelColor);
	SetLowColor(vkit::kPanelColor);
	BRect container = _ContainerFrame();
	// A view without a frame, or one too small for tabs and border, gives no valid rectangle. The
	// container then waits for _PlaceContainer().
	fContainer = new BView(container.IsValid() ? container : vkit::FramelessFrame(),
		"view container", B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_FRAME_EVENTS);
	fContainer->SetViewColor(vkit::kPanelColor);
	AddChild(fContainer);
}

void
BTabView::AttachedToWindow()
{
	BView::AttachedToWindow();
	vkit::AdoptParentColor(this);
	vkit::FitFrameless(this);
	// Fitting a frameless view may have changed the bounds, so the container is placed only now.
	_PlaceContainer();
	// Tabs added before there was a window left the selection open. A selection already made is
	// kept.
	if (fSelection < 0 && !fTabs.empty())
		Select(0);
}

BRect
BTabView::_ContainerFrame() const
{
	BRect bounds = Bounds();
	// With bounds of 200 by 150 and tabs 24 high, the container runs from (3, 27) to (197, 147).
	return BRect(bounds.left + kBoxBorder, bounds.top + fTabHeight + kBoxBorder,
		bounds.right - kBoxBorder, bounds.bottom - kBoxBorder);
}

void
BTabView::FrameResized(float width, float height)
{
	BView::FrameResized(width, height);
	_PlaceContainer();
}

void
BTabView::_PlaceContainer()
{
	BRect container = _ContainerFrame();
	// Too small to hold the container: it keeps its last place until the view grows again.
	if (!container.IsValid())
		return;
	fContainer->MoveTo(container.LeftTop());
	fContainer->ResizeTo(container.Width(), container.Height());
}

float
BTabView::_TabWidth(int32 index) const
{
	auto labelWidth = [this](int32 i) {
		return ceilf(StringWidth(fTabs[i]->Label())) + 2 * kLabelPadding;
	};
	// B_WIDTH_FROM_WIDEST gives all tabs one width. The default covers both B_WIDTH_AS_USUAL and
	// B_WIDTH_FIXED: a label of 40 gives 100, one of 90 gives 114.
	switch (fTabWidth) {
		case B_WIDTH_FROM_LABEL:
			return labelWidth(index);
		case B_WIDTH_FROM_WIDEST:
		{
			float widest = 0;
			for (int32 i = 0; i < CountTabs(); i++)
				widest = fmaxf(widest, labelWidth(i));
			return widest;
		}
		default:
			return fmaxf(kUsualWidth, labelWidth(index));
	}
}

BRect
BTabView::TabFrame(int32 index) const
{
	// An invalid rectangle, which DrawTabs() tests for when fSelection is -1.
	if (index < 0 || index >= CountTabs())
		return BRect(0, 0, -1, -1);
	float left = kTabsLeft;
	for (int32 i = 0; i < index; i++)
		left += _TabWidth(i);
	// Tabs stand side by side without overlap: two of 100 pixels cover 6 to 105 and 106 to 205.
	// The bottom is the line on which DrawBox() starts the box.
	return BRect(left, 0, left + _TabWidth(index) - 1, fTabHeight);
}

void
BTabView::Draw(BRect)
{
	// The box first: the front tab opens into its edge, drawn over it.
	DrawBox(TabFrame(fSelection));
	DrawTabs();
}

BRect
BTabView::DrawTabs()
{
	// The front tab last, over its neighbours.
	bool marked = IsFocus() && Window() != NULL && Window()->IsActive();
	for (int32 i = 0; i < CountTabs(); i++) {
		if (i == fSelection)
			continue;
		BRect frame = TabFrame(i);
		fTabs[i]->DrawTab(this, frame, i == 0 ? B_TAB_FIRST : B_TAB_ANY, true);
		// The mark moves down by one pixel because DrawTab() sets the label of a tab behind that
		// much lower.
		if (marked && i == fFocus)
			fTabs[i]->DrawFocusMark(this, frame.OffsetByCopy(0, 1));
	}
	BRect selected = TabFrame(fSelection);
	if (selected.IsValid()) {
		fTabs[fSelection]->DrawTab(this, selected, B_TAB_FRONT, true);
		if (marked && fSelection == fFocus)
			fTabs[fSelection]->DrawFocusMark(this, selected);
	}
	return selected;
}

void
BTabView::DrawBox(BRect)
{
	BRect bounds = Bounds();
	BRect box(bounds.left, bounds.top + fTabHeight, bounds.right, bounds.bottom);
	be_control_look->DrawTabFrame(this, box, bounds, vkit::kPanelColor);
}

void
BTabView::MouseDown(BPoint where)
{
	for (int32 i = 0; i < CountTabs(); i++) {
		// A click on a disabled tab, or beside the tabs, does nothing.
		if (TabFrame(i).Contains(where) && fTabs[i]->IsEnabled()) {
			Select(i);
			return;
		}
	}
}

void
BTabView::KeyDown(const char* bytes, int32 numBytes)
{
	// A character of several bytes is no key for tabs and goes on to the base class.
	if (numBytes != 1 || CountTabs() == 0) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	switch (bytes[0]) {
		case B_LEFT_ARROW:
		case B_RIGHT_ARROW:
		{
			int32 step = bytes[0] == B_RIGHT_ARROW ? 1 : -1;
			int32 count = CountTabs();
			int32 index = fFocus < 0 ? fSelection : fFocus;
			for (int32 tries = 0; tries < count; tries++) {
				// Adding count keeps the left step from going negative: from tab 0 of three, (0 -
				// 1 + 3) % 3 gives 2. Disabled tabs are passed over, and count tries end the
				// search when none is enabled.
				index = (index + step + count) % count;
				if (fTabs[index]->IsEnabled())
					break;
			}
			// The arrows move only the focus mark; Space or Enter then selects the marked tab.
			SetFocusTab(index, true);
			return;
		}
		case B_SPACE:
		case B_ENTER:
			if (fFocus >= 0 && fTabs[fFocus]->IsEnabled()) {
				Select(fFocus);
				return;
			}
			break;
		default:
			break;
	}
	BView::KeyDown(bytes, numBytes);
}

void
BTabView::MakeFocus(bool focused)
{
	BView::MakeFocus(focused);
	// The first focus starts at the selected tab. fFocus outlives the loss of focus, so the mark
	// returns to the same tab later; DrawTabs() hides it meanwhile.
	if (focused && fFocus < 0)
		SetFocusTab(fSelection, true);
	Invalidate(BRect(0, 0, Bounds().right, fTabHeight));
}

void
BTabView::WindowActivated(bool active)
{
	BView::WindowActivated(active);
	if (IsFocus())
		Invalidate(BRect(0, 0, Bounds().right, fTabHeight));
}

void
BTabView::Select(int32 index)
{
	// Disabled tabs are not turned away here: MouseDown() and KeyDown() check that before they
	// call.
	if (index < 0 || index >= CountTabs() || index == fSelection)
		return;
	// The old view leaves first, so the container holds the view of one tab at a time.
	if (fSelection >= 0 && fSelection < CountTabs())
		fTabs[fSelection]->Deselect();
	fSelection = index;
	fTabs[index]->Select(fContainer);
	// Once a tab has the focus mark, it moves along with the selection.
	if (fFocus >= 0)
		SetFocusTab(index, true);
	Invalidate();
}

int32
BTabView::Selection() const
{
	return fSelection;
}

void
BTabView::SetFocusTab(int32 tab, bool focused)
{
	if (tab < 0 || tab >= CountTabs())
		return;
	if (fFocus >= 0 && fFocus < CountTabs())
		fTabs[fFocus]->fFocus = false;
	// With focused false no tab is marked afterwards, whichever had the mark before. The flags are
	// set directly, so one redraw of the strip serves both tabs.
	fFocus = focused ? tab : -1;
	fTabs[tab]->fFocus = focused;
	Invalidate(BRect(0, 0, Bounds().right, fTabHeight));
}

int32
BTabView::FocusTab() const
{
	return fFocus;
}

// The tab view takes ownership of the tab. Given both arguments, target replaces the tab's own
// view, which SetView() deletes.
void
BTabView::AddTab(BView* target, BTab* tab)
{
	if (tab == NULL)
		tab = new BTab(target);
	else if (target != NULL)
		tab->SetView(target);
	tab->fTabView = this;
	fTabs.push_back(tab);
	if (fSelection < 0 && Window() != NULL)
		Select(0);
	Invalidate();
}

// Hands the tab, still owning its view, back to the caller, who must delete it.
BTab*
BTabView::RemoveTab(int32 index)
{
	if (index < 0 || index >= CountTabs())
		return NULL;
	BTab* tab = fTabs[index];
	bool wasSelected = index == fSelection;
	if (wasSelected)
		tab->Deselect();
	tab->fFocus = false;
	tab->fTabView = NULL;
	fTabs.erase(fTabs.begin() + index);
	// Tabs after the removed one move down by one: with the mark on 3, removing 1 leaves it on 2.
	if (fFocus == index)
		fFocus = -1;
	else if (fFocus > index)
		fFocus--;
	if (wasSelected) {
		// Cleared before Select(), which would otherwise take the old index as current: after
		// removing tab 0 it would see 0 as already selected and show nothing. The left neighbour
		// is chosen, or the new first tab.
		fSelection = -1;
		if (!fTabs.empty())
			Select(index > 0 ? index - 1 : 0);
	} else if (fSelection > index) {
		fSelection--;
	}
	Invalidate();
	return tab;
}

BTab*
BTabView::TabAt(int32 index) const
{
	return index >= 0 && index < CountTabs() ? fTabs[index] : NULL;
}

int32
BTabView::CountTabs() const
{
	return (int32)fTabs.size();
}

BView*
BTabView::ViewForTab(int32 index) const
{
	BTab* tab = TabAt(index);
	return tab != NULL ? tab->View() : NULL;
}

int32
BTabView::IndexOf(BTab* tab) const
{
	for (int32 i = 0; i < CountTabs(); i++) {
		if (fTabs[i] == tab)
			return i;
	}
	return -1;
}

void
BTabView::SetTabWidth(button_width width)
{
	fTabWidth = width;
	// No widths are kept: _TabWidth() works them out at each use, so a redraw is enough.
	Invalidate();
}

button_width
BTabView::TabWidth() const
{
	return fTabWidth;
}

void
BTabView::SetTabHeight(float height)
{
	float line = ceilf(vkit::LineHeight(this));
	// Written as a negated test so that NaN, which fails every comparison, ends up at the line
	// height too. Heights above 200 are cut to 200.
	if (!(height >= line))
		height = line;
	fTabHeight = roundf(fminf(height, 200));
	_PlaceContainer();
	Invalidate();
}

float
BTabView::TabHeight() const
{
	return fTabHeight;
}

BView*
BTabView::ContainerView() const
{
	return fContainer;
}

void
BTabView::GetPreferredSize(float* width, float* height)
{
	// The tabs, and the largest of the views.
	float tabs = kTabsLeft * 2;
	float contentWidth = 0, contentHeight = 0;
	for (int32 i = 0; i < CountTabs(); i++) {
		// Sizes here count pixels, while a view's preferred size is one less, hence the + 1 below
		// and the - 1 at the end. Two tabs of 100 need 212; a view preferring 299 needs 300 + 6,
		// so the width reported is 305.
		tabs += _TabWidth(i);
		BView* view = fTabs[i]->View();
		if (view != NULL) {
			float viewWidth = 0, viewHeight = 0;
			view->GetPreferredSize(&viewWidth, &viewHeight);
			contentWidth = fmaxf(contentWidth, viewWidth + 1);
			contentHeight = fmaxf(contentHeight, viewHeight + 1);
		}
	}
	if (width != NULL)
		*width = fmaxf(tabs, contentWidth + 2 * kBoxBorder) - 1;
	if (height != NULL)
		*height = fTabHeight + contentHeight + 2 * kBoxBorder - 1;
}

void
BTabView::GetKitState(vkit::ViewState* state) const
{
	BView::GetKitState(state);
	for (BTab* tab : fTabs)
		state->items.push_back(tab->Label());
	state->hasValue = true;
	state->value = fSelection;
	// The value may be -1, but the list of selected items then stays empty.
	if (fSelection >= 0)
		state->selection.push_back(fSelection);
	state->details["focus_tab"] = std::to_string(fFocus);
}

BSize
BTabView::MinSize()
{
	return vkit::MinFromGetPreferredSize(this);
}

BSize
BTabView::MaxSize()
{
	return vkit::MaxFromGetPreferredSize(this, true, true);
}

BSize
BTabView::PreferredSize()
{
	return vkit::PreferredFromGetPreferredSize(this);
}
