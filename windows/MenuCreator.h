/*
 * The Menu Creator: the list of menu items for a new project's menu bar. Items are added by
 * name through an input box, removed, moved up and down, and indented or outdented one level
 * at a time. An item's text is the whole model: a space, three dots per level, the name.
 * Nothing saves the list; closing the window discards it.
 */
#ifndef VILO_MENU_CREATOR_H
#define VILO_MENU_CREATOR_H

#include <String.h>
#include <View.h>
#include <Window.h>

class BListView;
class BPictureButton;
class BScrollView;

class MenuCreatorView : public BView {
public:
	MenuCreatorView(BRect frame);
	virtual ~MenuCreatorView();
};

class MenuCreator : public BWindow {
public:
	MenuCreator(BRect frame);
	virtual ~MenuCreator();
	virtual void MessageReceived(BMessage* message);
	virtual bool QuitRequested();

	// Appends " name" and selects it; locks the window itself, so any thread may call it.
	virtual void AddMenuItem(BString name);

	void InitWindow();

private:
	void _AskForItem();
	void _RemoveItem();
	void _MoveItem(int32 offset);
	void _Indent();
	void _Outdent();
	const char* _ItemText(int32 index) const;
	void _SetItemText(int32 index, const char* text);

	MenuCreatorView* ptrMenuCreatorView;
	BPictureButton* btnAddMenuItem;
	BPictureButton* btnRemoveMenuItem;
	BPictureButton* btnUpMenuItem;
	BPictureButton* btnDownMenuItem;
	BPictureButton* btnLeftMenuItem;
	BPictureButton* btnRightMenuItem;
	BListView* lsvMenuItems;
	BScrollView* ScrollViewMenuItems;
};

#endif // VILO_MENU_CREATOR_H
