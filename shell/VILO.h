/*
 * The workbench's application object: builds the long-lived windows and
 * takes files handed to the program.
 */
#ifndef VILO_APPLICATION_H
#define VILO_APPLICATION_H

#include <Application.h>

class FileWindow;
class PropertiesWindow;
class ToolboxWindow;

#define APP_SIGNATURE "application/x-vnd.VILO"


class VILO : public BApplication {
public:
	VILO();
	~VILO() override;

	void MessageReceived(BMessage* message) override;
	// Files handed to the program: the first project file among them (by
	// its name, *.vprj, or how it begins) is opened by the main window. Any
	// other file only names the project: the first one of the message that
	// can be opened is shown and becomes ProjectName, unread.
	void RefsReceived(BMessage* message) override;

private:
	FileWindow* fFileWindow;
	ToolboxWindow* fToolboxWindow;
	PropertiesWindow* fPropertiesWindow;
};

#endif // VILO_APPLICATION_H
