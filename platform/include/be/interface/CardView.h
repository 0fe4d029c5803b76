/*
 * BCardView: a view laid out by a BCardLayout of its own: one child shown at a time.
 */
#ifndef _CARD_VIEW_H
#define _CARD_VIEW_H

#include <BeBuild.h>
#include <CardLayout.h>
#include <View.h>

class BCardView : public BView {
public:
	BCardView();
	BCardView(const char* name);
	virtual ~BCardView();

	// Only a BCardLayout is taken.
	virtual void SetLayout(BLayout* layout);
	BCardLayout* CardLayout() const;

	virtual const char* KitClassName() const { return "BCardView"; }
};

#endif /* _CARD_VIEW_H */
