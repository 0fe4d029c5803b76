/*
 * BTwoDimensionalLayout: items in columns and rows, with insets around them and spacing
 * between the columns and between the rows (B_USE_DEFAULT_SPACING and the other constants of
 * InterfaceDefs.h, or pixels). A column is as wide as its widest item wants; the room beyond
 * the preferred widths goes to the columns by their weights, none past its maximum, and a
 * shortage is taken from them the same way down to their minimums. Columns and rows that
 * hold no shown item take no room and no spacing. Rows likewise.
 *
 * Where a minimum is above a maximum, the minimum wins; a preferred size is kept between the
 * two.
 */
#ifndef _TWO_DIMENSIONAL_LAYOUT_H
#define _TWO_DIMENSIONAL_LAYOUT_H

#include <BeBuild.h>
#include <AbstractLayout.h>

namespace vkit {
class TwoDimensionalAccess;
struct TwoDimensionalData;
} // namespace vkit

class BTwoDimensionalLayout : public BAbstractLayout {
public:
	BTwoDimensionalLayout();
	BTwoDimensionalLayout(BMessage* from);
	virtual ~BTwoDimensionalLayout();

	void SetInsets(float left, float top, float right, float bottom);
	void SetInsets(float horizontal, float vertical);
	void SetInsets(float insets);
	void GetInsets(float* left, float* top, float* right, float* bottom) const;

	// The columns (rows, for B_VERTICAL) of this layout and the other take the same sizes,
	// as far as their room allows: the labels of two grids line up.
	void AlignLayoutWith(BTwoDimensionalLayout* other, orientation orientation);

	virtual BSize BaseMinSize();
	virtual BSize BaseMaxSize();
	virtual BSize BasePreferredSize();
	virtual BAlignment BaseAlignment();

	virtual bool HasHeightForWidth();
	virtual void GetHeightForWidth(float width, float* min, float* max, float* preferred);

	virtual void SetFrame(BRect frame);

	virtual status_t Archive(BMessage* into, bool deep = true) const;

protected:
	struct ColumnRowConstraints {
		float weight;
		float min; // B_SIZE_UNSET, or the least the column (row) may be
		float max;
	};

	struct Dimensions {
		int32 x;
		int32 y;
		int32 width;
		int32 height;
	};

	virtual void LayoutInvalidated(bool children = false);
	virtual void DoLayout();

	BSize AddInsets(BSize size);
	void AddInsets(float* minHeight, float* maxHeight, float* preferredHeight);
	BSize SubtractInsets(BSize size);

	// Called before the sizes of one direction are worked out.
	virtual void PrepareItems(orientation orientation);
	virtual bool HasMultiColumnItems();
	virtual bool HasMultiRowItems();

	virtual int32 InternalCountColumns() = 0;
	virtual int32 InternalCountRows() = 0;
	virtual void GetColumnRowConstraints(
		orientation orientation, int32 index, ColumnRowConstraints* constraints) = 0;
	virtual void GetItemDimensions(BLayoutItem* item, Dimensions* dimensions) = 0;

	float fLeftInset;
	float fRightInset;
	float fTopInset;
	float fBottomInset;
	float fHSpacing;
	float fVSpacing;

private:
	friend class vkit::TwoDimensionalAccess;

	vkit::TwoDimensionalData* fData;
};

#endif /* _TWO_DIMENSIONAL_LAYOUT_H */
