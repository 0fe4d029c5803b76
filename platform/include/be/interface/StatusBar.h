/*
 * BStatusBar: the progress of a task, as a bar that fills from the left towards its maximum
 * value (100 at first). Above the bar, at the left, the label and the text; at the right, the
 * trailing text and the trailing label. Update() adds to the value, Reset() empties the bar;
 * B_UPDATE_STATUS_BAR ("delta", "text", "trailing_text") and B_RESET_STATUS_BAR ("label",
 * "trailing_label") messages do the same from other threads. The value stays between 0 and the
 * maximum.
 */
#ifndef _STATUS_BAR_H
#define _STATUS_BAR_H

#include <BeBuild.h>
#include <View.h>

class BStatusBar : public BView {
public:
	BStatusBar(
		BRect frame, const char* name, const char* label = NULL, const char* trailingLabel = NULL);
	// Without a frame, for layouts: it takes its preferred size when it is attached.
	BStatusBar(const char* name, const char* label = NULL, const char* trailingLabel = NULL);
	/* The archive holds, beside the view's, "_label", "_tlabel", "_text", "_ttext", "_high" (the
	 * bar's height), "_max", "_val" and "_bcolor". */
	BStatusBar(BMessage* archive);
	virtual ~BStatusBar();

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void AttachedToWindow();
	virtual void MessageReceived(BMessage* message);
	virtual void Draw(BRect updateRect);
	virtual void FrameResized(float width, float height);

	virtual void SetBarColor(rgb_color color);
	virtual void SetBarHeight(float height);
	virtual void SetText(const char* text);
	virtual void SetTrailingText(const char* text);
	virtual void SetMaxValue(float max);
	virtual void Update(float delta, const char* text = NULL, const char* trailingText = NULL);
	virtual void Reset(const char* label = NULL, const char* trailingLabel = NULL);
	// Sets the value itself rather than adding to it.
	virtual void SetTo(float value, const char* text = NULL, const char* trailingText = NULL);

	float CurrentValue() const;
	float MaxValue() const;
	rgb_color BarColor() const;
	float BarHeight() const;
	const char* Text() const;
	const char* TrailingText() const;
	const char* Label() const;
	const char* TrailingLabel() const;

	virtual void GetPreferredSize(float* width, float* height);
	// In a layout a status bar stretches across and keeps its height.
	virtual BSize MinSize();
	virtual BSize MaxSize();
	virtual BSize PreferredSize();

	virtual void GetKitState(vkit::ViewState* state) const;
	virtual const char* KitClassName() const { return "BStatusBar"; }

private:
	void _Init(const char* label, const char* trailingLabel);
	static void _Set(char** field, const char* text);
	BRect _BarFrame() const;
	float _TextHeight() const;
	void _SetValue(float value);

	char* fLabel;
	char* fTrailingLabel;
	char* fText;
	char* fTrailingText;
	float fMax;
	float fCurrent;
	float fBarHeight;
	rgb_color fBarColor;
};

#endif /* _STATUS_BAR_H */
