/*
 * BGridView: a view laid out by a BGridLayout of its own, in the panel colour.
 */
#ifndef _GRID_VIEW_H
#define _GRID_VIEW_H

#include <BeBuild.h>
#include <GridLayout.h>
#include <View.h>

class BGridView : public BView {
public:
	BGridView(float horizontal = B_USE_DEFAULT_SPACING, float vertical = B_USE_DEFAULT_SPACING);
	BGridView(const char* name, float horizontal = B_USE_DEFAULT_SPACING,
		float vertical = B_USE_DEFAULT_SPACING);
	virtual ~BGridView();

	// Only a BGridLayout is taken.
	virtual void SetLayout(BLayout* layout);
	BGridLayout* GridLayout() const;

	virtual const char* KitClassName() const { return "BGridView"; }
};

#endif /* _GRID_VIEW_H */
