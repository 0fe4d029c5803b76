/* BLayoutItem: something a layout places, with its sizes, alignment and frame. */

#include <LayoutItem.h>

#include <Layout.h>
#include <LayoutUtils.h>
#include <View.h>

#include <math.h>

// Holds an item's link to its layout and the data that layout keeps on it, with defaults for items
// that need nothing special. Invalidation climbs from the item to its layout, and placement comes
// back down through AlignInFrame(), which fits the item into the room it is given and ends in
// SetFrame().
BLayoutItem::BLayoutItem() :
	fLayout(NULL),
	fLayoutData(NULL)
{
}

BLayoutItem::BLayoutItem(BMessage* from) :
	BArchivable(from),
	fLayout(NULL),
	fLayoutData(NULL)
{
}

BLayoutItem::~BLayoutItem()
{
	// An item already taken out has no layout here, so it is not removed twice.
	if (fLayout != NULL)
		fLayout->RemoveItem(this);
}

BLayout*
BLayoutItem::Layout() const
{
	return fLayout;
}

bool
BLayoutItem::RemoveSelf()
{
	return fLayout != NULL && fLayout->RemoveItem(this);
}

void
BLayoutItem::SetExplicitSize(BSize size)
{
	SetExplicitMinSize(size);
	SetExplicitMaxSize(size);
	SetExplicitPreferredSize(size);
}

bool
BLayoutItem::HasHeightForWidth()
{
	return false;
}

void
BLayoutItem::GetHeightForWidth(float, float* min, float* max, float* preferred)
{
	if (min != NULL)
		*min = MinSize().height;
	if (max != NULL)
		*max = MaxSize().height;
	if (preferred != NULL)
		*preferred = PreferredSize().height;
}

BView*
BLayoutItem::View()
{
	return NULL;
}

void
BLayoutItem::InvalidateLayout(bool children)
{
	LayoutInvalidated(children);
	// Passes false so that the layout does not invalidate its other items as well.
	if (fLayout != NULL)
		fLayout->InvalidateLayout(false);
}

void
BLayoutItem::Relayout(bool immediate)
{
	BView* view = View();
	if (view == NULL)
		return;
	if (immediate)
		view->Layout(false);
	else
		view->Relayout();
}

void*
BLayoutItem::LayoutData() const
{
	return fLayoutData;
}

void
BLayoutItem::SetLayoutData(void* data)
{
	// The old data is not freed: that is up to the layout that set it.
	fLayoutData = data;
}

void
BLayoutItem::AlignInFrame(BRect frame)
{
	// A minimum above the maximum wins.
	BSize maxSize = MaxSize();
	BSize minSize = MinSize();
	// With a minimum of 50 and a maximum of 30, the item may take 50.
	maxSize.width = fmaxf(maxSize.width, minSize.width);
	maxSize.height = fmaxf(maxSize.height, minSize.height);
	BAlignment alignment = Alignment();
	if (HasHeightForWidth()) {
		// The height it may take depends on the width it gets.
		float width = frame.Width();
		// The width is settled before the height is asked for: in a frame 300 wide with a maximum
		// of 200, the height is that for 200, or for 300 at full width.
		if (alignment.horizontal != B_ALIGN_USE_FULL_WIDTH && width > maxSize.width)
			width = maxSize.width;
		float max = maxSize.height;
		GetHeightForWidth(width, NULL, &max, NULL);
		maxSize.height = max;
	}
	SetFrame(BLayoutUtils::AlignInFrame(frame, maxSize, alignment));
}

status_t
BLayoutItem::Archive(BMessage* into, bool deep) const
{
	return BArchivable::Archive(into, deep);
}

void
BLayoutItem::LayoutInvalidated(bool)
{
}

void
BLayoutItem::AttachedToLayout()
{
}

void
BLayoutItem::DetachedFromLayout(BLayout*)
{
}

void
BLayoutItem::AncestorVisibilityChanged(bool)
{
}

void
BLayoutItem::_SetLayout(BLayout* layout)
{
	fLayout = layout;
}
