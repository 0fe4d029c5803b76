/*
 * What the kit's windows and canvases may ask of a view beyond the platform's API.
 */
#ifndef _VKIT_VIEW_TREE_H
#define _VKIT_VIEW_TREE_H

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
};

} // namespace vkit

#endif // _VKIT_VIEW_TREE_H
