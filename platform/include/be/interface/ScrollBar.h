/*
 * BScrollBar: arrows at both ends, a track and a thumb whose length shows the proportion of
 * the content in sight. Its value scrolls its target: the arrows by the small step, a click in
 * the track by the big step (both again and again while held), the thumb by dragging, a notch
 * of the mouse wheel by three small steps. Unless SetSteps() says otherwise, the small step
 * of a list or a text view is one of its lines and the big step what shows of it but a line.
 */
#ifndef _SCROLL_BAR_H
#define _SCROLL_BAR_H

#include <BeBuild.h>
#include <View.h>

namespace vkit {
class Scrollable;
}

#define B_V_SCROLL_BAR_WIDTH 14.0f
#define B_H_SCROLL_BAR_HEIGHT 14.0f

class BScrollBar : public BView {
public:
	BScrollBar(
		BRect frame, const char* name, BView* target, float min, float max, orientation direction);
	// Without a frame, for layouts.
	BScrollBar(const char* name, BView* target, float min, float max, orientation direction);
	virtual ~BScrollBar();
	/* The archive holds, beside the view's, "_range", "_steps", "_val", "_prop" and
	 * "_orient"; the target is the scroll view's to set. */
	BScrollBar(BMessage* archive);

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	// A bar's width across, and at least its two arrows along.
	virtual BSize MinSize();
	virtual BSize MaxSize();
	virtual BSize PreferredSize();

	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void ValueChanged(float newValue);
	virtual void MessageReceived(BMessage* message);

	void SetValue(float value);
	float Value() const;
	void SetProportion(float proportion);
	float Proportion() const;
	void SetRange(float min, float max);
	void GetRange(float* min, float* max) const;
	void SetSteps(float smallStep, float largeStep);
	void GetSteps(float* smallStep, float* largeStep) const;
	void SetTarget(BView* target);
	BView* Target() const;
	orientation Orientation() const;

	virtual void GetKitState(vkit::ViewState* state) const;
	virtual const char* KitClassName() const { return "BScrollBar"; }

	// The kit's own: the target tells of its new offset and extent, without a call back.
	void _Follow(float value, float min, float max, float proportion);
	void _TargetGone();
	// Scrolls by wheel notches (positive: down or right).
	void _Wheel(float notches);

private:
	BRect _Thumb() const;
	float _Length() const;
	void _Step();
	void _Repeat(bigtime_t delay);

	BView* fTarget;
	vkit::Scrollable* fScrollable;
	float fMin;
	float fMax;
	float fValue;
	float fProportion;
	float fSmallStep;
	float fLargeStep;
	orientation fOrientation;
	bool fDragging;
	float fGrab;    // where in the thumb it was grabbed
	int32 fPressed; // 0 none, 1 the first arrow, 2 the second
	int32 fPaging;  // while the track is held: -1 towards the start, 1 towards the end
	BPoint fPressPoint;
	int32 fRepeats; // counts presses, so that a repeat of an earlier one is ignored
	bool fStepsSet; // SetSteps() was called: the target's lines no longer set them
};

#endif /* _SCROLL_BAR_H */
