/*
 * The Toolbox window: a palette of the kinds of control that can be added to the window
 * being designed. A press announces the kind on standard output.
 */
#ifndef VILO_TOOLBOX_WINDOW_H
#define VILO_TOOLBOX_WINDOW_H

#include <View.h>
#include <Window.h>

class BPictureButton;

class ToolboxWindowView : public BView {
public:
	ToolboxWindowView(BRect frame);
	virtual ~ToolboxWindowView();
};

class ToolboxWindow : public BWindow {
public:
	ToolboxWindow(BRect frame);
	virtual ~ToolboxWindow();
	virtual void MessageReceived(BMessage* message);
	virtual bool QuitRequested();

	void InitWindow();

private:
	ToolboxWindowView* ptrToolboxWindowView;
	BPictureButton* btnStringView;
	BPictureButton* btnTextControl;
	BPictureButton* btnButtonControl;
	BPictureButton* btnPictureControl;
};

#endif // VILO_TOOLBOX_WINDOW_H
