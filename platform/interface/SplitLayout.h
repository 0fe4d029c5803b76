/*
 * The layout of a BSplitView: its items along one direction with a gap (and a splitter)
 * between each two shown items. It keeps the sizes the items have, so that a drag or a
 * resize changes only what it must.
 */
#ifndef _VKIT_SPLIT_LAYOUT_H
#define _VKIT_SPLIT_LAYOUT_H

#include <AbstractLayout.h>

#include <vector>

namespace vkit {

struct AxisConstraints;

class SplitLayout : public BAbstractLayout {
public:
	SplitLayout(orientation orientation, float spacing);
	virtual ~SplitLayout();

	void SetInsets(float left, float top, float right, float bottom);
	void GetInsets(float* left, float* top, float* right, float* bottom) const;
	float Spacing() const { return fSpacing; }
	void SetSpacing(float spacing);
	orientation Orientation() const { return fOrientation; }
	void SetOrientation(orientation orientation);
	float SplitterSize() const { return fSplitterSize; }
	void SetSplitterSize(float size);

	float ItemWeight(int32 index) const;
	void SetItemWeight(int32 index, float weight, bool invalidate);
	bool IsCollapsible(int32 index) const;
	void SetCollapsible(int32 index, bool collapsible);
	bool IsItemCollapsed(int32 index) const;
	void SetItemCollapsed(int32 index, bool collapsed);

	int32 CountSplitters() const { return (int32)fSplitters.size(); }
	BRect SplitterFrame(int32 index) const;
	int32 SplitterAt(BPoint where) const;
	// Moves the splitter so that its gap starts at the position (along the direction),
	// within what its two items allow; an item dragged below half its minimum collapses when
	// it may.
	void DragSplitter(int32 index, float position);

	virtual BSize BaseMinSize();
	virtual BSize BaseMaxSize();
	virtual BSize BasePreferredSize();
	virtual BAlignment BaseAlignment();

protected:
	virtual void DoLayout();
	virtual bool ItemAdded(BLayoutItem* item, int32 atIndex);
	virtual void ItemRemoved(BLayoutItem* item, int32 fromIndex);
	virtual void AncestorVisibilityChanged(bool shown);

private:
	struct ItemData {
		float weight = 1;
		bool collapsible = false;
		bool collapsed = false;
		float size = -1; // pixels along the direction, once laid out
		float start = 0; // where it was placed
	};

	ItemData* _Data(int32 index) const;
	float _Gap() const;
	// The sizes of the shown items along the direction (and across it), in pixels.
	void _Along(AxisConstraints* axis, std::vector<int32>* shown, bool useSizes);
	void _Sizes(BSize* min, BSize* max, BSize* preferred);
	void _ShowItem(int32 index);

	orientation fOrientation;
	float fSpacing;
	float fSplitterSize;
	float fLeftInset;
	float fTopInset;
	float fRightInset;
	float fBottomInset;
	std::vector<BRect> fSplitters;
	std::vector<int32> fSplitterItems; // the shown item before each splitter
};

} // namespace vkit

#endif // _VKIT_SPLIT_LAYOUT_H
