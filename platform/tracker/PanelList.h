/*
 * The list of a file panel: a row per entry with its icon, name, size and date under a header
 * of those columns, of which a click sorts by one (again: the other way round). Only the rows
 * that show are drawn, and only their entries looked at, so a folder of any size shows at
 * once. A click selects a row, Shift a range, Command one more (a list of several); the arrow
 * keys, Home, End and the page keys move; typing selects the first name that begins so. A
 * double click or Enter chooses; "/" or "~" typed begins a path. Not part of the platform's
 * API.
 */
#ifndef _VKIT_PANEL_LIST_H
#define _VKIT_PANEL_LIST_H

#include <View.h>
#include <vkit/Scrollable.h>

#include "tracker/PanelFolder.h"

#include <string>
#include <vector>

namespace vkit {

enum {
	kMsgPanelSelection = '_pls', // the selection changed
	kMsgPanelInvoke = '_pli',    // "index": the row chosen (double click, Enter)
	kMsgPanelTypedPath = '_plp'  // "text": the beginning of a path typed into the list
};

class PanelList : public BView, public Scrollable {
public:
	PanelList(BRect frame, const char* name);

	// The entries to show, sorted here; the selection goes to the rows whose names are given.
	void SetEntries(const std::string& folder, std::vector<PanelEntry> entries,
		const std::vector<std::string>& select = std::vector<std::string>());
	const std::vector<PanelEntry>& Entries() const { return fEntries; }
	int32 CountRows() const { return (int32)fEntries.size(); }
	const PanelEntry* EntryAt(int32 index) const;

	void SetMultipleSelection(bool multiple) { fMultiple = multiple; }
	bool IsSelected(int32 index) const;
	// The selected rows, top to bottom.
	std::vector<int32> Selection() const;
	void Select(int32 index, bool extend = false);
	void DeselectAll();
	void ScrollToRow(int32 index);
	void SortBy(PanelColumn column, bool ascending);
	PanelColumn SortColumn() const { return fSortColumn; }

	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void MakeFocus(bool focus = true);
	virtual void FrameResized(float width, float height);
	virtual void WindowActivated(bool active);

	virtual void ScrollToOffset(float offset);
	virtual float ScrollOffset() const { return fOffset; }
	virtual float ContentHeight() const;
	virtual float VisibleHeight() const;
	virtual float LineStep() const { return fRowHeight; }

	virtual void GetKitState(ViewState* state) const;
	virtual const char* KitClassName() const { return "BFilePanelPoseView"; }

	float RowHeight() const { return fRowHeight; }
	float HeaderHeight() const { return fHeaderHeight; }
	// Where a row lies in the view's coordinates.
	BRect RowFrame(int32 index) const;

private:
	int32 _RowAt(BPoint where) const;
	void _SelectOnly(int32 index);
	void _SelectRange(int32 from, int32 to);
	void _Changed();
	void _MoveTo(int32 index, bool extend);
	void _TypeAhead(const char* bytes);
	void _DrawHeader(BRect update);
	void _DrawRow(int32 index, BRect frame);
	// Left edges of the size and date columns.
	float _SizeLeft() const;
	float _DateLeft() const;

	std::string fFolder;
	std::vector<PanelEntry> fEntries;
	std::vector<char> fSelected;
	int32 fAnchor;
	int32 fCaret;
	bool fMultiple;
	float fOffset;
	float fRowHeight;
	float fHeaderHeight;
	PanelColumn fSortColumn;
	bool fAscending;
	std::string fTyped;
	bigtime_t fTypedWhen;
	int32 fLastClickRow;
};

} // namespace vkit

#endif // _VKIT_PANEL_LIST_H
