/*
 * Where the workbench's windows go on the main screen.
 *
 * CenterWindowOnScreen puts a dialog-like window in the middle of the
 * screen. TopOfScreen gives a tool window its fixed spot: together they tile
 * the screen, the main window across the top, the Toolbox at the left, the
 * Project and Properties windows at the right, the Compile log at the bottom.
 * A window moves only when the screen's frame holds the target point; the
 * sizes that a row gives are applied in any case.
 *
 * Each window calls its placement once, from its constructor, after building
 * its views and before showing itself.
 */
#ifndef VILO_PLACEMENT_H
#define VILO_PLACEMENT_H

class BWindow;

enum top_of_screen_row {
	kMainWindowRow,
	kProjectWindowRow,
	kPropertiesWindowRow,
	kToolboxWindowRow,
	kCompileLogRow
};

void CenterWindowOnScreen(BWindow* window);
void TopOfScreen(BWindow* window, top_of_screen_row row);

#endif // VILO_PLACEMENT_H
