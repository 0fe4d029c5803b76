/*
 * The About window: the workbench's name, version, the maker's address, a
 * description and the project web address, with the emblem on a grey band
 * down the left edge. Okay hides it; 'urlc' opens the web address.
 */
#ifndef VILO_ABOUT_WINDOW_H
#define VILO_ABOUT_WINDOW_H

#include <View.h>
#include <Window.h>

class BBitmap;
class BButton;
class BStringView;
class BTextView;

class AboutIconView : public BView {
public:
	// Takes the bitmap and keeps it for its whole life.
	AboutIconView(BBitmap* icon, BRect frame);
	virtual ~AboutIconView();
	virtual void Draw(BRect updateRect);

private:
	BBitmap* fIcon;
};

class AboutWindowView : public BView {
public:
	AboutWindowView(BRect frame);
	virtual ~AboutWindowView();
	virtual void Draw(BRect updateRect);
	virtual void MessageReceived(BMessage* message);

private:
	BStringView* stvAppName;
	BStringView* stvVersion;
	BStringView* stvVersionNumber;
	BStringView* stvAuthor;
	BStringView* stvAuthorAddress;
	BTextView* txtDescription;
	BButton* btnOkay;
	BStringView* stvWebAddress;
};

class AboutWindow : public BWindow {
public:
	AboutWindow(BRect frame);
	virtual ~AboutWindow();
	virtual void MessageReceived(BMessage* message);

	void InitWindow();

private:
	AboutWindowView* ptrAboutWindowView;
};

#endif // VILO_ABOUT_WINDOW_H
