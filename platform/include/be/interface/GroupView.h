/*
 * BGroupView: a view laid out by a BGroupLayout of its own, in the panel colour.
 */
#ifndef _GROUP_VIEW_H
#define _GROUP_VIEW_H

#include <BeBuild.h>
#include <GroupLayout.h>
#include <View.h>

class BGroupView : public BView {
public:
	BGroupView(orientation orientation = B_HORIZONTAL, float spacing = B_USE_DEFAULT_SPACING);
	BGroupView(const char* name, orientation orientation = B_HORIZONTAL,
		float spacing = B_USE_DEFAULT_SPACING);
	virtual ~BGroupView();

	// Only a BGroupLayout is taken.
	virtual void SetLayout(BLayout* layout);
	BGroupLayout* GroupLayout() const;

	virtual const char* KitClassName() const { return "BGroupView"; }
};

#endif /* _GROUP_VIEW_H */
