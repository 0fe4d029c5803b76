/*
 * BMenuField: a label and, right of the divider, a pop-up menu's field that shows the label of
 * the item marked in it (for a menu whose label comes from the marked item) or the menu's
 * name. A click on the field, or Space or an arrow key while it has the focus, opens the menu
 * below it; the item chosen sends its message (to the field's window unless the item has a
 * target of its own) and, in radio mode, becomes the marked one. The field holds a menu bar
 * of one item, whose submenu is the menu. With a fixed size the field keeps the width it was
 * given; otherwise it is as wide as its widest item.
 */
#ifndef _MENU_FIELD_H
#define _MENU_FIELD_H

#include <BeBuild.h>
#include <Menu.h>
#include <Messenger.h>
#include <View.h>

class BMenuBar;

namespace vkit {
class MenuFieldBar;
class MenuFieldParts;
} // namespace vkit

class BMenuField : public BView {
public:
	BMenuField(BRect frame, const char* name, const char* label, BMenu* menu,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	BMenuField(BRect frame, const char* name, const char* label, BMenu* menu, bool fixedSize,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	// Without a frame, for layouts: it takes its preferred size when it is attached.
	BMenuField(const char* name, const char* label, BMenu* menu,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	BMenuField(const char* label, BMenu* menu, uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	/* The archive holds, beside the view's, "_label", "_divide", "_align", "_fixed", "_no_marker",
	 * "_disable" and the menu's archive in "_menu"; its menu bar is not archived as a child. */
	BMenuField(BMessage* archive);
	virtual ~BMenuField();

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void AttachedToWindow();
	virtual void DetachedFromWindow();
	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void MakeFocus(bool focus = true);
	virtual void WindowActivated(bool active);
	virtual void FrameResized(float width, float height);
	virtual void MessageReceived(BMessage* message);

	BMenu* Menu() const;
	BMenuBar* MenuBar() const;
	BMenuItem* MenuItem() const;

	virtual void SetLabel(const char* label);
	const char* Label() const;
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;
	// Where the label sits, left of the divider.
	virtual void SetAlignment(alignment label);
	alignment Alignment() const;
	virtual void SetDivider(float position);
	float Divider() const;
	void ShowPopUpMarker();
	void HidePopUpMarker();
	bool IsPopUpMarkerShown() const;

	virtual void GetPreferredSize(float* width, float* height);
	// In a layout a menu field stretches across and keeps its height.
	virtual BSize MinSize();
	virtual BSize MaxSize();
	virtual BSize PreferredSize();

	// The label and the field as items of their own, for two cells of a grid: the field then
	// lies over both, its divider where the menu's cell begins. The layout owns them.
	BLayoutItem* CreateLabelLayoutItem();
	BLayoutItem* CreateMenuBarLayoutItem();

	virtual void GetKitState(vkit::ViewState* state) const;
	virtual const char* KitClassName() const { return "BMenuField"; }

private:
	friend class vkit::MenuFieldBar;
	friend class vkit::MenuFieldParts;

	void _Init(const char* label, BMenu* menu, bool fixedSize);
	float _BarHeight() const;
	float _BarWidth() const;
	void _PlaceBar();
	// The text the field shows: the marked item's label, else the menu's name.
	const char* _ChoiceLabel() const;
	void _Open(bool fromKeyboard);
	void _ClosePopUp();

	char* fLabel;
	vkit::MenuFieldBar* fMenuBar;
	BMenu* fMenu;
	BMessenger fPopUp; // the window of the open menu
	float fDivider;
	alignment fAlignment;
	bool fFixedSize;
	bool fEnabled;
	bool fMarker;
	vkit::MenuFieldParts* fParts;
};

#endif /* _MENU_FIELD_H */
