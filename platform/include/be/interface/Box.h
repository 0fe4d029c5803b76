/*
 * BBox: a border around a group of views, with a label at its top left: a text in the bold
 * font, or a view of the program's (a check box, a menu field) that the box holds as its first
 * child. B_FANCY_BORDER is an etched line, B_PLAIN_BORDER a single raised line, B_NO_BORDER
 * none. The border's top runs through the middle of the label.
 */
#ifndef _BOX_H
#define _BOX_H

#include <BeBuild.h>
#include <View.h>

class BBox : public BView {
public:
	BBox(BRect frame, const char* name = NULL, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP,
		border_style border = B_FANCY_BORDER);
	// Without a frame, for layouts: the child, if any, goes inside the border, and the box
	// takes its preferred size when it is attached.
	BBox(const char* name, uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP,
		border_style border = B_FANCY_BORDER, BView* child = NULL);
	BBox(border_style border, BView* child);
	/* The archive holds, beside the view's, "_style" (the border) and "_label", or "_lblview"
	 * when the first child is the label. */
	BBox(BMessage* archive);
	virtual ~BBox();

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void AttachedToWindow();
	virtual void Draw(BRect updateRect);
	virtual void FrameResized(float width, float height);

	virtual void SetBorder(border_style border);
	border_style Border() const;
	// How far below the top of the box its border runs (half the label's height).
	float TopBorderOffset();
	// What lies inside the border and below the label, in the box's coordinates.
	BRect InnerFrame();

	void SetLabel(const char* label);
	// The view becomes the box's label and its first child; NULL takes the label away.
	status_t SetLabel(BView* viewLabel);
	const char* Label() const;
	BView* LabelView() const;

	virtual void GetPreferredSize(float* width, float* height);
	// In a layout a box takes the sizes of its content (its child other than the label's
	// view), or those of its own layout, with its border and label around them, and places
	// the content (the layout's items) inside. The label's view stays out of the layout.
	virtual void SetLayout(BLayout* layout);
	virtual BSize MinSize();
	virtual BSize MaxSize();
	virtual BSize PreferredSize();

	virtual void GetKitState(vkit::ViewState* state) const;
	virtual const char* KitClassName() const { return "BBox"; }

protected:
	virtual void DoLayout();

private:
	BView* _Content() const;
	BSize _Around(BSize inner);
	void _Init(border_style border);
	void _ClearLabel();
	// The label's frame in the box.
	BRect _LabelFrame();
	float _BorderWidth() const;
	void _PlaceChild();
	void _PlaceLabelView();

	char* fLabel;
	BView* fLabelView;
	BView* fChild; // the child given to a frameless constructor, placed inside the border
	border_style fBorder;
};

#endif /* _BOX_H */
