/*
 * BAbstractLayout: a layout with its own explicit sizes, alignment, visibility and frame. The
 * classes built on it work out their base sizes (BaseMinSize(), ...); the explicit ones win
 * over them.
 */
#ifndef _ABSTRACT_LAYOUT_H
#define _ABSTRACT_LAYOUT_H

#include <BeBuild.h>
#include <Layout.h>
#include <vkit/ExplicitSizes.h>

class BAbstractLayout : public BLayout {
public:
	BAbstractLayout();
	BAbstractLayout(BMessage* from);
	virtual ~BAbstractLayout();

	virtual BSize MinSize();
	virtual BSize MaxSize();
	virtual BSize PreferredSize();
	virtual BAlignment Alignment();

	virtual void SetExplicitMinSize(BSize size);
	virtual void SetExplicitMaxSize(BSize size);
	virtual void SetExplicitPreferredSize(BSize size);
	virtual void SetExplicitAlignment(BAlignment alignment);

	virtual BSize BaseMinSize();
	virtual BSize BaseMaxSize();
	virtual BSize BasePreferredSize();
	virtual BAlignment BaseAlignment();

	// The owner's frame for a layout of a view; the frame its layout gave it otherwise.
	virtual BRect Frame();
	virtual void SetFrame(BRect frame);

	virtual bool IsVisible();
	virtual void SetVisible(bool visible);

	virtual status_t Archive(BMessage* into, bool deep = true) const;

protected:
	virtual void OwnerChanged(BView* was);
	virtual void AncestorVisibilityChanged(bool shown);

private:
	vkit::ExplicitSizes fExplicit;
	BRect fFrame;
	bool fVisible;
};

#endif /* _ABSTRACT_LAYOUT_H */
