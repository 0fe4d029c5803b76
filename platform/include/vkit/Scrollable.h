/*
 * What a scroll bar moves: a view that shows part of a taller content and keeps its own
 * vertical offset (the text view and the list view). Not part of the platform's API.
 */
#ifndef _VKIT_SCROLLABLE_H
#define _VKIT_SCROLLABLE_H

class BScrollBar;

namespace vkit {

class Scrollable {
public:
	Scrollable() :
		fScrollBar(0)
	{
	}
	virtual ~Scrollable();

	// Shows the content from this offset down; a scroll bar's value.
	virtual void ScrollToOffset(float offset) = 0;
	virtual float ScrollOffset() const = 0;
	// The height of the whole content and of what shows of it.
	virtual float ContentHeight() const = 0;
	virtual float VisibleHeight() const = 0;
	// One line of the content (a list's item, a text's line): what a scroll bar's arrow and
	// a notch of the wheel move by.
	virtual float LineStep() const = 0;

	void SetScrollBar(BScrollBar* bar) { fScrollBar = bar; }
	BScrollBar* ScrollBar() const { return fScrollBar; }

protected:
	// Tells the scroll bar of a new offset or content height.
	void ScrollChanged();

private:
	BScrollBar* fScrollBar;
};

} // namespace vkit

#endif // _VKIT_SCROLLABLE_H
