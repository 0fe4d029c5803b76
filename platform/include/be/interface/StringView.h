/*
 * BStringView: one line of text in the view's font and high colour, aligned left, right or
 * centred in its frame.
 */
#ifndef _STRING_VIEW_H
#define _STRING_VIEW_H

#include <BeBuild.h>
#include <View.h>

class BStringView : public BView {
public:
	BStringView(BRect frame, const char* name, const char* text,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW);
	virtual ~BStringView();

	virtual void AttachedToWindow();
	virtual void Draw(BRect updateRect);

	void SetText(const char* text);
	const char* Text() const;
	void SetAlignment(alignment flag);
	alignment Alignment() const;

	// The text's width and one line of the font.
	virtual void GetPreferredSize(float* width, float* height);

	virtual void GetKitState(vkit::ViewState* state) const;
	virtual const char* KitClassName() const { return "BStringView"; }

private:
	char* fText;
	alignment fAlign;
};

#endif /* _STRING_VIEW_H */
