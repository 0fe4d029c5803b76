/*
 * BMenu: a list of items laid out in a column (a menu that opens), a row (a menu bar) or a
 * matrix, where each item stands in the frame it was added with. An open menu shows in a
 * window of its own above its window, and closes on a choice, a click outside or Escape.
 *
 * In radio mode one item at most is marked: marking one unmarks the others, and the item
 * chosen becomes the marked one. With its label from the marked item (which turns radio mode
 * on), the item that holds the menu shows the marked item's label.
 */
#ifndef _MENU_H
#define _MENU_H

#include <BeBuild.h>
#include <MenuItem.h>
#include <View.h>
#include <InterfaceDefs.h>
#include <List.h>

#include <vector>

class BHandler;
class BMessenger;

enum menu_layout {
	B_ITEMS_IN_ROW = 0,
	B_ITEMS_IN_COLUMN,
	B_ITEMS_IN_MATRIX
};

// The menus' look: get answers the kit's; set takes only that look (the kit has no other),
// B_UNSUPPORTED otherwise.
struct menu_info {
	float font_size;
	font_family f_family;
	font_style f_style;
	rgb_color background_color;
	int32 separator;
	bool click_to_open;
	bool triggers_always_shown;
};
status_t get_menu_info(menu_info* info);
status_t set_menu_info(menu_info* info);

class BMenu : public BView {
public:
	BMenu(const char* name, menu_layout layout = B_ITEMS_IN_COLUMN);
	virtual ~BMenu();
	/* The archive holds, beside the view's, "_layout", "_disable", "_radio" (radio mode),
	 * "_dyn_label" (the label from the marked item), "_trig_disabled", "_maxwidth" and,
	 * archived deep, the items in "_items". */
	BMenu(BMessage* archive);

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void AttachedToWindow();
	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);

	bool AddItem(BMenuItem* item);
	bool AddItem(BMenuItem* item, int32 index);
	// In a matrix only: the item stands in frame, in the menu's coordinates.
	bool AddItem(BMenuItem* item, BRect frame);
	bool AddItem(BMenu* submenu);
	bool AddItem(BMenu* submenu, int32 index);
	bool AddItem(BMenu* submenu, BRect frame);
	// The BMenuItem pointers of the list, at index on; false (adding none) when one cannot go in.
	bool AddList(BList* list, int32 index);
	bool AddSeparatorItem();
	bool RemoveItem(BMenuItem* item);
	BMenuItem* RemoveItem(int32 index);
	// count items from index on (fewer past the end), deleted or handed back to the caller.
	bool RemoveItems(int32 index, int32 count, bool deleteItems = false);
	bool RemoveItem(BMenu* submenu);
	BMenuItem* ItemAt(int32 index) const;
	BMenu* SubmenuAt(int32 index) const;
	int32 CountItems() const;
	int32 IndexOf(BMenuItem* item) const;
	BMenuItem* FindItem(const char* label) const;
	BMenuItem* FindItem(uint32 command) const;
	BMenuItem* FindMarked();
	int32 FindMarkedIndex();
	BMenuItem* Superitem() const;
	BMenu* Supermenu() const;
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;

	virtual status_t SetTargetForItems(BHandler* target);
	virtual status_t SetTargetForItems(BMessenger messenger);
	virtual void SetRadioMode(bool on);
	bool IsRadioMode() const;
	virtual void SetLabelFromMarked(bool on);
	bool IsLabelFromMarked() const;
	virtual void SetTriggersEnabled(bool enabled);
	bool AreTriggersEnabled() const;
	// The widest a column's labels may be; longer ones are cut short with an ellipsis.
	virtual void SetMaxContentWidth(float width);
	float MaxContentWidth() const;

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
	// Items, layout and the rest from an archive, for the constructors from one.
	void _RestoreFromArchive(BMessage* archive);
	int32 _Highlight() const { return fHighlight; }
	// Moves the highlight to the next (1) or previous (-1) item that can be chosen, around
	// the ends; false when there is none.
	bool _MoveHighlight(int32 direction);
	// The item whose trigger is this key (any case), or -1.
	int32 _TriggerItem(uint32 key) const;
	// In radio mode, marks the item and unmarks the others; with relabel, the superitem takes
	// its label too (else the menu's owner relabels it on its own thread).
	void _MarkChosen(BMenuItem* item, bool relabel = true);
	// Whether the menu shows in a menu's own window (triggers are shown there).
	bool _IsOpen() const;

protected:
	menu_layout fLayout;

private:
	friend class BMenuItem;

	bool _AddItem(BMenuItem* item, int32 index, const BRect* frame);
	// A change to the items of a menu that shows in a menu's window, made by the program (on
	// its window's thread), closes the bar's menus first: the menu's window draws it meanwhile.
	void _CloseBeforeChange();
	void _ChooseTriggers();

	std::vector<BMenuItem*> fItems;
	BMenuItem* fSuperitem;
	int32 fHighlight;
	float fMaxContentWidth;
	bool fEnabled;
	bool fTracking;
	bool fRadioMode;
	bool fLabelFromMarked;
	bool fTriggersEnabled;
};

#endif /* _MENU_H */
