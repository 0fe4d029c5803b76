/*
 * BMenuItem: one entry of a menu: a label, an optional Command-key shortcut, a message sent
 * to its target (the menu bar's window unless set) when chosen, or a submenu. A disabled item
 * ignores clicks and its shortcut. BSeparatorItem: a line between groups of items.
 */
#ifndef _MENU_ITEM_H
#define _MENU_ITEM_H

#include <BeBuild.h>
#include <Invoker.h>
#include <Message.h>
#include <Rect.h>
#include <InterfaceDefs.h>
#include <Archivable.h>
#include <Menu.h>

class BMenu;
class BView;

class BMenuItem : public BArchivable, public BInvoker {
public:
	BMenuItem(const char* label, BMessage* message, char shortcut = 0, uint32 modifiers = 0);
	BMenuItem(BMenu* submenu, BMessage* message = NULL);
	/* The archive holds "_label", "_msg", "_shortcut", "_mods", "_disable", "_marked" and the
	 * submenu's archive in "_submenu". */
	BMenuItem(BMessage* archive);
	virtual ~BMenuItem();

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void SetLabel(const char* label);
	const char* Label() const;
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;
	virtual void SetMarked(bool marked);
	bool IsMarked() const;
	virtual void SetShortcut(char shortcut, uint32 modifiers);
	char Shortcut(uint32* modifiers = NULL) const;
	BMenu* Submenu() const;
	BMenu* Menu() const;
	BRect Frame() const;

	virtual status_t Invoke(BMessage* message = NULL);

	// The kit's own: a separator, and drawing inside the menu.
	virtual bool _IsSeparator() const { return false; }
	virtual void _Draw(BView* owner, BRect frame, bool highlighted, bool inRow);
	// The shortcut as shown: "Ctrl+S".
	void _ShortcutText(char* buffer, size_t size) const;

private:
	friend class BMenu;

	char* fLabel;
	BMenu* fSubmenu;
	BMenu* fMenu;
	BRect fFrame;
	char fShortcut;
	uint32 fModifiers;
	bool fEnabled;
	bool fMarked;
};

class BSeparatorItem : public BMenuItem {
public:
	BSeparatorItem();
	BSeparatorItem(BMessage* archive);
	virtual ~BSeparatorItem();

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void SetEnabled(bool enabled);
	virtual bool _IsSeparator() const { return true; }
	virtual void _Draw(BView* owner, BRect frame, bool highlighted, bool inRow);
};

#endif /* _MENU_ITEM_H */
