/*
 * A window with a menu bar made from the window's bounds, the way the platform's own samples
 * make one: the bar fits itself to one row of menus across the top of the window, and the
 * window's main view takes the rest.
 */
#include <Application.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Window.h>

#include <math.h>
#include <stdio.h>

const uint32 kAbout = 'abot';

class MenuWindow : public BWindow {
public:
	MenuWindow(BRect frame) :
		BWindow(frame, "Menus", B_TITLED_WINDOW, 0)
	{
		BMenuBar* bar = new BMenuBar(Bounds(), "menubar");
		BMenu* menu = new BMenu("File");
		menu->AddItem(new BMenuItem("About" B_UTF8_ELLIPSIS, new BMessage(kAbout)));
		menu->AddSeparatorItem();
		menu->AddItem(new BMenuItem("Quit", new BMessage(B_QUIT_REQUESTED), 'Q'));
		bar->AddItem(menu);
		menu = new BMenu("Edit");
		menu->AddItem(new BMenuItem("Cut", new BMessage(B_CUT), 'X'));
		menu->AddItem(new BMenuItem("Copy", new BMessage(B_COPY), 'C'));
		menu->AddItem(new BMenuItem("Paste", new BMessage(B_PASTE), 'V'));
		bar->AddItem(menu);
		AddChild(bar);

		BRect rest = Bounds();
		rest.top = bar->Frame().bottom + 1;
		BView* main = new BView(rest, "main", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
		main->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		AddChild(main);

		font_height height;
		bar->GetFontHeight(&height);
		float line = ceilf(height.ascent + height.descent + height.leading);
		printf("menu bar as wide as the window: %s\n",
			bar->Frame().Width() == Bounds().Width() ? "yes" : "no");
		printf("menu bar one row of menus high: %s\n",
			bar->Frame().Height() >= line && bar->Frame().Height() < 2 * line ? "yes" : "no");
		printf("menus: %d\n", (int)bar->CountItems());
	}

	virtual bool QuitRequested()
	{
		be_app->PostMessage(B_QUIT_REQUESTED);
		return true;
	}
};

class MenuApplication : public BApplication {
public:
	MenuApplication() :
		BApplication("application/x-vnd.VILO-MenuWindow")
	{
		(new MenuWindow(BRect(100, 100, 399, 299)))->Show();
	}
};

int
main()
{
	MenuApplication application;
	application.Run();
	printf("quit\n");
	return 0;
}
