/* BCardLayout: items over each other in the whole area, one of them shown. */

#include <CardLayout.h>

#include <Message.h>

#include <LayoutUtils.h>

#include <algorithm>

// Keeps one item visible and gives it the whole layout area, while the others stay hidden. Sizes
// are the largest asked for by any card, hidden ones included, so switching cards does not alter
// them; they are cached until LayoutInvalidated(). Height for width, in contrast, depends on the
// visible card alone. The visible item is held as a plain pointer, which the add and remove hooks
// keep in step with the list of items.
BCardLayout::BCardLayout() :
	fVisibleItem(NULL),
	fSizesValid(false)
{
}

BCardLayout::BCardLayout(BMessage* from) :
	BAbstractLayout(from),
	fVisibleItem(NULL),
	fSizesValid(false)
{
}

BCardLayout::~BCardLayout()
{
}

BLayoutItem*
BCardLayout::VisibleItem() const
{
	return fVisibleItem;
}

int32
BCardLayout::VisibleIndex() const
{
	return fVisibleItem != NULL ? IndexOfItem(fVisibleItem) : -1;
}

void
BCardLayout::SetVisibleItem(int32 index)
{
	SetVisibleItem(ItemAt(index));
}

void
BCardLayout::SetVisibleItem(BLayoutItem* item)
{
	// An item that is not in this layout is ignored. NULL is accepted and leaves no card showing.
	if (item != NULL && IndexOfItem(item) < 0)
		return;
	if (item == fVisibleItem)
		return;
	if (fVisibleItem != NULL)
		fVisibleItem->SetVisible(false);
	fVisibleItem = item;
	if (fVisibleItem != NULL) {
		fVisibleItem->SetVisible(true);
		// The card comes up in the area as it is now.
		RequireLayout();
		Relayout();
	}
}

BSize
BCardLayout::BaseMinSize()
{
	_ValidateSizes();
	return fMin;
}

BSize
BCardLayout::BaseMaxSize()
{
	_ValidateSizes();
	return fMax;
}

BSize
BCardLayout::BasePreferredSize()
{
	_ValidateSizes();
	return fPreferred;
}

BAlignment
BCardLayout::BaseAlignment()
{
	return BAlignment(B_ALIGN_USE_FULL_WIDTH, B_ALIGN_USE_FULL_HEIGHT);
}

bool
BCardLayout::HasHeightForWidth()
{
	return fVisibleItem != NULL && fVisibleItem->HasHeightForWidth();
}

void
BCardLayout::GetHeightForWidth(float width, float* min, float* max, float* preferred)
{
	// The answer can change with the visible card, unlike the cached sizes.
	if (fVisibleItem != NULL && fVisibleItem->HasHeightForWidth()) {
		fVisibleItem->GetHeightForWidth(width, min, max, preferred);
		return;
	}
	BAbstractLayout::GetHeightForWidth(width, min, max, preferred);
}

status_t
BCardLayout::Archive(BMessage* into, bool deep) const
{
	status_t status = BAbstractLayout::Archive(into, deep);
	// Stores the position, as a pointer would mean nothing in an archive; -1 stands for no visible
	// card.
	if (status == B_OK)
		status = into->AddInt32("visible", VisibleIndex());
	return status;
}

BArchivable*
BCardLayout::Instantiate(BMessage* from)
{
	if (!validate_instantiation(from, "BCardLayout"))
		return NULL;
	return new BCardLayout(from);
}

void
BCardLayout::LayoutInvalidated(bool children)
{
	BAbstractLayout::LayoutInvalidated(children);
	// The next size request computes everything again through _ValidateSizes().
	fSizesValid = false;
}

void
BCardLayout::DoLayout()
{
	if (fVisibleItem == NULL)
		return;
	BRect area = LayoutArea();
	if (!area.IsValid())
		return;
	fVisibleItem->AlignInFrame(area);
}

bool
BCardLayout::ItemAdded(BLayoutItem* item, int32)
{
	// The first card shows until another is chosen; the others wait hidden.
	if (fVisibleItem == NULL) {
		fVisibleItem = item;
		item->SetVisible(true);
	} else {
		item->SetVisible(false);
	}
	return true;
}

void
BCardLayout::ItemRemoved(BLayoutItem* item, int32)
{
	// A card taken out is shown again, wherever it goes.
	if (item == fVisibleItem)
		fVisibleItem = NULL;
	else
		item->SetVisible(true);
}

void
BCardLayout::_ValidateSizes()
{
	if (fSizesValid)
		return;
	// Starts below ordinary sizes, so the first card's values replace these.
	fMin = BSize(-1, -1);
	fMax = BSize(-1, -1);
	fPreferred = BSize(-1, -1);
	for (int32 i = 0; i < CountItems(); i++) {
		BLayoutItem* item = ItemAt(i);
		BSize min = item->MinSize();
		BSize max = item->MaxSize();
		BSize preferred = item->PreferredSize();
		// Settles conflicts within one card before its sizes are merged with the rest.
		BLayoutUtils::FixSizeConstraints(min, max, preferred);
		// Width and height are taken separately and may come from different cards: minimums of 100
		// by 50 and 80 by 70 give 100 by 70.
		fMin.width = std::max(fMin.width, min.width);
		fMin.height = std::max(fMin.height, min.height);
		fMax.width = std::max(fMax.width, max.width);
		fMax.height = std::max(fMax.height, max.height);
		fPreferred.width = std::max(fPreferred.width, preferred.width);
		fPreferred.height = std::max(fPreferred.height, preferred.height);
	}
	// With no cards the loop leaves the maximum at -1, which would pin an empty layout to nothing;
	// it may take any size instead.
	if (CountItems() == 0)
		fMax = BSize(B_SIZE_UNLIMITED, B_SIZE_UNLIMITED);
	BLayoutUtils::FixSizeConstraints(fMin, fMax, fPreferred);
	fSizesValid = true;
}
