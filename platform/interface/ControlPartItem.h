/*
 * One part of a control as an item of its own in a layout: the label of a text control or
 * a menu field in one cell of a grid and its field in the next. The control is placed over
 * its parts' frames and told where they are. Used with the window locked.
 */
#ifndef _VKIT_CONTROL_PART_ITEM_H
#define _VKIT_CONTROL_PART_ITEM_H

#include <LayoutItem.h>
#include <vkit/ExplicitSizes.h>

class BView;

namespace vkit {

class ControlPartItem;

// What a control with parts answers for them.
class ControlParts {
public:
	virtual ~ControlParts() {}
	virtual BSize PartMinSize(int32 part) = 0;
	virtual BSize PartMaxSize(int32 part) = 0;
	virtual BSize PartPreferredSize(int32 part) = 0;
	virtual BAlignment PartAlignment(int32 part) = 0;
	// A part was given a frame: the control places itself over its parts.
	virtual void PartPlaced(int32 part) = 0;
	// A part's item is going.
	virtual void PartGone(ControlPartItem* item) = 0;
};

class ControlPartItem : public BLayoutItem {
public:
	ControlPartItem(BView* control, ControlParts* parts, int32 part);
	virtual ~ControlPartItem();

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
	// The control, which joins the layout's view.
	virtual BView* View();

	// The control is going: the item stands for nothing any more.
	void ControlGone();
	bool HasFrame() const { return fFrame.IsValid(); }

private:
	BView* fControl;
	ControlParts* fParts;
	int32 fPart;
	BRect fFrame;
	ExplicitSizes fExplicit;
};

// The parts of a control of a label and a field (a text control, a menu field): the control
// lies over the cells of both, its divider where the field's cell begins.
class LabelFieldParts : public ControlParts {
public:
	enum {
		kLabel,
		kField
	};

	explicit LabelFieldParts(BView* control);
	virtual ~LabelFieldParts();

	// The part's item, made once; the layout it joins owns it.
	ControlPartItem* Create(int32 part);

	virtual BAlignment PartAlignment(int32 part);
	virtual void PartPlaced(int32 part);
	virtual void PartGone(ControlPartItem* item);

protected:
	// The control was placed over its parts; divider is where the field begins (past the
	// right edge without a field).
	virtual void DividerPlaced(float divider) = 0;

	BView* fControl;

private:
	ControlPartItem* fItems[2] = {NULL, NULL};
};

} // namespace vkit

#endif // _VKIT_CONTROL_PART_ITEM_H
