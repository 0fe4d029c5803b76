/*
 * Picture buttons from icon arrays: each face of a button is recorded into a
 * picture by a small recording view attached to the window (pictures can
 * only be recorded by an attached view), from a 24 x 24 array of packed red,
 * green and blue bytes.
 *
 *	BView* recorder = AttachPictureRecorder(this);
 *	fNewButton = MakePictureButton(recorder, BRect(...), "New", vilonew,
 *		vilonewinverse, 'Tbnp');
 *	...
 *	RemovePictureRecorder(recorder);	// once the last face is recorded
 *	AddChild(fNewButton);
 *
 * The window attaches the buttons itself. A button keeps copies of its faces.
 */
#ifndef VILO_PICTURE_BUTTONS_H
#define VILO_PICTURE_BUTTONS_H

#include <Rect.h>
#include <SupportDefs.h>

class BPicture;
class BPictureButton;
class BView;
class BWindow;

// Attaches the recording view "tmpBPictureView", 24 x 24 at the window's top-left corner.
BView* AttachPictureRecorder(BWindow* window);

// Records a 24 x 24 array as a picture; the caller owns the picture.
BPicture* RecordIconPicture(BView* recorder, const unsigned char* icon);

// A one-state picture button showing normal, and pressed while held, that posts a
// message with the command to its window when released over it.
BPictureButton* MakePictureButton(BView* recorder, BRect frame, const char* label,
	const unsigned char* normal, const unsigned char* pressed, uint32 command);

// Detaches and deletes the recording view.
void RemovePictureRecorder(BView* recorder);

#endif // VILO_PICTURE_BUTTONS_H
