// Opens two surfaces on the display and paints lines, shapes, text and bitmaps into them with
// the kit's painter. A click draws a dot; closing both windows ends the program.
//
//   drawing_example [--seconds N]
//
// On the headless screen it paints once, writes VILO_SCREENSHOT if set, and ends.
#include <Bitmap.h>
#include <Font.h>
#include <InterfaceDefs.h>

#include "interface/Painter.h"
#include "server/DisplayBackend.h"
#include "server/SurfaceBuffer.h"

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

using namespace vkit;

namespace {

// One window's worth: its surface and the buffer its pixels are drawn into.
struct Canvas {
	// Stays -1 until the backend has created the surface; InputReceived compares it with the
	// surface named in an event.
	surface_id id = -1;
	BRect frame;
	SurfaceBuffer buffer;
	// True from the moment the surface is shown until its close request; Run waits for both
	// canvases to lose it, so read and write it with the lock held.
	bool open = false;

	void Attach(BRect f)
	{
		frame = f;
		// A BRect includes its right and bottom edges, so the pixel count is the difference plus
		// one: 60 to 379 gives 319 + 1 = 320 columns.
		buffer.Resize(frame.IntegerWidth() + 1, frame.IntegerHeight() + 1,
			ui_color(B_PANEL_BACKGROUND_COLOR));
	}
	Painter& GetPainter() { return buffer.GetPainter(); }
	int32 Width() const { return buffer.Width(); }
	int32 Height() const { return buffer.Height(); }
};

// A raised frame as the kit's controls draw it.
void
bevel(Painter& p, BRect r, bool raised)
{
	rgb_color light = make_color(255, 255, 255);
	rgb_color dark = make_color(96, 96, 96);
	rgb_color mid = make_color(152, 152, 152);
	p.SetHighColor(raised ? light : dark);
	p.StrokeLine(r.LeftTop(), r.RightTop());
	p.StrokeLine(r.LeftTop(), r.LeftBottom());
	// Drawn after the top and left edges, so the two corners where the colours meet take this
	// second colour.
	p.SetHighColor(raised ? dark : light);
	p.StrokeLine(r.LeftBottom(), r.RightBottom());
	p.StrokeLine(r.RightTop(), r.RightBottom());
	p.SetHighColor(mid);
	p.StrokeLine(BPoint(r.left + 1, r.bottom - 1), BPoint(r.right - 1, r.bottom - 1));
	p.StrokeLine(BPoint(r.right - 1, r.top + 1), BPoint(r.right - 1, r.bottom - 1));
}

// A 24 x 24 icon as the workbench's arrays hold them: packed red, green, blue.
std::unique_ptr<BBitmap>
make_icon()
{
	std::vector<uint8> rgb(24 * 24 * 3);
	for (int32 y = 0; y < 24; y++) {
		for (int32 x = 0; x < 24; x++) {
			uint8* p = &rgb[(y * 24 + x) * 3];
			bool frame = x == 0 || y == 0 || x == 23 || y == 23;
			// Covers x 4 to 19 and y 7 to 18; the tab sits on its upper left, at x 4 to 10 and y 5
			// to 6.
			bool folder = x > 3 && x < 20 && y > 6 && y < 19;
			bool tab = x > 3 && x < 11 && y > 4 && y <= 6;
			if (frame) {
				p[0] = p[1] = p[2] = (x == 0 || y == 0) ? 216 : 0;
			} else if (folder || tab) {
				p[0] = 255;
				// Only y 5 to 18 gets here, so green falls from 221 to 182 and can't wrap below
				// zero.
				p[1] = 236 - (uint8)(y * 3);
				p[2] = 98;
			} else {
				// The transparent colour: left out in B_OP_OVER.
				p[0] = 0x77;
				p[1] = 0x74;
				p[2] = 0x77;
			}
		}
	}
	std::unique_ptr<BBitmap> icon(new BBitmap(BRect(0, 0, 23, 23), B_RGB32));
	// With B_RGB32, SetBits reads three bytes per pixel in red, green, blue order, although the
	// bitmap itself stores four; the 1728 bytes therefore have no row padding.
	icon->SetBits(rgb.data(), (int32)rgb.size(), 0, B_RGB32);
	return icon;
}

// The painter keeps its colours, font and drawing mode between calls, so each part sets what it
// needs and puts the mode back to B_OP_COPY when done.
void
paint_first(Canvas& c, const BBitmap* icon)
{
	Painter& p = c.GetPainter();
	BRect bounds(0, 0, c.Width() - 1, c.Height() - 1);
	p.SetHighColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	p.FillRect(bounds);
	bevel(p, bounds, true);

	p.SetHighColor(make_color(0, 0, 0));
	p.SetFont(*be_bold_font);
	p.DrawString("Drawing with the kit", BPoint(12, 24));
	p.SetFont(*be_plain_font);
	p.DrawString("DejaVu Sans 10: the plain font of every control.", BPoint(12, 42));
	p.SetFont(*be_fixed_font);
	p.DrawString("int32 main() { return 0; }", BPoint(12, 60));

	// A fan of one-pixel lines.
	for (int32 i = 0; i <= 8; i++) {
		// With i at most 8, red reaches 240 and blue falls to 15, so both stay inside a byte.
		p.SetHighColor(make_color(30 * i, 0, 255 - 30 * i));
		p.StrokeLine(BPoint(20, 160), BPoint(20 + i * 12, 80));
	}
	// Shapes, a pattern and the keyboard-navigation frame.
	p.SetHighColor(make_color(0, 0, 0));
	p.SetLowColor(make_color(255, 255, 255));
	p.FillRect(BRect(140, 80, 189, 119), B_MIXED_COLORS);
	p.SetHighColor(ui_color(B_KEYBOARD_NAVIGATION_COLOR));
	// Lies two pixels outside the filled rectangle, which leaves a gap of one pixel all round.
	p.StrokeRect(BRect(138, 78, 191, 121));
	p.SetHighColor(make_color(220, 40, 40));
	p.FillEllipse(BRect(205, 80, 244, 119));
	p.SetHighColor(make_color(0, 120, 0));
	p.FillTriangle(BPoint(260, 119), BPoint(300, 119), BPoint(280, 80));

	// The icon as a picture button shows it, raised and sunken.
	p.DrawBitmap(icon, BPoint(140, 135));
	p.SetDrawingMode(B_OP_OVER);
	p.DrawBitmap(icon, BPoint(175, 135));
	p.SetDrawingMode(B_OP_COPY);
	bevel(p, BRect(210, 135, 233, 158), false);
	p.SetHighColor(make_color(0, 0, 0));
	p.SetFont(*be_plain_font);
	p.DrawString("copy, over, sunken", BPoint(140, 176));
}

void
paint_second(Canvas& c, const BBitmap* icon)
{
	Painter& p = c.GetPainter();
	BRect bounds(0, 0, c.Width() - 1, c.Height() - 1);
	p.SetHighColor(make_color(255, 255, 255));
	p.FillRect(bounds);
	// The target spans 10 to 81, which is 72 pixels for the icon's 24.
	p.DrawBitmap(icon, icon->Bounds(), BRect(10, 10, 81, 81));
	p.SetDrawingMode(B_OP_ALPHA);
	// The last value is the alpha: 96 of 255 lets the icon and the white ground show through the
	// blue.
	p.SetHighColor(make_color(0, 0, 229, 96));
	p.FillRect(BRect(50, 40, 150, 100));
	p.SetDrawingMode(B_OP_COPY);
	p.SetHighColor(make_color(0, 0, 0));
	p.DrawString("A bitmap scaled three times,", BPoint(10, 115));
	p.DrawString("a blue rectangle in B_OP_ALPHA.", BPoint(10, 130));
	p.SetHighColor(make_color(152, 152, 152));
	p.StrokeRect(bounds);
}

// Run and InputReceived may be on different threads; the lock guards the canvases they share, and
// the condition variable tells Run that one has closed. The backend is borrowed, not owned.
class Example : public InputSink {
public:
	Example(DisplayBackend* backend) : fBackend(backend) {}

	// Holds the lock throughout, and ignores events for surfaces it doesn't know or has already
	// closed.
	void InputReceived(const InputEvent& event) override
	{
		std::lock_guard<std::mutex> guard(fLock);
		for (Canvas& c : fCanvases) {
			if (c.id != event.surface || !c.open)
				continue;
			if (event.kind == InputEvent::kCloseRequested) {
				c.open = false;
				fBackend->DestroySurface(c.id);
				fChanged.notify_all();
			} else if (event.kind == InputEvent::kMouseDown) {
				BRect dot(event.where.x - 3, event.where.y - 3, event.where.x + 3,
					event.where.y + 3);
				c.GetPainter().SetHighColor(make_color(200, 0, 0));
				c.GetPainter().FillEllipse(dot);
				// The dot is painted into the buffer first, then its area is marked, and only then
				// is the buffer presented.
				c.buffer.MarkDirty(to_int_rect(dot));
				c.buffer.Present(fBackend, c.id);
			}
		}
	}

	int
	Run(double seconds)
	{
		std::unique_ptr<BBitmap> icon = make_icon();
		const char* titles[2] = {"Drawing", "Bitmaps"};
		BRect frames[2] = {BRect(60, 60, 379, 259), BRect(420, 100, 619, 249)};
		{
			// The lock is dropped at the end of this block, before the sink is installed, so the
			// first event finds both canvases complete and the mutex free.
			std::lock_guard<std::mutex> guard(fLock);
			for (int i = 0; i < 2; i++) {
				Canvas& c = fCanvases[i];
				c.Attach(frames[i]);
				if (i == 0)
					paint_first(c, icon.get());
				else
					paint_second(c, icon.get());
				SurfaceSpec spec;
				spec.frame = frames[i];
				spec.title = titles[i];
				c.id = fBackend->CreateSurface(spec);
				c.buffer.MarkAllDirty();
				c.buffer.Present(fBackend, c.id);
				fBackend->ShowSurface(c.id);
				c.open = true;
			}
		}
		fBackend->SetInputSink(this);
		fBackend->Sync();
		if (strcmp(fBackend->Name(), "headless") == 0) {
			fBackend->Quitting();
			return 0;
		}
		std::unique_lock<std::mutex> guard(fLock);
		// Evaluated with the lock held; while waiting the lock is released, which lets
		// InputReceived in to clear the flags. A timeout ends the wait with windows still open.
		auto closed = [this]() { return !fCanvases[0].open && !fCanvases[1].open; };
		if (seconds > 0)
			fChanged.wait_for(guard, std::chrono::duration<double>(seconds), closed);
		else
			fChanged.wait(guard, closed);
		// Released before calling the backend, so an InputReceived call blocked on the mutex can
		// finish while the sink is being removed.
		guard.unlock();
		fBackend->SetInputSink(NULL);
		fBackend->Quitting();
		return 0;
	}

private:
	DisplayBackend* fBackend;
	std::mutex fLock;
	std::condition_variable fChanged;
	Canvas fCanvases[2];
};

} // namespace

int
main(int argc, char** argv)
{
	double seconds = 0;
	// Any other argument count is ignored, and text that atof can't read gives 0, which means
	// waiting until both windows are closed.
	if (argc == 3 && strcmp(argv[1], "--seconds") == 0)
		seconds = atof(argv[2]);
	Example example(display_backend());
	int status = example.Run(seconds);
	// The display thread may still run: end without destroying what it uses.
	fflush(stdout);
	// _exit runs no destructors and flushes no stdio buffers, hence the fflush before it.
	_exit(status);
}
