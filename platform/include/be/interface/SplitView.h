/*
 * BSplitView: items side by side (B_HORIZONTAL) or above each other, with a splitter between
 * each two that the person drags to share the room between them anew, within their minimum
 * and maximum sizes. A collapsible item dragged to less than half its minimum collapses: it
 * is hidden and takes no room, and dragging its splitter out again brings it back. When the
 * view grows or shrinks, the items share the difference by their weights.
 *
 * The gap between two items is the spacing, or the splitter's size where that is more.
 */
#ifndef _SPLIT_VIEW_H
#define _SPLIT_VIEW_H

#include <BeBuild.h>
#include <View.h>

namespace vkit {
class SplitLayout;
} // namespace vkit

class BSplitView : public BView {
public:
	BSplitView(orientation orientation = B_HORIZONTAL, float spacing = B_USE_DEFAULT_SPACING);
	virtual ~BSplitView();

	void SetInsets(float left, float top, float right, float bottom);
	void SetInsets(float horizontal, float vertical);
	void SetInsets(float insets);
	void GetInsets(float* left, float* top, float* right, float* bottom) const;

	float Spacing() const;
	void SetSpacing(float spacing);

	orientation Orientation() const;
	void SetOrientation(orientation orientation);

	float SplitterSize() const;
	void SetSplitterSize(float size);

	int32 CountItems() const;
	float ItemWeight(int32 index) const;
	float ItemWeight(BLayoutItem* item) const;
	void SetItemWeight(int32 index, float weight, bool invalidateLayout);
	void SetItemWeight(BLayoutItem* item, float weight);

	bool IsCollapsible(int32 index) const;
	void SetCollapsible(bool collapsible);
	void SetCollapsible(int32 index, bool collapsible);
	void SetCollapsible(int32 first, int32 last, bool collapsible);

	bool IsItemCollapsed(int32 index) const;
	// Only a collapsible item collapses; it comes back at its preferred size.
	void SetItemCollapsed(int32 index, bool collapsed);

	void AddChild(BView* child, BView* sibling = NULL);
	bool AddChild(BView* child, float weight);
	bool AddChild(int32 index, BView* child, float weight);
	bool AddChild(BLayoutItem* child);
	bool AddChild(BLayoutItem* child, float weight);
	bool AddChild(int32 index, BLayoutItem* child, float weight);

	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);

	// Only the split view's own layout is taken.
	virtual void SetLayout(BLayout* layout);

	// Draws one splitter, raised, or pressed while it is dragged.
	virtual void DrawSplitter(
		BRect frame, const BRect& updateRect, orientation orientation, bool pressed);
	static void DrawDefaultSplitter(
		BView* view, BRect frame, const BRect& updateRect, orientation orientation, bool pressed);

	virtual const char* KitClassName() const { return "BSplitView"; }

	// The kit's own: the splitters as they were last laid out.
	int32 _CountSplitters() const;
	BRect _SplitterFrame(int32 index) const;

private:
	vkit::SplitLayout* fSplitLayout;
	int32 fDragged;     // the splitter being dragged, or -1
	float fGrabOffset;  // where on it the pointer took it
	int32 fCursorShown; // the splitter whose cursor the view shows, or -1
};

#endif /* _SPLIT_VIEW_H */
