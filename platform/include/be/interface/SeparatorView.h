/*
 * BSeparatorView: a line across a layout (B_HORIZONTAL) or down it, etched (B_FANCY_BORDER),
 * plain or none, with an optional label (a text or a view of its own) standing in the line
 * where the alignment puts it. It stretches along the line and keeps its thickness across.
 */
#ifndef _SEPARATOR_VIEW_H
#define _SEPARATOR_VIEW_H

#include <BeBuild.h>
#include <Alignment.h>
#include <String.h>
#include <View.h>

class BSeparatorView : public BView {
public:
	BSeparatorView(orientation orientation, border_style border = B_PLAIN_BORDER);
	BSeparatorView(const char* name, const char* label, orientation orientation = B_HORIZONTAL,
		border_style border = B_FANCY_BORDER,
		const BAlignment& alignment = BAlignment(
			B_ALIGN_HORIZONTAL_CENTER, B_ALIGN_VERTICAL_CENTER));
	BSeparatorView(const char* name, BView* labelView, orientation orientation = B_HORIZONTAL,
		border_style border = B_FANCY_BORDER,
		const BAlignment& alignment = BAlignment(
			B_ALIGN_HORIZONTAL_CENTER, B_ALIGN_VERTICAL_CENTER));
	BSeparatorView(const char* label = NULL, orientation orientation = B_HORIZONTAL,
		border_style border = B_FANCY_BORDER,
		const BAlignment& alignment = BAlignment(
			B_ALIGN_HORIZONTAL_CENTER, B_ALIGN_VERTICAL_CENTER));
	BSeparatorView(BView* labelView, orientation orientation = B_HORIZONTAL,
		border_style border = B_FANCY_BORDER,
		const BAlignment& alignment = BAlignment(
			B_ALIGN_HORIZONTAL_CENTER, B_ALIGN_VERTICAL_CENTER));
	virtual ~BSeparatorView();

	virtual void Draw(BRect updateRect);
	virtual void GetPreferredSize(float* width, float* height);
	virtual BSize MinSize();
	virtual BSize MaxSize();
	virtual BSize PreferredSize();

	void SetOrientation(orientation orientation);
	void SetAlignment(const BAlignment& alignment);
	void SetBorderStyle(border_style border);

	// A text label replaces a label view (deleting it); a label view replaces the text.
	void SetLabel(const char* label);
	void SetLabel(BView* view, bool deletePrevious = false);

	virtual const char* KitClassName() const { return "BSeparatorView"; }

protected:
	virtual void DoLayout();

private:
	void _Init(const char* label, BView* labelView, orientation orientation, border_style border,
		const BAlignment& alignment);
	float _Thickness() const;
	BSize _LabelSize();
	BRect _LabelFrame();
	void _Changed();

	BString fLabel;
	BView* fLabelView;
	orientation fOrientation;
	BAlignment fAlignment;
	border_style fBorder;
};

#endif /* _SEPARATOR_VIEW_H */
