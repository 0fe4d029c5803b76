/*
 * BCardLayout: items stacked like cards, one shown at a time over the whole area; the others
 * are hidden. The layout is as large as its largest card wants: its minimum the largest
 * minimum, its maximum the largest maximum; a card that may not grow so far stands in the
 * area by its alignment.
 */
#ifndef _CARD_LAYOUT_H
#define _CARD_LAYOUT_H

#include <BeBuild.h>
#include <AbstractLayout.h>

class BCardLayout : public BAbstractLayout {
public:
	BCardLayout();
	BCardLayout(BMessage* from);
	virtual ~BCardLayout();

	BLayoutItem* VisibleItem() const;
	int32 VisibleIndex() const;
	// Shows that card and hides the one shown before; an index out of range shows none.
	void SetVisibleItem(int32 index);
	void SetVisibleItem(BLayoutItem* item);

	virtual BSize BaseMinSize();
	virtual BSize BaseMaxSize();
	virtual BSize BasePreferredSize();
	virtual BAlignment BaseAlignment();

	virtual bool HasHeightForWidth();
	virtual void GetHeightForWidth(float width, float* min, float* max, float* preferred);

	virtual status_t Archive(BMessage* into, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* from);

protected:
	virtual void LayoutInvalidated(bool children = false);
	virtual void DoLayout();
	virtual bool ItemAdded(BLayoutItem* item, int32 atIndex);
	virtual void ItemRemoved(BLayoutItem* item, int32 fromIndex);

private:
	void _ValidateSizes();

	BSize fMin;
	BSize fMax;
	BSize fPreferred;
	BLayoutItem* fVisibleItem;
	bool fSizesValid;
};

#endif /* _CARD_LAYOUT_H */
