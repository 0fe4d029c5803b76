// A program of the kit that takes one drop and says what arrived: a window titled
// "Drop target" at the frame given as four numbers; the first message let go on it is written
// to standard output (its what code, its "text" field, the size of its "blob" field and
// whether every byte of it is as sent, where it was dropped and the offset) and ends the
// program.
#include <Application.h>
#include <View.h>
#include <Window.h>

#include <stdio.h>
#include <stdlib.h>

namespace {

class DropView : public BView {
public:
	DropView(BRect frame) :
		BView(frame, "target", B_FOLLOW_ALL, 0)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		if (!message->WasDropped()) {
			BView::MessageReceived(message);
			return;
		}
		const void* blob = NULL;
		ssize_t size = 0;
		bool intact = message->FindData("blob", B_RAW_TYPE, &blob, &size) == B_OK;
		for (ssize_t i = 0; intact && i < size; i++)
			intact = ((const unsigned char*)blob)[i] == (unsigned char)(i * 7);
		BPoint offset;
		BPoint point = message->DropPoint(&offset);
		uint32 what = message->what;
		printf("dropped %c%c%c%c text %s blob %zd %s at %d,%d offset %d,%d\n", (char)(what >> 24),
			(char)(what >> 16), (char)(what >> 8), (char)what, message->GetString("text", "none"),
			size, intact ? "intact" : "damaged", (int)point.x, (int)point.y, (int)offset.x,
			(int)offset.y);
		fflush(stdout);
		be_app->PostMessage(B_QUIT_REQUESTED);
	}
};

} // namespace

int
main(int argc, char** argv)
{
	if (argc != 5) {
		fprintf(stderr, "usage: %s left top right bottom\n", argv[0]);
		return 2;
	}
	BApplication application("application/x-vnd.vkit-drop-child");
	BRect frame(atof(argv[1]), atof(argv[2]), atof(argv[3]), atof(argv[4]));
	BWindow* window = new BWindow(frame, "Drop target", B_TITLED_WINDOW, B_QUIT_ON_WINDOW_CLOSE);
	window->AddChild(new DropView(window->Bounds()));
	window->Show();
	application.Run();
	return 0;
}
