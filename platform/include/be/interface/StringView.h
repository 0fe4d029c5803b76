/*
 * BStringView: one line of text in the view's font and high colour, aligned left, right or
 * centred in its frame. Text wider than the frame is cut as SetTruncation() says, with an
 * ellipsis (at first it is not cut, and runs past the frame's edge).
 */
#ifndef _STRING_VIEW_H
#define _STRING_VIEW_H

#include <BeBuild.h>
#include <View.h>

class BString;

class BStringView : public BView {
public:
	BStringView(BRect frame, const char* name, const char* text,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW);
	// Without a frame, for layouts: it takes its preferred size when it is attached.
	BStringView(const char* name, const char* text, uint32 flags = B_WILL_DRAW);
	virtual ~BStringView();
	/* The archive holds, beside the view's, "_text", "_align" and "_truncation" (when cut). */
	BStringView(BMessage* archive);

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void AttachedToWindow();
	virtual void Draw(BRect updateRect);

	void SetText(const char* text);
	const char* Text() const;
	void SetAlignment(alignment flag);
	alignment Alignment() const;
	// B_TRUNCATE_END, _BEGINNING, _MIDDLE, _SMART, or B_NO_TRUNCATION.
	void SetTruncation(uint32 truncationMode);
	uint32 Truncation() const;

	// The text's width and one line of the font.
	virtual void GetPreferredSize(float* width, float* height);
	// In a layout the text keeps its size and stands in its cell as it is aligned.
	virtual BSize MinSize();
	virtual BSize MaxSize();
	virtual BSize PreferredSize();
	virtual BAlignment LayoutAlignment();

	virtual void GetKitState(vkit::ViewState* state) const;
	virtual const char* KitClassName() const { return "BStringView"; }

private:
	// The text as it shows in the frame.
	BString _Shown() const;

	char* fText;
	alignment fAlign;
	uint32 fTruncation;
};

#endif /* _STRING_VIEW_H */
