// A small Be API program, built outside the repository against the installed kit: with the
// kit's make, with pkg-config, with CMake and with Meson.
#include <Application.h>
#include <StringView.h>
#include <View.h>
#include <Window.h>

#include <stdio.h>

class HelloWindow : public BWindow {
public:
	HelloWindow() :
		BWindow(BRect(100, 100, 339, 159), "Hello", B_TITLED_WINDOW, B_QUIT_ON_WINDOW_CLOSE)
	{
		BView* background = new BView(Bounds(), "background", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
		background->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		background->AddChild(
			new BStringView(BRect(10, 10, 229, 29), "greeting", "Hello from the installed kit"));
		AddChild(background);
	}
};

class HelloApplication : public BApplication {
public:
	HelloApplication() :
		BApplication("application/x-vnd.VILO-hello")
	{
	}

	void ReadyToRun() override { (new HelloWindow)->Show(); }

	bool QuitRequested() override
	{
		printf("Hello quits\n");
		return BApplication::QuitRequested();
	}
};

int
main()
{
	HelloApplication application;
	application.Run();
	return 0;
}
