/*
 * What a view keeps for layouts, and the item that stands for a view in a layout. Used with
 * the window locked.
 */
#ifndef _VKIT_VIEW_LAYOUT_H
#define _VKIT_VIEW_LAYOUT_H

#include <LayoutItem.h>

#include <vector>

class BFont;
class BLayout;
class BView;

namespace vkit {

struct ViewLayoutData {
	BLayout* layout = NULL; // the view's own (SetLayout())
	// The explicit sizes and alignment; unset unless the program set them.
	BSize minSize;
	BSize maxSize;
	BSize preferredSize;
	BAlignment alignment{B_ALIGN_HORIZONTAL_UNSET, B_ALIGN_VERTICAL_UNSET};
	// The size the view was made with; unset for a view made without a frame.
	BSize madeSize;
	// How far in from the view's bounds its own layout places its items (a box keeps its
	// border and label out of the layout's way), as left, top, right and bottom.
	BRect layoutInsets{0, 0, 0, 0};
	// The view never joins its parent's layout (a box's label view).
	bool outsideLayout = false;
	// The items that stand for the view in layouts (one at most is in a layout).
	std::vector<BLayoutItem*> items;
	int32 invalidationDisabled = 0;
	bool valid = false;                 // laid out since its sizes last changed
	bool needsLayout = true;            // DoLayout() must run at the next pass
	bool descendantNeedsLayout = false; // a view below needs the next pass
	bool invalidating = false;          // InvalidateLayout() is under way
	bool layingOut = false;             // _Layout() is under way
};

// A view as an item of a layout: its sizes are the view's, its frame the view's frame.
class ViewLayoutItem : public BLayoutItem {
public:
	// The item for the view in the layout, or NULL where it may not join it: the view is in
	// a layout already, has a parent other than the layout's target, or holds the target.
	static ViewLayoutItem* Create(BLayout* layout, BView* view);
	virtual ~ViewLayoutItem();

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
	virtual bool HasHeightForWidth();
	virtual void GetHeightForWidth(float width, float* min, float* max, float* preferred);
	virtual BView* View();
	virtual void Relayout(bool immediate = false);

	// The view is being deleted: the item no longer refers to it.
	void ViewGone() { fView = NULL; }

	static bool InLayoutOf(BView* view, BLayout* layout);
	static bool MadeWithoutFrame(const BView* view);
	static void SetLayoutInsets(BView* view, BRect insets);
	static void SetOutsideLayout(BView* view, bool outside);
	static void FontChanged(BView* view, const BFont& before);

protected:
	virtual void LayoutInvalidated(bool children);
	virtual void AncestorVisibilityChanged(bool shown);

private:
	explicit ViewLayoutItem(BView* view);

	BView* fView;
	bool fAncestorsVisible;
};

// Whether the view is placed by the layout: its item is in it or in a layout within it.
inline bool
InLayoutOf(BView* view, BLayout* layout)
{
	return ViewLayoutItem::InLayoutOf(view, layout);
}

// Whether the view was made without a frame (for a layout to place).
inline bool
MadeWithoutFrame(const BView* view)
{
	return ViewLayoutItem::MadeWithoutFrame(view);
}

// The room the view's own layout leaves at its edges (left, top, right, bottom).
inline void
SetLayoutInsets(BView* view, BRect insets)
{
	ViewLayoutItem::SetLayoutInsets(view, insets);
}

// Whether the view stays out of its parent's layout when added to it (a box's label view).
inline void
SetOutsideLayout(BView* view, bool outside)
{
	ViewLayoutItem::SetOutsideLayout(view, outside);
}

// How many views have left their trees so far; a walk over children that calls out starts
// again when this has changed.
uint32 TreeChanges();

// Called after the view's font was set: a font of another size or face changes the view's
// sizes (not while the window draws, where fonts come and go for the drawing).
inline void
FontChanged(BView* view, const BFont& before)
{
	ViewLayoutItem::FontChanged(view, before);
}

// Layout spacing constants as pixels, from the look and the plain font; any other value
// is returned as it is.
float ComposeSpacing(float spacing);

// The preferred size that a control's GetPreferredSize() gives, with the explicit one on top.
BSize PreferredFromGetPreferredSize(BView* view);
// What GetPreferredSize() gives, as a size.
BSize GetPreferred(BView* view);
// A control's minimum from GetPreferredSize(), and its maximum: the same, but unlimited along
// the axes it stretches on; the explicit sizes on top.
BSize MinFromGetPreferredSize(BView* view);
BSize MaxFromGetPreferredSize(BView* view, bool stretchWidth, bool stretchHeight);

} // namespace vkit

#endif // _VKIT_VIEW_LAYOUT_H
