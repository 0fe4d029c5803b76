/*
 * BScrollView: a frame around a target view, with scroll bars beside it. The scroll view takes
 * the target's place: its frame is the target's frame grown by the border and the bars. The
 * border is sunken (B_FANCY_BORDER), a line (B_PLAIN_BORDER) or none; a fancy border that is
 * highlighted, or around a target that has the keyboard, shows the focus colour.
 */
#ifndef _SCROLL_VIEW_H
#define _SCROLL_VIEW_H

#include <BeBuild.h>
#include <View.h>
#include <ScrollBar.h>

class BScrollBar;

class BScrollView : public BView {
public:
	BScrollView(const char* name, BView* target,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = 0,
		bool horizontal = false, bool vertical = false, border_style border = B_FANCY_BORDER);
	// For layouts: no resizing mode; a target made without a frame takes its preferred size
	// and follows the scroll view's.
	BScrollView(const char* name, BView* target, uint32 flags, bool horizontal, bool vertical,
		border_style border = B_FANCY_BORDER);
	virtual ~BScrollView();
	/* The archive holds, beside the view's, the target's own archive in "_target" and
	 * "_style", "_hscroll" and "_vscroll"; the scroll bars are made again. */
	BScrollView(BMessage* archive);

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	// The target's sizes, with the border and the bars around it.
	virtual BSize MinSize();
	virtual BSize MaxSize();
	virtual BSize PreferredSize();

	virtual void Draw(BRect updateRect);
	virtual void WindowActivated(bool active);
	virtual void MessageReceived(BMessage* message);
	BScrollBar* ScrollBar(orientation direction) const;
	BView* Target() const;
	// Another border: the target and the bars move inside the same frame.
	virtual void SetBorder(border_style border);
	border_style Border() const;
	// Only a fancy border can be highlighted: B_ERROR for the others.
	virtual status_t SetBorderHighlighted(bool highlighted);
	bool IsBorderHighlighted() const;
	virtual void GetPreferredSize(float* width, float* height);

	virtual const char* KitClassName() const { return "BScrollView"; }

private:
	void _Layout();
	BSize _Around(BSize inner) const;

	BView* fTarget;
	BScrollBar* fVertical;
	BScrollBar* fHorizontal;
	border_style fBorder;
	bool fHighlighted;
};

#endif /* _SCROLL_VIEW_H */
