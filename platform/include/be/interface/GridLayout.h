/*
 * BGridLayout: items in cells of columns and rows; an item may span several of each. Columns
 * and rows have weights (1 unless set) and may have a minimum and a maximum size of their
 * own. An item added without a cell takes the first free cell, row by row.
 */
#ifndef _GRID_LAYOUT_H
#define _GRID_LAYOUT_H

#include <BeBuild.h>
#include <TwoDimensionalLayout.h>

namespace vkit {
struct GridData;
} // namespace vkit

class BGridLayout : public BTwoDimensionalLayout {
public:
	BGridLayout(float horizontal = B_USE_DEFAULT_SPACING, float vertical = B_USE_DEFAULT_SPACING);
	BGridLayout(BMessage* from);
	virtual ~BGridLayout();

	int32 CountColumns() const;
	int32 CountRows() const;

	float HorizontalSpacing() const;
	float VerticalSpacing() const;
	void SetHorizontalSpacing(float spacing);
	void SetVerticalSpacing(float spacing);
	void SetSpacing(float horizontal, float vertical);

	float ColumnWeight(int32 column) const;
	void SetColumnWeight(int32 column, float weight);
	float MinColumnWidth(int32 column) const;
	void SetMinColumnWidth(int32 column, float width);
	float MaxColumnWidth(int32 column) const;
	void SetMaxColumnWidth(int32 column, float width);

	float RowWeight(int32 row) const;
	void SetRowWeight(int32 row, float weight);
	float MinRowHeight(int32 row) const;
	void SetMinRowHeight(int32 row, float height);
	float MaxRowHeight(int32 row) const;
	void SetMaxRowHeight(int32 row, float height);

	// The item whose cells include the one named, or NULL.
	BLayoutItem* ItemAt(int32 column, int32 row) const;
	using BLayout::ItemAt;

	virtual BLayoutItem* AddView(BView* child);
	virtual BLayoutItem* AddView(int32 index, BView* child);
	virtual BLayoutItem* AddView(
		BView* child, int32 column, int32 row, int32 columnCount = 1, int32 rowCount = 1);

	virtual bool AddItem(BLayoutItem* item);
	virtual bool AddItem(int32 index, BLayoutItem* item);
	// False when a cell is taken or out of range (a negative column, a count below 1).
	virtual bool AddItem(
		BLayoutItem* item, int32 column, int32 row, int32 columnCount = 1, int32 rowCount = 1);

	virtual status_t Archive(BMessage* into, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* from);

protected:
	virtual bool ItemAdded(BLayoutItem* item, int32 atIndex);
	virtual void ItemRemoved(BLayoutItem* item, int32 fromIndex);

	virtual bool HasMultiColumnItems();
	virtual bool HasMultiRowItems();
	virtual int32 InternalCountColumns();
	virtual int32 InternalCountRows();
	virtual void GetColumnRowConstraints(
		orientation orientation, int32 index, ColumnRowConstraints* constraints);
	virtual void GetItemDimensions(BLayoutItem* item, Dimensions* dimensions);

private:
	bool _IsFree(int32 column, int32 row, int32 columnCount, int32 rowCount) const;

	vkit::GridData* fGrid;
};

#endif /* _GRID_LAYOUT_H */
