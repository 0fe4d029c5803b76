/* BCardView: a view laid out by a BCardLayout of its own. */

#include <CardView.h>

BCardView::BCardView() :
	BCardView(NULL)
{
}

BCardView::BCardView(const char* name) :
	BView(name, 0, new BCardLayout())
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}

BCardView::~BCardView()
{
}

void
BCardView::SetLayout(BLayout* layout)
{
	if (layout == NULL || dynamic_cast<BCardLayout*>(layout) != NULL)
		BView::SetLayout(layout);
}

BCardLayout*
BCardView::CardLayout() const
{
	return dynamic_cast<BCardLayout*>(GetLayout());
}
