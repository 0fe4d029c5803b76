/* A file panel's list: folders first, names as a person reads them, sorting by column. */

#include "tracker/PanelList.h"

#include <Message.h>
#include <OS.h>
#include <Region.h>
#include <ScrollView.h>
#include <String.h>
#include <Window.h>
#include <vkit/ViewState.h>

#include "interface/ControlLook.h"

#include <math.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

#include <algorithm>
#include <unordered_set>

namespace vkit {

namespace {

// Shows a folder's entries as rows and turns mouse and key input into selection changes, a new
// order or messages to the window. The sorted entries and the selection flags are parallel arrays
// indexed by row, so both are replaced together in SetEntries. A selection change repaints and
// posts a message, and the window asks for the selection when it handles that. Row positions come
// only from header height, row height and scroll offset, so drawing and hit testing agree. Sorting
// sends the entries back through SetEntries, where row numbers lose their meaning and the
// selection is found again by name.
const float kSizeWidth = 70;
const float kDateWidth = 100;
const float kIconLeft = 4;
const float kNameLeft = 24;
// In microseconds, as system_time() counts: a pause of more than one second starts a new
// type-ahead word.
const bigtime_t kTypeAheadPause = 1000000;

const rgb_color kHeaderText = {0, 0, 0, 255};
const rgb_color kFolderFill = {250, 205, 90, 255};
const rgb_color kFolderTab = {232, 178, 60, 255};
const rgb_color kFolderEdge = {150, 108, 30, 255};
const rgb_color kPageEdge = {96, 96, 96, 255};
const rgb_color kPageFold = {200, 200, 200, 255};

std::string
size_text(const PanelEntry& entry)
{
	// A size is shown only for plain files; the dash also covers devices, pipes and links that
	// lead nowhere.
	if (entry.IsFolder() || entry.kind == PanelEntry::kOther)
		return "-";
	char text[32];
	// The division is done in floating point to keep one decimal: 1536 bytes give 1536 / 1024 =
	// "1.5 KiB", where whole numbers would give 1.
	double size = (double)entry.size;
	if (entry.size < 1024)
		snprintf(text, sizeof(text), "%lld bytes", (long long)entry.size);
	else if (size < 1024.0 * 1024)
		snprintf(text, sizeof(text), "%.1f KiB", size / 1024);
	else if (size < 1024.0 * 1024 * 1024)
		snprintf(text, sizeof(text), "%.1f MiB", size / (1024 * 1024));
	else
		snprintf(text, sizeof(text), "%.1f GiB", size / (1024 * 1024 * 1024));
	return text;
}

std::string
date_text(time_t when)
{
	struct tm local;
	char text[32];
	// A time of 0 is what an entry holds before its date is read, so it shows as nothing rather
	// than as a day in 1970.
	if (when == 0 || localtime_r(&when, &local) == NULL
		|| strftime(text, sizeof(text), "%Y-%m-%d %H:%M", &local) == 0) {
		return "";
	}
	return text;
}

// Draws with plain lines and fills inside a square of 16 pixels whose top left corner is x, y.
// Everything that is not a folder gets the page, and the link arrow is laid over either picture,
// so it has to come last.
void
draw_icon(BView* view, const PanelEntry& entry, float x, float y)
{
	if (entry.IsFolder()) {
		view->SetHighColor(kFolderTab);
		view->FillRect(BRect(x + 1, y + 2, x + 6, y + 4));
		view->SetHighColor(kFolderFill);
		view->FillRect(BRect(x + 1, y + 4, x + 14, y + 13));
		view->SetHighColor(kFolderEdge);
		view->StrokeRect(BRect(x + 1, y + 4, x + 14, y + 13));
		view->StrokeLine(BPoint(x + 1, y + 2), BPoint(x + 6, y + 2));
		view->StrokeLine(BPoint(x + 1, y + 2), BPoint(x + 1, y + 4));
		view->StrokeLine(BPoint(x + 6, y + 2), BPoint(x + 7, y + 4));
	} else {
		view->SetHighColor(kWhite);
		view->FillRect(BRect(x + 3, y + 1, x + 12, y + 14));
		view->SetHighColor(kPageEdge);
		view->StrokeLine(BPoint(x + 3, y + 1), BPoint(x + 9, y + 1));
		view->StrokeLine(BPoint(x + 9, y + 1), BPoint(x + 12, y + 4));
		view->StrokeLine(BPoint(x + 12, y + 4), BPoint(x + 12, y + 14));
		view->StrokeLine(BPoint(x + 12, y + 14), BPoint(x + 3, y + 14));
		view->StrokeLine(BPoint(x + 3, y + 14), BPoint(x + 3, y + 1));
		view->SetHighColor(kPageFold);
		view->FillRect(BRect(x + 9, y + 2, x + 11, y + 4));
	}
	if (entry.link) {
		// A little arrow at the foot: a link.
		view->SetHighColor(kBlack);
		view->StrokeLine(BPoint(x + 1, y + 15), BPoint(x + 5, y + 11));
		view->StrokeLine(BPoint(x + 3, y + 11), BPoint(x + 5, y + 11));
		view->StrokeLine(BPoint(x + 5, y + 11), BPoint(x + 5, y + 13));
	}
}

} // namespace

PanelList::PanelList(BRect frame, const char* name) :
	BView(frame, name, B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS),
	fAnchor(-1),
	fCaret(-1),
	fMultiple(false),
	fOffset(0),
	fSortColumn(kNameColumn),
	fAscending(true),
	fTypedWhen(0),
	fLastClickRow(-1)
{
	SetViewColor(kWhite);
	SetLowColor(kWhite);
	// At least 17 pixels, so that the 16 pixel icon fits whatever the font. A line height of 14.2
	// is rounded up to 15 and gives rows of 20. Whole numbers keep row edges on pixel borders.
	fRowHeight = std::max(17.0f, ceilf(LineHeight(this)) + 5);
	fHeaderHeight = fRowHeight + 1;
}

void
PanelList::SetEntries(const std::string& folder, std::vector<PanelEntry> entries,
	const std::vector<std::string>& select)
{
	// Compared before fFolder is overwritten: reloading or sorting the same folder keeps the
	// scroll position, another folder starts at the top.
	bool sameFolder = folder == fFolder;
	fFolder = folder;
	fEntries = std::move(entries);
	SortPanelEntries(fFolder, &fEntries, fSortColumn, fAscending);
	// One flag for each entry, made after the new entries are in place. The row numbers kept from
	// the old list are dropped below, as they could point past the end or at another entry.
	fSelected.assign(fEntries.size(), 0);
	fAnchor = -1;
	fCaret = -1;
	// Forgetting the clicked row keeps the second half of a double click, landing in a folder just
	// opened, from choosing whatever row now lies there.
	fLastClickRow = -1;
	fTyped.clear();
	if (!select.empty()) {
		std::unordered_set<std::string> names(select.begin(), select.end());
		for (size_t i = 0; i < fEntries.size(); i++) {
			// Names that are gone or may not be chosen are passed over. The topmost match gets the
			// caret and the anchor.
			if (names.count(fEntries[i].name) != 0 && fEntries[i].enabled) {
				fSelected[i] = 1;
				if (fCaret < 0)
					fCaret = fAnchor = (int32)i;
			}
		}
	}
	if (!sameFolder)
		fOffset = 0;
	// Brings the old offset back into range, as the new list may be shorter. ScrollToOffset
	// returns early when the offset holds, so ScrollChanged is called as well: the content height
	// may differ even then.
	ScrollToOffset(fOffset);
	ScrollChanged();
	if (fCaret >= 0)
		ScrollToRow(fCaret);
	Invalidate();
}

// The pointer leads into fEntries and holds only until the entries are next set or sorted.
const PanelEntry*
PanelList::EntryAt(int32 index) const
{
	return index >= 0 && index < CountRows() ? &fEntries[index] : NULL;
}

bool
PanelList::IsSelected(int32 index) const
{
	return index >= 0 && index < CountRows() && fSelected[index] != 0;
}

std::vector<int32>
PanelList::Selection() const
{
	std::vector<int32> rows;
	for (size_t i = 0; i < fSelected.size(); i++) {
		if (fSelected[i] != 0)
			rows.push_back((int32)i);
	}
	return rows;
}

// Adds to the selection only when extend is given and the list allows several; otherwise the row
// replaces what was selected. A row out of range or disabled leaves everything as it was.
void
PanelList::Select(int32 index, bool extend)
{
	if (index < 0 || index >= CountRows() || !fEntries[index].enabled)
		return;
	if (!extend || !fMultiple)
		std::fill(fSelected.begin(), fSelected.end(), 0);
	fSelected[index] = 1;
	fAnchor = fCaret = index;
	_Changed();
}

void
PanelList::DeselectAll()
{
	// Flags are only ever 0 or 1, so looking for a 1 is enough. With nothing selected no message
	// goes out.
	if (std::find(fSelected.begin(), fSelected.end(), 1) == fSelected.end())
		return;
	std::fill(fSelected.begin(), fSelected.end(), 0);
	_Changed();
}

void
PanelList::_SelectOnly(int32 index)
{
	std::fill(fSelected.begin(), fSelected.end(), 0);
	// A disabled row takes the caret without being selected, so the arrow keys can walk across it
	// to the rows beyond.
	if (index >= 0 && fEntries[index].enabled)
		fSelected[index] = 1;
	fAnchor = fCaret = index;
	_Changed();
}

// Replaces the selection with the rows between the two, in either direction, leaving out disabled
// ones. The anchor is not moved, so the next Shift step starts from the same row: from anchor 5,
// going to 2 selects 2 to 5, and then going to 7 selects 5 to 7.
void
PanelList::_SelectRange(int32 from, int32 to)
{
	std::fill(fSelected.begin(), fSelected.end(), 0);
	for (int32 i = std::min(from, to); i <= std::max(from, to); i++)
		fSelected[i] = fEntries[i].enabled ? 1 : 0;
	fCaret = to;
	_Changed();
}

// Follows each change made by a person or through Select and DeselectAll, but not SetEntries:
// whoever loads entries must update what depends on the selection. The list may not be in a window
// yet, hence the check.
void
PanelList::_Changed()
{
	Invalidate();
	if (Window() != NULL)
		Window()->PostMessage(kMsgPanelSelection);
}

BRect
PanelList::RowFrame(int32 index) const
{
	// With a header of 18, rows of 17 and an offset of 34, row 3 starts at 18 + 51 - 34 = 35 and
	// ends at 51. The end is one less because a BRect includes its last pixel.
	float top = fHeaderHeight + index * fRowHeight - fOffset;
	return BRect(0, top, Bounds().right, top + fRowHeight - 1);
}

int32
PanelList::_RowAt(BPoint where) const
{
	if (where.y < fHeaderHeight)
		return -1;
	// The reverse of RowFrame: with the same sizes, y = 40 gives (40 - 18 + 34) / 17 = 3.29, so
	// row 3. The space below the last row gives -1.
	int32 index = (int32)floorf((where.y - fHeaderHeight + fOffset) / fRowHeight);
	return index >= 0 && index < CountRows() ? index : -1;
}

void
PanelList::ScrollToRow(int32 index)
{
	if (index < 0 || index >= CountRows())
		return;
	// Scrolls no further than needed: a row above the view becomes the top one, a row below it the
	// bottom one. With rows of 17 and 100 pixels visible, row 10 ends at 187, so the offset
	// becomes 87.
	float top = index * fRowHeight;
	if (top < fOffset)
		ScrollToOffset(top);
	else if (top + fRowHeight > fOffset + VisibleHeight())
		ScrollToOffset(top + fRowHeight - VisibleHeight());
}

void
PanelList::SortBy(PanelColumn column, bool ascending)
{
	if (column == fSortColumn && ascending == fAscending)
		return;
	fSortColumn = column;
	fAscending = ascending;
	// The selection and caret are carried over as names, since sorting gives the rows new numbers.
	std::vector<std::string> selected;
	for (int32 row : Selection())
		selected.push_back(fEntries[row].name);
	std::string caret = fCaret >= 0 ? fEntries[fCaret].name : std::string();
	std::vector<PanelEntry> entries;
	// Takes the entries out without copying them. Sizes and dates already read travel along.
	entries.swap(fEntries);
	float offset = fOffset;
	SetEntries(fFolder, std::move(entries), selected);
	// The row with the caret keeps it, and shows; with none, the view stays where it was.
	for (int32 i = 0; i < CountRows() && !caret.empty(); i++) {
		// SetEntries puts the caret on the first selected row; this moves it back to its own row,
		// which may be a disabled one that no selection could restore.
		if (fEntries[i].name == caret)
			fCaret = fAnchor = i;
	}
	if (fCaret >= 0)
		ScrollToRow(fCaret);
	else
		ScrollToOffset(offset);
}

float
PanelList::ContentHeight() const
{
	return CountRows() * fRowHeight;
}

float
PanelList::VisibleHeight() const
{
	// A BRect's height is one less than its pixels: bounds 200 pixels high report 199, and less a
	// header of 18 leave 182.
	return std::max(0.0f, Bounds().Height() + 1 - fHeaderHeight);
}

void
PanelList::ScrollToOffset(float offset)
{
	// Negative when all rows fit; the outer max then turns any offset into 0, so the limits must
	// be applied in this order.
	float most = ContentHeight() - VisibleHeight();
	offset = std::max(0.0f, std::min(offset, most));
	// Whole pixels only, so that rows and text stay sharp while scrolling.
	offset = floorf(offset + 0.5f);
	if (offset == fOffset)
		return;
	fOffset = offset;
	ScrollChanged();
	Invalidate(BRect(0, fHeaderHeight, Bounds().right, Bounds().bottom));
}

float
PanelList::_SizeLeft() const
{
	// The name keeps at least 60 pixels. A right edge of 400 puts the sizes at 230; one of 200
	// would give 30, so 84 is used and the date column runs out of view.
	return std::max(kNameLeft + 60, Bounds().right - kSizeWidth - kDateWidth);
}

float
PanelList::_DateLeft() const
{
	return _SizeLeft() + kSizeWidth;
}

void
PanelList::Draw(BRect update)
{
	if (update.top < fHeaderHeight)
		_DrawHeader(update);
	// An update that begins in the header gives a negative row, hence the 0. Only rows touching
	// the update are drawn, which also limits whose sizes and dates are read.
	int32 first = std::max(0, (int32)floorf((update.top - fHeaderHeight + fOffset) / fRowHeight));
	int32 last = std::min(
		CountRows() - 1, (int32)floorf((update.bottom - fHeaderHeight + fOffset) / fRowHeight));
	// What lies under the header is never drawn: the header stays where it is.
	BRegion rows(BRect(0, fHeaderHeight, Bounds().right, Bounds().bottom));
	// A row scrolled partly out begins above the header's bottom edge and would paint over the
	// header without this. The clipping is lifted again after the loop.
	ConstrainClippingRegion(&rows);
	for (int32 i = first; i <= last; i++)
		_DrawRow(i, RowFrame(i));
	ConstrainClippingRegion(NULL);
}

void
PanelList::_DrawHeader(BRect)
{
	BRect bounds = Bounds();
	BRect header(0, 0, bounds.right, fHeaderHeight - 1);
	SetHighColor(kPanelColor);
	FillRect(header);
	struct Column {
		const char* label;
		float left, right;
		PanelColumn column;
	};
	// The same edges decide in MouseDown which column was clicked, so both must go on using
	// _SizeLeft and _DateLeft.
	const Column columns[] = {
		{"Name", 0, _SizeLeft() - 1, kNameColumn},
		{"Size", _SizeLeft(), _DateLeft() - 1, kSizeColumn},
		{"Modified", _DateLeft(), bounds.right, kModifiedColumn},
	};
	SetLowColor(kPanelColor);
	for (const Column& c : columns) {
		BRect frame(c.left, 0, c.right, fHeaderHeight - 1);
		DrawEdge(this, frame, true, kShadowEdge);
		SetHighColor(kHeaderText);
		float baseline = CenteredBaseline(this, frame);
		DrawString(c.label, BPoint(c.left + 6, baseline));
		if (c.column == fSortColumn) {
			// A small triangle: up for ascending, down for descending.
			float x = c.right - 10, y = floorf(fHeaderHeight / 2);
			SetHighColor(kDarkEdge);
			if (fAscending)
				FillTriangle(BPoint(x, y + 2), BPoint(x + 6, y + 2), BPoint(x + 3, y - 2));
			else
				FillTriangle(BPoint(x, y - 2), BPoint(x + 6, y - 2), BPoint(x + 3, y + 2));
		}
	}
	SetLowColor(kWhite);
}

void
PanelList::_DrawRow(int32 index, BRect frame)
{
	// Not const, because drawing the row fills in the entry's size and date further down.
	PanelEntry& entry = fEntries[index];
	bool selected = fSelected[index] != 0;
	rgb_color background = selected ? kSelectedRow : kWhite;
	SetHighColor(background);
	FillRect(frame);
	// Text edges are blended into the low colour, so it has to match the row's background; it goes
	// back to white at the end.
	SetLowColor(background);
	draw_icon(this, entry, frame.left + kIconLeft, frame.top + floorf((fRowHeight - 16) / 2));
	float baseline = CenteredBaseline(this, frame);
	SetHighColor(entry.enabled ? kBlack : kDisabledText);
	BFont font;
	GetFont(&font);
	BString name(entry.name.c_str());
	font.TruncateString(&name, B_TRUNCATE_END, _SizeLeft() - kNameLeft - 6);
	DrawString(name.String(), BPoint(frame.left + kNameLeft, baseline));
	StatPanelEntry(fFolder, &entry);
	std::string size = size_text(entry);
	// Aligned right, ending 8 pixels before the date column.
	DrawString(size.c_str(), BPoint(_DateLeft() - 8 - StringWidth(size.c_str()), baseline));
	BString date(date_text(entry.modified).c_str());
	font.TruncateString(&date, B_TRUNCATE_END, kDateWidth - 10);
	DrawString(date.String(), BPoint(_DateLeft() + 6, baseline));
	if (index == fCaret && IsFocus() && Window() != NULL && Window()->IsActive()) {
		// Where the keyboard is: a frame in the focus colour.
		SetHighColor(kFocusColor);
		StrokeRect(frame);
	}
	SetLowColor(kWhite);
}

void
PanelList::MouseDown(BPoint where)
{
	MakeFocus(true);
	// What counts when the message lacks these fields: a single click with no modifier keys.
	int32 clicks = 1;
	int32 modifiers = 0;
	if (BMessage* message = Window()->CurrentMessage()) {
		message->FindInt32("clicks", &clicks);
		message->FindInt32("modifiers", &modifiers);
	}
	if (where.y < fHeaderHeight) {
		PanelColumn column = where.x < _SizeLeft() ? kNameColumn
			: where.x < _DateLeft()                ? kSizeColumn
												   : kModifiedColumn;
		// The column already sorted by turns round; another one starts ascending.
		SortBy(column, column == fSortColumn ? !fAscending : true);
		Invalidate(BRect(0, 0, Bounds().right, fHeaderHeight - 1));
		return;
	}
	int32 row = _RowAt(where);
	if (row < 0) {
		DeselectAll();
		fLastClickRow = -1;
		return;
	}
	// Two quick clicks on different rows are not a double click. This comes before the enabled
	// check, so a disabled row can be sent too; the window's _Open leaves it out.
	if (clicks >= 2 && row == fLastClickRow) {
		BMessage invoke(kMsgPanelInvoke);
		invoke.AddInt32("index", row);
		Window()->PostMessage(&invoke);
		return;
	}
	fLastClickRow = row;
	if (!fEntries[row].enabled)
		return;
	if (fMultiple && (modifiers & B_SHIFT_KEY) != 0 && fAnchor >= 0) {
		_SelectRange(fAnchor, row);
	} else if (fMultiple && (modifiers & B_COMMAND_KEY) != 0) {
		// Command turns one row on or off and leaves the others. The row becomes the anchor even
		// when turned off, for a Shift click to follow.
		fSelected[row] = fSelected[row] != 0 ? 0 : 1;
		fAnchor = fCaret = row;
		_Changed();
	} else {
		_SelectOnly(row);
	}
}

void
PanelList::_MoveTo(int32 index, bool extend)
{
	if (CountRows() == 0)
		return;
	// Callers may pass rows outside the list: Up on row 0 gives -1 and stays at 0, Page Down near
	// the end lands on the last row.
	index = std::max<int32>(0, std::min(index, CountRows() - 1));
	if (extend && fMultiple && fAnchor >= 0)
		_SelectRange(fAnchor, index);
	else
		_SelectOnly(index);
	ScrollToRow(index);
}

void
PanelList::_TypeAhead(const char* bytes)
{
	bigtime_t now = system_time();
	// Letters typed within a second of each other add up: "r" then "e" looks for "re". When
	// nothing matches, the text is kept and the selection stays.
	if (now - fTypedWhen > kTypeAheadPause)
		fTyped.clear();
	fTypedWhen = now;
	fTyped += bytes;
	for (int32 i = 0; i < CountRows(); i++) {
		const std::string& name = fEntries[i].name;
		if (name.size() >= fTyped.size()
			&& strncasecmp(name.c_str(), fTyped.c_str(), fTyped.size()) == 0) {
			_SelectOnly(i);
			ScrollToRow(i);
			return;
		}
	}
}

void
PanelList::KeyDown(const char* bytes, int32 numBytes)
{
	int32 modifiers = 0;
	if (BMessage* message = Window()->CurrentMessage())
		message->FindInt32("modifiers", &modifiers);
	bool shift = (modifiers & B_SHIFT_KEY) != 0;
	// One row less than fits whole, so a row of the last page stays in sight: 182 pixels of 17
	// pixel rows hold 10, so a page is 9. It is never less than 1, or the keys would stop working
	// in a low view.
	int32 page = std::max(1, (int32)(VisibleHeight() / fRowHeight) - 1);
	if (numBytes == 1) {
		switch (bytes[0]) {
			case B_UP_ARROW:
				_MoveTo(fCaret < 0 ? 0 : fCaret - 1, shift);
				return;
			case B_DOWN_ARROW:
				_MoveTo(fCaret < 0 ? 0 : fCaret + 1, shift);
				return;
			case B_HOME:
				_MoveTo(0, shift);
				return;
			case B_END:
				_MoveTo(CountRows() - 1, shift);
				return;
			case B_PAGE_UP:
				_MoveTo(fCaret < 0 ? 0 : fCaret - page, shift);
				return;
			case B_PAGE_DOWN:
				_MoveTo(fCaret < 0 ? page : fCaret + page, shift);
				return;
			case B_ENTER:
			{
				BMessage invoke(kMsgPanelInvoke);
				// No row of its own: -1 makes the window act on the selection, just as its default
				// button does.
				invoke.AddInt32("index", -1);
				Window()->PostMessage(&invoke);
				return;
			}
			default:
				break;
		}
	}
	if ((modifiers & B_COMMAND_KEY) != 0) {
		if (numBytes == 1 && (bytes[0] == 'a' || bytes[0] == 'A') && fMultiple) {
			// Caret and anchor stay where they are, so the view does not jump.
			for (size_t i = 0; i < fEntries.size(); i++)
				fSelected[i] = fEntries[i].enabled ? 1 : 0;
			_Changed();
			return;
		}
		BView::KeyDown(bytes, numBytes);
		return;
	}
	// More than one byte is a UTF-8 character beyond ASCII and counts as text. Control codes and
	// the space are left to BView.
	bool printable = numBytes > 1 || (uint8)bytes[0] >= 0x20;
	if (printable && bytes[0] != B_SPACE) {
		// No name holds a "/": it always begins a path, as "~" does before a name is typed.
		if (bytes[0] == '/'
			|| (bytes[0] == '~'
				&& (fTyped.empty() || system_time() - fTypedWhen > kTypeAheadPause))) {
			fTyped.clear();
			BMessage typed(kMsgPanelTypedPath);
			typed.AddString("text", bytes);
			Window()->PostMessage(&typed);
			return;
		}
		_TypeAhead(bytes);
		return;
	}
	BView::KeyDown(bytes, numBytes);
}

void
PanelList::MakeFocus(bool focus)
{
	BView::MakeFocus(focus);
	// The caret's frame shows only with the focus, and the scroll view round the list is repainted
	// as its border may show it too.
	Invalidate();
	if (Parent() != NULL && dynamic_cast<BScrollView*>(Parent()) != NULL)
		Parent()->Invalidate();
}

void
PanelList::WindowActivated(bool active)
{
	BView::WindowActivated(active);
	if (fCaret >= 0)
		Invalidate(RowFrame(fCaret));
}

void
PanelList::FrameResized(float width, float height)
{
	BView::FrameResized(width, height);
	// A taller view lowers the greatest offset, so the current one is fitted again. ScrollChanged
	// follows in any case, since the visible height can change while the offset does not.
	ScrollToOffset(fOffset);
	ScrollChanged();
	Invalidate();
}

void
PanelList::GetKitState(ViewState* state) const
{
	BView::GetKitState(state);
	state->hasText = true;
	state->text = fFolder;
	state->hasValue = true;
	state->value = CountRows();
	for (const PanelEntry& entry : fEntries)
		state->items.push_back(entry.name);
	state->selection = Selection();
}

} // namespace vkit
