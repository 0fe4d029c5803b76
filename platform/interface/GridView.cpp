/* BGridView: a view laid out by a BGridLayout of its own. */

#include <GridView.h>

// Sets up a view with its own BGridLayout and keeps it to that kind: SetLayout() ignores any
// layout that is neither NULL nor a grid, and GridLayout() gives NULL when there is none.
BGridView::BGridView(float horizontal, float vertical) :
	BGridView(NULL, horizontal, vertical)
{
}

BGridView::BGridView(const char* name, float horizontal, float vertical) :
	BView(name, 0, new BGridLayout(horizontal, vertical))
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}

BGridView::~BGridView()
{
}

void
BGridView::SetLayout(BLayout* layout)
{
	if (layout == NULL || dynamic_cast<BGridLayout*>(layout) != NULL)
		BView::SetLayout(layout);
}

BGridLayout*
BGridView::GridLayout() const
{
	return dynamic_cast<BGridLayout*>(GetLayout());
}
