/* BGroupView: a view laid out by a BGroupLayout of its own. */

#include <GroupView.h>

// Sets up a view with its own BGroupLayout and keeps it to that kind: SetLayout() ignores any
// layout that is neither NULL nor a group, and GroupLayout() gives NULL when there is none.
BGroupView::BGroupView(orientation orientation, float spacing) :
	BGroupView(NULL, orientation, spacing)
{
}

BGroupView::BGroupView(const char* name, orientation orientation, float spacing) :
	BView(name, 0, new BGroupLayout(orientation, spacing))
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}

BGroupView::~BGroupView()
{
}

void
BGroupView::SetLayout(BLayout* layout)
{
	if (layout == NULL || dynamic_cast<BGroupLayout*>(layout) != NULL)
		BView::SetLayout(layout);
}

BGroupLayout*
BGroupView::GroupLayout() const
{
	return dynamic_cast<BGroupLayout*>(GetLayout());
}
