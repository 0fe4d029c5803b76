/*
 * BSpaceLayoutItem: room and nothing else. Glue takes what room there is to spare; a strut
 * holds a fixed distance along one direction and gives way across it.
 */
#ifndef _SPACE_LAYOUT_ITEM_H
#define _SPACE_LAYOUT_ITEM_H

#include <BeBuild.h>
#include <LayoutItem.h>

class BSpaceLayoutItem : public BLayoutItem {
public:
	BSpaceLayoutItem(BSize minSize, BSize maxSize, BSize preferredSize, BAlignment alignment);
	BSpaceLayoutItem(BMessage* from);
	virtual ~BSpaceLayoutItem();

	// No minimum, no maximum: it takes the room the other items leave.
	static BSpaceLayoutItem* CreateGlue();
	// Exactly that many pixels along the direction (a spacing constant is worked out first);
	// anything across it.
	static BSpaceLayoutItem* CreateHorizontalStrut(float width);
	static BSpaceLayoutItem* CreateVerticalStrut(float height);

	virtual BSize MinSize();
	virtual BSize MaxSize();
	virtual BSize PreferredSize();
	virtual BAlignment Alignment();

	virtual void SetExplicitMinSize(BSize size);
	virtual void SetExplicitMaxSize(BSize size);
	virtual void SetExplicitPreferredSize(BSize size);
	virtual void SetExplicitAlignment(BAlignment alignment);

	virtual bool IsVisible();
	virtual void SetVisible(bool visible);

	virtual BRect Frame();
	virtual void SetFrame(BRect frame);

	virtual status_t Archive(BMessage* into, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* from);

private:
	BRect fFrame;
	BSize fMinSize;
	BSize fMaxSize;
	BSize fPreferredSize;
	BAlignment fAlignment;
	bool fVisible;
};

#endif /* _SPACE_LAYOUT_ITEM_H */
