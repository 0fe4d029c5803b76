/*
 * BGroupLayout: items side by side (B_HORIZONTAL) or one above the other (B_VERTICAL), with
 * the spacing between them. Each item has a weight (1 unless given): the room beyond the
 * preferred sizes is shared by the weights. Across, every item has the whole height (width)
 * and stands in it by its alignment where it may not grow so far.
 */
#ifndef _GROUP_LAYOUT_H
#define _GROUP_LAYOUT_H

#include <BeBuild.h>
#include <TwoDimensionalLayout.h>

class BGroupLayout : public BTwoDimensionalLayout {
public:
	BGroupLayout(orientation orientation, float spacing = B_USE_DEFAULT_SPACING);
	BGroupLayout(BMessage* from);
	virtual ~BGroupLayout();

	float Spacing() const;
	void SetSpacing(float spacing);

	orientation Orientation() const;
	void SetOrientation(orientation orientation);

	float ItemWeight(int32 index) const;
	void SetItemWeight(int32 index, float weight);

	virtual BLayoutItem* AddView(BView* child);
	virtual BLayoutItem* AddView(int32 index, BView* child);
	virtual BLayoutItem* AddView(BView* child, float weight);
	virtual BLayoutItem* AddView(int32 index, BView* child, float weight);

	virtual bool AddItem(BLayoutItem* item);
	virtual bool AddItem(int32 index, BLayoutItem* item);
	virtual bool AddItem(BLayoutItem* item, float weight);
	virtual bool AddItem(int32 index, BLayoutItem* item, float weight);

	virtual status_t Archive(BMessage* into, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* from);

protected:
	virtual bool ItemAdded(BLayoutItem* item, int32 atIndex);
	virtual void ItemRemoved(BLayoutItem* item, int32 fromIndex);

	virtual void PrepareItems(orientation orientation);
	virtual int32 InternalCountColumns();
	virtual int32 InternalCountRows();
	virtual void GetColumnRowConstraints(
		orientation orientation, int32 index, ColumnRowConstraints* constraints);
	virtual void GetItemDimensions(BLayoutItem* item, Dimensions* dimensions);

private:
	orientation fOrientation;
};

#endif /* _GROUP_LAYOUT_H */
