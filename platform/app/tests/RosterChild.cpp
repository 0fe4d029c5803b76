/*
 * A program of the kit for the roster's tests: RosterChild SIGNATURE STOPFILE [ARGS...]
 * runs as an application with that signature, writes the paths of the refs it got into
 * STOPFILE.refs, and quits once STOPFILE exists (or after a minute).
 */
#include <Application.h>
#include <Path.h>

#include <stdio.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace {

class ChildApp : public BApplication {
public:
	ChildApp(const char* signature, const char* stopFile) :
		BApplication(signature),
		fStopFile(stopFile)
	{
	}

	void RefsReceived(BMessage* message) override
	{
		FILE* out = fopen((fStopFile + ".refs").c_str(), "w");
		entry_ref ref;
		for (int32 i = 0; message->FindRef("refs", i, &ref) == B_OK; i++) {
			BPath path(&ref);
			fprintf(out, "%s\n", path.Path());
		}
		fclose(out);
	}

	void ReadyToRun() override
	{
		std::thread([this] {
			for (int i = 0; i < 12000 && access(fStopFile.c_str(), F_OK) != 0; i++)
				usleep(5000);
			be_app_messenger.SendMessage(B_QUIT_REQUESTED);
		}).detach();
	}

private:
	std::string fStopFile;
};

} // namespace

int
main(int argc, char** argv)
{
	if (argc < 3)
		return 2;
	ChildApp app(argv[1], argv[2]);
	app.Run();
	return 0;
}
