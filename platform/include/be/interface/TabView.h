/*
 * BTabView and BTab: views shown one at a time, chosen by a row of tabs along the top. Each tab
 * holds a view; only the selected tab's view is attached, inside the container view below the
 * tabs. A click on a tab selects it; with the focus, Left and Right move the focus mark from
 * tab to tab and Space or Enter selects the marked one. A tab's label is its view's name
 * unless SetLabel() gives another.
 */
#ifndef _TAB_VIEW_H
#define _TAB_VIEW_H

#include <Archivable.h>
#include <BeBuild.h>
#include <View.h>

#include <vector>

class BTabView;

enum tab_position {
	B_TAB_FIRST = 999,
	B_TAB_FRONT,
	B_TAB_ANY
};

class BTab : public BArchivable {
public:
	BTab(BView* contentsView = NULL);
	/* The archive holds "_label", "_disable" and, archived deep, the view's archive in "_view". */
	BTab(BMessage* archive);
	virtual ~BTab();

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	const char* Label() const;
	virtual void SetLabel(const char* label);
	bool IsSelected() const;
	// Puts the tab's view into owner (the container view), or takes it out.
	virtual void Select(BView* owner);
	virtual void Deselect();
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;
	void MakeFocus(bool inFocus = true);
	bool IsFocus() const;
	// The view shown when the tab is selected; the tab owns it (and deletes the one before).
	virtual void SetView(BView* view);
	BView* View() const;

	virtual void DrawFocusMark(BView* owner, BRect frame);
	virtual void DrawLabel(BView* owner, BRect frame);
	virtual void DrawTab(BView* owner, BRect frame, tab_position position, bool full = true);

private:
	friend class BTabView;

	BTab(const BTab&) = delete;
	BTab& operator=(const BTab&) = delete;
	void _Changed();

	BView* fView;
	BTabView* fTabView;
	char* fLabel;
	bool fSelected;
	bool fEnabled;
	bool fFocus;
};

class BTabView : public BView {
public:
	BTabView(BRect frame, const char* name, button_width width = B_WIDTH_AS_USUAL,
		uint32 resizingMode = B_FOLLOW_ALL,
		uint32 flags = B_FULL_UPDATE_ON_RESIZE | B_WILL_DRAW | B_NAVIGABLE_JUMP | B_FRAME_EVENTS
			| B_NAVIGABLE);
	// Without a frame, for layouts: it takes its preferred size when it is attached.
	BTabView(const char* name, button_width width = B_WIDTH_AS_USUAL,
		uint32 flags = B_FULL_UPDATE_ON_RESIZE | B_WILL_DRAW | B_NAVIGABLE_JUMP | B_FRAME_EVENTS
			| B_NAVIGABLE);
	/* The archive holds, beside the view's, "_but_width", "_high" (the tabs' height), "_sel" and,
	 * archived deep, the tabs in "_l_tabs"; the container is not archived as a child. */
	BTabView(BMessage* archive);
	virtual ~BTabView();

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void AttachedToWindow();
	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void MakeFocus(bool focused = true);
	virtual void WindowActivated(bool active);
	virtual void FrameResized(float width, float height);

	// Out-of-range indices are ignored.
	virtual void Select(int32 index);
	int32 Selection() const;
	virtual void SetFocusTab(int32 tab, bool focused);
	int32 FocusTab() const;

	// Draws the tabs and returns the frame of the selected one.
	virtual BRect DrawTabs();
	virtual void DrawBox(BRect selectedTabFrame);
	virtual BRect TabFrame(int32 index) const;

	virtual void AddTab(BView* target, BTab* tab = NULL);
	// The tab, now the caller's, with its view; NULL for an index out of range.
	virtual BTab* RemoveTab(int32 index);
	virtual BTab* TabAt(int32 index) const;
	int32 CountTabs() const;
	BView* ViewForTab(int32 index) const;
	int32 IndexOf(BTab* tab) const;

	virtual void SetTabWidth(button_width width);
	button_width TabWidth() const;
	virtual void SetTabHeight(float height);
	float TabHeight() const;
	BView* ContainerView() const;

	virtual void GetPreferredSize(float* width, float* height);
	// In a layout a tab view takes all the room it is given, the tabs and the largest view at least.
	virtual BSize MinSize();
	virtual BSize MaxSize();
	virtual BSize PreferredSize();

	virtual void GetKitState(vkit::ViewState* state) const;
	virtual const char* KitClassName() const { return "BTabView"; }

private:
	void _Init(button_width width);
	BRect _ContainerFrame() const;
	void _PlaceContainer();
	float _TabWidth(int32 index) const;

	std::vector<BTab*> fTabs;
	BView* fContainer;
	button_width fTabWidth;
	float fTabHeight;
	int32 fSelection;
	int32 fFocus;
};

#endif /* _TAB_VIEW_H */
