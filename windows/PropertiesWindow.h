/*
 * The Properties window: one row per property of the object being designed.
 * Its end ends the program.
 */
#ifndef VILO_PROPERTIES_WINDOW_H
#define VILO_PROPERTIES_WINDOW_H

#include <String.h>
#include <View.h>
#include <Window.h>

class BListView;

class PropertiesWindowView : public BView {
public:
	PropertiesWindowView(BRect frame);
	virtual ~PropertiesWindowView();
};

class PropertiesWindow : public BWindow {
public:
	PropertiesWindow(BRect frame);
	// Flushes standard output and ends the process with status 0.
	virtual ~PropertiesWindow();
	virtual void MessageReceived(BMessage* message);
	virtual bool QuitRequested();

	void InitWindow();
	// Both lock the window themselves (once per change) and may be called from any thread.
	void ShowProperties(BString objectType, BString objectName);
	void AddPropertyItem(BString name, BString value);

private:
	PropertiesWindowView* ptrPropertiesWindowView;
	BListView* lsvProperties;
};

#endif // VILO_PROPERTIES_WINDOW_H
