/*
 * BSlider: a value between two limits, set by dragging a thumb along a bar. The label shows
 * at the top left and UpdateText() (nothing unless a subclass says) at the top right; hash
 * marks and the limit labels go beside the bar. A vertical slider has its maximum at the top.
 *
 * Dragging the thumb (or pressing anywhere on the bar) follows the pointer and sends the
 * modification message as the value changes, at most once per snooze amount; releasing the
 * button sends the slider's own message when the value changed. With the focus, the arrow
 * keys move the value by the key increment, Home and End to the limits, each sending the
 * message. Values set by the program are held within the limits.
 */
#ifndef _SLIDER_H
#define _SLIDER_H

#include <BeBuild.h>
#include <Control.h>

enum hash_mark_location {
	B_HASH_MARKS_NONE = 0,
	B_HASH_MARKS_TOP = 1,
	B_HASH_MARKS_LEFT = 1,
	B_HASH_MARKS_BOTTOM = 2,
	B_HASH_MARKS_RIGHT = 2,
	B_HASH_MARKS_BOTH = 3
};

enum thumb_style {
	B_BLOCK_THUMB,
	B_TRIANGLE_THUMB
};

class BSlider : public BControl {
public:
	BSlider(BRect frame, const char* name, const char* label, BMessage* message, int32 minValue,
		int32 maxValue, thumb_style thumbType = B_BLOCK_THUMB,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_NAVIGABLE | B_WILL_DRAW | B_FRAME_EVENTS);
	BSlider(BRect frame, const char* name, const char* label, BMessage* message, int32 minValue,
		int32 maxValue, orientation posture, thumb_style thumbType = B_BLOCK_THUMB,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_NAVIGABLE | B_WILL_DRAW | B_FRAME_EVENTS);
	BSlider(const char* name, const char* label, BMessage* message, int32 minValue, int32 maxValue,
		orientation posture, thumb_style thumbType = B_BLOCK_THUMB,
		uint32 flags = B_NAVIGABLE | B_WILL_DRAW | B_FRAME_EVENTS);
	/* The archive holds, beside the control's, "_min", "_max", "_mod_msg", "_sdelay",
	 * "_incrementvalue", "_hashcount", "_hashloc", "_sstyle", "_orient", "_bthickness",
	 * "_bcolor", "_fcolor" (when filled), "_minlbl" and "_maxlbl". */
	BSlider(BMessage* archive);
	virtual ~BSlider();

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void FrameResized(float width, float height);

	virtual void SetValue(int32 value);
	int32 ValueForPoint(BPoint where) const;
	virtual void SetPosition(float position);
	float Position() const;
	virtual void SetEnabled(bool enabled);
	void GetLimits(int32* minimum, int32* maximum) const;
	virtual void SetLimits(int32 minimum, int32 maximum);

	virtual void SetModificationMessage(BMessage* message);
	BMessage* ModificationMessage() const;
	// The least time between two modification messages while dragging, in microseconds
	// (from 5 000 to 1 000 000; 20 000 at first).
	void SetSnoozeAmount(int32 microseconds);
	int32 SnoozeAmount() const;
	void SetKeyIncrementValue(int32 value);
	int32 KeyIncrementValue() const;
	void SetHashMarkCount(int32 count);
	int32 HashMarkCount() const;
	virtual void SetHashMarks(hash_mark_location where);
	hash_mark_location HashMarks() const;
	virtual void SetStyle(thumb_style style);
	thumb_style Style() const;
	virtual void SetBarColor(rgb_color color);
	rgb_color BarColor() const;
	// The part of the bar from the minimum to the thumb in a colour of its own.
	virtual void UseFillColor(bool useFill, const rgb_color* color = NULL);
	bool FillColor(rgb_color* color) const;
	virtual void SetLimitLabels(const char* minLabel, const char* maxLabel);
	const char* MinLimitLabel() const;
	const char* MaxLimitLabel() const;
	// The text at the top right, asked for at every drawing; NULL for none.
	virtual const char* UpdateText() const;
	virtual void SetOrientation(orientation posture);
	orientation Orientation() const;
	float BarThickness() const;
	virtual void SetBarThickness(float thickness);
	virtual void SetFont(const BFont* font, uint32 properties = B_FONT_ALL);

	// The parts, in the slider's coordinates.
	virtual BRect BarFrame() const;
	virtual BRect HashMarksFrame() const;
	virtual BRect ThumbFrame() const;

	// Drawing hooks, called by Draw() in this order.
	virtual void DrawSlider();
	virtual void DrawBar();
	virtual void DrawHashMarks();
	virtual void DrawThumb();
	virtual void DrawFocusMark();
	virtual void DrawText();
	// The slider draws directly into its window: there is no view off the screen.
	BView* OffscreenView() const;

	virtual void GetPreferredSize(float* width, float* height);
	// In a layout a slider stretches along its bar and keeps its thickness.
	virtual BSize MinSize();
	virtual BSize MaxSize();
	virtual BSize PreferredSize();

	virtual void GetKitState(vkit::ViewState* state) const;
	virtual const char* KitClassName() const { return "BSlider"; }

private:
	void _Init(int32 minimum, int32 maximum, orientation posture, thumb_style style);
	float _TextHeight() const;
	// The thumb's extent along the bar and across it beyond the bar, each side.
	float _ThumbLength() const;
	float _ThumbBefore() const;
	float _ThumbAfter() const;
	float _HashSpace(bool before) const;
	uint32 _LookFlags() const;
	// Where the thumb's centre runs, along the bar: from the minimum to the maximum.
	void _Track(float* from, float* to) const;
	float _ValueCoordinate(float position) const;
	void _SetValueFromUser(int32 value, bool final);

	BMessage* fModificationMessage;
	int32 fSnoozeAmount;
	bigtime_t fLastModification;
	char* fMinLabel;
	char* fMaxLabel;
	int32 fMinValue;
	int32 fMaxValue;
	int32 fKeyIncrement;
	int32 fHashMarkCount;
	hash_mark_location fHashMarks;
	thumb_style fStyle;
	orientation fOrientation;
	rgb_color fBarColor;
	rgb_color fFillColor;
	bool fUseFill;
	float fBarThickness;
	bool fDragging;
	float fGrab; // where in the thumb it was taken, along the bar
	int32 fValueAtPress;
};

#endif /* _SLIDER_H */
