/*
 * BMenuItem: one entry of a menu: a label, an optional Command-key shortcut, a message sent
 * to its target (the menu bar's window unless set) when chosen, or a submenu. A disabled item
 * ignores clicks and its shortcut. BSeparatorItem: a line between groups of items.
 *
 * An item of an open menu has a trigger, the letter underlined in its label: pressed, it
 * chooses the item. It is the one set by SetTrigger() when the label holds it, else the first
 * letter of the label that no item above it in the menu has taken.
 *
 * Custom items draw themselves: the menu calls Draw(), which fills the item's frame (darker
 * when highlighted), sets the pen at ContentLocation() and the high colour to the text's, and
 * calls DrawContent() for what GetContentSize() measured; the mark, the shortcut and the
 * submenu's arrow are drawn around it.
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
	/* The archive holds "_label", "_msg", "_shortcut", "_mods", "_disable", "_marked", the
	 * trigger the program set in "_user_trig" and the submenu's archive in "_submenu". */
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

	virtual void SetTrigger(char trigger);
	char Trigger() const;

	virtual status_t Invoke(BMessage* message = NULL);

	// The kit's own: a separator; the shortcut as shown ("Ctrl+Shift+S", the Command key
	// being Ctrl, Option Alt and Control the logo key, "Super"); the trigger chosen for the
	// item in its menu, as a byte offset into its label (-1 for none).
	virtual bool _IsSeparator() const { return false; }
	void _ShortcutText(char* buffer, size_t size) const;
	int32 _TriggerOffset() const { return fTriggerOffset; }

protected:
	virtual void GetContentSize(float* width, float* height);
	virtual void TruncateLabel(float maxWidth, char* newLabel);
	virtual void DrawContent();
	virtual void Draw();
	virtual void Highlight(bool on);
	bool IsSelected() const;
	BPoint ContentLocation() const;

private:
	friend class BMenu;

	char* fLabel;
	BMenu* fSubmenu;
	BMenu* fMenu;
	BRect fFrame;
	char fShortcut;
	uint32 fModifiers;
	char fTrigger;        // as the program set it
	int32 fTriggerOffset; // where the menu found the trigger in the label
	bool fEnabled;
	bool fMarked;
	bool fSelected;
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

protected:
	virtual void GetContentSize(float* width, float* height);
	virtual void Draw();
};

#endif /* _MENU_ITEM_H */
