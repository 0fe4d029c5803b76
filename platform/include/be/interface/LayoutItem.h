/*
 * BLayoutItem: something a layout places: a view (through the item that stands for it), a
 * space, or a layout within a layout. It tells its minimum, maximum and preferred sizes and
 * its alignment, and takes the frame the layout gives it. Sizes count as BRect::Width() and
 * Height() do: (0, 0) is one pixel.
 *
 * A layout owns its items: it deletes those it still holds when it is deleted.
 */
#ifndef _LAYOUT_ITEM_H
#define _LAYOUT_ITEM_H

#include <BeBuild.h>
#include <Alignment.h>
#include <Archivable.h>
#include <Rect.h>
#include <Size.h>

class BLayout;
class BView;

class BLayoutItem : public BArchivable {
public:
	BLayoutItem();
	BLayoutItem(BMessage* from);
	virtual ~BLayoutItem();

	// The layout that holds the item, or NULL.
	BLayout* Layout() const;
	// Takes the item out of its layout (which no longer owns it); false when in none.
	bool RemoveSelf();

	virtual BSize MinSize() = 0;
	virtual BSize MaxSize() = 0;
	virtual BSize PreferredSize() = 0;
	virtual BAlignment Alignment() = 0;

	// Sizes and an alignment that win over what the item works out; B_SIZE_UNSET (and
	// B_ALIGN_*_UNSET) leave a dimension to it.
	virtual void SetExplicitMinSize(BSize size) = 0;
	virtual void SetExplicitMaxSize(BSize size) = 0;
	virtual void SetExplicitPreferredSize(BSize size) = 0;
	// Minimum, maximum and preferred size at once.
	void SetExplicitSize(BSize size);
	virtual void SetExplicitAlignment(BAlignment alignment) = 0;

	virtual bool IsVisible() = 0;
	virtual void SetVisible(bool visible) = 0;

	virtual BRect Frame() = 0;
	virtual void SetFrame(BRect frame) = 0;

	// Items whose height depends on their width (wrapped text) say so and answer for a width.
	virtual bool HasHeightForWidth();
	virtual void GetHeightForWidth(float width, float* min, float* max, float* preferred);

	// The view the item stands for, or NULL.
	virtual BView* View();

	// The item's sizes have changed: its layout (and those above it) work them out again.
	virtual void InvalidateLayout(bool children = false);
	// Places what lies inside the item again, at once or at the next layout pass.
	virtual void Relayout(bool immediate = false);

	// A word for the layout that holds the item.
	void* LayoutData() const;
	void SetLayoutData(void* data);

	// Takes a frame within the one given: all of it where the item may grow so far or its
	// alignment says to fill it, else its maximum size placed by its alignment.
	void AlignInFrame(BRect frame);

	virtual status_t Archive(BMessage* into, bool deep = true) const;

protected:
	// Hooks: the item's sizes were invalidated; it joined or left a layout; a layout above
	// it was shown or hidden.
	virtual void LayoutInvalidated(bool children);
	virtual void AttachedToLayout();
	virtual void DetachedFromLayout(BLayout* layout);
	virtual void AncestorVisibilityChanged(bool shown);

private:
	friend class BLayout;

	BLayoutItem(const BLayoutItem&) = delete;
	BLayoutItem& operator=(const BLayoutItem&) = delete;

	void _SetLayout(BLayout* layout);

	BLayout* fLayout;
	void* fLayoutData;
};

#endif /* _LAYOUT_ITEM_H */
