// Two windows of views that draw lines, shapes, text and bitmaps. A click in the first window
// draws a dot; closing both windows ends the program.
//
//   window_example [--seconds N]
//
// With --seconds the program quits after N seconds; on the headless screen without it, once
// everything has drawn (VILO_SCREENSHOT then shows the screen as its last window closed).
#include <Application.h>
#include <Bitmap.h>
#include <Font.h>
#include <View.h>
#include <Window.h>

#include "ExampleRun.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <memory>
#include <vector>

namespace {

// A 24 x 24 icon as the workbench's arrays hold them: packed red, green, blue.
BBitmap*
make_icon()
{
	std::vector<uint8> rgb(24 * 24 * 3);
	for (int32 y = 0; y < 24; y++) {
		for (int32 x = 0; x < 24; x++) {
			uint8* p = &rgb[(y * 24 + x) * 3];
			bool frame = x == 0 || y == 0 || x == 23 || y == 23;
			bool folder = x > 3 && x < 20 && y > 6 && y < 19;
			bool tab = x > 3 && x < 11 && y > 4 && y <= 6;
			if (frame) {
				p[0] = p[1] = p[2] = (x == 0 || y == 0) ? 216 : 0;
			} else if (folder || tab) {
				p[0] = 255;
				p[1] = 236 - (uint8)(y * 3);
				p[2] = 98;
			} else {
				p[0] = p[1] = p[2] = 255;
			}
		}
	}
	BBitmap* icon = new BBitmap(BRect(0, 0, 23, 23), B_RGB32);
	icon->SetBits(rgb.data(), (int32)rgb.size(), 0, B_RGB32);
	return icon;
}

class DrawingView : public BView {
public:
	DrawingView(BRect frame, const BBitmap* icon) :
		BView(frame, "drawing", B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_FULL_UPDATE_ON_RESIZE),
		fIcon(icon)
	{
		SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	}

	void Draw(BRect) override
	{
		SetHighColor(0, 0, 0);
		SetFont(be_bold_font);
		DrawString("Drawing with the kit", BPoint(12, 24));
		SetFont(be_plain_font);
		DrawString("Nimbus Sans 10: the plain font of every control.", BPoint(12, 42));
		SetFont(be_fixed_font);
		DrawString("int32 main() { return 0; }", BPoint(12, 60));
		for (int32 i = 0; i <= 8; i++) {
			SetHighColor(30 * i, 0, 255 - 30 * i);
			StrokeLine(BPoint(20, 160), BPoint(20 + i * 12, 80));
		}
		SetHighColor(ui_color(B_KEYBOARD_NAVIGATION_COLOR));
		StrokeRect(BRect(138, 78, 191, 121));
		SetHighColor(220, 40, 40);
		FillEllipse(BRect(205, 80, 244, 119));
		DrawBitmap(fIcon, BPoint(140, 135));
		SetHighColor(0, 0, 0);
		SetFont(be_plain_font);
		DrawString("Click to draw a dot.", BPoint(140, 176));
	}

	void MouseDown(BPoint where) override
	{
		SetHighColor(200, 0, 0);
		FillEllipse(BRect(where.x - 3, where.y - 3, where.x + 3, where.y + 3));
	}

private:
	const BBitmap* fIcon;
};

class BitmapView : public BView {
public:
	BitmapView(BRect frame, const BBitmap* icon) :
		BView(frame, "bitmaps", B_FOLLOW_ALL_SIDES, B_WILL_DRAW),
		fIcon(icon)
	{
		SetViewColor(255, 255, 255);
	}

	void Draw(BRect) override
	{
		DrawBitmap(fIcon, fIcon->Bounds(), BRect(10, 10, 81, 81));
		SetDrawingMode(B_OP_ALPHA);
		SetHighColor(0, 0, 229, 96);
		FillRect(BRect(50, 40, 150, 100));
		SetDrawingMode(B_OP_COPY);
		SetHighColor(0, 0, 0);
		DrawString("A bitmap scaled three times,", BPoint(10, 115));
		DrawString("a blue rectangle in B_OP_ALPHA.", BPoint(10, 130));
	}

private:
	const BBitmap* fIcon;
};

class ExampleWindow : public BWindow {
public:
	ExampleWindow(BRect frame, const char* title) :
		BWindow(frame, title, B_TITLED_WINDOW, B_NOT_ZOOMABLE)
	{
	}

	bool QuitRequested() override
	{
		// The last window to close ends the program.
		if (be_app->CountWindows() <= 1)
			be_app->PostMessage(B_QUIT_REQUESTED);
		return true;
	}
};

} // namespace

int
main(int argc, char** argv)
{
	BApplication app("application/x-vnd.vkit-window-example");
	std::unique_ptr<BBitmap> icon(make_icon());
	BWindow* first = new ExampleWindow(BRect(60, 60, 379, 259), "Drawing");
	first->AddChild(new DrawingView(first->Bounds(), icon.get()));
	BWindow* second = new ExampleWindow(BRect(420, 100, 619, 249), "Bitmaps");
	second->AddChild(new BitmapView(second->Bounds(), icon.get()));
	first->Show();
	second->Show();

	return run_example(app, argc, argv, false);
}
