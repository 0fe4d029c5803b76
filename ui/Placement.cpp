// Placing windows on the screen: centred dialogs and the tool windows' places.
#include "Placement.h"

#include <Screen.h>
#include <Window.h>

#include <stdint.h>


// Places windows by measuring the main screen, and moves one only when its computed top-left
// corner lies on that screen. Centring halves the leftover space, so a window larger than the
// screen gets a negative corner and stays put. The fixed rows can also set a size.
void
CenterWindowOnScreen(BWindow* window)
{
	BRect screen = BScreen(B_MAIN_SCREEN_ID).Frame();
	float sw = screen.right - screen.left;
	float sh = screen.bottom - screen.top;
	BRect bounds = window->Bounds();
	BPoint target((sw - bounds.Width()) * 0.5f, (sh - bounds.Height()) * 0.5f);
	if (screen.Contains(target))
		window->MoveTo(target);
}


void
TopOfScreen(BWindow* window, top_of_screen_row row)
{
	BRect screen = BScreen(B_MAIN_SCREEN_ID).Frame();
	float sw = screen.right - screen.left;
	float sh = screen.bottom - screen.top;
	// Whole numbers cut toward zero before the subtraction.
	int32_t wholeWidth = (int32_t)sw;
	int32_t wholeHeight = (int32_t)sh;
	float ownWidth = window->Bounds().Width();

	BPoint target;
	bool resize = true;
	// Rows that set no width keep the window's own.
	float width = ownWidth;
	float height = 0;
	switch (row) {
		case kMainWindowRow:
			target.Set(5, 30);
			width = wholeWidth - 130;
			height = 50;
			break;
		case kProjectWindowRow:
			target.Set(sw - 350, 110);
			resize = false;
			break;
		case kPropertiesWindowRow:
			target.Set(sw - 350, 296);
			height = 269;
			break;
		case kToolboxWindowRow:
			target.Set(5, 110);
			// On a screen 768 pixels high, sh is 767 and this gives 453: from 110 down to 563,
			// above the log's top at 592.
			height = wholeHeight - 314;
			break;
		case kCompileLogRow:
			target.Set(5, sh - 175);
			width = wholeWidth - 130;
			height = 165;
			break;
	}

	if (screen.Contains(target))
		window->MoveTo(target);
	// Independent of the move: a window left in place is still resized.
	if (resize)
		window->ResizeTo(width, height);
}
