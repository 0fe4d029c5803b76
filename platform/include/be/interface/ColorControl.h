/*
 * BColorControl: a colour picked from four ramps (grey, red, green and blue) laid out in a
 * grid of cells, or typed into the red, green and blue fields beside them. The value is the
 * colour as an int32: red in the highest byte, then green and blue. A click or a drag on a
 * ramp, a number typed and entered, or, with the focus, the arrow keys (along a ramp to change
 * it, across to choose another; Shift for steps of 16) change it and send the message.
 */
#ifndef _COLOR_CONTROL_H
#define _COLOR_CONTROL_H

#include <BeBuild.h>
#include <Control.h>

class BTextControl;

enum color_control_layout {
	B_CELLS_4x64 = 4,
	B_CELLS_8x32 = 8,
	B_CELLS_16x16 = 16,
	B_CELLS_32x8 = 32,
	B_CELLS_64x4 = 64
};

class BColorControl : public BControl {
public:
	BColorControl(BPoint leftTop, color_control_layout layout, float cellSide, const char* name,
		BMessage* message = NULL, bool useOffscreen = false);
	/* The archive holds, beside the control's, "_layout" and "_csize"; its fields are its own and
	 * are not archived as children. */
	BColorControl(BMessage* archive);
	virtual ~BColorControl();

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void AttachedToWindow();
	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void MessageReceived(BMessage* message);
	virtual void MakeFocus(bool focus = true);

	virtual void SetValue(int32 color);
	void SetValue(rgb_color color);
	rgb_color ValueAsColor();
	virtual void SetEnabled(bool enabled);

	virtual void SetCellSize(float cellSide);
	float CellSize() const;
	virtual void SetLayout(color_control_layout layout);
	color_control_layout Layout() const;

	virtual void GetPreferredSize(float* width, float* height);
	// In a layout a colour control keeps its preferred size.
	virtual BSize MinSize();
	virtual BSize MaxSize();
	virtual BSize PreferredSize();

	virtual void GetKitState(vkit::ViewState* state) const;
	virtual const char* KitClassName() const { return "BColorControl"; }

private:
	bool _Horizontal() const;
	// The grid of ramps, inside its sunken border.
	BRect _RampsFrame() const;
	BRect _RampFrame(int32 ramp) const;
	int32 _RampAt(BPoint where) const;
	int32 _LevelAt(int32 ramp, BPoint where) const;
	int32 _Component(int32 ramp) const;
	void _SetComponent(int32 ramp, int32 level);
	void _Layout();
	void _UpdateFields();
	void _FromFields();

	BTextControl* fFields[3];
	color_control_layout fLayout;
	float fCellSide;
	int32 fTracking; // the ramp being dragged, or -1
	int32 fFocusRamp;
};

inline void
BColorControl::SetValue(rgb_color color)
{
	SetValue((int32)(((uint32)color.red << 24) | ((uint32)color.green << 16)
		| ((uint32)color.blue << 8)));
}

#endif /* _COLOR_CONTROL_H */
