// A program with a Properties window and a busy Project window; the Properties window is
// closed by its close box, which must end the program with status 0.
#include <Application.h>
#include <Message.h>
#include <Window.h>

#include "MessageCodes.h"
#include "ProjectState.h"
#include "ProjectWindow.h"
#include "PropertiesWindow.h"

#include <stdio.h>
#include <stdlib.h>

namespace {

class Closer : public BApplication {
public:
	Closer() :
		BApplication("application/x-vnd.vilo-properties-exit")
	{
	}

	void ReadyToRun() override
	{
		new PropertiesWindow(BRect(0, 0, 225, 150));
		new ProjectWindow(BRect(0, 0, 225, 155));
		// Keep the Project window busy while the process ends.
		for (int i = 0; i < 200; i++) {
			BMessage message(kMsgAddProjectFile);
			message.AddString(kProjectFile, "file.cpp");
			BMessenger(ptrProjectWindow).SendMessage(&message);
		}
		printf("closing\n");
		BMessenger(ptrPropertiesWindow).SendMessage(B_QUIT_REQUESTED);
	}
};

} // namespace

int
main()
{
	Closer application;
	application.Run();
	// Never reached: the Properties window ends the process.
	return 1;
}
