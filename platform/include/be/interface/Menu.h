/*
 * BMenu: a list of items laid out in a column (a menu that opens) or a row (a menu bar).
 * An open menu shows in a window of its own above its window, and closes on a choice, a
 * click outside or Escape.
 */
#ifndef _MENU_H
#define _MENU_H

#include <BeBuild.h>
#include <MenuItem.h>
#include <View.h>
#include <InterfaceDefs.h>
#include <List.h>

#include <vector>

enum menu_layout {
	B_ITEMS_IN_ROW = 0,
	B_ITEMS_IN_COLUMN,
	B_ITEMS_IN_MATRIX
};

class BMenu : public BView {
public:
	BMenu(const char* name, menu_layout layout = B_ITEMS_IN_COLUMN);
	virtual ~BMenu();

	virtual void AttachedToWindow();
	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);

	bool AddItem(BMenuItem* item);
	bool AddItem(BMenuItem* item, int32 index);
	bool AddItem(BMenu* submenu);
	bool AddItem(BMenu* submenu, int32 index);
	bool AddSeparatorItem();
	bool RemoveItem(BMenuItem* item);
	BMenuItem* RemoveItem(int32 index);
	BMenuItem* ItemAt(int32 index) const;
	BMenu* SubmenuAt(int32 index) const;
	int32 CountItems() const;
	int32 IndexOf(BMenuItem* item) const;
	BMenuItem* FindItem(const char* label) const;
	BMenuItem* FindItem(uint32 command) const;
	BMenuItem* FindMarked();
	BMenuItem* Superitem() const;
	BMenu* Supermenu() const;
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;

	// What its items take: a column of them, or a row one line of the font high.
	virtual void GetPreferredSize(float* width, float* height);
	menu_layout Layout() const;

	virtual void GetKitState(vkit::ViewState* state) const;
	virtual const char* KitClassName() const { return "BMenu"; }

	// The kit's own: the item at a point of the menu, laid out for its font.
	int32 _ItemAt(BPoint where) const;
	void _Layout();
	BRect _PreferredBounds();
	void _SetHighlight(int32 index);
	int32 _Highlight() const { return fHighlight; }
	// Moves the highlight to the next (1) or previous (-1) item that can be chosen, around
	// the ends; false when there is none.
	bool _MoveHighlight(int32 direction);

protected:
	menu_layout fLayout;

private:
	friend class BMenuItem;

	std::vector<BMenuItem*> fItems;
	BMenuItem* fSuperitem;
	int32 fHighlight;
	bool fEnabled;
	bool fTracking;
};

#endif /* _MENU_H */
