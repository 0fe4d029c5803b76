/* BGridLayout: items in the cells of columns and rows, some spanning several. */

#include <GridLayout.h>

#include <Message.h>

#include <View.h>

#include "interface/ViewLayout.h"

#include <vector>

namespace {

// Columns and rows beyond this are refused: each costs memory while sizes are worked out.
const int32 kMaxCells = 65536;

// The rectangle of cells an item covers, from column up to but not including column + columns, and
// likewise for rows. ItemAdded() allocates it and hangs it on the item as layout data;
// ItemRemoved() or the layout's destructor frees it.
struct CellData {
	int32 column;
	int32 row;
	int32 columns;
	int32 rows;
};

CellData*
cell_of(BLayoutItem* item)
{
	return (CellData*)item->LayoutData();
}

struct LineSettings {
	float weight = 1;
	float min = B_SIZE_UNSET;
	float max = B_SIZE_UNLIMITED;
};

} // namespace

namespace vkit {

// The line settings are kept apart from the items, so a column can have a weight before anything
// stands in it, and setting one does not add to CountColumns().
struct GridData {
	std::vector<LineSettings> columns;
	std::vector<LineSettings> rows;
	CellData pending = {0, 0, 1, 1}; // the cell of the item being added
	int32 multiColumn = 0;           // items across several columns (rows)
	int32 multiRow = 0;

	// Grows the list with default settings to reach index: 5 on an empty list makes six entries.
	// The index must already be checked against 0 and kMaxCells, and a later growth invalidates
	// the reference returned.
	LineSettings& Line(std::vector<LineSettings>& lines, int32 index)
	{
		if ((int32)lines.size() <= index)
			lines.resize(index + 1);
		return lines[index];
	}

	// Returns a copy, with defaults for an index outside the list, so reading a setting does not
	// grow it.
	static LineSettings Get(const std::vector<LineSettings>& lines, int32 index)
	{
		return index >= 0 && index < (int32)lines.size() ? lines[index] : LineSettings();
	}
};

} // namespace vkit

BGridLayout::BGridLayout(float horizontal, float vertical) :
	fGrid(new vkit::GridData())
{
	fHSpacing = vkit::ComposeSpacing(horizontal);
	fVSpacing = vkit::ComposeSpacing(vertical);
}

BGridLayout::BGridLayout(BMessage* from) :
	BTwoDimensionalLayout(from),
	fGrid(new vkit::GridData())
{
}

// The cells are freed here because a base class destructor can no longer reach this class's
// ItemRemoved(). Clearing the layout data keeps a freed cell from being found through its item.
BGridLayout::~BGridLayout()
{
	for (int32 i = 0; i < CountItems(); i++) {
		delete cell_of(ItemAt(i));
		ItemAt(i)->SetLayoutData(NULL);
	}
	delete fGrid;
}

// The furthest right edge of the items, not the number of columns in use: a lone item at column 2
// spanning 3 gives 5. Without items it is 0.
int32
BGridLayout::CountColumns() const
{
	int32 count = 0;
	for (int32 i = 0; i < CountItems(); i++) {
		CellData* cell = cell_of(ItemAt(i));
		if (cell != NULL && cell->column + cell->columns > count)
			count = cell->column + cell->columns;
	}
	return count;
}

int32
BGridLayout::CountRows() const
{
	int32 count = 0;
	for (int32 i = 0; i < CountItems(); i++) {
		CellData* cell = cell_of(ItemAt(i));
		if (cell != NULL && cell->row + cell->rows > count)
			count = cell->row + cell->rows;
	}
	return count;
}

float
BGridLayout::HorizontalSpacing() const
{
	return fHSpacing;
}

float
BGridLayout::VerticalSpacing() const
{
	return fVSpacing;
}

void
BGridLayout::SetHorizontalSpacing(float spacing)
{
	SetSpacing(spacing, fVSpacing);
}

void
BGridLayout::SetVerticalSpacing(float spacing)
{
	SetSpacing(fHSpacing, spacing);
}

void
BGridLayout::SetSpacing(float horizontal, float vertical)
{
	horizontal = vkit::ComposeSpacing(horizontal);
	vertical = vkit::ComposeSpacing(vertical);
	// Compares the composed values, which are what the fields hold, so that an unchanged spacing
	// does not cause a new layout.
	if (horizontal == fHSpacing && vertical == fVSpacing)
		return;
	fHSpacing = horizontal;
	fVSpacing = vertical;
	InvalidateLayout();
}

float
BGridLayout::ColumnWeight(int32 column) const
{
	return vkit::GridData::Get(fGrid->columns, column).weight;
}

void
BGridLayout::SetColumnWeight(int32 column, float weight)
{
	if (column < 0 || column >= kMaxCells)
		return;
	fGrid->Line(fGrid->columns, column).weight = weight;
	InvalidateLayout();
}

float
BGridLayout::MinColumnWidth(int32 column) const
{
	return vkit::GridData::Get(fGrid->columns, column).min;
}

void
BGridLayout::SetMinColumnWidth(int32 column, float width)
{
	if (column < 0 || column >= kMaxCells)
		return;
	fGrid->Line(fGrid->columns, column).min = width;
	InvalidateLayout();
}

float
BGridLayout::MaxColumnWidth(int32 column) const
{
	return vkit::GridData::Get(fGrid->columns, column).max;
}

void
BGridLayout::SetMaxColumnWidth(int32 column, float width)
{
	if (column < 0 || column >= kMaxCells)
		return;
	fGrid->Line(fGrid->columns, column).max = width;
	InvalidateLayout();
}

float
BGridLayout::RowWeight(int32 row) const
{
	return vkit::GridData::Get(fGrid->rows, row).weight;
}

void
BGridLayout::SetRowWeight(int32 row, float weight)
{
	if (row < 0 || row >= kMaxCells)
		return;
	fGrid->Line(fGrid->rows, row).weight = weight;
	InvalidateLayout();
}

float
BGridLayout::MinRowHeight(int32 row) const
{
	return vkit::GridData::Get(fGrid->rows, row).min;
}

void
BGridLayout::SetMinRowHeight(int32 row, float height)
{
	if (row < 0 || row >= kMaxCells)
		return;
	fGrid->Line(fGrid->rows, row).min = height;
	InvalidateLayout();
}

float
BGridLayout::MaxRowHeight(int32 row) const
{
	return vkit::GridData::Get(fGrid->rows, row).max;
}

void
BGridLayout::SetMaxRowHeight(int32 row, float height)
{
	if (row < 0 || row >= kMaxCells)
		return;
	fGrid->Line(fGrid->rows, row).max = height;
	InvalidateLayout();
}

// Finds the item covering the cell, not just one that starts there: an item at column 1 spanning 2
// is also found at column 2.
BLayoutItem*
BGridLayout::ItemAt(int32 column, int32 row) const
{
	for (int32 i = 0; i < CountItems(); i++) {
		BLayoutItem* item = BLayout::ItemAt(i);
		CellData* cell = cell_of(item);
		if (cell != NULL && column >= cell->column && column < cell->column + cell->columns
			&& row >= cell->row && row < cell->row + cell->rows) {
			return item;
		}
	}
	return NULL;
}

BLayoutItem*
BGridLayout::AddView(BView* child)
{
	return BTwoDimensionalLayout::AddView(child);
}

BLayoutItem*
BGridLayout::AddView(int32 index, BView* child)
{
	return BTwoDimensionalLayout::AddView(index, child);
}

BLayoutItem*
BGridLayout::AddView(BView* child, int32 column, int32 row, int32 columnCount, int32 rowCount)
{
	vkit::ViewLayoutItem* item = vkit::ViewLayoutItem::Create(this, child);
	if (item == NULL)
		return NULL;
	// A refused item belongs to nobody yet, so it is deleted here. The caller gets NULL for this
	// as for a failed Create().
	if (!AddItem(item, column, row, columnCount, rowCount)) {
		delete item;
		return NULL;
	}
	return item;
}

bool
BGridLayout::AddItem(BLayoutItem* item)
{
	return AddItem(-1, item);
}

// Fills gaps first and then goes on to a new row; it does not widen the grid. With items at (0, 0)
// and (1, 0) the next goes to (0, 1), and items added to an empty grid this way stack up in one
// column.
bool
BGridLayout::AddItem(int32 index, BLayoutItem* item)
{
	// The first free cell, row by row across the columns there are.
	int32 columns = CountColumns();
	if (columns < 1)
		columns = 1;
	for (int32 row = 0; row < kMaxCells; row++) {
		for (int32 column = 0; column < columns; column++) {
			if (!_IsFree(column, row, 1, 1))
				continue;
			// Set before the base class takes the item, since ItemAdded() gets no cell of its own
			// and reads it from here.
			fGrid->pending = {column, row, 1, 1};
			return BTwoDimensionalLayout::AddItem(index, item);
		}
	}
	return false;
}

bool
BGridLayout::AddItem(BLayoutItem* item, int32 column, int32 row, int32 columnCount, int32 rowCount)
{
	// Subtracting from kMaxCells avoids the overflow that column + columnCount could have with a
	// huge count. Column 65535 is accepted with a count of 1 and refused with 2. These tests come
	// first so that the sums in _IsFree() stay small.
	if (column < 0 || row < 0 || columnCount < 1 || rowCount < 1
		|| column > kMaxCells - columnCount || row > kMaxCells - rowCount
		|| !_IsFree(column, row, columnCount, rowCount)) {
		return false;
	}
	fGrid->pending = {column, row, columnCount, rowCount};
	return BTwoDimensionalLayout::AddItem(-1, item);
}

status_t
BGridLayout::Archive(BMessage* into, bool deep) const
{
	return BTwoDimensionalLayout::Archive(into, deep);
}

BArchivable*
BGridLayout::Instantiate(BMessage* from)
{
	if (!validate_instantiation(from, "BGridLayout"))
		return NULL;
	return new BGridLayout(from);
}

// Copies the pending cell to the item and resets it, so a position is not carried over to the next
// item. The two counters must match what ItemRemoved() takes off.
bool
BGridLayout::ItemAdded(BLayoutItem* item, int32)
{
	CellData* cell = new CellData(fGrid->pending);
	item->SetLayoutData(cell);
	fGrid->pending = {0, 0, 1, 1};
	if (cell->columns > 1)
		fGrid->multiColumn++;
	if (cell->rows > 1)
		fGrid->multiRow++;
	return true;
}

void
BGridLayout::ItemRemoved(BLayoutItem* item, int32)
{
	CellData* cell = cell_of(item);
	if (cell != NULL) {
		if (cell->columns > 1)
			fGrid->multiColumn--;
		if (cell->rows > 1)
			fGrid->multiRow--;
	}
	delete cell;
	item->SetLayoutData(NULL);
}

bool
BGridLayout::HasMultiColumnItems()
{
	return fGrid->multiColumn > 0;
}

bool
BGridLayout::HasMultiRowItems()
{
	return fGrid->multiRow > 0;
}

int32
BGridLayout::InternalCountColumns()
{
	return CountColumns();
}

int32
BGridLayout::InternalCountRows()
{
	return CountRows();
}

void
BGridLayout::GetColumnRowConstraints(
	orientation orientation, int32 index, ColumnRowConstraints* constraints)
{
	// Lines that were not given settings yield the defaults: weight 1, no minimum set and no upper
	// limit.
	LineSettings line =
		vkit::GridData::Get(orientation == B_HORIZONTAL ? fGrid->columns : fGrid->rows, index);
	constraints->weight = line.weight;
	constraints->min = line.min;
	constraints->max = line.max;
}

void
BGridLayout::GetItemDimensions(BLayoutItem* item, Dimensions* dimensions)
{
	CellData* cell = cell_of(item);
	if (cell == NULL)
		return;
	dimensions->x = cell->column;
	dimensions->y = cell->row;
	dimensions->width = cell->columns;
	dimensions->height = cell->rows;
}

// Two spans overlap when each starts before the other ends. Against an item in columns 1 and 2, a
// request for column 2 collides in that direction, while column 3 fails 3 < 1 + 2 and is free.
// Both directions must overlap for the cells to be taken.
bool
BGridLayout::_IsFree(int32 column, int32 row, int32 columnCount, int32 rowCount) const
{
	for (int32 i = 0; i < CountItems(); i++) {
		CellData* cell = cell_of(BLayout::ItemAt(i));
		if (cell == NULL)
			continue;
		if (column < cell->column + cell->columns && cell->column < column + columnCount
			&& row < cell->row + cell->rows && cell->row < row + rowCount) {
			return false;
		}
	}
	return true;
}
