/*
 * BMenuBar: menus in a row across the top of a window. A click on a title opens its menu
 * (moving along the bar while one is open opens the next); the window finds Command-key
 * shortcuts in menu order.
 */
#ifndef _MENU_BAR_H
#define _MENU_BAR_H

#include <BeBuild.h>
#include <Menu.h>
#include <Messenger.h>
#include <InterfaceDefs.h>
#include <OS.h>

#include <vector>

// Where the bar draws its bevel: around the whole bar, around its items together, or around
// each item.
enum menu_bar_border {
	B_BORDER_FRAME,
	B_BORDER_CONTENTS,
	B_BORDER_EACH_ITEM
};

class BMenuBar : public BMenu {
public:
	BMenuBar(BRect frame, const char* name,
		uint32 resizingMode = B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP,
		menu_layout layout = B_ITEMS_IN_ROW, bool resizeToFit = true);
	// Without a frame, for layouts.
	BMenuBar(const char* name, menu_layout layout = B_ITEMS_IN_ROW, BMessage* message = NULL);
	virtual ~BMenuBar();
	/* The archive holds, beside the menu's, "_rsize_to_fit". */
	BMenuBar(BMessage* archive);

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void AttachedToWindow();
	virtual void DetachedFromWindow();
	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void MessageReceived(BMessage* message);
	// With resizeToFit, a bar in a row is one item high and as wide as its parent from where it
	// stands once attached; in a column, as large as its items.
	virtual void GetPreferredSize(float* width, float* height);
	// In a layout, a bar in a row is one item high and as wide as it is given, its items'
	// width preferred; in a column, as large as its items.
	virtual BSize MinSize();
	virtual BSize MaxSize();
	virtual BSize PreferredSize();

	virtual void SetBorder(menu_bar_border border);
	menu_bar_border Border() const;

	virtual const char* KitClassName() const { return "BMenuBar"; }

protected:
	// The items are placed again for the bar's new size.
	virtual void DoLayout();

public:
	// The kit's own: the open menu (index in the bar, its window), the submenus open from it
	// (level 1 the first), closing them, and the shortcut search.
	int32 _OpenIndex() const { return fOpen; }
	BMessenger _OpenWindow(int32 level = 0) const;
	BMenu* _OpenMenu(int32 level = 0) const;
	// How many submenus are open below the open menu; closing those below a level.
	int32 _OpenDepth() const { return (int32)fSubmenuWindows.size(); }
	void _CloseSubmenus(int32 level);
	void _Close();
	bool _Shortcut(char key, uint32 modifiers);
	bool _Choose(BMenu* menu, int32 index);
	// The item at index of the open menu at level was chosen in a menu of this generation.
	void _Chosen(int32 generation, int32 level, int32 index);
	// The next (1) or previous (-1) menu of the bar, opened from the keyboard.
	void _OpenNext(int32 direction);

private:
	void _Open(int32 index, bool fromKeyboard = false);
	void _OpenSubmenu(int32 level, int32 index, BPoint where, bool fromKeyboard);
	// Closes what is open without telling the window (MenusEnded).
	void _CloseMenus();

	BMessenger fMenuWindow;
	// Below the open menu: the index of the item each open submenu belongs to, and its window.
	std::vector<int32> fSubmenuPath;
	std::vector<BMessenger> fSubmenuWindows;
	int32 fOpen;
	int32 fGeneration;
	bigtime_t fClosingPress; // the press that closed the menu from outside
	menu_bar_border fBorder;
	bool fTracking;
	bool fResizeToFit;
};

#endif /* _MENU_BAR_H */
