/*
 * What the kit's windows and canvases may ask of a view beyond the platform's API.
 */
#ifndef _VKIT_VIEW_TREE_H
#define _VKIT_VIEW_TREE_H

class BPicture;
class BView;
class BWindow;

namespace vkit {

struct ViewBitmap;

class ViewTree {
public:
	// Makes the view the root of the window's tree of views.
	static void AttachRoot(BView* root, BWindow* window);
	// The view's bitmap, or NULL.
	static const ViewBitmap* Background(const BView* view);
	// The view's drawing goes into the picture, for a print job, with IsPrinting() true,
	// until EndPrinting().
	static void BeginPrinting(BView* view, BPicture* picture);
	static void EndPrinting(BView* view);
};

} // namespace vkit

#endif // _VKIT_VIEW_TREE_H
