/*
 * BLayoutBuilder: windows and views built in one chained expression. Each builder works on a
 * layout (or a split view, or a menu); AddGroup(), AddGrid(), AddSplit(), AddCards() and
 * AddMenu() return a builder for the new part, whose End() returns to the one before:
 *
 *	BLayoutBuilder::Group<>(window, B_VERTICAL)
 *		.Add(menuBar)
 *		.AddGroup(B_HORIZONTAL)
 *			.SetInsets(B_USE_WINDOW_SPACING)
 *			.Add(listView, 2)
 *			.AddGlue()
 *			.Add(button)
 *		.End();
 *
 * A builder made on its own (Group<>(B_VERTICAL)) makes a view to hold its layout; nested
 * groups, grids and cards are layouts within the layout above, without a view of their own.
 */
#ifndef _LAYOUT_BUILDER_H
#define _LAYOUT_BUILDER_H

#include <BeBuild.h>
#include <CardLayout.h>
#include <CardView.h>
#include <GridLayout.h>
#include <GridView.h>
#include <GroupLayout.h>
#include <GroupView.h>
#include <Menu.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <SpaceLayoutItem.h>
#include <SplitView.h>
#include <TextControl.h>
#include <Window.h>

namespace BLayoutBuilder {

template<typename ParentBuilder>
class Base;
template<typename ParentBuilder = void*>
class Group;
template<typename ParentBuilder = void*>
class Grid;
template<typename ParentBuilder = void*>
class Split;
template<typename ParentBuilder = void*>
class Cards;
template<typename ParentBuilder = void*>
class Menu;
template<typename ParentBuilder = void*>
class MenuItem;

template<typename ParentBuilder>
class Base {
protected:
	inline Base() :
		fParent(NULL)
	{
	}

public:
	inline void SetParent(ParentBuilder* parent) { fParent = parent; }
	// The builder this one was made by.
	inline ParentBuilder& End() { return *fParent; }

protected:
	ParentBuilder* fParent;
};

template<typename ParentBuilder>
class Group : public Base<ParentBuilder> {
public:
	typedef Group<ParentBuilder> ThisBuilder;
	typedef Group<ThisBuilder> GroupBuilder;
	typedef Grid<ThisBuilder> GridBuilder;
	typedef Split<ThisBuilder> SplitBuilder;
	typedef Cards<ThisBuilder> CardBuilder;

	// A new BGroupView.
	inline Group(orientation orientation = B_HORIZONTAL, float spacing = B_USE_DEFAULT_SPACING);
	// A new group layout for the window (its top view in the panel colour) or the view.
	inline Group(BWindow* window, orientation orientation = B_HORIZONTAL,
		float spacing = B_USE_DEFAULT_SPACING);
	inline Group(BView* view, orientation orientation = B_HORIZONTAL,
		float spacing = B_USE_DEFAULT_SPACING);
	inline Group(BGroupLayout* layout);
	inline Group(BGroupView* view);

	inline BGroupLayout* Layout() const { return fLayout; }
	inline BView* View() const { return fLayout->Owner(); }
	inline ThisBuilder& GetLayout(BGroupLayout** _layout);
	inline ThisBuilder& GetView(BView** _view);

	inline ThisBuilder& Add(BView* view);
	inline ThisBuilder& Add(BView* view, float weight);
	inline ThisBuilder& Add(BLayoutItem* item);
	inline ThisBuilder& Add(BLayoutItem* item, float weight);

	inline GroupBuilder AddGroup(
		orientation orientation, float spacing = B_USE_DEFAULT_SPACING, float weight = 1.0f);
	inline GroupBuilder AddGroup(BGroupView* groupView, float weight = 1.0f);
	inline GroupBuilder AddGroup(BGroupLayout* groupLayout, float weight = 1.0f);

	inline GridBuilder AddGrid(float horizontal = B_USE_DEFAULT_SPACING,
		float vertical = B_USE_DEFAULT_SPACING, float weight = 1.0f);
	inline GridBuilder AddGrid(BGridLayout* gridLayout, float weight = 1.0f);
	inline GridBuilder AddGrid(BGridView* gridView, float weight = 1.0f);

	inline SplitBuilder AddSplit(
		orientation orientation, float spacing = B_USE_DEFAULT_SPACING, float weight = 1.0f);
	inline SplitBuilder AddSplit(BSplitView* splitView, float weight = 1.0f);

	inline CardBuilder AddCards(float weight = 1.0f);
	inline CardBuilder AddCards(BCardLayout* cardLayout, float weight = 1.0f);
	inline CardBuilder AddCards(BCardView* cardView, float weight = 1.0f);

	inline ThisBuilder& AddGlue(float weight = 1.0f);
	// A fixed distance along the group (pixels or a spacing constant).
	inline ThisBuilder& AddStrut(float size);

	inline ThisBuilder& SetInsets(float left, float top, float right, float bottom);
	inline ThisBuilder& SetInsets(float horizontal, float vertical);
	inline ThisBuilder& SetInsets(float insets);

	inline ThisBuilder& SetExplicitMinSize(BSize size);
	inline ThisBuilder& SetExplicitMaxSize(BSize size);
	inline ThisBuilder& SetExplicitPreferredSize(BSize size);
	inline ThisBuilder& SetExplicitAlignment(BAlignment alignment);

	inline operator BGroupLayout*() { return fLayout; }

private:
	BGroupLayout* fLayout;
};

template<typename ParentBuilder>
class Grid : public Base<ParentBuilder> {
public:
	typedef Grid<ParentBuilder> ThisBuilder;
	typedef Group<ThisBuilder> GroupBuilder;
	typedef Grid<ThisBuilder> GridBuilder;
	typedef Split<ThisBuilder> SplitBuilder;
	typedef Cards<ThisBuilder> CardBuilder;

	// A new BGridView.
	inline Grid(float horizontal = B_USE_DEFAULT_SPACING, float vertical = B_USE_DEFAULT_SPACING);
	inline Grid(BWindow* window, float horizontal = B_USE_DEFAULT_SPACING,
		float vertical = B_USE_DEFAULT_SPACING);
	inline Grid(BView* view, float horizontal = B_USE_DEFAULT_SPACING,
		float vertical = B_USE_DEFAULT_SPACING);
	inline Grid(BGridLayout* layout);
	inline Grid(BGridView* view);

	inline BGridLayout* Layout() const { return fLayout; }
	inline BView* View() const { return fLayout->Owner(); }
	inline ThisBuilder& GetLayout(BGridLayout** _layout);
	inline ThisBuilder& GetView(BView** _view);

	inline ThisBuilder& Add(
		BView* view, int32 column, int32 row, int32 columnCount = 1, int32 rowCount = 1);
	inline ThisBuilder& Add(
		BLayoutItem* item, int32 column, int32 row, int32 columnCount = 1, int32 rowCount = 1);
	// The control's label in one cell (aligned as asked) and its field in the next, so that
	// the labels and fields of the rows line up.
	inline ThisBuilder& AddTextControl(BTextControl* textControl, int32 column, int32 row,
		alignment labelAlignment = B_ALIGN_HORIZONTAL_UNSET, int32 labelColumnCount = 1,
		int32 textColumnCount = 1, int32 rowCount = 1);
	// The same for a menu field's label and menu.
	inline ThisBuilder& AddMenuField(BMenuField* menuField, int32 column, int32 row,
		alignment labelAlignment = B_ALIGN_HORIZONTAL_UNSET, int32 labelColumnCount = 1,
		int32 fieldColumnCount = 1, int32 rowCount = 1);

	inline GroupBuilder AddGroup(orientation orientation, float spacing, int32 column, int32 row,
		int32 columnCount = 1, int32 rowCount = 1);
	inline GroupBuilder AddGroup(
		BGroupView* groupView, int32 column, int32 row, int32 columnCount = 1, int32 rowCount = 1);
	inline GroupBuilder AddGroup(BGroupLayout* groupLayout, int32 column, int32 row,
		int32 columnCount = 1, int32 rowCount = 1);

	inline GridBuilder AddGrid(float horizontalSpacing, float verticalSpacing, int32 column,
		int32 row, int32 columnCount = 1, int32 rowCount = 1);
	inline GridBuilder AddGrid(BGridLayout* gridLayout, int32 column, int32 row,
		int32 columnCount = 1, int32 rowCount = 1);
	inline GridBuilder AddGrid(
		BGridView* gridView, int32 column, int32 row, int32 columnCount = 1, int32 rowCount = 1);

	inline SplitBuilder AddSplit(orientation orientation, float spacing, int32 column, int32 row,
		int32 columnCount = 1, int32 rowCount = 1);
	inline SplitBuilder AddSplit(
		BSplitView* splitView, int32 column, int32 row, int32 columnCount = 1, int32 rowCount = 1);

	inline CardBuilder AddCards(
		int32 column, int32 row, int32 columnCount = 1, int32 rowCount = 1);
	inline CardBuilder AddCards(BCardLayout* cardLayout, int32 column, int32 row,
		int32 columnCount = 1, int32 rowCount = 1);
	inline CardBuilder AddCards(
		BCardView* cardView, int32 column, int32 row, int32 columnCount = 1, int32 rowCount = 1);

	inline ThisBuilder& AddGlue(
		int32 column, int32 row, int32 columnCount = 1, int32 rowCount = 1);

	inline ThisBuilder& SetHorizontalSpacing(float spacing);
	inline ThisBuilder& SetVerticalSpacing(float spacing);
	inline ThisBuilder& SetSpacing(float horizontal, float vertical);

	inline ThisBuilder& SetColumnWeight(int32 column, float weight);
	inline ThisBuilder& SetRowWeight(int32 row, float weight);

	inline ThisBuilder& SetInsets(float left, float top, float right, float bottom);
	inline ThisBuilder& SetInsets(float horizontal, float vertical);
	inline ThisBuilder& SetInsets(float insets);

	inline ThisBuilder& SetExplicitMinSize(BSize size);
	inline ThisBuilder& SetExplicitMaxSize(BSize size);
	inline ThisBuilder& SetExplicitPreferredSize(BSize size);
	inline ThisBuilder& SetExplicitAlignment(BAlignment alignment);

	inline operator BGridLayout*() { return fLayout; }

private:
	BGridLayout* fLayout;
};

template<typename ParentBuilder>
class Split : public Base<ParentBuilder> {
public:
	typedef Split<ParentBuilder> ThisBuilder;
	typedef Group<ThisBuilder> GroupBuilder;
	typedef Grid<ThisBuilder> GridBuilder;
	typedef Split<ThisBuilder> SplitBuilder;
	typedef Cards<ThisBuilder> CardBuilder;

	// A new BSplitView.
	inline Split(orientation orientation = B_HORIZONTAL, float spacing = B_USE_DEFAULT_SPACING);
	inline Split(BSplitView* view);

	inline BSplitView* View() const { return fView; }
	inline ThisBuilder& GetView(BView** _view);
	inline ThisBuilder& GetSplitView(BSplitView** _view);

	inline ThisBuilder& Add(BView* view);
	inline ThisBuilder& Add(BView* view, float weight);
	inline ThisBuilder& Add(BLayoutItem* item);
	inline ThisBuilder& Add(BLayoutItem* item, float weight);

	inline GroupBuilder AddGroup(
		orientation orientation, float spacing = B_USE_DEFAULT_SPACING, float weight = 1.0f);
	inline GroupBuilder AddGroup(BGroupView* groupView, float weight = 1.0f);
	inline GroupBuilder AddGroup(BGroupLayout* groupLayout, float weight = 1.0f);

	inline GridBuilder AddGrid(float horizontal = B_USE_DEFAULT_SPACING,
		float vertical = B_USE_DEFAULT_SPACING, float weight = 1.0f);
	inline GridBuilder AddGrid(BGridView* gridView, float weight = 1.0f);
	inline GridBuilder AddGrid(BGridLayout* gridLayout, float weight = 1.0f);

	inline SplitBuilder AddSplit(
		orientation orientation, float spacing = B_USE_DEFAULT_SPACING, float weight = 1.0f);
	inline SplitBuilder AddSplit(BSplitView* splitView, float weight = 1.0f);

	inline CardBuilder AddCards(float weight = 1.0f);
	inline CardBuilder AddCards(BCardLayout* cardLayout, float weight = 1.0f);
	inline CardBuilder AddCards(BCardView* cardView, float weight = 1.0f);

	inline ThisBuilder& SetCollapsible(bool collapsible);
	inline ThisBuilder& SetCollapsible(int32 index, bool collapsible);
	inline ThisBuilder& SetCollapsible(int32 first, int32 last, bool collapsible);

	inline ThisBuilder& SetInsets(float left, float top, float right, float bottom);
	inline ThisBuilder& SetInsets(float horizontal, float vertical);
	inline ThisBuilder& SetInsets(float insets);

	inline operator BSplitView*() { return fView; }

private:
	BSplitView* fView;
};

template<typename ParentBuilder>
class Cards : public Base<ParentBuilder> {
public:
	typedef Cards<ParentBuilder> ThisBuilder;
	typedef Group<ThisBuilder> GroupBuilder;
	typedef Grid<ThisBuilder> GridBuilder;
	typedef Split<ThisBuilder> SplitBuilder;
	typedef Cards<ThisBuilder> CardBuilder;

	// A new BCardView.
	inline Cards();
	inline Cards(BWindow* window);
	inline Cards(BView* view);
	inline Cards(BCardLayout* layout);
	inline Cards(BCardView* view);

	inline BCardLayout* Layout() const { return fLayout; }
	inline BView* View() const { return fLayout->Owner(); }
	inline ThisBuilder& GetLayout(BCardLayout** _layout);
	inline ThisBuilder& GetView(BView** _view);

	inline ThisBuilder& Add(BView* view);
	inline ThisBuilder& Add(BLayoutItem* item);

	inline GroupBuilder AddGroup(orientation orientation, float spacing = B_USE_DEFAULT_SPACING);
	inline GroupBuilder AddGroup(BGroupView* groupView);
	inline GroupBuilder AddGroup(BGroupLayout* groupLayout);

	inline GridBuilder AddGrid(
		float horizontal = B_USE_DEFAULT_SPACING, float vertical = B_USE_DEFAULT_SPACING);
	inline GridBuilder AddGrid(BGridLayout* gridLayout);
	inline GridBuilder AddGrid(BGridView* gridView);

	inline SplitBuilder AddSplit(orientation orientation, float spacing = B_USE_DEFAULT_SPACING);
	inline SplitBuilder AddSplit(BSplitView* splitView);

	inline CardBuilder AddCards();
	inline CardBuilder AddCards(BCardLayout* cardLayout);
	inline CardBuilder AddCards(BCardView* cardView);

	inline ThisBuilder& SetExplicitMinSize(BSize size);
	inline ThisBuilder& SetExplicitMaxSize(BSize size);
	inline ThisBuilder& SetExplicitPreferredSize(BSize size);
	inline ThisBuilder& SetExplicitAlignment(BAlignment alignment);

	inline ThisBuilder& SetVisibleItem(int32 index);

	inline operator BCardLayout*() { return fLayout; }

private:
	BCardLayout* fLayout;
};

template<typename ParentBuilder>
class Menu : public Base<ParentBuilder> {
public:
	typedef Menu<ParentBuilder> ThisBuilder;
	typedef MenuItem<ParentBuilder> ItemBuilder;
	typedef Menu<ThisBuilder> MenuBuilder;

	inline Menu(BMenu* menu);

	inline ThisBuilder& GetMenu(BMenu*& _menu);

	// Each returns a builder of the item just added, which adds further items to the same
	// menu and whose End() returns where this builder's does.
	inline ItemBuilder AddItem(BMenuItem* item);
	inline ItemBuilder AddItem(BMenu* menu);
	inline ItemBuilder AddItem(
		const char* label, BMessage* message, char shortcut = 0, uint32 modifiers = 0);
	inline ItemBuilder AddItem(
		const char* label, uint32 messageWhat, char shortcut = 0, uint32 modifiers = 0);

	// A submenu; its builder's End() returns to this one.
	inline MenuBuilder AddMenu(BMenu* menu);
	inline MenuBuilder AddMenu(const char* title, menu_layout layout = B_ITEMS_IN_COLUMN);

	inline ThisBuilder& AddSeparator();

private:
	BMenu* fMenu;
};

template<typename ParentBuilder>
class MenuItem : public Menu<ParentBuilder> {
public:
	typedef MenuItem<ParentBuilder> ThisBuilder;

	inline MenuItem(ParentBuilder* parentBuilder, BMenu* menu, BMenuItem* item);

	inline ThisBuilder& GetItem(BMenuItem*& _item);
	inline ThisBuilder& SetEnabled(bool enabled);

private:
	BMenuItem* fMenuItem;
};

// #pragma mark - Group

template<typename ParentBuilder>
Group<ParentBuilder>::Group(orientation orientation, float spacing) :
	fLayout((new BGroupView(orientation, spacing))->GroupLayout())
{
}

template<typename ParentBuilder>
Group<ParentBuilder>::Group(BWindow* window, orientation orientation, float spacing) :
	fLayout(new BGroupLayout(orientation, spacing))
{
	window->SetLayout(fLayout);
	if (fLayout->Owner() != NULL)
		fLayout->Owner()->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}

template<typename ParentBuilder>
Group<ParentBuilder>::Group(BView* view, orientation orientation, float spacing) :
	fLayout(new BGroupLayout(orientation, spacing))
{
	view->SetLayout(fLayout);
}

template<typename ParentBuilder>
Group<ParentBuilder>::Group(BGroupLayout* layout) :
	fLayout(layout)
{
}

template<typename ParentBuilder>
Group<ParentBuilder>::Group(BGroupView* view) :
	fLayout(view->GroupLayout())
{
}

template<typename ParentBuilder>
typename Group<ParentBuilder>::ThisBuilder&
Group<ParentBuilder>::GetLayout(BGroupLayout** _layout)
{
	*_layout = fLayout;
	return *this;
}

template<typename ParentBuilder>
typename Group<ParentBuilder>::ThisBuilder&
Group<ParentBuilder>::GetView(BView** _view)
{
	*_view = fLayout->Owner();
	return *this;
}

template<typename ParentBuilder>
typename Group<ParentBuilder>::ThisBuilder&
Group<ParentBuilder>::Add(BView* view)
{
	fLayout->AddView(view);
	return *this;
}

template<typename ParentBuilder>
typename Group<ParentBuilder>::ThisBuilder&
Group<ParentBuilder>::Add(BView* view, float weight)
{
	fLayout->AddView(view, weight);
	return *this;
}

template<typename ParentBuilder>
typename Group<ParentBuilder>::ThisBuilder&
Group<ParentBuilder>::Add(BLayoutItem* item)
{
	fLayout->AddItem(item);
	return *this;
}

template<typename ParentBuilder>
typename Group<ParentBuilder>::ThisBuilder&
Group<ParentBuilder>::Add(BLayoutItem* item, float weight)
{
	fLayout->AddItem(item, weight);
	return *this;
}

template<typename ParentBuilder>
typename Group<ParentBuilder>::GroupBuilder
Group<ParentBuilder>::AddGroup(orientation orientation, float spacing, float weight)
{
	GroupBuilder builder(new BGroupLayout(orientation, spacing));
	builder.SetParent(this);
	fLayout->AddItem(builder.Layout(), weight);
	return builder;
}

template<typename ParentBuilder>
typename Group<ParentBuilder>::GroupBuilder
Group<ParentBuilder>::AddGroup(BGroupView* groupView, float weight)
{
	GroupBuilder builder(groupView);
	builder.SetParent(this);
	fLayout->AddView(groupView, weight);
	return builder;
}

template<typename ParentBuilder>
typename Group<ParentBuilder>::GroupBuilder
Group<ParentBuilder>::AddGroup(BGroupLayout* groupLayout, float weight)
{
	GroupBuilder builder(groupLayout);
	builder.SetParent(this);
	fLayout->AddItem(groupLayout, weight);
	return builder;
}

template<typename ParentBuilder>
typename Group<ParentBuilder>::GridBuilder
Group<ParentBuilder>::AddGrid(float horizontal, float vertical, float weight)
{
	GridBuilder builder(new BGridLayout(horizontal, vertical));
	builder.SetParent(this);
	fLayout->AddItem(builder.Layout(), weight);
	return builder;
}

template<typename ParentBuilder>
typename Group<ParentBuilder>::GridBuilder
Group<ParentBuilder>::AddGrid(BGridLayout* gridLayout, float weight)
{
	GridBuilder builder(gridLayout);
	builder.SetParent(this);
	fLayout->AddItem(gridLayout, weight);
	return builder;
}

template<typename ParentBuilder>
typename Group<ParentBuilder>::GridBuilder
Group<ParentBuilder>::AddGrid(BGridView* gridView, float weight)
{
	GridBuilder builder(gridView);
	builder.SetParent(this);
	fLayout->AddView(gridView, weight);
	return builder;
}

template<typename ParentBuilder>
typename Group<ParentBuilder>::SplitBuilder
Group<ParentBuilder>::AddSplit(orientation orientation, float spacing, float weight)
{
	SplitBuilder builder(orientation, spacing);
	builder.SetParent(this);
	fLayout->AddView(builder.View(), weight);
	return builder;
}

template<typename ParentBuilder>
typename Group<ParentBuilder>::SplitBuilder
Group<ParentBuilder>::AddSplit(BSplitView* splitView, float weight)
{
	SplitBuilder builder(splitView);
	builder.SetParent(this);
	fLayout->AddView(splitView, weight);
	return builder;
}

template<typename ParentBuilder>
typename Group<ParentBuilder>::CardBuilder
Group<ParentBuilder>::AddCards(float weight)
{
	CardBuilder builder(new BCardLayout());
	builder.SetParent(this);
	fLayout->AddItem(builder.Layout(), weight);
	return builder;
}

template<typename ParentBuilder>
typename Group<ParentBuilder>::CardBuilder
Group<ParentBuilder>::AddCards(BCardLayout* cardLayout, float weight)
{
	CardBuilder builder(cardLayout);
	builder.SetParent(this);
	fLayout->AddItem(cardLayout, weight);
	return builder;
}

template<typename ParentBuilder>
typename Group<ParentBuilder>::CardBuilder
Group<ParentBuilder>::AddCards(BCardView* cardView, float weight)
{
	CardBuilder builder(cardView);
	builder.SetParent(this);
	fLayout->AddView(cardView, weight);
	return builder;
}

template<typename ParentBuilder>
typename Group<ParentBuilder>::ThisBuilder&
Group<ParentBuilder>::AddGlue(float weight)
{
	fLayout->AddItem(BSpaceLayoutItem::CreateGlue(), weight);
	return *this;
}

template<typename ParentBuilder>
typename Group<ParentBuilder>::ThisBuilder&
Group<ParentBuilder>::AddStrut(float size)
{
	if (fLayout->Orientation() == B_HORIZONTAL)
		fLayout->AddItem(BSpaceLayoutItem::CreateHorizontalStrut(size));
	else
		fLayout->AddItem(BSpaceLayoutItem::CreateVerticalStrut(size));
	return *this;
}

template<typename ParentBuilder>
typename Group<ParentBuilder>::ThisBuilder&
Group<ParentBuilder>::SetInsets(float left, float top, float right, float bottom)
{
	fLayout->SetInsets(left, top, right, bottom);
	return *this;
}

template<typename ParentBuilder>
typename Group<ParentBuilder>::ThisBuilder&
Group<ParentBuilder>::SetInsets(float horizontal, float vertical)
{
	fLayout->SetInsets(horizontal, vertical);
	return *this;
}

template<typename ParentBuilder>
typename Group<ParentBuilder>::ThisBuilder&
Group<ParentBuilder>::SetInsets(float insets)
{
	fLayout->SetInsets(insets);
	return *this;
}

template<typename ParentBuilder>
typename Group<ParentBuilder>::ThisBuilder&
Group<ParentBuilder>::SetExplicitMinSize(BSize size)
{
	fLayout->SetExplicitMinSize(size);
	return *this;
}

template<typename ParentBuilder>
typename Group<ParentBuilder>::ThisBuilder&
Group<ParentBuilder>::SetExplicitMaxSize(BSize size)
{
	fLayout->SetExplicitMaxSize(size);
	return *this;
}

template<typename ParentBuilder>
typename Group<ParentBuilder>::ThisBuilder&
Group<ParentBuilder>::SetExplicitPreferredSize(BSize size)
{
	fLayout->SetExplicitPreferredSize(size);
	return *this;
}

template<typename ParentBuilder>
typename Group<ParentBuilder>::ThisBuilder&
Group<ParentBuilder>::SetExplicitAlignment(BAlignment alignment)
{
	fLayout->SetExplicitAlignment(alignment);
	return *this;
}

// #pragma mark - Grid

template<typename ParentBuilder>
Grid<ParentBuilder>::Grid(float horizontal, float vertical) :
	fLayout((new BGridView(horizontal, vertical))->GridLayout())
{
}

template<typename ParentBuilder>
Grid<ParentBuilder>::Grid(BWindow* window, float horizontal, float vertical) :
	fLayout(new BGridLayout(horizontal, vertical))
{
	window->SetLayout(fLayout);
	if (fLayout->Owner() != NULL)
		fLayout->Owner()->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}

template<typename ParentBuilder>
Grid<ParentBuilder>::Grid(BView* view, float horizontal, float vertical) :
	fLayout(new BGridLayout(horizontal, vertical))
{
	view->SetLayout(fLayout);
}

template<typename ParentBuilder>
Grid<ParentBuilder>::Grid(BGridLayout* layout) :
	fLayout(layout)
{
}

template<typename ParentBuilder>
Grid<ParentBuilder>::Grid(BGridView* view) :
	fLayout(view->GridLayout())
{
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::ThisBuilder&
Grid<ParentBuilder>::GetLayout(BGridLayout** _layout)
{
	*_layout = fLayout;
	return *this;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::ThisBuilder&
Grid<ParentBuilder>::GetView(BView** _view)
{
	*_view = fLayout->Owner();
	return *this;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::ThisBuilder&
Grid<ParentBuilder>::Add(BView* view, int32 column, int32 row, int32 columnCount, int32 rowCount)
{
	fLayout->AddView(view, column, row, columnCount, rowCount);
	return *this;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::ThisBuilder&
Grid<ParentBuilder>::Add(
	BLayoutItem* item, int32 column, int32 row, int32 columnCount, int32 rowCount)
{
	fLayout->AddItem(item, column, row, columnCount, rowCount);
	return *this;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::ThisBuilder&
Grid<ParentBuilder>::AddTextControl(BTextControl* textControl, int32 column, int32 row,
	alignment labelAlignment, int32 labelColumnCount, int32 textColumnCount, int32 rowCount)
{
	BLayoutItem* item = textControl->CreateLabelLayoutItem();
	item->SetExplicitAlignment(BAlignment(labelAlignment, B_ALIGN_VERTICAL_UNSET));
	if (!fLayout->AddItem(item, column, row, labelColumnCount, rowCount))
		delete item;
	item = textControl->CreateTextViewLayoutItem();
	if (!fLayout->AddItem(item, column + labelColumnCount, row, textColumnCount, rowCount))
		delete item;
	return *this;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::ThisBuilder&
Grid<ParentBuilder>::AddMenuField(BMenuField* menuField, int32 column, int32 row,
	alignment labelAlignment, int32 labelColumnCount, int32 fieldColumnCount, int32 rowCount)
{
	BLayoutItem* item = menuField->CreateLabelLayoutItem();
	item->SetExplicitAlignment(BAlignment(labelAlignment, B_ALIGN_VERTICAL_UNSET));
	if (!fLayout->AddItem(item, column, row, labelColumnCount, rowCount))
		delete item;
	item = menuField->CreateMenuBarLayoutItem();
	if (!fLayout->AddItem(item, column + labelColumnCount, row, fieldColumnCount, rowCount))
		delete item;
	return *this;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::GroupBuilder
Grid<ParentBuilder>::AddGroup(orientation orientation, float spacing, int32 column, int32 row,
	int32 columnCount, int32 rowCount)
{
	GroupBuilder builder(new BGroupLayout(orientation, spacing));
	builder.SetParent(this);
	fLayout->AddItem(builder.Layout(), column, row, columnCount, rowCount);
	return builder;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::GroupBuilder
Grid<ParentBuilder>::AddGroup(
	BGroupView* groupView, int32 column, int32 row, int32 columnCount, int32 rowCount)
{
	GroupBuilder builder(groupView);
	builder.SetParent(this);
	fLayout->AddView(groupView, column, row, columnCount, rowCount);
	return builder;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::GroupBuilder
Grid<ParentBuilder>::AddGroup(
	BGroupLayout* groupLayout, int32 column, int32 row, int32 columnCount, int32 rowCount)
{
	GroupBuilder builder(groupLayout);
	builder.SetParent(this);
	fLayout->AddItem(groupLayout, column, row, columnCount, rowCount);
	return builder;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::GridBuilder
Grid<ParentBuilder>::AddGrid(float horizontalSpacing, float verticalSpacing, int32 column,
	int32 row, int32 columnCount, int32 rowCount)
{
	GridBuilder builder(new BGridLayout(horizontalSpacing, verticalSpacing));
	builder.SetParent(this);
	fLayout->AddItem(builder.Layout(), column, row, columnCount, rowCount);
	return builder;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::GridBuilder
Grid<ParentBuilder>::AddGrid(
	BGridLayout* gridLayout, int32 column, int32 row, int32 columnCount, int32 rowCount)
{
	GridBuilder builder(gridLayout);
	builder.SetParent(this);
	fLayout->AddItem(gridLayout, column, row, columnCount, rowCount);
	return builder;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::GridBuilder
Grid<ParentBuilder>::AddGrid(
	BGridView* gridView, int32 column, int32 row, int32 columnCount, int32 rowCount)
{
	GridBuilder builder(gridView);
	builder.SetParent(this);
	fLayout->AddView(gridView, column, row, columnCount, rowCount);
	return builder;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::SplitBuilder
Grid<ParentBuilder>::AddSplit(orientation orientation, float spacing, int32 column, int32 row,
	int32 columnCount, int32 rowCount)
{
	SplitBuilder builder(orientation, spacing);
	builder.SetParent(this);
	fLayout->AddView(builder.View(), column, row, columnCount, rowCount);
	return builder;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::SplitBuilder
Grid<ParentBuilder>::AddSplit(
	BSplitView* splitView, int32 column, int32 row, int32 columnCount, int32 rowCount)
{
	SplitBuilder builder(splitView);
	builder.SetParent(this);
	fLayout->AddView(splitView, column, row, columnCount, rowCount);
	return builder;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::CardBuilder
Grid<ParentBuilder>::AddCards(int32 column, int32 row, int32 columnCount, int32 rowCount)
{
	CardBuilder builder(new BCardLayout());
	builder.SetParent(this);
	fLayout->AddItem(builder.Layout(), column, row, columnCount, rowCount);
	return builder;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::CardBuilder
Grid<ParentBuilder>::AddCards(
	BCardLayout* cardLayout, int32 column, int32 row, int32 columnCount, int32 rowCount)
{
	CardBuilder builder(cardLayout);
	builder.SetParent(this);
	fLayout->AddItem(cardLayout, column, row, columnCount, rowCount);
	return builder;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::CardBuilder
Grid<ParentBuilder>::AddCards(
	BCardView* cardView, int32 column, int32 row, int32 columnCount, int32 rowCount)
{
	CardBuilder builder(cardView);
	builder.SetParent(this);
	fLayout->AddView(cardView, column, row, columnCount, rowCount);
	return builder;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::ThisBuilder&
Grid<ParentBuilder>::AddGlue(int32 column, int32 row, int32 columnCount, int32 rowCount)
{
	BLayoutItem* glue = BSpaceLayoutItem::CreateGlue();
	if (!fLayout->AddItem(glue, column, row, columnCount, rowCount))
		delete glue;
	return *this;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::ThisBuilder&
Grid<ParentBuilder>::SetHorizontalSpacing(float spacing)
{
	fLayout->SetHorizontalSpacing(spacing);
	return *this;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::ThisBuilder&
Grid<ParentBuilder>::SetVerticalSpacing(float spacing)
{
	fLayout->SetVerticalSpacing(spacing);
	return *this;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::ThisBuilder&
Grid<ParentBuilder>::SetSpacing(float horizontal, float vertical)
{
	fLayout->SetSpacing(horizontal, vertical);
	return *this;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::ThisBuilder&
Grid<ParentBuilder>::SetColumnWeight(int32 column, float weight)
{
	fLayout->SetColumnWeight(column, weight);
	return *this;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::ThisBuilder&
Grid<ParentBuilder>::SetRowWeight(int32 row, float weight)
{
	fLayout->SetRowWeight(row, weight);
	return *this;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::ThisBuilder&
Grid<ParentBuilder>::SetInsets(float left, float top, float right, float bottom)
{
	fLayout->SetInsets(left, top, right, bottom);
	return *this;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::ThisBuilder&
Grid<ParentBuilder>::SetInsets(float horizontal, float vertical)
{
	fLayout->SetInsets(horizontal, vertical);
	return *this;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::ThisBuilder&
Grid<ParentBuilder>::SetInsets(float insets)
{
	fLayout->SetInsets(insets);
	return *this;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::ThisBuilder&
Grid<ParentBuilder>::SetExplicitMinSize(BSize size)
{
	fLayout->SetExplicitMinSize(size);
	return *this;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::ThisBuilder&
Grid<ParentBuilder>::SetExplicitMaxSize(BSize size)
{
	fLayout->SetExplicitMaxSize(size);
	return *this;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::ThisBuilder&
Grid<ParentBuilder>::SetExplicitPreferredSize(BSize size)
{
	fLayout->SetExplicitPreferredSize(size);
	return *this;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::ThisBuilder&
Grid<ParentBuilder>::SetExplicitAlignment(BAlignment alignment)
{
	fLayout->SetExplicitAlignment(alignment);
	return *this;
}

// #pragma mark - Split

template<typename ParentBuilder>
Split<ParentBuilder>::Split(orientation orientation, float spacing) :
	fView(new BSplitView(orientation, spacing))
{
}

template<typename ParentBuilder>
Split<ParentBuilder>::Split(BSplitView* view) :
	fView(view)
{
}

template<typename ParentBuilder>
typename Split<ParentBuilder>::ThisBuilder&
Split<ParentBuilder>::GetView(BView** _view)
{
	*_view = fView;
	return *this;
}

template<typename ParentBuilder>
typename Split<ParentBuilder>::ThisBuilder&
Split<ParentBuilder>::GetSplitView(BSplitView** _view)
{
	*_view = fView;
	return *this;
}

template<typename ParentBuilder>
typename Split<ParentBuilder>::ThisBuilder&
Split<ParentBuilder>::Add(BView* view)
{
	fView->AddChild(view);
	return *this;
}

template<typename ParentBuilder>
typename Split<ParentBuilder>::ThisBuilder&
Split<ParentBuilder>::Add(BView* view, float weight)
{
	fView->AddChild(view, weight);
	return *this;
}

template<typename ParentBuilder>
typename Split<ParentBuilder>::ThisBuilder&
Split<ParentBuilder>::Add(BLayoutItem* item)
{
	fView->AddChild(item);
	return *this;
}

template<typename ParentBuilder>
typename Split<ParentBuilder>::ThisBuilder&
Split<ParentBuilder>::Add(BLayoutItem* item, float weight)
{
	fView->AddChild(item, weight);
	return *this;
}

template<typename ParentBuilder>
typename Split<ParentBuilder>::GroupBuilder
Split<ParentBuilder>::AddGroup(orientation orientation, float spacing, float weight)
{
	GroupBuilder builder(new BGroupLayout(orientation, spacing));
	builder.SetParent(this);
	fView->AddChild(builder.Layout(), weight);
	return builder;
}

template<typename ParentBuilder>
typename Split<ParentBuilder>::GroupBuilder
Split<ParentBuilder>::AddGroup(BGroupView* groupView, float weight)
{
	GroupBuilder builder(groupView);
	builder.SetParent(this);
	fView->AddChild(groupView, weight);
	return builder;
}

template<typename ParentBuilder>
typename Split<ParentBuilder>::GroupBuilder
Split<ParentBuilder>::AddGroup(BGroupLayout* groupLayout, float weight)
{
	GroupBuilder builder(groupLayout);
	builder.SetParent(this);
	fView->AddChild(groupLayout, weight);
	return builder;
}

template<typename ParentBuilder>
typename Split<ParentBuilder>::GridBuilder
Split<ParentBuilder>::AddGrid(float horizontal, float vertical, float weight)
{
	GridBuilder builder(new BGridLayout(horizontal, vertical));
	builder.SetParent(this);
	fView->AddChild(builder.Layout(), weight);
	return builder;
}

template<typename ParentBuilder>
typename Split<ParentBuilder>::GridBuilder
Split<ParentBuilder>::AddGrid(BGridView* gridView, float weight)
{
	GridBuilder builder(gridView);
	builder.SetParent(this);
	fView->AddChild(gridView, weight);
	return builder;
}

template<typename ParentBuilder>
typename Split<ParentBuilder>::GridBuilder
Split<ParentBuilder>::AddGrid(BGridLayout* gridLayout, float weight)
{
	GridBuilder builder(gridLayout);
	builder.SetParent(this);
	fView->AddChild(gridLayout, weight);
	return builder;
}

template<typename ParentBuilder>
typename Split<ParentBuilder>::SplitBuilder
Split<ParentBuilder>::AddSplit(orientation orientation, float spacing, float weight)
{
	SplitBuilder builder(orientation, spacing);
	builder.SetParent(this);
	fView->AddChild(builder.View(), weight);
	return builder;
}

template<typename ParentBuilder>
typename Split<ParentBuilder>::SplitBuilder
Split<ParentBuilder>::AddSplit(BSplitView* splitView, float weight)
{
	SplitBuilder builder(splitView);
	builder.SetParent(this);
	fView->AddChild(splitView, weight);
	return builder;
}

template<typename ParentBuilder>
typename Split<ParentBuilder>::CardBuilder
Split<ParentBuilder>::AddCards(float weight)
{
	CardBuilder builder(new BCardLayout());
	builder.SetParent(this);
	fView->AddChild(builder.Layout(), weight);
	return builder;
}

template<typename ParentBuilder>
typename Split<ParentBuilder>::CardBuilder
Split<ParentBuilder>::AddCards(BCardLayout* cardLayout, float weight)
{
	CardBuilder builder(cardLayout);
	builder.SetParent(this);
	fView->AddChild(cardLayout, weight);
	return builder;
}

template<typename ParentBuilder>
typename Split<ParentBuilder>::CardBuilder
Split<ParentBuilder>::AddCards(BCardView* cardView, float weight)
{
	CardBuilder builder(cardView);
	builder.SetParent(this);
	fView->AddChild(cardView, weight);
	return builder;
}

template<typename ParentBuilder>
typename Split<ParentBuilder>::ThisBuilder&
Split<ParentBuilder>::SetCollapsible(bool collapsible)
{
	fView->SetCollapsible(collapsible);
	return *this;
}

template<typename ParentBuilder>
typename Split<ParentBuilder>::ThisBuilder&
Split<ParentBuilder>::SetCollapsible(int32 index, bool collapsible)
{
	fView->SetCollapsible(index, collapsible);
	return *this;
}

template<typename ParentBuilder>
typename Split<ParentBuilder>::ThisBuilder&
Split<ParentBuilder>::SetCollapsible(int32 first, int32 last, bool collapsible)
{
	fView->SetCollapsible(first, last, collapsible);
	return *this;
}

template<typename ParentBuilder>
typename Split<ParentBuilder>::ThisBuilder&
Split<ParentBuilder>::SetInsets(float left, float top, float right, float bottom)
{
	fView->SetInsets(left, top, right, bottom);
	return *this;
}

template<typename ParentBuilder>
typename Split<ParentBuilder>::ThisBuilder&
Split<ParentBuilder>::SetInsets(float horizontal, float vertical)
{
	fView->SetInsets(horizontal, vertical);
	return *this;
}

template<typename ParentBuilder>
typename Split<ParentBuilder>::ThisBuilder&
Split<ParentBuilder>::SetInsets(float insets)
{
	fView->SetInsets(insets);
	return *this;
}

// #pragma mark - Cards

template<typename ParentBuilder>
Cards<ParentBuilder>::Cards() :
	fLayout((new BCardView())->CardLayout())
{
}

template<typename ParentBuilder>
Cards<ParentBuilder>::Cards(BWindow* window) :
	fLayout(new BCardLayout())
{
	window->SetLayout(fLayout);
	if (fLayout->Owner() != NULL)
		fLayout->Owner()->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}

template<typename ParentBuilder>
Cards<ParentBuilder>::Cards(BView* view) :
	fLayout(new BCardLayout())
{
	view->SetLayout(fLayout);
}

template<typename ParentBuilder>
Cards<ParentBuilder>::Cards(BCardLayout* layout) :
	fLayout(layout)
{
}

template<typename ParentBuilder>
Cards<ParentBuilder>::Cards(BCardView* view) :
	fLayout(view->CardLayout())
{
}

template<typename ParentBuilder>
typename Cards<ParentBuilder>::ThisBuilder&
Cards<ParentBuilder>::GetLayout(BCardLayout** _layout)
{
	*_layout = fLayout;
	return *this;
}

template<typename ParentBuilder>
typename Cards<ParentBuilder>::ThisBuilder&
Cards<ParentBuilder>::GetView(BView** _view)
{
	*_view = fLayout->Owner();
	return *this;
}

template<typename ParentBuilder>
typename Cards<ParentBuilder>::ThisBuilder&
Cards<ParentBuilder>::Add(BView* view)
{
	fLayout->AddView(view);
	return *this;
}

template<typename ParentBuilder>
typename Cards<ParentBuilder>::ThisBuilder&
Cards<ParentBuilder>::Add(BLayoutItem* item)
{
	fLayout->AddItem(item);
	return *this;
}

template<typename ParentBuilder>
typename Cards<ParentBuilder>::GroupBuilder
Cards<ParentBuilder>::AddGroup(orientation orientation, float spacing)
{
	GroupBuilder builder(new BGroupLayout(orientation, spacing));
	builder.SetParent(this);
	fLayout->AddItem(builder.Layout());
	return builder;
}

template<typename ParentBuilder>
typename Cards<ParentBuilder>::GroupBuilder
Cards<ParentBuilder>::AddGroup(BGroupView* groupView)
{
	GroupBuilder builder(groupView);
	builder.SetParent(this);
	fLayout->AddView(groupView);
	return builder;
}

template<typename ParentBuilder>
typename Cards<ParentBuilder>::GroupBuilder
Cards<ParentBuilder>::AddGroup(BGroupLayout* groupLayout)
{
	GroupBuilder builder(groupLayout);
	builder.SetParent(this);
	fLayout->AddItem(groupLayout);
	return builder;
}

template<typename ParentBuilder>
typename Cards<ParentBuilder>::GridBuilder
Cards<ParentBuilder>::AddGrid(float horizontal, float vertical)
{
	GridBuilder builder(new BGridLayout(horizontal, vertical));
	builder.SetParent(this);
	fLayout->AddItem(builder.Layout());
	return builder;
}

template<typename ParentBuilder>
typename Cards<ParentBuilder>::GridBuilder
Cards<ParentBuilder>::AddGrid(BGridLayout* gridLayout)
{
	GridBuilder builder(gridLayout);
	builder.SetParent(this);
	fLayout->AddItem(gridLayout);
	return builder;
}

template<typename ParentBuilder>
typename Cards<ParentBuilder>::GridBuilder
Cards<ParentBuilder>::AddGrid(BGridView* gridView)
{
	GridBuilder builder(gridView);
	builder.SetParent(this);
	fLayout->AddView(gridView);
	return builder;
}

template<typename ParentBuilder>
typename Cards<ParentBuilder>::SplitBuilder
Cards<ParentBuilder>::AddSplit(orientation orientation, float spacing)
{
	SplitBuilder builder(orientation, spacing);
	builder.SetParent(this);
	fLayout->AddView(builder.View());
	return builder;
}

template<typename ParentBuilder>
typename Cards<ParentBuilder>::SplitBuilder
Cards<ParentBuilder>::AddSplit(BSplitView* splitView)
{
	SplitBuilder builder(splitView);
	builder.SetParent(this);
	fLayout->AddView(splitView);
	return builder;
}

template<typename ParentBuilder>
typename Cards<ParentBuilder>::CardBuilder
Cards<ParentBuilder>::AddCards()
{
	CardBuilder builder(new BCardLayout());
	builder.SetParent(this);
	fLayout->AddItem(builder.Layout());
	return builder;
}

template<typename ParentBuilder>
typename Cards<ParentBuilder>::CardBuilder
Cards<ParentBuilder>::AddCards(BCardLayout* cardLayout)
{
	CardBuilder builder(cardLayout);
	builder.SetParent(this);
	fLayout->AddItem(cardLayout);
	return builder;
}

template<typename ParentBuilder>
typename Cards<ParentBuilder>::CardBuilder
Cards<ParentBuilder>::AddCards(BCardView* cardView)
{
	CardBuilder builder(cardView);
	builder.SetParent(this);
	fLayout->AddView(cardView);
	return builder;
}

template<typename ParentBuilder>
typename Cards<ParentBuilder>::ThisBuilder&
Cards<ParentBuilder>::SetExplicitMinSize(BSize size)
{
	fLayout->SetExplicitMinSize(size);
	return *this;
}

template<typename ParentBuilder>
typename Cards<ParentBuilder>::ThisBuilder&
Cards<ParentBuilder>::SetExplicitMaxSize(BSize size)
{
	fLayout->SetExplicitMaxSize(size);
	return *this;
}

template<typename ParentBuilder>
typename Cards<ParentBuilder>::ThisBuilder&
Cards<ParentBuilder>::SetExplicitPreferredSize(BSize size)
{
	fLayout->SetExplicitPreferredSize(size);
	return *this;
}

template<typename ParentBuilder>
typename Cards<ParentBuilder>::ThisBuilder&
Cards<ParentBuilder>::SetExplicitAlignment(BAlignment alignment)
{
	fLayout->SetExplicitAlignment(alignment);
	return *this;
}

template<typename ParentBuilder>
typename Cards<ParentBuilder>::ThisBuilder&
Cards<ParentBuilder>::SetVisibleItem(int32 index)
{
	fLayout->SetVisibleItem(index);
	return *this;
}

// #pragma mark - Menu

template<typename ParentBuilder>
Menu<ParentBuilder>::Menu(BMenu* menu) :
	fMenu(menu)
{
}

template<typename ParentBuilder>
typename Menu<ParentBuilder>::ThisBuilder&
Menu<ParentBuilder>::GetMenu(BMenu*& _menu)
{
	_menu = fMenu;
	return *this;
}

template<typename ParentBuilder>
typename Menu<ParentBuilder>::ItemBuilder
Menu<ParentBuilder>::AddItem(BMenuItem* item)
{
	fMenu->AddItem(item);
	return ItemBuilder(this->fParent, fMenu, item);
}

template<typename ParentBuilder>
typename Menu<ParentBuilder>::ItemBuilder
Menu<ParentBuilder>::AddItem(BMenu* menu)
{
	fMenu->AddItem(menu);
	return ItemBuilder(this->fParent, fMenu, menu->Superitem());
}

template<typename ParentBuilder>
typename Menu<ParentBuilder>::ItemBuilder
Menu<ParentBuilder>::AddItem(const char* label, BMessage* message, char shortcut, uint32 modifiers)
{
	return AddItem(new BMenuItem(label, message, shortcut, modifiers));
}

template<typename ParentBuilder>
typename Menu<ParentBuilder>::ItemBuilder
Menu<ParentBuilder>::AddItem(
	const char* label, uint32 messageWhat, char shortcut, uint32 modifiers)
{
	return AddItem(new BMenuItem(label, new BMessage(messageWhat), shortcut, modifiers));
}

template<typename ParentBuilder>
typename Menu<ParentBuilder>::MenuBuilder
Menu<ParentBuilder>::AddMenu(BMenu* menu)
{
	fMenu->AddItem(menu);
	MenuBuilder builder(menu);
	builder.SetParent(this);
	return builder;
}

template<typename ParentBuilder>
typename Menu<ParentBuilder>::MenuBuilder
Menu<ParentBuilder>::AddMenu(const char* title, menu_layout layout)
{
	return AddMenu(new BMenu(title, layout));
}

template<typename ParentBuilder>
typename Menu<ParentBuilder>::ThisBuilder&
Menu<ParentBuilder>::AddSeparator()
{
	fMenu->AddSeparatorItem();
	return *this;
}

// #pragma mark - MenuItem

template<typename ParentBuilder>
MenuItem<ParentBuilder>::MenuItem(ParentBuilder* parentBuilder, BMenu* menu, BMenuItem* item) :
	Menu<ParentBuilder>(menu),
	fMenuItem(item)
{
	this->SetParent(parentBuilder);
}

template<typename ParentBuilder>
typename MenuItem<ParentBuilder>::ThisBuilder&
MenuItem<ParentBuilder>::GetItem(BMenuItem*& _item)
{
	_item = fMenuItem;
	return *this;
}

template<typename ParentBuilder>
typename MenuItem<ParentBuilder>::ThisBuilder&
MenuItem<ParentBuilder>::SetEnabled(bool enabled)
{
	if (fMenuItem != NULL)
		fMenuItem->SetEnabled(enabled);
	return *this;
}

} // namespace BLayoutBuilder

#endif /* _LAYOUT_BUILDER_H */
