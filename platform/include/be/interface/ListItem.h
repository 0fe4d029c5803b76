/*
 * BListItem: one row of a list view, which draws it; BStringItem: a row of text. In a plain
 * list a string item is indented by its outline level; in an outline list the list indents
 * the rows.
 */
#ifndef _LIST_ITEM_H
#define _LIST_ITEM_H

#include <BeBuild.h>
#include <Rect.h>
#include <Archivable.h>

class BFont;
class BMessage;
class BView;

class BListItem : public BArchivable {
public:
	BListItem(uint32 outlineLevel = 0, bool expanded = true);
	/* The archive holds "_li_outline_level", "_li_expanded", "_sel" and "_disable". */
	BListItem(BMessage* archive);
	virtual ~BListItem();

	virtual status_t Archive(BMessage* archive, bool deep = true) const;

	virtual void DrawItem(BView* owner, BRect frame, bool complete = false) = 0;
	virtual void Update(BView* owner, const BFont* font);

	float Height() const;
	float Width() const;
	void SetHeight(float height);
	void SetWidth(float width);
	bool IsSelected() const;
	void Select();
	void Deselect();
	void SetEnabled(bool enabled);
	bool IsEnabled() const;
	uint32 OutlineLevel() const;
	void SetOutlineLevel(uint32 level);
	bool IsExpanded() const;
	void SetExpanded(bool expanded);

private:
	float fHeight;
	float fWidth;
	uint32 fLevel;
	bool fSelected;
	bool fEnabled;
	bool fExpanded;
};

class BStringItem : public BListItem {
public:
	BStringItem(const char* text, uint32 outlineLevel = 0, bool expanded = true);
	/* The archive holds, beside the item's, "_label". */
	BStringItem(BMessage* archive);
	virtual ~BStringItem();

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void DrawItem(BView* owner, BRect frame, bool complete = false);
	virtual void Update(BView* owner, const BFont* font);
	virtual void SetText(const char* text);
	const char* Text() const;

private:
	char* fText;
	float fBaseline;
};

#endif /* _LIST_ITEM_H */
