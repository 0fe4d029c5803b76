/*
 * ArchiveView: a view with a few controls is archived into a message, kept as flat bytes as a
 * program would keep it in a file, and made again into a second window. The program's own
 * signature comes from the resources its makefile names.
 */
#include <AppFileInfo.h>
#include <Application.h>
#include <Button.h>
#include <CheckBox.h>
#include <DataIO.h>
#include <File.h>
#include <Roster.h>
#include <StringView.h>
#include <Window.h>

#include <stdio.h>
#include <string.h>

// ReadyToRun does the work once Run has started the message loop: MakeCard builds the view tree, a
// deep archive turns it into a BMessage, and the flattened bytes are read back into a second
// message from which instantiate_object makes the copy. Each window then owns its own tree. The
// printed lines compare the copy with what MakeCard set.
static BView*
MakeCard()
{
	// BRect counts both edges, so 0 to 199 is 200 pixels wide and fills a window framed from 50 to
	// 249.
	BView* card = new BView(BRect(0, 0, 199, 99), "card", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	card->SetViewColor(230, 230, 250);
	card->AddChild(new BStringView(BRect(10, 10, 190, 26), "title", "An archived card"));
	BCheckBox* check = new BCheckBox(BRect(10, 34, 190, 52), "check", "Remember me", NULL);
	// On differs from a new check box's off, so the later check shows that the value itself
	// survived.
	check->SetValue(B_CONTROL_ON);
	card->AddChild(check);
	card->AddChild(new BButton(BRect(110, 64, 190, 88), "okay", "Okay", new BMessage('okay')));
	return card;
}

class ArchiveApp : public BApplication {
public:
	ArchiveApp() :
		BApplication("application/x-vnd.VILO-ArchiveView")
	{
	}

	void ReadyToRun()
	{
		BWindow* first = new BWindow(BRect(50, 50, 249, 149), "Original", B_TITLED_WINDOW, 0);
		BView* card = MakeCard();
		first->AddChild(card);

		BMessage archive;
		// True archives the children too, one "_views" entry each, so this card gives 3.
		if (card->Archive(&archive, true) != B_OK) {
			printf("archive failed\n");
			PostMessage(B_QUIT_REQUESTED);
			return;
		}
		printf("archived: %s with %d children\n", archive.FindString("class"),
			(int)CountOf(archive, "_views"));

		BMallocIO bytes;
		archive.Flatten(&bytes);
		// Flatten leaves the position at the end of the data, and Unflatten reads from the current
		// position.
		bytes.Seek(0, SEEK_SET);
		BMessage restored;
		restored.Unflatten(&bytes);
		BView* copy = dynamic_cast<BView*>(instantiate_object(&restored));
		// The cast gives NULL both when nothing was made and when the object is no BView.
		if (copy == NULL) {
			printf("made again: nothing\n");
			PostMessage(B_QUIT_REQUESTED);
			return;
		}
		BWindow* second = new BWindow(BRect(270, 50, 469, 149), "Copy", B_TITLED_WINDOW, 0);
		second->AddChild(copy);
		printf("made again: %s with %d children\n", copy->Name(), (int)copy->CountChildren());
		BButton* okay = dynamic_cast<BButton*>(copy->FindView("okay"));
		BCheckBox* check = dynamic_cast<BCheckBox*>(copy->FindView("check"));
		printf("button: %s\n", okay != NULL ? okay->Label() : "missing");
		printf(
			"check box on: %s\n", check != NULL && check->Value() == B_CONTROL_ON ? "yes" : "no");
		first->Show();
		second->Show();

		// The signature the makefile's resources gave the program.
		app_info info;
		GetAppInfo(&info);
		BFile file(&info.ref, B_READ_ONLY);
		BAppFileInfo appInfo(&file);
		char signature[B_MIME_TYPE_LENGTH];
		if (appInfo.GetSignature(signature) == B_OK)
			printf("signature from the resources: %s\n", signature);
		else
			printf("no signature in the resources\n");
	}

	bool QuitRequested()
	{
		printf("quit\n");
		return true;
	}

private:
	static int32 CountOf(const BMessage& message, const char* field)
	{
		type_code type;
		// Starting from 0 makes a missing field count as none.
		int32 count = 0;
		message.GetInfo(field, &type, &count);
		return count;
	}
};

int
main()
{
	ArchiveApp app;
	app.Run();
	return 0;
}
