/*
 * BPopUpMenu: a menu that opens where the program asks, by Go(), or in a menu field. In radio
 * mode (at first) the item chosen becomes the one marked; with its label from the marked item
 * (at first), a menu field shows that item's label.
 *
 * Go() opens the menu with its left top at the point on the screen. Synchronous, it returns
 * the item chosen (NULL when none was), and sends the item's message only if deliversMessage;
 * asynchronous, it returns NULL at once and the item's message is sent when one is chosen. An
 * item without a target of its own sends to the window that called Go(). Opened by a press, the
 * menu takes the rest of the press: releasing the button over an item chooses it, and releasing
 * it elsewhere closes the menu unless openAnyway, or inside clickToOpen (on the screen), which
 * leave it open for a click. The keys go to the open menu: the arrows move through it, Enter or
 * Space chooses, Escape closes it. Items added or removed while the menu is open, from any
 * thread, show at once: the menu fits them, and a removed item can no longer be chosen.
 */
#ifndef _POP_UP_MENU_H
#define _POP_UP_MENU_H

#include <BeBuild.h>
#include <Menu.h>

namespace vkit {
class PopUpChange;
class PopUpWindow;
struct PopUpOptions;
} // namespace vkit

class BPopUpMenu : public BMenu {
public:
	BPopUpMenu(const char* name, bool radioMode = true, bool labelFromMarked = true,
		menu_layout layout = B_ITEMS_IN_COLUMN);
	/* The archive is the menu's, radio mode and the label from the marked item with it. */
	BPopUpMenu(BMessage* archive);
	virtual ~BPopUpMenu();

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	BMenuItem* Go(
		BPoint where, bool deliversMessage = false, bool openAnyway = false, bool async = false);
	BMenuItem* Go(BPoint where, bool deliversMessage, bool openAnyway, BRect clickToOpen,
		bool async = false);

	// An asynchronous menu deletes itself once it has closed.
	void SetAsyncAutoDestruct(bool autoDestruct);
	bool AsyncAutoDestruct() const;

	virtual const char* KitClassName() const { return "BPopUpMenu"; }

private:
	friend class vkit::PopUpChange;
	friend class vkit::PopUpWindow;

	BMenuItem* _Go(
		BPoint where, bool deliversMessage, bool openAnyway, BRect clickToOpen, bool async);
	void _Open(BPoint where, const vkit::PopUpOptions& options);

	bool fAutoDestruct;
	int32 fOpen; // set while a window shows the menu (read from any thread)
};

#endif /* _POP_UP_MENU_H */
