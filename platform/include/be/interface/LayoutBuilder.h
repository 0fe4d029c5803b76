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

// Builds a tree of layouts, split views or menus as one chained expression runs. A builder keeps a
// plain pointer to its layout, split view or menu, and most calls act on that object at once and
// return the same builder. A call that opens a nested part creates or takes the part, puts it in
// its place while still empty, and returns a builder of another type by value, holding a pointer
// back to the builder it came from. End() follows that pointer, so the type before it decides
// which calls may come next. Builders own nothing and delete nothing they hold when they go.
template<typename ParentBuilder>
class Base;
// The void* default is what lets the outermost builder be written as Group<>. It stands here and
// not at the class definition below because C++ accepts a template's default argument only once.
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
// Declared ahead because Menu names it as the type its AddItem() calls return, while MenuItem
// itself derives from Menu and so can only be defined after it.
template<typename ParentBuilder = void*>
class MenuItem;

// Holds the link from a nested builder to the one that opened it. The template parameter carries
// the parent's full type, which is how End() gives back a builder with the parent's own calls: in
// Group<Grid<> > it returns a Grid<>&.
template<typename ParentBuilder>
class Base {
protected:
	inline Base() :
		fParent(NULL)
	{
	}

public:
	// Public because the caller is a builder of a different type: the parent sets itself on the
	// part's builder, and protected access would not reach across to it. Until it is called the
	// parent is NULL, as in an outermost builder, and End() needs a parent to return to.
	inline void SetParent(ParentBuilder* parent) { fParent = parent; }
	// The builder this one was made by.
	inline ParentBuilder& End() { return *fParent; }

protected:
	// Not owned, and good only as long as the parent builder exists. In one chained expression the
	// temporaries live until the semicolon, so End() works at any depth. A nested builder kept in
	// a variable can still add parts afterwards, but its End() needs a parent that was kept in a
	// variable too.
	ParentBuilder* fParent;
};

} // namespace BLayoutBuilder

namespace vkit {

// What the builders of groups, grids, splits and cards share: the chained calls that add a
// group, grid, split view or set of cards, new or given, and return its builder, whose End()
// comes back to this one. Self puts each part in its place with _Place(), which takes what
// follows the part in Self's calls: a weight, a grid's cells, or nothing.
template<typename Self, typename ParentBuilder>
class LayoutPartsBuilder : public BLayoutBuilder::Base<ParentBuilder> {
public:
	// Self is still incomplete when these names are formed, which is allowed since naming a
	// template specialization does not instantiate it. The same goes for Group<Group<...> >: a
	// further level comes into being only where a chain really nests that deep.
	typedef BLayoutBuilder::Group<Self> GroupBuilder;
	typedef BLayoutBuilder::Grid<Self> GridBuilder;
	typedef BLayoutBuilder::Split<Self> SplitBuilder;
	typedef BLayoutBuilder::Cards<Self> CardBuilder;

	// The parts of a group or a split view, each with its weight; a grid's cells and the
	// cards have calls of their own, which hide these.
	inline GroupBuilder AddGroup(
		orientation orientation, float spacing = B_USE_DEFAULT_SPACING, float weight = 1.0f)
	{
		// The weight is handed on as the place of the part, and reaches the two-argument _Place()
		// of Group or Split unchanged. AddGroup(B_VERTICAL) thus ends in _Place(layout, 1.0f).
		return this->_NewGroup(orientation, spacing, weight);
	}
	// A given view goes in as a view, and the builder then works on the layout the view already
	// has. Orientation and spacing stay as they were set on it, so there is no argument for them
	// here.
	inline GroupBuilder AddGroup(BGroupView* groupView, float weight = 1.0f)
	{
		return this->_View(GroupBuilder(groupView), weight);
	}
	// A given layout goes in as an item, without a view being asked for. Whatever it already holds
	// stays, and the chain adds to it.
	inline GroupBuilder AddGroup(BGroupLayout* groupLayout, float weight = 1.0f)
	{
		return this->_Item(GroupBuilder(groupLayout), weight);
	}

	inline GridBuilder AddGrid(float horizontal = B_USE_DEFAULT_SPACING,
		float vertical = B_USE_DEFAULT_SPACING, float weight = 1.0f)
	{
		return this->_NewGrid(horizontal, vertical, weight);
	}
	// The layout comes first and the weight second, so a single number passed to AddGrid() is a
	// horizontal spacing, not a weight: AddGrid(2) makes a new grid with spacing 2 and weight 1.
	inline GridBuilder AddGrid(BGridLayout* gridLayout, float weight = 1.0f)
	{
		return this->_Item(GridBuilder(gridLayout), weight);
	}
	inline GridBuilder AddGrid(BGridView* gridView, float weight = 1.0f)
	{
		return this->_View(GridBuilder(gridView), weight);
	}

	inline SplitBuilder AddSplit(
		orientation orientation, float spacing = B_USE_DEFAULT_SPACING, float weight = 1.0f)
	{
		return this->_NewSplit(orientation, spacing, weight);
	}
	// A split view has no layout that its builder could give out, so both the new and the given
	// one take the _View() path.
	inline SplitBuilder AddSplit(BSplitView* splitView, float weight = 1.0f)
	{
		return this->_View(SplitBuilder(splitView), weight);
	}

	// The weight is that of the whole set of cards within this layout. The cards in it have none,
	// which is why the Cards builder's own calls take no weight. A lone number here is the weight;
	// there is no spacing to give.
	inline CardBuilder AddCards(float weight = 1.0f) { return this->_NewCards(weight); }
	inline CardBuilder AddCards(BCardLayout* cardLayout, float weight = 1.0f)
	{
		return this->_Item(CardBuilder(cardLayout), weight);
	}
	inline CardBuilder AddCards(BCardView* cardView, float weight = 1.0f)
	{
		return this->_View(CardBuilder(cardView), weight);
	}

protected:
	// New groups, grids and cards are layouts within this one, without a view of their own;
	// a new split is a view.
	template<typename... Place>
	inline GroupBuilder _NewGroup(orientation orientation, float spacing, Place... place)
	{
		// The pack is passed on as it came, so one helper serves the three kinds of place: one
		// float for a group or split, four int32 for a grid, nothing for cards. A call with the
		// wrong number of values fails to compile at _Place().
		return _Item(GroupBuilder(new BGroupLayout(orientation, spacing)), place...);
	}
	template<typename... Place>
	inline GridBuilder _NewGrid(float horizontal, float vertical, Place... place)
	{
		return _Item(GridBuilder(new BGridLayout(horizontal, vertical)), place...);
	}
	template<typename... Place>
	inline SplitBuilder _NewSplit(orientation orientation, float spacing, Place... place)
	{
		// The builder's own constructor makes the split view, unlike the group, grid and card
		// helpers, which make a bare layout first. Using the default constructors of those
		// builders here would bring in an extra view for each nested part.
		return _View(SplitBuilder(orientation, spacing), place...);
	}
	template<typename... Place>
	inline CardBuilder _NewCards(Place... place)
	{
		return _Item(CardBuilder(new BCardLayout()), place...);
	}

	// The part's layout goes in as an item, or its view as a view.
	template<typename PartBuilder, typename... Place>
	inline PartBuilder _Item(PartBuilder builder, Place... place)
	{
		// The cast to Self is valid because Self derives from this class with itself as the
		// argument. It gives the parent pointer its exact type for End(). The link has to be set
		// before the return, as the caller receives the builder by value and the pointer travels
		// with it.
		builder.SetParent(static_cast<Self*>(this));
		// The part goes in before the chain has put anything into it, so its position among its
		// siblings follows the order of the opening calls, not of the End() calls. The result of
		// adding is not looked at, and the chain goes on with the part's builder either way.
		static_cast<Self*>(this)->_Place(builder.Layout(), place...);
		return builder;
	}
	template<typename PartBuilder, typename... Place>
	inline PartBuilder _View(PartBuilder builder, Place... place)
	{
		builder.SetParent(static_cast<Self*>(this));
		// View() gives the owner of the part's layout, or the split view itself, and its static
		// type picks the BView overload of _Place(). This path needs a part that has a view: a
		// layout within a layout has no owner and must go through _Item().
		static_cast<Self*>(this)->_Place(builder.View(), place...);
		return builder;
	}
};

} // namespace vkit

namespace BLayoutBuilder {

// Appends parts along one direction. It passes itself to its base so that the calls which open a
// nested part can come back to exactly this type, and it supplies _Place() to say how such a part
// joins the group.
template<typename ParentBuilder>
class Group : public vkit::LayoutPartsBuilder<Group<ParentBuilder>, ParentBuilder> {
public:
	typedef Group<ParentBuilder> ThisBuilder;
	// Declared again although the base has the same names: the base depends on the template
	// parameter, so unqualified lookup in this class does not search it. They come out as the same
	// types, since Self is ThisBuilder there.
	typedef Group<ThisBuilder> GroupBuilder;
	typedef Grid<ThisBuilder> GridBuilder;
	typedef Split<ThisBuilder> SplitBuilder;
	typedef Cards<ThisBuilder> CardBuilder;

	// A new BGroupView.
	inline Group(orientation orientation = B_HORIZONTAL, float spacing = B_USE_DEFAULT_SPACING);
	// A new group layout for the window (its top view in the panel colour) or the view.
	inline Group(BWindow* window, orientation orientation = B_HORIZONTAL,
		float spacing = B_USE_DEFAULT_SPACING);
	// Gives an existing view a new group layout. The view's colour is left alone, in contrast to
	// the window constructor.
	inline Group(BView* view, orientation orientation = B_HORIZONTAL,
		float spacing = B_USE_DEFAULT_SPACING);
	// These two continue with a layout that exists already, so parts are added to those it has,
	// and its orientation and spacing are kept.
	inline Group(BGroupLayout* layout);
	inline Group(BGroupView* view);

	inline BGroupLayout* Layout() const { return fLayout; }
	// For a builder that made its own BGroupView this is the way to that view, as only the layout
	// is kept. For a nested group it is NULL, because a layout within a layout has no owner.
	inline BView* View() const { return fLayout->Owner(); }
	inline ThisBuilder& GetLayout(BGroupLayout** _layout);
	// Stores what View() would return at this moment, so for a group opened with
	// AddGroup(B_VERTICAL) the caller's pointer becomes NULL. Pass a BGroupView to AddGroup() when
	// the view is needed.
	inline ThisBuilder& GetView(BView** _view);

	// The view should have no parent yet: a layout makes no item for a view that has another
	// parent, and the chain continues without it. Without a weight argument the group layout's own
	// rule applies, while the AddGroup() family passes 1 when none is given.
	inline ThisBuilder& Add(BView* view);
	inline ThisBuilder& Add(BView* view, float weight);
	inline ThisBuilder& Add(BLayoutItem* item);
	inline ThisBuilder& Add(BLayoutItem* item, float weight);

	// AddGroup(), AddGrid(), AddSplit() and AddCards(), each with a weight, are
	// vkit::LayoutPartsBuilder's.

	inline ThisBuilder& AddGlue(float weight = 1.0f);
	// A fixed distance along the group (pixels or a spacing constant).
	inline ThisBuilder& AddStrut(float size);

	inline ThisBuilder& SetInsets(float left, float top, float right, float bottom);
	inline ThisBuilder& SetInsets(float horizontal, float vertical);
	// One value for all four sides; the form with two takes left and right first, then top and
	// bottom. SetInsets(10, 5) leaves 10 at the left and right and 5 above and below.
	inline ThisBuilder& SetInsets(float insets);

	// The explicit sizes and the alignment belong to the group as a whole, since a layout is
	// itself an item. They do not size the parts in it; those take their own limits before they
	// are added.
	inline ThisBuilder& SetExplicitMinSize(BSize size);
	inline ThisBuilder& SetExplicitMaxSize(BSize size);
	inline ThisBuilder& SetExplicitPreferredSize(BSize size);
	inline ThisBuilder& SetExplicitAlignment(BAlignment alignment);

	// Lets a finished chain stand where a layout pointer is expected. The builder is gone after
	// the expression, but the layout is not tied to it. After a nested part, close it with End()
	// first, or the pointer is that of the inner layout.
	inline operator BGroupLayout*() { return fLayout; }

private:
	// The shared base calls the private _Place() below through a pointer to this class, and being
	// a base gives it no access by itself.
	friend class vkit::LayoutPartsBuilder<Group<ParentBuilder>, ParentBuilder>;

	// Each part goes into the group with its weight.
	inline void _Place(BLayoutItem* item, float weight) { fLayout->AddItem(item, weight); }
	inline void _Place(BView* view, float weight) { fLayout->AddView(view, weight); }

	// Copying a builder copies only this pointer, so the copies work on the same layout. There is
	// no destructor, and dropping a builder leaves the layout as it is.
	BGroupLayout* fLayout;
};

// Places parts by column and row instead of by order. Its own AddGroup(), AddGrid(), AddSplit()
// and AddCards() hide the weighted ones of the base, so a part cannot be put into a grid without
// naming its cells.
template<typename ParentBuilder>
class Grid : public vkit::LayoutPartsBuilder<Grid<ParentBuilder>, ParentBuilder> {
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

	// Columns and rows count from 0, and the two counts are how many cells the part spans, not the
	// last cell. Add(view, 1, 0, 2) covers columns 1 and 2 of row 0.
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

	// The spacing has no default here, as a parameter with one could not come before the column
	// and row, which must be given. B_USE_DEFAULT_SPACING has to be written out to get the usual
	// distance.
	inline GroupBuilder AddGroup(orientation orientation, float spacing, int32 column, int32 row,
		int32 columnCount = 1, int32 rowCount = 1)
	{
		return this->_NewGroup(orientation, spacing, column, row, columnCount, rowCount);
	}
	inline GroupBuilder AddGroup(
		BGroupView* groupView, int32 column, int32 row, int32 columnCount = 1, int32 rowCount = 1)
	{
		return this->_View(GroupBuilder(groupView), column, row, columnCount, rowCount);
	}
	inline GroupBuilder AddGroup(BGroupLayout* groupLayout, int32 column, int32 row,
		int32 columnCount = 1, int32 rowCount = 1)
	{
		return this->_Item(GroupBuilder(groupLayout), column, row, columnCount, rowCount);
	}

	// Spacing comes first, then the place: AddGrid(5, 5, 0, 1, 2) makes a grid with a spacing of 5
	// both ways and reaches _Place(layout, 0, 1, 2, 1), that is column 0, row 1, two columns wide
	// and one row high.
	inline GridBuilder AddGrid(float horizontalSpacing, float verticalSpacing, int32 column,
		int32 row, int32 columnCount = 1, int32 rowCount = 1)
	{
		return this->_NewGrid(
			horizontalSpacing, verticalSpacing, column, row, columnCount, rowCount);
	}
	inline GridBuilder AddGrid(BGridLayout* gridLayout, int32 column, int32 row,
		int32 columnCount = 1, int32 rowCount = 1)
	{
		return this->_Item(GridBuilder(gridLayout), column, row, columnCount, rowCount);
	}
	inline GridBuilder AddGrid(
		BGridView* gridView, int32 column, int32 row, int32 columnCount = 1, int32 rowCount = 1)
	{
		return this->_View(GridBuilder(gridView), column, row, columnCount, rowCount);
	}

	inline SplitBuilder AddSplit(orientation orientation, float spacing, int32 column, int32 row,
		int32 columnCount = 1, int32 rowCount = 1)
	{
		return this->_NewSplit(orientation, spacing, column, row, columnCount, rowCount);
	}
	inline SplitBuilder AddSplit(
		BSplitView* splitView, int32 column, int32 row, int32 columnCount = 1, int32 rowCount = 1)
	{
		return this->_View(SplitBuilder(splitView), column, row, columnCount, rowCount);
	}

	// With only numbers as arguments these are cells, unlike the single number in a group's
	// AddCards(), which is a weight.
	inline CardBuilder AddCards(int32 column, int32 row, int32 columnCount = 1, int32 rowCount = 1)
	{
		return this->_NewCards(column, row, columnCount, rowCount);
	}
	inline CardBuilder AddCards(BCardLayout* cardLayout, int32 column, int32 row,
		int32 columnCount = 1, int32 rowCount = 1)
	{
		return this->_Item(CardBuilder(cardLayout), column, row, columnCount, rowCount);
	}
	inline CardBuilder AddCards(
		BCardView* cardView, int32 column, int32 row, int32 columnCount = 1, int32 rowCount = 1)
	{
		return this->_View(CardBuilder(cardView), column, row, columnCount, rowCount);
	}

	// Glue in a grid takes cells, not a weight. Weights belong to whole columns and rows and are
	// set with SetColumnWeight() and SetRowWeight().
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

	// As with a group, the chain can be handed on as its layout, provided that nested parts have
	// been closed with End().
	inline operator BGridLayout*() { return fLayout; }

private:
	friend class vkit::LayoutPartsBuilder<Grid<ParentBuilder>, ParentBuilder>;

	// Each part goes into its cells.
	inline void _Place(
		BLayoutItem* item, int32 column, int32 row, int32 columnCount, int32 rowCount)
	{
		// The four values arrive through the base's parameter pack as int32, in the order of the
		// public calls. That order has to stay the same in all of them, since columns, rows and
		// counts share one type and a swap would compile.
		fLayout->AddItem(item, column, row, columnCount, rowCount);
	}
	inline void _Place(BView* view, int32 column, int32 row, int32 columnCount, int32 rowCount)
	{
		fLayout->AddView(view, column, row, columnCount, rowCount);
	}

	BGridLayout* fLayout;
};

// Works through a split view's own calls instead of through a layout. There is accordingly no
// Layout(), and the explicit size calls of the other builders are missing; they are made on the
// view itself.
template<typename ParentBuilder>
class Split : public vkit::LayoutPartsBuilder<Split<ParentBuilder>, ParentBuilder> {
public:
	typedef Split<ParentBuilder> ThisBuilder;
	typedef Group<ThisBuilder> GroupBuilder;
	typedef Grid<ThisBuilder> GridBuilder;
	typedef Split<ThisBuilder> SplitBuilder;
	typedef Cards<ThisBuilder> CardBuilder;

	// A new BSplitView.
	inline Split(orientation orientation = B_HORIZONTAL, float spacing = B_USE_DEFAULT_SPACING);
	inline Split(BSplitView* view);

	// Returns the exact type, and the base's _View() relies on its conversion to BView* to choose
	// the right _Place().
	inline BSplitView* View() const { return fView; }
	inline ThisBuilder& GetView(BView** _view);
	// Separate from GetView() because a BSplitView** does not convert to a BView**, even though
	// the pointers themselves do.
	inline ThisBuilder& GetSplitView(BSplitView** _view);

	inline ThisBuilder& Add(BView* view);
	inline ThisBuilder& Add(BView* view, float weight);
	inline ThisBuilder& Add(BLayoutItem* item);
	inline ThisBuilder& Add(BLayoutItem* item, float weight);

	// AddGroup(), AddGrid(), AddSplit() and AddCards(), each with a weight, are
	// vkit::LayoutPartsBuilder's.

	inline ThisBuilder& SetCollapsible(bool collapsible);
	// Two arguments name one part by its index, three name a range. With a single argument the
	// setting is for the split view as a whole.
	inline ThisBuilder& SetCollapsible(int32 index, bool collapsible);
	inline ThisBuilder& SetCollapsible(int32 first, int32 last, bool collapsible);

	inline ThisBuilder& SetInsets(float left, float top, float right, float bottom);
	inline ThisBuilder& SetInsets(float horizontal, float vertical);
	inline ThisBuilder& SetInsets(float insets);

	// The conversion is to a view, so a finished Split<>() chain can be passed to another
	// builder's Add(), where it is taken as a BView.
	inline operator BSplitView*() { return fView; }

private:
	friend class vkit::LayoutPartsBuilder<Split<ParentBuilder>, ParentBuilder>;

	// Each part goes into the split view with its weight.
	inline void _Place(BLayoutItem* item, float weight) { fView->AddChild(item, weight); }
	inline void _Place(BView* view, float weight) { fView->AddChild(view, weight); }

	BSplitView* fView;
};

// Adds parts as cards in one place. A card has neither weight nor cells, so the calls that open a
// nested part are declared again without them and hide the weighted ones of the base.
template<typename ParentBuilder>
class Cards : public vkit::LayoutPartsBuilder<Cards<ParentBuilder>, ParentBuilder> {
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

	// No place follows the spacing, so the pack is empty and the group reaches the one-argument
	// _Place(). A third argument, a weight, is refused by the compiler.
	inline GroupBuilder AddGroup(orientation orientation, float spacing = B_USE_DEFAULT_SPACING)
	{
		return this->_NewGroup(orientation, spacing);
	}
	inline GroupBuilder AddGroup(BGroupView* groupView)
	{
		return this->_View(GroupBuilder(groupView));
	}
	inline GroupBuilder AddGroup(BGroupLayout* groupLayout)
	{
		return this->_Item(GroupBuilder(groupLayout));
	}

	inline GridBuilder AddGrid(
		float horizontal = B_USE_DEFAULT_SPACING, float vertical = B_USE_DEFAULT_SPACING)
	{
		return this->_NewGrid(horizontal, vertical);
	}
	inline GridBuilder AddGrid(BGridLayout* gridLayout)
	{
		return this->_Item(GridBuilder(gridLayout));
	}
	inline GridBuilder AddGrid(BGridView* gridView) { return this->_View(GridBuilder(gridView)); }

	inline SplitBuilder AddSplit(orientation orientation, float spacing = B_USE_DEFAULT_SPACING)
	{
		return this->_NewSplit(orientation, spacing);
	}
	inline SplitBuilder AddSplit(BSplitView* splitView)
	{
		return this->_View(SplitBuilder(splitView));
	}

	// Here the new set becomes a single card of this one, and its builder's End() returns to the
	// outer cards.
	inline CardBuilder AddCards() { return this->_NewCards(); }
	inline CardBuilder AddCards(BCardLayout* cardLayout)
	{
		return this->_Item(CardBuilder(cardLayout));
	}
	inline CardBuilder AddCards(BCardView* cardView) { return this->_View(CardBuilder(cardView)); }

	inline ThisBuilder& SetExplicitMinSize(BSize size);
	inline ThisBuilder& SetExplicitMaxSize(BSize size);
	inline ThisBuilder& SetExplicitPreferredSize(BSize size);
	inline ThisBuilder& SetExplicitAlignment(BAlignment alignment);

	// Cards count from 0 in the order in which they were added. In a set that began empty,
	// Add(listView) followed by an AddGroup() and its End() makes the list 0 and the group 1, so
	// SetVisibleItem(1) picks the group.
	inline ThisBuilder& SetVisibleItem(int32 index);

	inline operator BCardLayout*() { return fLayout; }

private:
	friend class vkit::LayoutPartsBuilder<Cards<ParentBuilder>, ParentBuilder>;

	// Each part is one more card.
	inline void _Place(BLayoutItem* item) { fLayout->AddItem(item); }
	inline void _Place(BView* view) { fLayout->AddView(view); }

	BCardLayout* fLayout;
};

// Fills a menu that exists already. Unlike the layout builders it does not stay the same object
// along a chain: adding an item moves on to a MenuItem builder for the same menu and the same
// parent, while adding a submenu goes one level down.
template<typename ParentBuilder>
class Menu : public Base<ParentBuilder> {
public:
	typedef Menu<ParentBuilder> ThisBuilder;
	// Takes ParentBuilder and not ThisBuilder: an item is no level of its own, and its End() has
	// to skip this builder. MenuBuilder below takes ThisBuilder, since a submenu is one.
	typedef MenuItem<ParentBuilder> ItemBuilder;
	typedef Menu<ThisBuilder> MenuBuilder;

	// There is no constructor without a menu, nor one for a window. The pointer is used by the
	// calls without a check, so it has to be a real menu.
	inline Menu(BMenu* menu);

	// Takes a reference to the pointer, so the caller writes GetMenu(menu) where the layout
	// builders want an address. It returns a Menu builder even when called on an item's, so
	// GetItem() and SetEnabled() must come before it.
	inline ThisBuilder& GetMenu(BMenu*& _menu);

	// Each returns a builder of the item just added, which adds further items to the same
	// menu and whose End() returns where this builder's does.
	inline ItemBuilder AddItem(BMenuItem* item);
	// Adds a submenu as an item and stays in the outer menu: the calls after it add to the outer
	// menu and can enable or fetch the submenu's item. AddMenu() adds it as well but goes on
	// inside the submenu.
	inline ItemBuilder AddItem(BMenu* menu);
	inline ItemBuilder AddItem(
		const char* label, BMessage* message, char shortcut = 0, uint32 modifiers = 0);
	inline ItemBuilder AddItem(
		const char* label, uint32 messageWhat, char shortcut = 0, uint32 modifiers = 0);

	// A submenu; its builder's End() returns to this one.
	inline MenuBuilder AddMenu(BMenu* menu);
	inline MenuBuilder AddMenu(const char* title, menu_layout layout = B_ITEMS_IN_COLUMN);

	// The result is a Menu builder and not an item's, so SetEnabled() cannot follow a separator.
	// For the item before it, call SetEnabled() first.
	inline ThisBuilder& AddSeparator();

private:
	BMenu* fMenu;
};

// A Menu builder that also remembers the item last added. Because it inherits the calls of Menu,
// AddItem().AddItem() keeps filling one menu, each call giving a new builder with the new item,
// and GetItem() and SetEnabled() act on the item right before them.
template<typename ParentBuilder>
class MenuItem : public Menu<ParentBuilder> {
public:
	typedef MenuItem<ParentBuilder> ThisBuilder;

	inline MenuItem(ParentBuilder* parentBuilder, BMenu* menu, BMenuItem* item);

	inline ThisBuilder& GetItem(BMenuItem*& _item);
	inline ThisBuilder& SetEnabled(bool enabled);

private:
	// May be NULL, as it comes straight from the caller or from a submenu's Superitem().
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
	// The layout has no owner until the window has taken it, so the owner can only be asked for
	// after this.
	window->SetLayout(fLayout);
	// Without an owner there is no view to colour, and the builder still works on the layout.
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
	// A strut is fixed along one axis only, so it has to follow the group's direction:
	// AddStrut(10) in a vertical group needs the vertical kind to keep 10 between its neighbours.
	// The direction is read now, and a later change of the group's orientation does not turn
	// struts already added.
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
	// Same order as for a group: the window takes the layout first, and only then is there an
	// owner to colour.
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
	// The control itself is not added. It hands out two items, one for its label and one for its
	// text, which lets the grid size the label column over all rows.
	BLayoutItem* item = textControl->CreateLabelLayoutItem();
	// Only the horizontal alignment is the caller's to choose; the vertical one stays unset. With
	// the default argument both are unset.
	item->SetExplicitAlignment(BAlignment(labelAlignment, B_ALIGN_VERTICAL_UNSET));
	// A refused item still belongs to this method, and nothing else would delete it. The text is
	// tried even when the label was refused, as the two are independent.
	if (!fLayout->AddItem(item, column, row, labelColumnCount, rowCount))
		delete item;
	item = textControl->CreateTextViewLayoutItem();
	// The text starts right after the label's columns. With column 1 and labelColumnCount 2 the
	// label covers columns 1 and 2 and the text begins at 1 + 2 = 3. The row and the row count are
	// the same for both, which keeps them side by side.
	if (!fLayout->AddItem(item, column + labelColumnCount, row, textColumnCount, rowCount))
		delete item;
	return *this;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::ThisBuilder&
Grid<ParentBuilder>::AddMenuField(BMenuField* menuField, int32 column, int32 row,
	alignment labelAlignment, int32 labelColumnCount, int32 fieldColumnCount, int32 rowCount)
{
	// Follows AddTextControl() step by step, with the menu bar as the second item. Keep the two
	// alike, or rows that mix text controls and menu fields no longer line up.
	BLayoutItem* item = menuField->CreateLabelLayoutItem();
	item->SetExplicitAlignment(BAlignment(labelAlignment, B_ALIGN_VERTICAL_UNSET));
	if (!fLayout->AddItem(item, column, row, labelColumnCount, rowCount))
		delete item;
	item = menuField->CreateMenuBarLayoutItem();
	// The same sum as for a text: column 0 with one label column puts the menu bar in column 1.
	if (!fLayout->AddItem(item, column + labelColumnCount, row, fieldColumnCount, rowCount))
		delete item;
	return *this;
}

template<typename ParentBuilder>
typename Grid<ParentBuilder>::ThisBuilder&
Grid<ParentBuilder>::AddGlue(int32 column, int32 row, int32 columnCount, int32 rowCount)
{
	BLayoutItem* glue = BSpaceLayoutItem::CreateGlue();
	// The cells may be refused, and the glue made just above then has no other holder.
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
	// As in the group and grid constructors, the owner exists only once the window has the layout.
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
	// Passes on this builder's parent and not this builder, so after any number of items a single
	// End() leaves the menu. With Menu<>(bar).AddMenu("File"), two AddItem() calls and one End()
	// lead back to the builder of the bar.
	return ItemBuilder(this->fParent, fMenu, item);
}

template<typename ParentBuilder>
typename Menu<ParentBuilder>::ItemBuilder
Menu<ParentBuilder>::AddItem(BMenu* menu)
{
	fMenu->AddItem(menu);
	// Has to be read after the menu was added, because it is the adding that gives a submenu its
	// item. Asked earlier, there would be none to enable or fetch.
	return ItemBuilder(this->fParent, fMenu, menu->Superitem());
}

template<typename ParentBuilder>
typename Menu<ParentBuilder>::ItemBuilder
Menu<ParentBuilder>::AddItem(const char* label, BMessage* message, char shortcut, uint32 modifiers)
{
	// Goes through the BMenuItem overload, so the item and the parent link are handled in one
	// place. A literal 0 as the second argument fits this and the uint32 form equally well and
	// does not compile; nullptr picks this one.
	return AddItem(new BMenuItem(label, message, shortcut, modifiers));
}

template<typename ParentBuilder>
typename Menu<ParentBuilder>::ItemBuilder
Menu<ParentBuilder>::AddItem(
	const char* label, uint32 messageWhat, char shortcut, uint32 modifiers)
{
	// Makes a new message that carries only the code. For a message with fields, build it first
	// and use the other form.
	return AddItem(new BMenuItem(label, new BMessage(messageWhat), shortcut, modifiers));
}

template<typename ParentBuilder>
typename Menu<ParentBuilder>::MenuBuilder
Menu<ParentBuilder>::AddMenu(BMenu* menu)
{
	fMenu->AddItem(menu);
	MenuBuilder builder(menu);
	// The submenu's End() returns to this builder as a plain Menu, even when the call was made on
	// an item's builder. SetEnabled() for an item therefore has to come before AddMenu(), not
	// after the matching End().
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
	// The Menu constructor takes only the menu and leaves the parent NULL, so it is set here. The
	// this-> is needed, since SetParent() comes from a base that depends on the template parameter
	// and would not be found without it.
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
	// With no item the call does nothing and the chain goes on, so a submenu that got no item does
	// not stop the rest from being built.
	if (fMenuItem != NULL)
		fMenuItem->SetEnabled(enabled);
	return *this;
}

} // namespace BLayoutBuilder

#endif /* _LAYOUT_BUILDER_H */
